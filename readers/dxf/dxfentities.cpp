// The entity loop of the ENTITIES section and of block replays, and the conversions of the
// entities made of lines, arcs and point lists.
#include "dxfconvert.h"

#include <array>
#include <cmath>

#include "readers/common/ellipse.h"
#include "readers/common/spline.h"

namespace {

// Turns DXF entities into records of the draw store. ReadDxfEntities walks the stream from one
// group 0 to the next, has an entity's attributes resolved into a reused tagDXFENTITY and passes
// it to ConvertEntity, which picks the conversion by class. The conversions here take coordinates
// from e.groups, place them with e.xform and write to e.state.store. e.scratch is their shared
// point buffer, overwritten by the next helper that collects or tessellates. A point must be
// placed exactly once, so check for each helper whether it expects placed points (AddLineRecord,
// AddArcRecord) or unplaced ones (AddPlaneArc, AddPlaneFill).
constexpr double kFullSweepTolerance = 0.001;

std::optional<tagBPOINT> GetPoint(const CDxfGroups& groups, int i)
{
    const std::optional<std::pair<double, double>> p = groups.Point(i);
    if (!p)
        return std::nullopt;
    return tagBPOINT{p->first, p->second};
}

// Points 0 to 3 placed; false when one is missing.
bool GetCorners(const tagDXFENTITY& e, std::array<tagBPOINT, 4>& corners)
{
    // Corner i comes from groups 10 + i and 20 + i, so a face without its fourth corner (13, 23)
    // is rejected, not treated as a triangle.
    for (int i = 0; i < 4; ++i) {
        const std::optional<tagBPOINT> p = GetPoint(e.groups, i);
        if (!p)
            return false;
        corners[i] = PlacePoint(e.xform, *p);
    }
    return true;
}

void ConvertLine(tagDXFENTITY& e)
{
    const std::optional<tagBPOINT> p0 = GetPoint(e.groups, 0);
    const std::optional<tagBPOINT> p1 = GetPoint(e.groups, 1);
    if (p0 && p1)
        AddLineRecord(e, PlacePoint(e.xform, *p0), PlacePoint(e.xform, *p1));
}

// A missing centre, radius or arc angle draws nothing. The radius is scaled by scale x alone;
// AddArcRecord accounts for a differing scale y through the ratio of the two.
void ConvertCircleOrArc(tagDXFENTITY& e, bool isArc)
{
    const std::optional<tagBPOINT> centre = GetPoint(e.groups, 0);
    const std::optional<double> radius = e.groups.Double(40);
    if (!centre || !radius)
        return;
    double start = 0;
    double sweep = 360;
    if (isArc) {
        const std::optional<double> a0 = e.groups.Double(50);
        const std::optional<double> a1 = e.groups.Double(51);
        if (!a0 || !a1)
            return;
        start = NormAngle(*a0);
        const double end = NormAngle(*a1);
        // The arc runs counterclockwise from start to end, through 0 if need be: 350 to 10 gives
        // 10 + 360 - 350 = 20 degrees. Equal angles give a full circle of 360.
        sweep = end > start ? end - start : end + 360 - start;
    }
    // This has to come before MirrorArc: AddPlaneArc places the circle's two axis vectors, which
    // already carry the signs of the scales, so turning the angles as well would mirror the arc
    // twice.
    if (e.xform.bTilted)
        return AddPlaneArc(e, *centre, *radius, start, sweep);
    MirrorArc(e.xform, start, sweep);
    AddArcRecord(e, PlacePoint(e.xform, *centre), *radius * std::fabs(e.xform.scaleX), start, sweep);
}

// SOLID and TRACE are filled: the corners in zigzag order (1, 2, 4, 3), a triangle when the
// last two coincide.
void ConvertFilledFace(tagDXFENTITY& e)
{
    std::array<tagBPOINT, 4> c;
    if (!GetCorners(e, c))
        return;
    // Compared after placement. Without this case the fourth corner would go into the outline as a
    // repeated point.
    if (PointsEqual(c[2], c[3]))
        e.scratch.assign({c[0], c[1], c[2]});
    else
        e.scratch.assign({c[0], c[1], c[3], c[2]});
    e.state.store.AddFill(-1, e.colour, e.scratch);
}

// A 3DFACE's edges, each left out when group 70 has its flag (2 to the power of its number).
void Convert3dFace(tagDXFENTITY& e)
{
    std::array<tagBPOINT, 4> c;
    if (!GetCorners(e, c))
        return;
    const int32_t hidden = e.groups.Int(70).value_or(0);
    // The first corner is repeated at the end so that edge k runs from outline[k] to outline[k +
    // 1] without a wrap. With four distinct corners a flag value of 5 (1 + 4) hides edges 0 and 2
    // and leaves 1 and 3.
    std::array<tagBPOINT, 5> outline{c[0], c[1], c[2], c[3], c[0]};
    int edges = 4;
    if (PointsEqual(c[2], c[3])) {
        outline[3] = c[0];
        edges = 3;
    }
    for (int k = 0; k < edges; ++k)
        if (!(hidden & (1 << k)))
            AddLineRecord(e, outline[k], outline[k + 1]);
}

// Handles an ellipse whose normal is not (0, 0, 1). The centre and major axis are in world
// coordinates, so their x and y are already the view from above; the minor axis has to be derived
// from the normal.
void ConvertEllipseInPlane(tagDXFENTITY& e, tagBPOINT centre, tagBPOINT major, double ratio, double p0, double p1)
{
    const tagDXFEXTRUSION& n = e.extrusion;
    const std::optional<double> mz = e.groups.Double(31);
    const double majorZ = mz.value_or(0);
    // The x and y of ratio times the cross product of normal and major axis. For the normal (0, 0,
    // -1), major axis (2, 0, 0) and ratio 0.5 this is (0, -1): the parameter runs clockwise as
    // seen from above.
    const tagBPOINT minor{ratio * (n.y * majorZ - n.z * major.y), ratio * (n.z * major.x - n.x * majorZ)};
    double sweep = (p1 - p0) * kDegPerRad;
    if (sweep <= 0)
        sweep += 360;
    AddConjugateEllipse(e, PlacePoint(e.xform, centre), PlaceVector(e.xform, major), PlaceVector(e.xform, minor),
                        p0 * kDegPerRad, sweep);
}

void ConvertEllipse(tagDXFENTITY& e)
{
    const std::optional<tagBPOINT> centre = GetPoint(e.groups, 0);
    const std::optional<tagBPOINT> axis = GetPoint(e.groups, 1);
    const std::optional<double> ratio = e.groups.Double(40);
    const std::optional<double> p0 = e.groups.Double(41);
    const std::optional<double> p1 = e.groups.Double(42);
    if (!centre || !axis || !ratio || !p0 || !p1)
        return;
    if (e.extrusion.kind != EDxfExtrusion::Up)
        return ConvertEllipseInPlane(e, *centre, *axis, *ratio, *p0, *p1);
    // The axis is a direction, so it is placed without the origin. Its placed length and angle
    // become the radius and tilt, which is why the rotation of the placement is not added again
    // below.
    const tagBPOINT placedAxis = PlaceVector(e.xform, *axis);
    tagELLIPSEARC arc;
    arc.centre = PlacePoint(e.xform, *centre);
    arc.radius = std::hypot(placedAxis.x, placedAxis.y);
    arc.tilt = AngleDeg(placedAxis.y, placedAxis.x);
    arc.flatness = *ratio * std::fabs(e.xform.scaleY / e.xform.scaleX);
    // The parameters are in radians, the record in degrees. From 3/2 pi to 1/2 pi, start is 270
    // and sweep 90 - 270 = -180, raised to 180.
    double start = NormAngle(*p0 * kDegPerRad);
    double sweep = *p1 * kDegPerRad - start;
    if (sweep < 0)
        sweep += 360;
    // A full ellipse is tested first, with a tolerance for rounded parameters, since its start
    // does not matter and it needs no mirroring. For a part, 30 to 90 mirrored starts at -(30 +
    // 60) = -90, which is 270, and ends at 330.
    if (std::fabs(sweep - 360) <= kFullSweepTolerance) {
        start = 0;
        sweep = 360;
    } else if (e.xform.scaleX * e.xform.scaleY < 0) {
        // A mirroring placement runs the parameter the other way round the placed axis.
        start = NormAngle(-(start + sweep));
    }
    arc.start = start;
    arc.end = start + sweep;
    AppendEllipse(arc, -1, e.lineStyle, e.colour, e.state.store, e.scratch);
}

// The first count values of the groups xCode and yCode, placed; false when either has fewer.
bool CollectPoints(tagDXFENTITY& e, int xCode, int yCode, int32_t count)
{
    // The x values wait in e.scratch and the y values in ys, so the two codes may come in any
    // relative order; values past count are ignored. On failure e.scratch is left empty.
    e.scratch.clear();
    if (count <= 0)
        return false;
    std::vector<double> ys;
    for (const tagDXFGROUP& g : e.groups.All()) {
        if (g.code == xCode && e.scratch.size() < static_cast<size_t>(count))
            e.scratch.push_back({g.number, 0});
        else if (g.code == yCode && ys.size() < static_cast<size_t>(count))
            ys.push_back(g.number);
    }
    if (e.scratch.size() < static_cast<size_t>(count) || ys.size() < static_cast<size_t>(count)) {
        e.scratch.clear();
        return false;
    }
    // Placement waits until both coordinates are known, because a rotation mixes x and y.
    for (size_t i = 0; i < e.scratch.size(); ++i)
        e.scratch[i] = PlacePoint(e.xform, {e.scratch[i].x, ys[i]});
    return true;
}

void JoinPoints(tagDXFENTITY& e, bool closed)
{
    // The reference stays valid during the loop because AddLineRecord does not touch e.scratch.
    const std::vector<tagBPOINT>& points = e.scratch;
    for (size_t i = 1; i < points.size(); ++i)
        AddLineRecord(e, points[i - 1], points[i]);
    // With two points the closing line would only retrace the first one.
    if (closed && points.size() > 2)
        AddLineRecord(e, points.back(), points.front());
}

void ConvertMLine(tagDXFENTITY& e)
{
    const std::optional<int32_t> flags = e.groups.Int(71);
    const std::optional<int32_t> count = e.groups.Int(72);
    if (flags && count && CollectPoints(e, 11, 21, *count))
        JoinPoints(e, (*flags & 2) != 0);
}

void ConvertLeader(tagDXFENTITY& e)
{
    const std::optional<int32_t> count = e.groups.Int(76);
    if (!count || !CollectPoints(e, 10, 20, *count))
        return;
    // The points are already placed here. Group 41 changes just the last one, and the step needs a
    // point before it to give the direction, hence the check for two.
    if (const std::optional<double> extend = e.groups.Double(41); extend && e.scratch.size() >= 2) {
        const size_t n = e.scratch.size();
        e.scratch[n - 1] = StepAlong(nullptr, e.scratch[n - 2], e.scratch[n - 1], *extend);
    }
    JoinPoints(e, false);
}

// The first count values of the groups xCode and yCode, unplaced; empty when either has fewer.
std::vector<tagBPOINT> RawPoints(const CDxfGroups& groups, int xCode, int yCode, int32_t count)
{
    std::vector<tagBPOINT> points;
    if (count <= 0)
        return points;
    const auto n = static_cast<size_t>(count);
    size_t ys = 0;
    // Unlike CollectPoints, a y is stored into the point whose x came before it; a y that arrives
    // ahead of its x is dropped, and the missing y then empties the result.
    for (const tagDXFGROUP& g : groups.All()) {
        if (g.code == xCode && points.size() < n)
            points.push_back({g.number, 0});
        else if (g.code == yCode && ys < n && ys < points.size())
            points[ys++].y = g.number;
    }
    if (points.size() < n || ys < n)
        points.clear();
    return points;
}

std::vector<double> Values(const CDxfGroups& groups, int code)
{
    std::vector<double> values;
    for (const tagDXFGROUP& g : groups.All())
        if (g.code == code)
            values.push_back(g.number);
    return values;
}

// The NURBS of the control points (with their knots and weights, or clamped uniform knots when
// the file's do not fit), else the curve through the fit points; tessellated in the entity's
// own coordinates, then placed.
bool TessellateSpline(const CDxfGroups& g, std::vector<tagBPOINT>& out)
{
    const bool closed = (g.Int(70).value_or(0) & 1) != 0;
    tagNURBS curve;
    curve.degree = g.Int(71).value_or(3);
    curve.control = RawPoints(g, 10, 20, g.Int(73).value_or(0));
    if (!curve.control.empty()) {
        curve.knots = Values(g, 40);
        curve.weights = Values(g, 41);
        // Weights must match the control points one to one, so a partial list is dropped. This
        // precedes the usability test, so that a bad weight count does not cost the curve its own
        // knots.
        if (curve.weights.size() != curve.control.size())
            curve.weights.clear();
        if (!IsNurbsUsable(curve))
            curve.knots = ClampedUniformKnots(curve.degree, curve.control.size());
        if (TessellateNurbs(curve, out))
            return true;
    }
    // Reached without control points or when their curve fails to tessellate. The closed flag
    // matters on this path alone, where the first fit point is repeated at the end.
    std::vector<tagBPOINT> fit = RawPoints(g, 11, 21, g.Int(74).value_or(0));
    if (fit.size() < 2)
        return false;
    if (closed)
        fit.push_back(fit.front());
    auto tangent = [&](int i) -> std::optional<tagBPOINT> {
        if (const std::optional<std::pair<double, double>> t = g.Point(i))
            return tagBPOINT{t->first, t->second};
        return std::nullopt;
    };
    // Indices 2 and 3 are groups 12/22 and 13/23, the start and end tangents; either may be
    // missing.
    return TessellateFitPoints(fit, tangent(2), tangent(3), out);
}

void ConvertSpline(tagDXFENTITY& e)
{
    if (!e.groups.Int(70))
        return;
    if (TessellateSpline(e.groups, e.scratch)) {
        for (tagBPOINT& p : e.scratch)
            p = PlacePoint(e.xform, p);
        e.state.store.AddPoly(-1, e.lineStyle, e.colour, e.scratch);
        return;
    }
    // What is no curve (too few points, a degree the points cannot carry) is drawn as its points.
    const int32_t fitCount = e.groups.Int(74).value_or(0);
    // A nonzero fit count decides for the fit points, even if they turn out incomplete; the
    // control points are used just when that count is zero or missing.
    if (fitCount != 0) {
        if (CollectPoints(e, 11, 21, fitCount))
            JoinPoints(e, false);
        return;
    }
    const std::optional<int32_t> controlCount = e.groups.Int(73);
    if (controlCount && CollectPoints(e, 10, 20, *controlCount))
        JoinPoints(e, false);
}

void ConvertEntity(tagDXFENTITY& e, int cls)
{
    switch (cls) {
    case kDxfLine:
    case kDxf3dLine:
        return ConvertLine(e);
    case kDxfCircle:
        return ConvertCircleOrArc(e, false);
    case kDxfArc:
        return ConvertCircleOrArc(e, true);
    case kDxfTrace:
    case kDxfSolid:
        return ConvertFilledFace(e);
    case kDxfHatch:
        return ConvertHatch(e);
    case kDxf3dFace:
        return Convert3dFace(e);
    case kDxfText:
    case kDxfAttrib:
        return ConvertText(e);
    case kDxfMText:
        return ConvertMText(e);
    case kDxfPolyline:
        return ConvertPolyline(e);
    case kDxfLwPolyline:
        return ConvertLwPolyline(e);
    case kDxfEllipse:
        return ConvertEllipse(e);
    case kDxfMLine:
        return ConvertMLine(e);
    case kDxfLeader:
        return ConvertLeader(e);
    case kDxfSpline:
        return ConvertSpline(e);
    case kDxfInsert:
        return ReplayInsert(e);
    case kDxfDimension:
        return ReplayDimension(e);
    // Classes without a case, such as a VERTEX or SEQEND met on its own, add nothing; their groups
    // were read before this call, so the loop still advances.
    default:
        return;
    }
}

}  // namespace

void AddLineRecord(tagDXFENTITY& e, tagBPOINT p1, tagBPOINT p2)
{
    e.state.store.AddLine({-1, e.lineStyle, e.colour, p1.x, p1.y, p2.x, p2.y});
}

// Expects a placed centre and a radius already multiplied by scale x. With scales 2 and 1 and an
// original radius of 5, radius is 10 and ratio 0.5, giving half axes of 10 and 5. The rotation
// goes into the start angle of a true arc but into the tilt of an ellipse, whose angles count from
// its own axis.
void AddArcRecord(tagDXFENTITY& e, tagBPOINT centre, double radius, double start, double sweep)
{
    const double ratio = std::fabs(e.xform.scaleY / e.xform.scaleX);
    if (std::fabs(ratio - 1) <= 0.001) {
        e.state.store.AddArc(
            {-1, e.lineStyle, e.colour, centre.x, centre.y, radius, NormAngle(start + e.xform.rotation), sweep});
        return;
    }
    tagELLIPSEARC arc;
    arc.centre = centre;
    arc.radius = radius;
    arc.flatness = ratio;
    arc.tilt = e.xform.rotation;
    arc.start = start;
    arc.end = start + sweep;
    AppendEllipse(arc, -1, e.lineStyle, e.colour, e.state.store, e.scratch);
}

void AddConjugateEllipse(tagDXFENTITY& e, tagBPOINT centre, tagBPOINT u, tagBPOINT v, double start, double sweep)
{
    TessellateConjugateEllipse(centre, u, v, start, sweep, e.scratch);
    if (e.scratch.size() >= 2)
        e.state.store.AddPoly(-1, e.lineStyle, e.colour, e.scratch);
}

// A linear placement turns the circle into centre + u cos t + v sin t, with u and v the placed
// radii along x and y. Tilt, unequal scales and mirroring are thus covered without changing start
// or sweep.
void AddPlaneArc(tagDXFENTITY& e, tagBPOINT centre, double radius, double start, double sweep)
{
    AddConjugateEllipse(e, PlacePoint(e.xform, centre), PlaceVector(e.xform, {radius, 0}),
                        PlaceVector(e.xform, {0, radius}), start, sweep);
}

// Places the points in place, so the caller's list holds placed points afterwards and must not be
// passed again.
void AddPlaneFill(tagDXFENTITY& e, std::vector<tagBPOINT>& points)
{
    for (tagBPOINT& p : points)
        p = PlacePoint(e.xform, p);
    e.state.store.AddFill(-1, e.colour, points);
}

void ReadDxfEntities(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state, const tagDXFXFORM& xform,
                     const tagDXFINSERT* insert)
{
    // A top-level call owns the budget for its whole section; a replay uses the one its insert
    // points to, so nested blocks draw on the same total.
    tagDXFREPLAYBUDGET topBudget;
    tagDXFREPLAYBUDGET& budget = insert && insert->budget ? *insert->budget : topBudget;
    tagDXFENTITY e(state, reader, group, xform, insert, budget);
    // Skips groups ahead of the first entity. The end of input also reads as code 0, so this loop
    // ends on an empty section too.
    while (group.code != 0)
        reader.Read(group);
    for (;;) {
        const int cls = ClassifyDxfEntity(group.value);
        if (cls < 4)
            return;
        // Checked before each entity of a replay, so a single entity can still pass the limit.
        // Entities outside blocks are not cut off.
        if (insert && StoreWeight(state.store) >= kMaxReplayWeight)
            return;
        // The name is copied first because ReadEntityGroups moves group on to the next entity's
        // group 0. Each branch of this loop has to advance group that way, or the same entity
        // would come round again.
        if (cls == kDxfOther) {
            // Objects of other applications are drawn by the proxy graphics they carry.
            const std::string name = group.value;
            ReadEntityGroups(reader, group, e.groups);
            if (!HasProxyGraphics(e.groups))
                NoteUnsupported(state.notes, name);
            else if (ResolveEntityAttributes(e, cls))
                ConvertProxyGraphics(e);
            continue;
        }
        if (cls == kDxfShapeOrAttDef) {
            if (group.value == "SHAPE")
                NoteUnsupported(state.notes, group.value);
            SkipEntity(reader, group);
            continue;
        }
        if (ReadEntityAttributes(e, cls))
            ConvertEntity(e, cls);
    }
}
