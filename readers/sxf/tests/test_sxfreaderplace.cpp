// The SXF reader's curves and placements: sub-figures placed twice and nested, circles, arcs and
// ellipses under uniform and non-uniform placements, cycles, depth and output bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "readers/sxf/tests/sxfdrawmodel.h"

namespace {

using namespace sxfdrawtest;

// Draws features through sub-figure placements and checks where they land and which kind of record
// they become. Many tests put features into sub-figure "A" with DrawPlaced, while those on
// nesting, cycles and fan-out build their own graph with Locate and AddSubfigure. Lines and true
// arcs are compared value by value; tessellated curves are checked by end points, bounding box or
// distance, since their vertex count is not fixed. Bad sizes and scales, cycles, excessive depth
// and a spent budget must each end in a note and fewer records.
void ExpectLine(const tagDRAWLINE& line, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(line.x1, x1, kTol);
    EXPECT_NEAR(line.y1, y1, kTol);
    EXPECT_NEAR(line.x2, x2, kTol);
    EXPECT_NEAR(line.y2, y2, kTol);
}

// Angles are compared as plain numbers without wrapping, so the expected start must be in the form
// the reader stores: 330, not -30. A full circle is expected as start 0 and sweep 360.
void ExpectArc(const tagDRAWARC& arc, double cx, double cy, double r, double start, double sweep, double tol = kTol)
{
    EXPECT_NEAR(arc.cx, cx, tol);
    EXPECT_NEAR(arc.cy, cy, tol);
    EXPECT_NEAR(arc.radius, r, tol);
    EXPECT_NEAR(arc.start, start, tol);
    EXPECT_NEAR(arc.sweep, sweep, tol);
}

// The exact mapping works with the system's degree constant, a few millionths off.
constexpr double kMappedTol = 1e-4;

// The sheet places sub-figure "A" holding features once with the given placement.
tagDRAWN DrawPlaced(std::vector<tagSXFFEATURE> features, double x, double y, double angle, double sx, double sy)
{
    // The placement holds just the name "A", which is why the sub-figure can be added after it.
    tagSXFMODEL model = SheetModel({Locate("A", x, y, angle, sx, sy)});
    AddSubfigure(model, "A", std::move(features));
    return Draw(std::move(model));
}

// Name("L", 3) gives "L3". The chain tests use it to let level i refer to level i + 1 before that
// level has been added.
std::string Name(const char* prefix, int i)
{
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

// Starts inside out, so the first point sets all four sides; a box without points stays inverted.
struct tagBOX {
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
};

// Takes the vertices only. The chords of a tessellated curve can fall a little short of its true
// extreme, so the tests compare these boxes with a wider tolerance than single points.
tagBOX PolyBox(const CDrawStore& store, const tagDRAWPOLY& poly)
{
    tagBOX box;
    for (const tagBPOINT& p : store.GetPolyPoints(poly)) {
        box.x1 = std::min(box.x1, p.x);
        box.y1 = std::min(box.y1, p.y);
        box.x2 = std::max(box.x2, p.x);
        box.y2 = std::max(box.y2, p.y);
    }
    return box;
}

TEST(SxfReaderPlace, SubfigurePlacedTwiceIsDrawnUnderEachPlacement)
{
    tagSXFMODEL model = SheetModel({Line(1, 1, 2, 1), Locate("A", 100, 0), Locate("A", 0, 100, 90, 2, 2)});
    AddSubfigure(model, "A", {Line(0, 0, 10, 0), Line(0, 0, 0.0004, 0)});
    const tagDRAWN out = Draw(std::move(model));
    ASSERT_EQ(out.store.Lines().size(), 3u);
    ExpectLine(out.store.Lines()[0], 1, 1, 2, 1);
    ExpectLine(out.store.Lines()[1], 100, 0, 110, 0);
    // (10, 0) is doubled to (20, 0), turned by 90 to (0, 20) and then moved to (0, 120). Moving
    // before turning would give another place.
    ExpectLine(out.store.Lines()[2], 0, 100, 0, 120);
}

TEST(SxfReaderPlace, NestedPlacementsCompose)
{
    // B inside A at (10, 0) with scale 2 and rotation 30; A on the sheet at (100, 100), rotated
    // by 90 and scaled by 0.5: B's origin goes through A's placement, rotations add, scales
    // multiply.
    tagSXFMODEL model = SheetModel({Locate("A", 100, 100, 90, 0.5, 0.5, 4)});
    AddSubfigure(model, "A", {Locate("B", 10, 0, 30, 2, 2)});
    AddSubfigure(model, "B", {Line(0, 0, 1, 0, Attr(2)), Text("x", TextPlace(0, 0, 2, 1))});
    const tagDRAWN out = Draw(std::move(model));
    ASSERT_EQ(out.store.Lines().size(), 1u);
    // B's origin (10, 0) is halved to (5, 0), turned by 90 to (0, 5) and moved to (100, 105). The
    // angles add to 90 + 30 = 120 and the scales multiply to 0.5 * 2 = 1, so the line keeps its
    // length of 1.
    const double a = 120 / kDegPerRad;
    ExpectLine(out.store.Lines()[0], 100, 105, 100 + std::cos(a), 105 + std::sin(a));
    // B was placed through a reference without a layer: its own layers stay.
    EXPECT_EQ(out.store.Lines()[0].layer, 1);
    ASSERT_EQ(out.store.Texts().size(), 1u);
    EXPECT_NEAR(out.store.Texts()[0].angle, 120, kTol);
    // The height goes through both scales: 2 * 2 * 0.5 = 2.
    EXPECT_NEAR(out.store.TextStyles()[0].height, 2, kTol);
}

TEST(SxfReaderPlace, CircleUnderANonUniformPlacementBecomesAnEllipticPolyline)
{
    const tagDRAWN uniform = DrawPlaced({Circle(1, 0, 10)}, 5, 5, 0, 2, 2);
    ASSERT_EQ(uniform.store.Arcs().size(), 1u);
    // The centre (1, 0) is doubled to (2, 0) and moved by (5, 5) to (7, 5).
    ExpectArc(uniform.store.Arcs()[0], 7, 5, 20, 0, 360);

    const tagDRAWN flat = DrawPlaced({Circle(0, 0, 10)}, 5, 5, 0, 2, 1);
    EXPECT_TRUE(flat.store.Arcs().empty());
    ASSERT_EQ(flat.store.Polys().size(), 1u);
    const tagBOX box = PolyBox(flat.store, flat.store.Polys()[0]);
    // The half axes are 10 * 2 = 20 and 10 * 1 = 10 around (5, 5), so x spans -15 to 25 and y
    // spans -5 to 15.
    EXPECT_NEAR(box.x1, -15, 0.01);
    EXPECT_NEAR(box.x2, 25, 0.01);
    EXPECT_NEAR(box.y1, -5, 0.05);
    EXPECT_NEAR(box.y2, 15, 0.05);

    const tagDRAWN turned = DrawPlaced({Circle(0, 0, 10)}, 0, 0, 90, 2, 1);
    ASSERT_EQ(turned.store.Polys().size(), 1u);
    const tagBOX upright = PolyBox(turned.store, turned.store.Polys()[0]);
    // The scales apply before the turn: the axis stretched to 20 along x ends up along y. Turning
    // first would swap the two limits.
    EXPECT_NEAR(upright.x2, 10, 0.05);
    EXPECT_NEAR(upright.y2, 20, 0.01);
}

TEST(SxfReaderPlace, ArcAnglesByDirection)
{
    struct tabCASE {
        int direction;
        double start, end;
        double outStart, outSweep;
    };
    // Stored arcs run in one direction only, so direction 1 is stored from its end: clockwise from
    // 10 to 100 is the arc from 100 round to 10, a sweep of 370 - 100 = 270. Passing zero adds a
    // turn, as in 30 + 360 - 300 = 90. A difference of exactly 360 stays a full circle while equal
    // angles give sweep 0, and 800 loses two whole turns to leave 80.
    const tabCASE kCases[] = {
        {0, 10, 100, 10, 90},  {0, 300, 30, 300, 90}, {1, 10, 100, 100, 270}, {1, 100, 10, 10, 90},
        {0, 0, 360, 0, 360},   {0, -30, 30, 330, 60}, {0, 45, 45, 45, 0},     {0, 0, 800, 0, 80},
    };
    for (const tabCASE& c : kCases) {
        const tagDRAWN out = Draw(SheetModel({Feature(tagSXFARC{Attr(), 0, 0, 5, c.direction, c.start, c.end})}));
        ASSERT_EQ(out.store.Arcs().size(), 1u);
        ExpectArc(out.store.Arcs()[0], 0, 0, 5, c.outStart, c.outSweep);
    }
}

TEST(SxfReaderPlace, ArcsUnderPlacements)
{
    const tagSXFFEATURE quarter = Feature(tagSXFARC{Attr(), 0, 0, 10, 0, 0, 90});
    const tagDRAWN uniform = DrawPlaced({quarter}, 5, 5, 30, 2, 2);
    ASSERT_EQ(uniform.store.Arcs().size(), 1u);
    ExpectArc(uniform.store.Arcs()[0], 5, 5, 20, 30, 90);

    // The ends of the quarter, (10, 0) and (0, 10), go to (20, 0) and (0, 10). The polyline must
    // run from start to end, so front and back are not interchangeable.
    const tagDRAWN flat = DrawPlaced({quarter}, 0, 0, 0, 2, 1);
    EXPECT_TRUE(flat.store.Arcs().empty());
    ASSERT_EQ(flat.store.Polys().size(), 1u);
    const auto points = flat.store.GetPolyPoints(flat.store.Polys()[0]);
    EXPECT_NEAR(points.front().x, 20, kTol);
    EXPECT_NEAR(points.front().y, 0, kTol);
    EXPECT_NEAR(points.back().x, 0, kTol);
    EXPECT_NEAR(points.back().y, 10, kTol);
}

TEST(SxfReaderPlace, EllipticArcs)
{
    struct tabCASE {
        const char* name;
        tagSXFELLIPSEARC arc;
        double angle, sx, sy;  // sx 0: drawn on the sheet
        double start, sweep;   // as an arc record
        double radius;
    };
    // The ellipse's own rotation adds to the angles: 30 turns 0..90 into a start of 30, and
    // clockwise the arc is stored from its end, 90 + 30 = 120, with sweep 270. In
    // "roundedPlacedTurned" the radii 10 and 5 turned by 90 lie as 5 along x and 10 along y, and
    // the scales 2 and 1 make both 10. The start is then 30 + 90 + 20 = 140 and the sweep 60 - 30
    // = 30.
    const tabCASE kCases[] = {
        {"circular", {Attr(), 0, 0, 5, 5, 0, 30, 0, 90}, 0, 0, 0, 30, 90, 5},
        {"circularClockwise", {Attr(), 0, 0, 5, 5, 1, 30, 0, 90}, 0, 0, 0, 120, 270, 5},
        {"uniform", {Attr(), 0, 0, 5, 5, 0, 30, 0, 90}, 10, 2, 2, 40, 90, 10},
        // Flattened ellipses that the non-uniform scales make round again: the arc starts at
        // the start angle turned by the ellipse's rotation.
        {"roundedUpright", {Attr(), 0, 0, 5, 10, 0, 0, 0, 90}, 0, 2, 1, 0, 90, 10},
        {"roundedTurned", {Attr(), 0, 0, 10, 5, 0, 90, 0, 90}, 0, 2, 1, 90, 90, 10},
        {"roundedPlacedTurned", {Attr(), 0, 0, 10, 5, 0, 90, 30, 60}, 20, 2, 1, 140, 30, 10},
    };
    for (const tabCASE& c : kCases) {
        tagSXFMODEL model = SheetModel();
        // Here sx 0 is only the table's mark for "no placement". It never reaches Locate, where a
        // scale of 0 would be refused.
        if (c.sx == 0) {
            model.sheet->features = {Feature(c.arc)};
        } else {
            model.sheet->features = {Locate("A", 1, 2, c.angle, c.sx, c.sy)};
            AddSubfigure(model, "A", {Feature(c.arc)});
        }
        const tagDRAWN out = Draw(std::move(model));
        ASSERT_EQ(out.store.Arcs().size(), 1u) << c.name;
        EXPECT_TRUE(out.store.Polys().empty()) << c.name;
        // The arcs are centred on their origin, so the placed centre is the placement's own point,
        // (1, 2).
        const double cx = c.sx == 0 ? 0 : 1;
        const double cy = c.sx == 0 ? 0 : 2;
        ExpectArc(out.store.Arcs()[0], cx, cy, c.radius, c.start, c.sweep, kMappedTol);
    }
}

TEST(SxfReaderPlace, ElongatedEllipsesAreTessellatedThroughTheExactMapping)
{
    // (10 cos t, 5 sin t) scaled by (1, 3) is (10 cos t, 15 sin t): a quarter from (10, 0) to (0, 15).
    const tagDRAWN arc = DrawPlaced({Feature(tagSXFELLIPSEARC{Attr(), 0, 0, 10, 5, 0, 0, 0, 90})}, 0, 0, 0, 1, 3);
    ASSERT_EQ(arc.store.Polys().size(), 1u);
    const auto points = arc.store.GetPolyPoints(arc.store.Polys()[0]);
    EXPECT_NEAR(points.front().x, 10, 1e-4);
    EXPECT_NEAR(points.front().y, 0, 1e-4);
    EXPECT_NEAR(points.back().x, 0, 1e-4);
    EXPECT_NEAR(points.back().y, 15, 1e-4);

    // A whole ellipse: tessellated unless the placement makes it round.
    const tagSXFFEATURE ellipse = Feature(tagSXFELLIPSE{Attr(), 0, 0, 10, 5, 90});
    // Turned by 90, the ellipse measures 5 along x and 10 along y; doubling x makes it a circle of
    // radius 10, so an arc record is expected instead of a polyline.
    const tagDRAWN round = DrawPlaced({ellipse}, 3, 4, 0, 2, 1);
    ASSERT_EQ(round.store.Arcs().size(), 1u);
    ExpectArc(round.store.Arcs()[0], 3, 4, 10, 0, 360, kMappedTol);
    const tagDRAWN uniform = DrawPlaced({ellipse}, 0, 0, 10, 2, 2);
    ASSERT_EQ(uniform.store.Polys().size(), 1u);
    const tagBOX box = PolyBox(uniform.store, uniform.store.Polys()[0]);
    // The half axes become 20 and 10, the long one at 90 + 10 = 100 degrees. The top is then near
    // 19.8 and the right side near 10.4; losing the ellipse's own rotation would swap the two and
    // fail both checks.
    EXPECT_GT(box.y2, 19.5);
    EXPECT_LT(box.x2, 19.5);
    const tagDRAWN sheet = Draw(SheetModel({ellipse, Feature(tagSXFELLIPSE{Attr(), 0, 0, 4, 4, 0})}));
    EXPECT_EQ(sheet.store.Polys().size(), 1u);
    ASSERT_EQ(sheet.store.Arcs().size(), 1u);
    ExpectArc(sheet.store.Arcs()[0], 0, 0, 4, 0, 360);
}

TEST(SxfReaderPlace, PolylinesThroughTheirPlacedPoints)
{
    const tagSXFFEATURE poly = Feature(tagSXFPOLYLINE{Attr(), Points({0, 1, 1}, {0, 0, 1})});
    const tagSXFFEATURE single = Feature(tagSXFPOLYLINE{Attr(), Points({5}, {5})});
    const tagDRAWN out = DrawPlaced({poly, single}, 10, 0, 0, 2, 3);
    // The polyline with one point gives no record, so the only one is the placed three-point line.
    ASSERT_EQ(out.store.Polys().size(), 1u);
    const auto p = out.store.GetPolyPoints(out.store.Polys()[0]);
    ASSERT_EQ(p.size(), 3u);
    // The last point (1, 1) is scaled to (2, 3) and moved by 10 along x.
    EXPECT_NEAR(p[2].x, 12, kTol);
    EXPECT_NEAR(p[2].y, 3, kTol);
}

// Distance from p to the nearest point of the polyline's pieces.
double DistanceToPoly(std::span<const tagBPOINT> poly, tagBPOINT p)
{
    // With fewer than two points no piece is measured and this huge value is returned, so a check
    // for closeness fails.
    double best = 1e300;
    for (size_t i = 1; i < poly.size(); ++i) {
        const tagBPOINT a = poly[i - 1];
        const tagBPOINT b = poly[i];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        // Projects p onto the piece and clamps the result, so beyond an end the distance is taken
        // to that end. A piece of zero length uses its first point, which avoids dividing by zero.
        const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

// Splines are curves through their placed points: many more points than given, every given
// point on the curve, a closed one back at its start without a corner there.
TEST(SxfReaderPlace, SplinesAreCurvesThroughTheirPlacedPoints)
{
    struct tabCASE {
        const char* name;
        int openClose;
        std::vector<double> x, y;
        bool drawn;
    };
    // One coordinate that is not finite drops the whole spline, not just its point. Repeating the
    // first point of a closed spline must give the same closed curve, without a stop at the seam.
    const tabCASE kCases[] = {
        {"open arch", 1, {0, 10, 20}, {0, 10, 0}, true},
        {"open two points", 1, {0, 10}, {0, 5}, true},
        {"closed square", 0, {0, 10, 10, 0}, {0, 0, 10, 10}, true},
        {"closed, first point repeated", 0, {0, 10, 10, 0, 0}, {0, 0, 10, 10, 0}, true},
        {"closed two points stays open", 0, {0, 10}, {0, 5}, true},
        {"one point", 1, {3}, {3}, false},
        {"not finite", 1, {0, NAN, 20}, {0, 10, 0}, false},
    };
    for (const tabCASE& c : kCases) {
        const tagSXFFEATURE spline = Feature(tagSXFSPLINE{Attr(), c.openClose, Points(c.x, c.y)});
        const tagDRAWN out = DrawPlaced({spline}, 100, 0, 0, 2, 2);
        if (!c.drawn) {
            EXPECT_TRUE(out.store.Polys().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(out.store.Polys().size(), 1u) << c.name;
        const auto curve = out.store.GetPolyPoints(out.store.Polys()[0]);
        // More than twice the given points shows that the curve was subdivided and not merely
        // joined by straight pieces.
        EXPECT_GT(curve.size(), 2 * c.x.size()) << c.name;
        for (size_t i = 0; i < c.x.size(); ++i)
            EXPECT_LT(DistanceToPoly(curve, {100 + 2 * c.x[i], 2 * c.y[i]}), 1e-6) << c.name << " point " << i;
        EXPECT_NEAR(curve.front().x, 100, kTol) << c.name;
        // Closing needs openClose 0 and at least three points, so the closed case with two points
        // is expected to end away from its start.
        const bool closed = c.openClose == 0 && c.x.size() >= 3;
        EXPECT_EQ(PointsEqual(curve.front(), curve.back()), closed) << c.name;
        if (closed) {
            // The curve leaves and reaches its start in one direction: the first and the last
            // piece turn by about as much as two pieces elsewhere (12 degrees here; a corner would
            // turn 90).
            const tagBPOINT a = curve[1];
            const tagBPOINT b = curve[curve.size() - 2];
            // Adding 180 before normalising and taking it off afterwards folds the difference
            // around zero. Directions 5 and 355 differ by -350; plus 180 that is -170, normalised
            // 190, less 180 a turn of 10 instead of 350.
            const double turn = std::fabs(NormAngle(AngleOf(curve.front(), a) - AngleOf(b, curve.back()) + 180) - 180);
            EXPECT_LT(turn, 25) << c.name;
            EXPECT_GT(DistanceToPoly(curve, {110, 0}), 0.1) << c.name;  // round, not the square's edge
        }
    }
    // The arch rises above the straight pieces between its points.
    const tagDRAWN arch = DrawPlaced({Feature(tagSXFSPLINE{Attr(), 1, Points({0, 10, 20}, {0, 10, 0})})}, 0, 0, 0, 1, 1);
    const auto curve = arch.store.GetPolyPoints(arch.store.Polys()[0]);
    // (5, 5) is the middle of the straight piece from (0, 0) to (10, 10), so a curve that merely
    // joined the points would pass at distance 0.
    EXPECT_GT(DistanceToPoly(curve, {5, 5}), 0.5);
}

TEST(SxfReaderPlace, SizesThatAreNotPositiveDropTheFeature)
{
    struct tabCASE {
        const char* name;
        tagSXFFEATURE feature;
    };
    const tabCASE kCases[] = {
        {"circleZero", Circle(0, 0, 0)},
        {"circleNegative", Circle(0, 0, -1)},
        {"arcZero", Feature(tagSXFARC{Attr(), 0, 0, 0, 0, 0, 90})},
        {"ellipseFlat", Feature(tagSXFELLIPSE{Attr(), 0, 0, 5, 0, 0})},
        {"ellipseArcNegative", Feature(tagSXFELLIPSEARC{Attr(), 0, 0, -5, 2, 0, 0, 0, 90})},
        {"textZeroHeight", Text("ab", TextPlace(0, 0, 0, 4))},
    };
    for (const tabCASE& c : kCases) {
        // The placement changes nothing, so the bad size can only come from the feature itself.
        const tagDRAWN out = DrawPlaced({c.feature}, 0, 0, 0, 1, 1);
        ASSERT_EQ(out.status, ELoadStatus::Ok) << c.name;
        EXPECT_EQ(out.store.GetRecordCount(), 0u) << c.name;
        // Checked apart from the record count: a dropped text must not leave behind a style that
        // nothing uses.
        EXPECT_TRUE(out.store.TextStyles().empty()) << c.name;
        EXPECT_EQ(out.notes.Count("sxf: bad size"), 1) << c.name;
    }
}

TEST(SxfReaderPlace, PlacementsWithScalesThatAreNotPositiveAreRefused)
{
    // NaN and infinity are listed because a plain test for "zero or less" is false for both and
    // would let them through. The pairs also put the bad value on either axis alone, as a positive
    // scale on one side must not excuse the other.
    const struct {
        double sx, sy;
    } kScales[] = {{0, 1}, {2, 0}, {-1, -1}, {-1, 1}, {1, std::nan("")}, {HUGE_VAL, 1}};
    for (const auto& s : kScales) {
        const tagDRAWN out =
            DrawPlaced({Line(0, 0, 10, 0), Circle(0, 0, 5), Text("ab", TextPlace(0, 0, 2, 4))}, 0, 0, 0, s.sx, s.sy);
        ASSERT_EQ(out.status, ELoadStatus::Ok) << s.sx << " " << s.sy;
        EXPECT_EQ(out.store.GetRecordCount(), 0u) << s.sx << " " << s.sy;
        // The placement is refused as a whole: three features inside it, but one note.
        EXPECT_EQ(out.notes.Count("sxf: bad placement scale"), 1) << s.sx << " " << s.sy;
    }
}

TEST(SxfReaderPlace, CyclesAreDrawnOnceAlongTheChain)
{
    struct tabCASE {
        const char* name;
        std::vector<std::pair<std::string, std::vector<std::string>>> subfigures;  // name, places
        size_t lines;
        long recursive;
    };
    // Only a name already open on the current chain is refused. In "triangle", A, B and C each
    // draw once, then C's placements of A and B are both refused, giving 3 lines and 2 notes. In
    // "diamond" the drawings are A, B, D, C and D again, so 5 lines; remembering every visited
    // name would wrongly give 4.
    const tabCASE kCases[] = {
        {"self", {{"A", {"A"}}}, 1, 1},
        {"pair", {{"A", {"B"}}, {"B", {"A"}}}, 2, 1},
        {"triangle", {{"A", {"B"}}, {"B", {"C"}}, {"C", {"A", "B"}}}, 3, 2},
        // A diamond is no cycle: D is drawn through both B and C.
        {"diamond", {{"A", {"B", "C"}}, {"B", {"D"}}, {"C", {"D"}}, {"D", {}}}, 5, 0},
    };
    for (const tabCASE& c : kCases) {
        tagSXFMODEL model = SheetModel({Locate("A", 0, 0)});
        for (const auto& [name, places] : c.subfigures) {
            // Each sub-figure carries one line, so the number of lines counts how often
            // sub-figures were drawn.
            std::vector<tagSXFFEATURE> features = {Line(0, 0, 1, 1)};
            for (const std::string& placed : places)
                features.push_back(Locate(placed, 1, 0));
            AddSubfigure(model, name, std::move(features));
        }
        const tagDRAWN out = Draw(std::move(model));
        ASSERT_EQ(out.status, ELoadStatus::Ok) << c.name;
        EXPECT_EQ(out.store.Lines().size(), c.lines) << c.name;
        EXPECT_EQ(out.notes.Count("sxf: recursive placement"), c.recursive) << c.name;
    }
}

TEST(SxfReaderPlace, NestingDeeperThanTheBoundIsNotDrawn)
{
    tagSXFMODEL model = SheetModel({Locate("S0", 0, 0)});
    for (int i = 0; i < 40; ++i)
        AddSubfigure(model, Name("S", i), {Line(0, 0, 1, 0), Locate(Name("S", i + 1), 0, 1)});
    // Passed without std::move because the same model is drawn again below with a smaller bound.
    const tagDRAWN out = Draw(model);
    // Each level draws one line before placing the next, so the line count is the depth that was
    // reached.
    EXPECT_EQ(out.store.Lines().size(), static_cast<size_t>(kSxfMaxPlacementDepth));
    EXPECT_EQ(out.notes.Count("sxf: placement too deep"), 1);
    // S39 places S40, which is never added. The absence of this note shows that the depth bound
    // stopped the chain before its end.
    EXPECT_EQ(out.notes.Count("sxf: unknown sub-figure"), 0);
    // The first limit is the depth and the second the output budget, so only the depth changes
    // here and four levels are drawn.
    const tagDRAWN shallow = Draw(model, {4, kSxfOutputBudget});
    EXPECT_EQ(shallow.store.Lines().size(), 4u);
}

TEST(SxfReaderPlace, OutputBudgetStopsExponentialFanOut)
{
    // Every level places the next twice: 2^30 placements without a bound, with or without lines.
    for (const bool withLines : {true, false}) {
        tagSXFMODEL model = SheetModel({Locate("L0", 0, 0)});
        for (int i = 0; i < 30; ++i) {
            const std::string next = Name("L", i + 1);
            std::vector<tagSXFFEATURE> features = {Locate(next, 0, 0), Locate(next, 1, 0)};
            // Without lines the levels produce no records at all, so placements must use up the
            // budget too; counting only records would leave the 2^30 walk unbounded.
            if (withLines)
                features.insert(features.begin(), Line(0, 0, 1, 1));
            AddSubfigure(model, Name("L", i), std::move(features));
        }
        // This line comes after the fan-out has spent the budget. The overrun must still be noted
        // just once, however many features meet it.
        model.sheet->features.push_back(Line(0, 0, 5, 5));
        const tagDRAWN out = Draw(std::move(model), {kSxfMaxPlacementDepth, 5000});
        ASSERT_EQ(out.status, ELoadStatus::Ok);
        EXPECT_EQ(out.notes.Count("sxf: output budget exceeded"), 1);
        EXPECT_LE(out.store.Lines().size(), 5000u);
        if (withLines) {
            // A floor as well as a ceiling: the drawing must be cut off part way, not given up
            // before much of it is drawn.
            EXPECT_GT(out.store.Lines().size(), 1000u);
        }
    }
}

}  // namespace
