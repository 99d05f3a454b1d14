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

struct tabDXFCLASS {
    std::string_view name;
    int cls;
};

constexpr std::array<tabDXFCLASS, 27> tabDXFCLASSES{{
    {"LINE", kDxfLine},           {"CIRCLE", kDxfCircle},         {"ARC", kDxfArc},
    {"TRACE", kDxfTrace},         {"SOLID", kDxfSolid},           {"TEXT", kDxfText},
    {"3DLINE", kDxf3dLine},       {"3DFACE", kDxf3dFace},         {"DIMENSION", kDxfDimension},
    {"INSERT", kDxfInsert},       {"POLYLINE", kDxfPolyline},     {"VERTEX", kDxfVertex},
    {"ELLIPSE", kDxfEllipse},     {"MLINE", kDxfMLine},           {"MTEXT", kDxfMText},
    {"LEADER", kDxfLeader},       {"SPLINE", kDxfSpline},         {"LWPOLYLINE", kDxfLwPolyline},
    {"ATTRIB", kDxfAttrib},       {"SEQEND", kDxfSeqEnd},         {"SHAPE", kDxfShapeOrAttDef},
    {"ATTDEF", kDxfShapeOrAttDef}, {"BLOCK", kDxfBlock},          {"ENDBLK", kDxfEndBlk},
    {"ENDSEC", kDxfEndSec},       {"SECTION", kDxfSection},       {"EOF", kDxfEof},
}};

constexpr double kExtrusionTolerance = 1e-9;
constexpr size_t kMaxNoteName = 32;

size_t ResolveLayer(tagDXFENTITY& e, const std::string& name)
{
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
    if (name.empty())
        return kDxfEof;
    for (const tabDXFCLASS& row : tabDXFCLASSES)
        if (row.name == name)
            return row.cls;
    return kDxfOther;
}

EDxfExtrusion ClassifyExtrusion(const CDxfGroups& groups)
{
    const std::optional<double> x = groups.Double(210);
    const std::optional<double> y = groups.Double(220);
    const std::optional<double> z = groups.Double(230);
    if (!x || !y || !z)
        return EDxfExtrusion::Up;
    const double length = std::sqrt(*x * *x + *y * *y + *z * *z);
    if (!(length > 0) || !std::isfinite(length))
        return EDxfExtrusion::Tilted;
    const double nx = *x / length;
    const double ny = *y / length;
    const double nz = *z / length;
    if (std::fabs(nx) > kExtrusionTolerance || std::fabs(ny) > kExtrusionTolerance)
        return EDxfExtrusion::Tilted;
    if (std::fabs(nz - 1) <= kExtrusionTolerance)
        return EDxfExtrusion::Up;
    if (std::fabs(nz + 1) <= kExtrusionTolerance)
        return EDxfExtrusion::Down;
    return EDxfExtrusion::Tilted;
}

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

bool ReadEntityAttributes(tagDXFENTITY& e)
{
    ReadEntityGroups(e.reader, e.group, e.groups);
    const CDxfGroups& g = e.groups;
    if (g.Int(67).value_or(0) == 1) {
        e.state.bPaperSkipped = true;
        AddNote(e.state.notes, "dxf.paper-space");
        return false;
    }
    const std::string* layerName = g.String(8);
    if (!layerName)
        return false;
    const EDxfExtrusion extrusion = ClassifyExtrusion(g);
    if (extrusion == EDxfExtrusion::Tilted) {
        AddNote(e.state.notes, "dxf.extrusion-dropped");
        return false;
    }
    e.xform = e.outer;
    e.bMirrored = extrusion == EDxfExtrusion::Down;
    if (e.bMirrored) {
        e.xform.scaleX = -e.xform.scaleX;
        AddNote(e.state.notes, "dxf.extrusion-mirrored");
    }

    e.layer = ResolveLayer(e, *layerName);
    const tagDXFLAYER& layer = e.state.layers[e.layer];
    e.aci = layer.colour;
    e.lineStyle = layer.lineStyle;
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

tagBPOINT PlaceVector(const tagDXFXFORM& xform, tagBPOINT v)
{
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
    const tagBPOINT v = PlaceVector(xform, p);
    return {v.x + xform.x, v.y + xform.y};
}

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
