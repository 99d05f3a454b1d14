// SXF dimensions, labels and balloons. Terminators are fixed shapes in their own frame, pointing
// along +x with the tip at the origin, scaled by the terminator's size (not by the placement),
// turned and moved to the terminator's placed point.
#include "sxfdim.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "readers/sxf/sxfdrawshape.h"
#include "readers/sxf/sxftext.h"

namespace {

// None covers both a code without a terminator and an unknown one. TwoArcs is the one shape drawn
// as arcs rather than as a polyline, so it has no entry in ShapePoints.
enum class ETermShape { None, Closed, Open, Stroke, Square, TwoArcs };

// The first point is repeated at the end because the outline is stored as a polyline and closes
// only through its own points. The tip {0, 0} is unaffected by scaling and turning, so it lands
// exactly on the placed point.
constexpr tagBPOINT kClosedShape[] = {{-7.5, -1.25}, {0, 0}, {-7.5, 1.25}, {-7.5, -1.25}};
constexpr tagBPOINT kOpenShape[] = {{-7.5, -1.25}, {0, 0}, {-7.5, 1.25}};
constexpr tagBPOINT kStrokeShape[] = {{-1.77, -1.77}, {1.77, 1.77}};
constexpr tagBPOINT kSquareShape[] = {{-1.25, -1.25}, {1.25, -1.25}, {1.25, 1.25}, {-1.25, 1.25}, {-1.25, -1.25}};

// An arc in the terminator's frame. Centre and radius scale with the terminator's size; the angles
// are in degrees, and only start changes with the direction.
struct tabTERMARC {
    tagBPOINT centre;
    double radius;
    double start;
    double sweep;
};
// Each arc is the other turned by 180 degrees about the origin: the centre is negated and the
// start differs by 180. Turning the whole shape round gives the same picture, so the callers skip
// their 180 degree turn for it.
constexpr tabTERMARC kTwoArcs[] = {
    {{1.81, -0.04}, 1.81, 91.4, 87.21},
    {{-1.81, 0.04}, 1.81, 271.4, 87.21},
};

constexpr double kDefaultDimTermSize = 0.5;  // for a negative size on dimensions

// Codes that are not listed give None, which the callers take as "draw nothing" without a note.
ETermShape ShapeOnDimension(int code)
{
    switch (code) {
    case 1:
    case 6:
    case 11: return ETermShape::Closed;
    case 9: return ETermShape::Open;
    case 10: return ETermShape::Stroke;
    case 8: return ETermShape::TwoArcs;
    default: return ETermShape::None;
    }
}

// Labels and balloons also draw the boxes (codes 2 and 5).
ETermShape ShapeOnLabel(int code)
{
    if (code == 2 || code == 5)
        return ETermShape::Square;
    return ShapeOnDimension(code);
}

// The span views arrays that live as long as the program, so it stays valid after the return. None
// and TwoArcs give an empty span.
std::span<const tagBPOINT> ShapePoints(ETermShape shape)
{
    switch (shape) {
    case ETermShape::Closed: return kClosedShape;
    case ETermShape::Open: return kOpenShape;
    case ETermShape::Stroke: return kStrokeShape;
    case ETermShape::Square: return kSquareShape;
    default: return {};
    }
}

// Scales, then turns about the tip, then moves to at, which is already placed. With size 2,
// direction 90 and at (10, 10), the point (-7.5, -1.25) scales to (-15, -2.5) and lands on (12.5,
// -5).
void DrawShape(CSxfDrawContext& ctx, const tagSXFRECATTR& a, ETermShape shape, tagBPOINT at, double direction,
               double size)
{
    const double c = std::cos(direction / kDegPerRad);
    const double s = std::sin(direction / kDegPerRad);
    const auto put = [&](tagBPOINT p) -> tagBPOINT {
        const double x = p.x * size;
        const double y = p.y * size;
        return {at.x + x * c - y * s, at.y + x * s + y * c};
    };
    if (shape == ETermShape::TwoArcs) {
        // Turning and even scaling leave an arc's sweep as it is; only its start moves with the
        // direction.
        for (const tabTERMARC& arc : kTwoArcs)
            ctx.AddArc(a, put(arc.centre), arc.radius * size, NormAngle(arc.start + direction), arc.sweep);
        return;
    }
    // This is the context's shared buffer: whatever a caller left in it is lost here, so it must
    // not hold points that are still needed.
    std::vector<tagBPOINT>& points = ctx.Points();
    points.clear();
    for (const tagBPOINT& p : ShapePoints(shape))
        points.push_back(put(p));
    ctx.AddPoly(a, points);
}

// A dimension's terminator at one end; direction is that of the dimension line. The first end
// pointing outward (kind 1) and the second pointing inward (kind 2) are turned round.
void DrawDimTerminator(CSxfDrawContext& ctx, const tagSXFRECATTR& a, const tagSXFTERMINATOR& t, double direction,
                       bool first, const tagSXFPLACEMENT& pl)
{
    // The kind decides whether and which way the terminator is drawn, the code decides its shape;
    // kind 0 draws nothing whatever the code.
    const ETermShape shape = ShapeOnDimension(t.code);
    if (t.kind == 0 || shape == ETermShape::None)
        return;
    const double size = t.size < 0 ? kDefaultDimTermSize : t.size;
    // Unturned, the body trails behind the tip, against the line's direction. On a line running
    // along +x the second end therefore points outward as it is, while the first end needs 180
    // degrees to do so; for pointing inward it is the other way round.
    if (shape != ETermShape::TwoArcs && ((first && t.kind == 1) || (!first && t.kind == 2)))
        direction += 180;
    DrawShape(ctx, a, shape, PlaceSxfPoint(pl, {t.x, t.y}), direction, size);
}

// A label's or balloon's terminator at the leader's first point, pointing back along the first
// segment at the object.
void DrawLeaderTerminator(CSxfDrawContext& ctx, const tagSXFRECATTR& a, const tagSXFPOINTS& points, int code,
                          double size, const tagSXFPLACEMENT& pl)
{
    // A direction needs two points. x and y are separate lists that may differ in length, so the
    // shorter one counts.
    const ETermShape shape = ShapeOnLabel(code);
    if (shape == ETermShape::None || std::min(points.x.size(), points.y.size()) < 2)
        return;
    const tagBPOINT p0 = PlaceSxfPoint(pl, {points.x[0], points.y[0]});
    const tagBPOINT p1 = PlaceSxfPoint(pl, {points.x[1], points.y[1]});
    // Measured on the placed points, so the placement's turn and scales are included. For a leader
    // from (0, 0) to (10, 0) the angle is 0; turned to 180, the body lies over the leader and the
    // tip faces away from it.
    double direction = AngleOf(p0, p1);
    if (shape != ETermShape::TwoArcs)
        direction += 180;
    DrawShape(ctx, a, shape, p0, direction, size);
}

void DrawExtensionLine(CSxfDrawContext& ctx, const tagSXFRECATTR& a, const tagSXFEXTLINE& ext,
                       const tagSXFPLACEMENT& pl)
{
    if (ext.flag != 0)
        ctx.AddLine(a, PlaceSxfPoint(pl, {ext.x1, ext.y1}), PlaceSxfPoint(pl, {ext.x2, ext.y2}));
}

// The text takes the layer and colour already mapped for the dimension, including a layer set by
// the reference, whereas a text feature of its own keeps its own layer.
void DrawDimText(CSxfDrawContext& ctx, const tagSXFRECATTR& a, const tagSXFDIMTEXT& text, const tagSXFPLACEMENT& pl)
{
    if (text.flag != 0)
        DrawSxfText(ctx, text.text, text.place, a.layer, a.colour, pl);
}

// The placed dimension line and its direction.
double DrawDimLine(CSxfDrawContext& ctx, const tagSXFRECATTR& a, double x1, double y1, double x2, double y2,
                   const tagSXFPLACEMENT& pl)
{
    const tagBPOINT p1 = PlaceSxfPoint(pl, {x1, y1});
    const tagBPOINT p2 = PlaceSxfPoint(pl, {x2, y2});
    ctx.AddLine(a, p1, p2);
    // Taken from the placed points, so terminators follow the line as drawn, even when the two
    // scales differ.
    return AngleOf(p1, p2);
}

}  // namespace

// The line is drawn first because its placed direction orients both terminators.
void DrawSxfLinearDim(CSxfDrawContext& ctx, const tagSXFLINEARDIM& dim, const tagSXFRECATTR& a,
                      const tagSXFPLACEMENT& pl)
{
    const double direction = DrawDimLine(ctx, a, dim.x1, dim.y1, dim.x2, dim.y2, pl);
    DrawExtensionLine(ctx, a, dim.ext1, pl);
    DrawDimTerminator(ctx, a, dim.term1, direction, true, pl);
    DrawExtensionLine(ctx, a, dim.ext2, pl);
    DrawDimTerminator(ctx, a, dim.term2, direction, false, pl);
    DrawDimText(ctx, a, dim.text, pl);
}

// The single terminator is treated as a second end: unturned it points along the line from point 1
// to point 2, and kind 2 turns it round.
void DrawSxfRadiusDim(CSxfDrawContext& ctx, const tagSXFRADIUSDIM& dim, const tagSXFRECATTR& a,
                      const tagSXFPLACEMENT& pl)
{
    const double direction = DrawDimLine(ctx, a, dim.x1, dim.y1, dim.x2, dim.y2, pl);
    DrawDimTerminator(ctx, a, dim.term, direction, false, pl);
    DrawDimText(ctx, a, dim.text, pl);
}

void DrawSxfDiameterDim(CSxfDrawContext& ctx, const tagSXFDIAMETERDIM& dim, const tagSXFRECATTR& a,
                        const tagSXFPLACEMENT& pl)
{
    const double direction = DrawDimLine(ctx, a, dim.x1, dim.y1, dim.x2, dim.y2, pl);
    DrawDimTerminator(ctx, a, dim.term1, direction, true, pl);
    DrawDimTerminator(ctx, a, dim.term2, direction, false, pl);
    DrawDimText(ctx, a, dim.text, pl);
}

void DrawSxfAngularDim(CSxfDrawContext& ctx, const tagSXFANGULARDIM& dim, const tagSXFRECATTR& a,
                       const tagSXFPLACEMENT& pl)
{
    if (!IsSxfUniform(pl)) {
        ctx.Note("sxf: angular dimension under non-uniform placement");
        return;
    }
    // The placement is uniform here, so scaleX stands for both scales. The product is checked as
    // well as the radius, since scaling can overflow or reach 0. Returning now drops the whole
    // dimension; AddArc would refuse only the arc and leave the text and extension lines behind.
    const double radius = dim.radius * pl.scaleX;
    if (!IsSxfSize(dim.radius) || !IsSxfSize(radius)) {
        ctx.NoteBadSize();
        return;
    }
    const tagBPOINT centre = PlaceSxfPoint(pl, {dim.cx, dim.cy});
    // The placement's angle shifts both ends alike, so it enters start but not the sweep. The
    // difference is normalised because it can be negative: from 350 to 10 it is -340.
    ctx.AddArc(a, centre, radius, NormAngle(dim.start + pl.angle), NormAngle(dim.end - dim.start));
    // A terminator on the arc points along the tangent: the direction from the centre plus 90.
    const auto tangent = [&](const tagSXFTERMINATOR& t) {
        // Uses the terminator's own placed point, not the arc's start or end angle. A terminator
        // directly to the right of the centre has angle 0 and so gets direction 90.
        return AngleOf(centre, PlaceSxfPoint(pl, {t.x, t.y})) + 90;
    };
    DrawExtensionLine(ctx, a, dim.ext1, pl);
    DrawDimTerminator(ctx, a, dim.term1, tangent(dim.term1), true, pl);
    DrawExtensionLine(ctx, a, dim.ext2, pl);
    DrawDimTerminator(ctx, a, dim.term2, tangent(dim.term2), false, pl);
    DrawDimText(ctx, a, dim.text, pl);
}

void DrawSxfLabel(CSxfDrawContext& ctx, const tagSXFLABEL& label, const tagSXFRECATTR& a,
                  const tagSXFPLACEMENT& pl)
{
    DrawSxfPoints(ctx, label.points, a, pl);
    // The size is passed on as it stands; the default for negative sizes belongs to dimensions
    // only.
    DrawLeaderTerminator(ctx, a, label.points, label.termCode, label.termSize, pl);
    DrawDimText(ctx, a, label.text, pl);
}

void DrawSxfBalloon(CSxfDrawContext& ctx, const tagSXFBALLOON& balloon, const tagSXFRECATTR& a,
                    const tagSXFPLACEMENT& pl)
{
    // The circle is placed by its own centre, independently of the leader; the terminator needs
    // only the leader's first two points.
    DrawSxfPoints(ctx, balloon.points, a, pl);
    DrawSxfCircle(ctx, {balloon.cx, balloon.cy}, balloon.radius, a, pl);
    DrawLeaderTerminator(ctx, a, balloon.points, balloon.termCode, balloon.termSize, pl);
    DrawDimText(ctx, a, balloon.text, pl);
}
