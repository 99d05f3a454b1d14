// SXF curves under a placement. A uniform placement scales radii by the x scale and turns
// angles by the rotation; a non-uniform one flattens circles into ellipses and maps ellipses
// exactly through the scales.
#include "sxfdrawshape.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "readers/common/spline.h"

namespace {

constexpr double kWhole = 360;

// The flatness a circle gets under a non-uniform placement; the x scale is known not to be 0.
double PlacedFlatness(const tagSXFPLACEMENT& pl)
{
    return std::fabs(pl.scaleY / pl.scaleX);
}

// A circular arc of the ellipse centred at centre, or its tessellation.
void AddPlacedArc(CSxfDrawContext& ctx, const tagSXFRECATTR& a, const tagPLACEDARC& arc)
{
    if (IsArcCircular(arc.flatness)) {
        ctx.AddArc(a, arc.centre, arc.radius, arc.start, arc.sweep);
        return;
    }
    ctx.AddEllipse(a, {arc.centre, arc.radius, arc.flatness, arc.tilt, arc.start, arc.start + arc.sweep});
}

// An ellipse of the sub-figure (semi-axis radius along tilt, flatness given) under the
// placement; false when the placement leaves nothing to draw.
bool PlaceEllipse(const tagSXFPLACEMENT& pl, tagPLACEDARC& arc)
{
    if (IsSxfUniform(pl)) {
        arc.radius *= pl.scaleX;
        arc.tilt = NormAngle(arc.tilt + pl.angle);
        return true;
    }
    // A zero scale collapses the ellipse; the mapping would divide by its vanished axis.
    if (pl.scaleX == 0 || pl.scaleY == 0)
        return false;
    MapEllipseThroughScale(pl.scaleX, pl.scaleY, pl.angle, arc);
    return std::isfinite(arc.flatness);
}

}  // namespace

void GetSxfArcAngles(int direction, double start, double end, double& outStart, double& outSweep)
{
    double sweep = direction == 0 ? end - start : start - end;
    outStart = NormAngle(direction == 0 ? start : end);
    // Angles outside 0 to 360 are accepted, so the difference may exceed one turn.
    if (std::fabs(sweep) > kWhole)
        sweep = std::fmod(sweep, kWhole);
    if (sweep < 0)
        sweep += kWhole;
    outSweep = sweep;
}

void DrawSxfLine(CSxfDrawContext& ctx, const tagSXFLINE& line, const tagSXFRECATTR& a, const tagSXFPLACEMENT& pl)
{
    const tagBPOINT p1 = PlaceSxfPoint(pl, {line.x1, line.y1});
    const tagBPOINT p2 = PlaceSxfPoint(pl, {line.x2, line.y2});
    if (PointsEqual(p1, p2))
        return;
    ctx.AddLine(a, p1, p2);
}

void DrawSxfPoints(CSxfDrawContext& ctx, const tagSXFPOINTS& points, const tagSXFRECATTR& a,
                   const tagSXFPLACEMENT& pl)
{
    std::vector<tagBPOINT>& placed = ctx.Points();
    placed.clear();
    const size_t count = std::min(points.x.size(), points.y.size());
    for (size_t i = 0; i < count; ++i)
        placed.push_back(PlaceSxfPoint(pl, {points.x[i], points.y[i]}));
    ctx.AddPoly(a, placed);
}

// A spline runs through its points, the points placed first so that the curve is smooth on the
// sheet. A closed one ends where it starts, leaving and reaching its first point in the
// direction from its last point to its second.
void DrawSxfSpline(CSxfDrawContext& ctx, const tagSXFSPLINE& spline, const tagSXFRECATTR& a,
                   const tagSXFPLACEMENT& pl)
{
    std::vector<tagBPOINT> placed;
    const size_t count = std::min(spline.points.x.size(), spline.points.y.size());
    placed.reserve(count + 1);
    for (size_t i = 0; i < count; ++i)
        placed.push_back(PlaceSxfPoint(pl, {spline.points.x[i], spline.points.y[i]}));
    std::optional<tagBPOINT> tangent;
    if (spline.openClose == 0 && placed.size() >= 3) {
        if (PointsEqual(placed.front(), placed.back()))
            placed.pop_back();
        if (placed.size() >= 3) {
            tangent = tagBPOINT{placed[1].x - placed.back().x, placed[1].y - placed.back().y};
            placed.push_back(placed.front());
        }
    }
    // A point that is not finite drops the whole spline (AddPoly notes it), as it drops a polyline.
    const bool finite = std::all_of(placed.begin(), placed.end(),
                                    [](const tagBPOINT& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    std::vector<tagBPOINT>& curve = ctx.Points();
    if (finite && TessellateFitPoints(placed, tangent, tangent, curve))
        ctx.AddPoly(a, curve);
    else
        ctx.AddPoly(a, placed);
}

void DrawSxfCircle(CSxfDrawContext& ctx, tagBPOINT centre, double radius, const tagSXFRECATTR& a,
                   const tagSXFPLACEMENT& pl)
{
    const double placed = radius * pl.scaleX;
    if (!IsSxfSize(radius) || !IsSxfSize(placed)) {
        ctx.NoteBadSize();
        return;
    }
    const tagBPOINT c = PlaceSxfPoint(pl, centre);
    if (IsSxfUniform(pl))
        ctx.AddArc(a, c, placed, 0, kWhole);
    else
        ctx.AddEllipse(a, {c, placed, PlacedFlatness(pl), pl.angle, 0, kWhole});
}

void DrawSxfArc(CSxfDrawContext& ctx, const tagSXFARC& arc, const tagSXFRECATTR& a, const tagSXFPLACEMENT& pl)
{
    const double placed = arc.radius * pl.scaleX;
    if (!IsSxfSize(arc.radius) || !IsSxfSize(placed)) {
        ctx.NoteBadSize();
        return;
    }
    double start = 0;
    double sweep = 0;
    GetSxfArcAngles(arc.direction, arc.start, arc.end, start, sweep);
    const tagBPOINT c = PlaceSxfPoint(pl, {arc.cx, arc.cy});
    if (IsSxfUniform(pl))
        ctx.AddArc(a, c, placed, NormAngle(start + pl.angle), sweep);
    else
        ctx.AddEllipse(a, {c, placed, PlacedFlatness(pl), pl.angle, start, start + sweep});
}

void DrawSxfEllipse(CSxfDrawContext& ctx, const tagSXFELLIPSE& ellipse, const tagSXFRECATTR& a,
                    const tagSXFPLACEMENT& pl)
{
    if (!IsSxfSize(ellipse.radiusX) || !IsSxfSize(ellipse.radiusY)) {
        ctx.NoteBadSize();
        return;
    }
    tagPLACEDARC arc;
    arc.centre = PlaceSxfPoint(pl, {ellipse.cx, ellipse.cy});
    arc.radius = ellipse.radiusX;
    arc.sweep = kWhole;
    arc.flatness = ellipse.radiusY / ellipse.radiusX;
    arc.tilt = ellipse.rotation;
    if (!PlaceEllipse(pl, arc)) {
        ctx.NoteBadSize();
        return;
    }
    arc.start = 0;
    AddPlacedArc(ctx, a, arc);
}

void DrawSxfEllipseArc(CSxfDrawContext& ctx, const tagSXFELLIPSEARC& ellipse, const tagSXFRECATTR& a,
                       const tagSXFPLACEMENT& pl)
{
    if (!IsSxfSize(ellipse.radiusX) || !IsSxfSize(ellipse.radiusY)) {
        ctx.NoteBadSize();
        return;
    }
    tagPLACEDARC arc;
    GetSxfArcAngles(ellipse.direction, ellipse.start, ellipse.end, arc.start, arc.sweep);
    const double start = arc.start;
    arc.centre = PlaceSxfPoint(pl, {ellipse.cx, ellipse.cy});
    arc.radius = ellipse.radiusX;
    arc.flatness = ellipse.radiusY / ellipse.radiusX;
    arc.tilt = ellipse.rotation;
    if (!PlaceEllipse(pl, arc)) {
        ctx.NoteBadSize();
        return;
    }
    // A circular result starts at the start angle turned by the ellipse's own rotation and the
    // placement's. The tilt the exact mapping leaves for a circle has no meaning, and its start
    // lacks the ellipse's rotation, so neither is used.
    if (IsArcCircular(arc.flatness))
        arc.start = NormAngle(start + ellipse.rotation + pl.angle);
    AddPlacedArc(ctx, a, arc);
}
