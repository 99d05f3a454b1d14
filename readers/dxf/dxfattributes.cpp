// Entity classes, one entity's groups with its layer, colour, line style and extrusion, and the
// placement of points.
#include "dxfconvert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/asciitext.h"
#include "readers/common/standardpalette.h"

namespace {

// Collects the groups of one entity and turns them into what drawing needs: a placement, a layer,
// a colour and a line style. ReadEntityAttributes gathers the groups up to the next entity and
// hands them to ResolveEntityAttributes, which refuses what is not drawn, places the entity by its
// extrusion and fills in attributes from the layer or the enclosing insert. PlaceVector,
// PlacePoint and MirrorArc apply a placement afterwards. e.outer and e.insert must already
// describe the enclosing reference, since placement and inheritance start from them.
struct tabDXFCLASS {
    std::string_view name;
    int cls;
};

// SHAPE and ATTDEF share one class. Class numbers are also compared by order, as ReadDxfBlocks
// does with cls <= kDxfEndSec, so the values of the constants matter too.
constexpr std::array<tabDXFCLASS, 28> tabDXFCLASSES{{
    {"LINE", kDxfLine},           {"CIRCLE", kDxfCircle},         {"ARC", kDxfArc},
    {"TRACE", kDxfTrace},         {"SOLID", kDxfSolid},           {"TEXT", kDxfText},
    {"3DLINE", kDxf3dLine},       {"3DFACE", kDxf3dFace},         {"DIMENSION", kDxfDimension},
    {"INSERT", kDxfInsert},       {"POLYLINE", kDxfPolyline},     {"VERTEX", kDxfVertex},
    {"ELLIPSE", kDxfEllipse},     {"MLINE", kDxfMLine},           {"MTEXT", kDxfMText},
    {"LEADER", kDxfLeader},       {"SPLINE", kDxfSpline},         {"LWPOLYLINE", kDxfLwPolyline},
    {"ATTRIB", kDxfAttrib},       {"SEQEND", kDxfSeqEnd},         {"SHAPE", kDxfShapeOrAttDef},
    {"ATTDEF", kDxfShapeOrAttDef}, {"BLOCK", kDxfBlock},          {"ENDBLK", kDxfEndBlk},
    {"ENDSEC", kDxfEndSec},       {"SECTION", kDxfSection},       {"EOF", kDxfEof},
    {"HATCH", kDxfHatch},
}};

constexpr double kExtrusionTolerance = 1e-9;
constexpr size_t kMaxNoteName = 32;

size_t ResolveLayer(tagDXFENTITY& e, const std::string& name)
{
    // StoreEntity writes an empty layer name for an entity without group 8. It means index 0, so a
    // layer is created if there is none yet.
    if (name.empty()) {
        if (e.state.layers.empty())
            GetLayer(e.state, name);
        return 0;
    }
    if (e.insert && name == "0")
        return e.insert->layer;
    return GetLayer(e.state, name);
}

}  // namespace

int ClassifyDxfEntity(std::string_view name)
{
    // A CDxfLineReader past its end gives code 0 with an empty value; taking that as the end of
    // the file stops the loops that read entities.
    if (name.empty())
        return kDxfEof;
    for (const tabDXFCLASS& row : tabDXFCLASSES)
        if (row.name == name)
            return row.cls;
    return kDxfOther;
}

tagDXFEXTRUSION ClassifyExtrusion(const CDxfGroups& groups)
{
    tagDXFEXTRUSION out;
    const std::optional<double> x = groups.Double(210);
    const std::optional<double> y = groups.Double(220);
    const std::optional<double> z = groups.Double(230);
    if (!x && !y && !z)
        return out;
    // A missing component is the default's.
    const double vx = x.value_or(0);
    const double vy = y.value_or(0);
    const double vz = z.value_or(1);
    const double length = std::sqrt(vx * vx + vy * vy + vz * vz);
    // The negated comparison refuses a NaN length too.
    if (!(length > kExtrusionTolerance) || !std::isfinite(length)) {
        out.kind = EDxfExtrusion::Invalid;
        return out;
    }
    // (0, 0, -2) becomes (0, 0, -1) and is Down; (0, 3, 4) becomes (0, 0.6, 0.8) and is Tilted.
    out.x = vx / length;
    out.y = vy / length;
    out.z = vz / length;
    if (std::fabs(out.x) > kExtrusionTolerance || std::fabs(out.y) > kExtrusionTolerance)
        out.kind = EDxfExtrusion::Tilted;
    else if (std::fabs(out.z - 1) <= kExtrusionTolerance)
        out.kind = EDxfExtrusion::Up;
    else if (std::fabs(out.z + 1) <= kExtrusionTolerance)
        out.kind = EDxfExtrusion::Down;
    else
        out.kind = EDxfExtrusion::Tilted;
    return out;
}

void SetTiltedPlane(const tagDXFEXTRUSION& n, double elevation, tagDXFXFORM& xform)
{
    // The plane's x axis is the world y axis (or, for a normal near the world z axis, the world
    // z axis) crossed with the normal; its y axis is the normal crossed with the x axis.
    constexpr double kNearZ = 1.0 / 64;
    double ax[3];
    if (std::fabs(n.x) < kNearZ && std::fabs(n.y) < kNearZ) {
        ax[0] = n.z;
        ax[1] = 0;
        ax[2] = -n.x;
    } else {
        ax[0] = -n.y;
        ax[1] = n.x;
        ax[2] = 0;
    }
    // Not zero for a unit normal: near the z axis ax[0] is close to 1 or -1, and otherwise n.x or
    // n.y is at least 1/64 in size.
    const double length = std::sqrt(ax[0] * ax[0] + ax[1] * ax[1] + ax[2] * ax[2]);
    for (double& c : ax)
        c /= length;
    const double ay[3] = {n.y * ax[2] - n.z * ax[1], n.z * ax[0] - n.x * ax[2], n.x * ax[1] - n.y * ax[0]};
    xform.bTilted = true;
    // Only x and y are kept, which is the view from above. The normal (0, 0.6, 0.8) gives the axes
    // (-1, 0) and (0, -0.8), and an elevation of 10 the offset (0, 6). ax * by - ay * bx equals
    // n.z, so ReplayInsert knows a plane seen from its back by a negative value.
    xform.ax = ax[0];
    xform.ay = ax[1];
    xform.bx = ay[0];
    xform.by = ay[1];
    xform.ox = std::isfinite(elevation) ? elevation * n.x : 0;
    xform.oy = std::isfinite(elevation) ? elevation * n.y : 0;
}

bool HasObjectCoordinates(int cls)
{
    switch (cls) {
    case kDxfCircle:
    case kDxfArc:
    case kDxfTrace:
    case kDxfSolid:
    case kDxfText:
    case kDxfAttrib:
    case kDxfInsert:
    case kDxfPolyline:
    case kDxfLwPolyline:
    case kDxfHatch:
        return true;
    default:
        return false;
    }
}

// On return group holds the code 0 that starts the next entity. A caller that needs the current
// name must copy it first, as StoreBlockEntities does.
void ReadEntityGroups(CDxfGroupReader& reader, tagDXFGROUP& group, CDxfGroups& groups)
{
    groups.Clear();
    // An embedded object (an MTEXT's column and frame data, after its group 101) reuses codes
    // such as 10 and 11 for its own values: they are not the entity's position and direction.
    bool embedded = false;
    for (;;) {
        reader.Read(group);
        if (group.code == 0)
            return;
        embedded = embedded || group.code == 101;
        if (!embedded)
            groups.Add(group);
    }
}

void SkipEntity(CDxfGroupReader& reader, tagDXFGROUP& group)
{
    do
        reader.Read(group);
    while (group.code != 0);
}

void NoteUnsupported(tagLOADNOTES* notes, std::string_view name)
{
    if (!notes)
        return;
    std::string key = "dxf.unsupported.";
    key += name.substr(0, kMaxNoteName);
    notes->Add(key);
}

namespace {

// The placement of the entity's points by its extrusion: a downward one mirrors x as before,
// a tilted one views its plane from above; world-coordinate entities keep theirs. False when
// the entity cannot be drawn.
bool PlaceByExtrusion(tagDXFENTITY& e, int cls)
{
    // Starts again from the outer placement, so no mirror or tilt of the previous entity carries
    // over.
    e.xform = e.outer;
    e.bMirrored = false;
    e.extrusion = ClassifyExtrusion(e.groups);
    switch (e.extrusion.kind) {
    case EDxfExtrusion::Up:
        return true;
    case EDxfExtrusion::Invalid:
        AddNote(e.state.notes, "dxf.extrusion-invalid");
        return false;
    case EDxfExtrusion::Down:
        if (!HasObjectCoordinates(cls) && cls != kDxfMText && cls != kDxfDimension)
            return true;
        e.bMirrored = true;
        e.xform.scaleX = -e.xform.scaleX;
        AddNote(e.state.notes, "dxf.extrusion-mirrored");
        return true;
    case EDxfExtrusion::Tilted:
        break;
    }
    if (cls == kDxfMText || cls == kDxfDimension) {
        AddNote(e.state.notes, "dxf.extrusion-dropped");
        return false;
    }
    if (HasObjectCoordinates(cls)) {
        const double elevation = e.groups.Double(38).value_or(e.groups.Double(30).value_or(0));
        SetTiltedPlane(e.extrusion, elevation, e.xform);
        AddNote(e.state.notes, "dxf.extrusion-tilted");
    }
    return true;
}

}  // namespace

bool ReadEntityAttributes(tagDXFENTITY& e, int cls)
{
    ReadEntityGroups(e.reader, e.group, e.groups);
    return ResolveEntityAttributes(e, cls);
}

bool ResolveEntityAttributes(tagDXFENTITY& e, int cls)
{
    const CDxfGroups& g = e.groups;
    if (g.Int(67).value_or(0) == 1) {
        e.state.bPaperSkipped = true;
        AddNote(e.state.notes, "dxf.paper-space");
        return false;
    }
    const std::string* layerName = g.String(8);
    // A missing layer refuses the entity but an empty one passes, which lets entities stored in a
    // block without a layer be drawn.
    if (!layerName)
        return false;
    if (!PlaceByExtrusion(e, cls))
        return false;

    // Comes after the refusals, so an entity refused above adds no layer. It can grow the layer
    // list, so the reference below is taken after it.
    e.layer = ResolveLayer(e, *layerName);
    const tagDXFLAYER& layer = e.state.layers[e.layer];
    e.aci = layer.colour;
    e.lineStyle = layer.lineStyle;
    // 1 to 255 is the entity's own colour, and 0 inside an insert takes the insert's. Other values
    // keep the layer's: with layer colour 3, a group 62 of 256 gives 3.
    if (const std::optional<int32_t> colour = g.Int(62)) {
        if (*colour >= 1 && *colour <= 255)
            e.aci = *colour;
        else if (*colour == 0 && e.insert)
            e.aci = e.insert->colour;
    }
    e.colour = AciToPalette(e.aci);
    if (const std::string* lineType = g.String(6)) {
        if (EqualsIgnoringCase(*lineType, "BYBLOCK")) {
            if (e.insert)
                e.lineStyle = e.insert->lineStyle;
        } else if (!EqualsIgnoringCase(*lineType, "BYLAYER")) {
            e.lineStyle = LineTypeIndex(e.state, *lineType);
        }
    }
    return true;
}

// Applies the plane's axes, then the scales, then the rotation, but no offset. With scales 2 and 1
// and a rotation of 90 degrees, (1, 0) becomes (2, 0) and then (0, 2).
tagBPOINT PlaceVector(const tagDXFXFORM& xform, tagBPOINT v)
{
    if (xform.bTilted)
        v = {v.x * xform.ax + v.y * xform.bx, v.x * xform.ay + v.y * xform.by};
    const double x = v.x * xform.scaleX;
    const double y = v.y * xform.scaleY;
    if (xform.rotation == 0)
        return {x, y};
    const double c = std::cos(xform.rotation / kDegPerRad);
    const double s = std::sin(xform.rotation / kDegPerRad);
    return {x * c - y * s, x * s + y * c};
}

tagBPOINT PlacePoint(const tagDXFXFORM& xform, tagBPOINT p)
{
    if (xform.bTilted) {
        // The elevation's offset is in the plane's world position, before the scales.
        tagDXFXFORM flat = xform;
        // Ends the recursion after one step and keeps PlaceVector from applying the plane's axes
        // twice.
        flat.bTilted = false;
        const tagBPOINT inPlane{p.x * xform.ax + p.y * xform.bx + xform.ox, p.x * xform.ay + p.y * xform.by + xform.oy};
        return PlacePoint(flat, inPlane);
    }
    const tagBPOINT v = PlaceVector(xform, p);
    return {v.x + xform.x, v.y + xform.y};
}

// A mirror reverses direction, so the old end becomes the new start and the sweep keeps its sign.
// Start 30 with sweep 60 ends at 90: mirrored in x it starts at 180 - 90 = 90, mirrored in y at
// 360 - 90 = 270. A negative start gets one turn added.
void MirrorArc(const tagDXFXFORM& xform, double& start, double sweep)
{
    if (xform.scaleX < 0) {
        start = 180 - (start + sweep);
        if (start < 0)
            start += 360;
    }
    if (xform.scaleY < 0) {
        start = 360 - (start + sweep);
        if (start < 0)
            start += 360;
    }
}
