// Geometry primitives: angle normalising, directions, polar steps, offsets, intersections,
// on-segment and on-arc tests and boxes, with their tolerances and degenerate fallbacks.
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// Feeds the geometry functions small cases worked out by hand, many of them in pairs just inside
// and just outside a tolerance. Most tests loop over a local table, and the helpers below compare
// points and segments coordinate by coordinate. Angles are in degrees, counter-clockwise from the
// x axis. Where a test uses a wider tolerance than this one, the results depend on the rounded
// degree factor.
constexpr double kEps = 1e-9;

// Passing an eps of 0 demands exact equality, for results that must be copies of their input.
void ExpectPoint(tagBPOINT p, double x, double y, double eps = kEps)
{
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
}

// Ends are compared in order, so a segment with the right place but swapped ends fails.
void ExpectSegment(const tagSEGMENT& s, const tagSEGMENT& want)
{
    ExpectPoint(s.start, want.start.x, want.start.y);
    ExpectPoint(s.end, want.end.x, want.end.y);
}

// Computes the point directly with cos and sin, so the IsOnArc cases do not lean on ArcPoint or
// PolarPoint.
tagBPOINT OnCircle(tagBPOINT centre, double radius, double angle)
{
    const double rad = angle / kDegPerRad;
    return {centre.x + radius * std::cos(rad), centre.y + radius * std::sin(rad)};
}

TEST(Geometry, NormAngleSnapsNearZeroBeforeAndNear360AfterTheTruncatedRemainder)
{
    struct tabCASE {
        double a;
        double norm0;
        double norm;
    };
    // NormAngle0 keeps the sign of the remainder, and NormAngle then adds a turn to negative
    // results: -450 leaves -90, which becomes 270. Near zero is tested before the remainder is
    // taken, so 0.0005 snaps to 0 while 720.0004 leaves 0.0004 as it is.
    const tabCASE kCases[] = {
        {-90, -90, 270},
        {359.9995, 0, 0},
        {720.0004, 0.0004, 0.0004},
        {0.0005, 0, 0},
        {-0.0005, 0, 0},
        {270, 270, 270},
        {-270, -270, 90},
        {450, 90, 90},
        {-450, -90, 270},
        {-360.0005, -0.0005, 359.9995},  // near 0 only after the remainder: not snapped
        {720, 0, 0},
    };
    for (const tabCASE& c : kCases) {
        EXPECT_NEAR(NormAngle0(c.a), c.norm0, 1e-9) << c.a;
        EXPECT_NEAR(NormAngle(c.a), c.norm, 1e-9) << c.a;
    }
}

// kDegPerRad differs from 180 / pi in its 11th digit, so angles match to 1e-6 only.
TEST(Geometry, AnglesBetweenPointsAreRawOrNormalised)
{
    const double eps = 1e-6;
    const tagBPOINT o{1, 1};
    EXPECT_NEAR(RawAngleOf(o, {1, 0}), -90, eps);
    EXPECT_NEAR(AngleOf(o, {1, 0}), 270, eps);
    EXPECT_NEAR(AngleOf(o, {0, 1}), 180, eps);
    // The first argument is the y difference. A negative zero there makes the raw angle -180,
    // which must still normalise to 180.
    EXPECT_NEAR(AngleDeg(-0.0, -1), 180, eps);
    EXPECT_EQ(AngleOf(o, o), 0);
    EXPECT_NEAR(SegmentAngle({{0, 0}, {-1, -1}}), 225, eps);
    EXPECT_NEAR(RawSegmentAngle({{0, 0}, {-1, -1}}), -135, eps);
    EXPECT_NEAR(ArcAngleOf({{1, 1}, 5, 0, 90}, {1, -4}), 270, eps);
}

TEST(Geometry, UnitDirectionFallsBackToPlusXBelowTheLengthTolerance)
{
    const tagDIRECTION d = UnitDirection({{1, 1}, {4, 5}});
    EXPECT_NEAR(d.length, 5, kEps);
    EXPECT_NEAR(d.cos, 0.6, kEps);
    EXPECT_NEAR(d.sin, 0.8, kEps);

    // Only the direction falls back: the true length of 0.0009 is still returned, so callers can
    // detect the short segment.
    const tagDIRECTION tiny = UnitDirection({{1, 1}, {1, 1.0009}});
    EXPECT_NEAR(tiny.length, 0.0009, kEps);
    EXPECT_EQ(tiny.cos, 1);
    EXPECT_EQ(tiny.sin, 0);
}

TEST(Geometry, SegmentClassTestsXBeforeY)
{
    struct tabCASE {
        tagSEGMENT s;
        int cls;
    };
    // Class 0 means x hardly changes, 1 that y hardly changes, and 2 oblique. As x is tested
    // first, a single point falls into class 0, and the limit lies between 0.0009 and 0.0011.
    const tabCASE kCases[] = {
        {{{2, 2}, {2, 2}}, 0},
        {{{0, 0}, {0.0009, 5}}, 0},
        {{{0, 0}, {5, 0.0009}}, 1},
        {{{0, 0}, {0.0011, 5}}, 2},
        {{{0, 0}, {-1, 1}}, 2},
    };
    for (const tabCASE& c : kCases)
        EXPECT_EQ(SegmentClass(c.s), c.cls) << c.s.end.x << "," << c.s.end.y;
}

TEST(Geometry, PointsEqualIsABoxTestWithInclusiveTolerance)
{
    // The two points are about 0.0014 apart, yet equal, because each coordinate is compared on its
    // own.
    EXPECT_TRUE(PointsEqual({0, 0}, {0.001, 0.001}, 0.001));
    EXPECT_FALSE(PointsEqual({0, 0}, {0.0011, 0}, 0.001));
    EXPECT_FALSE(PointsEqual({0, 0}, {0, -0.0011}));
    EXPECT_TRUE(PointsEqual({5, 5}, {5.0009, 4.9991}));
}

TEST(Geometry, PolarPointIgnoresStepsBelowTheToleranceAndNormalisesTheAngle)
{
    // Steps shorter than the tolerance, in either direction, must return the start point
    // unchanged, hence the eps of 0.
    ExpectPoint(PolarPoint({3, 4}, 45, 0.0005), 3, 4, 0);
    ExpectPoint(PolarPoint({3, 4}, 45, -0.0005), 3, 4, 0);
    ExpectPoint(PolarPoint({1, 1}, 90, 2), 1, 3);
    ExpectPoint(PolarPoint({1, 1}, 450, 2), 1, 3);
    // A negative distance of sufficient size steps backwards along the angle.
    ExpectPoint(PolarPoint({1, 1}, 0, -2), -1, 1);
    const tagSEGMENT s = PolarSegment({1, 1}, 180, 3);
    ExpectSegment(s, {{1, 1}, {-2, 1}});
}

TEST(Geometry, ArcPointsAndLength)
{
    const tagARC arc{{1, 2}, 10, 350, 20};
    // The middle of the arc is at 350 + 20 / 2 = 360 degrees, so the point lies one radius to the
    // right of the centre.
    ExpectPoint(ArcMidpoint(arc), 11, 2);
    // The angle is absolute, not counted from the arc's start: -90 is straight below the centre,
    // at y = 2 - 10.
    ExpectPoint(ArcPoint(arc, -90), 1, -8);
    EXPECT_NEAR(ArcLength({{0, 0}, 10, 0, 90}), 15.7079632675, 1e-9);
}

TEST(Geometry, FootOfPerpendicularUsesTheDirectionFallbackForAPointLine)
{
    ExpectPoint(FootOfPerpendicular({3, 5}, {{0, 1}, {10, 1}}), 3, 1);
    ExpectPoint(FootOfPerpendicular({2, 0}, {{0, 0}, {2, 2}}), 1, 1);
    // A line of two equal points is taken as running along x, so the foot keeps the point's x and
    // takes the line's y.
    ExpectPoint(FootOfPerpendicular({3, 5}, {{1, 1}, {1, 1}}), 3, 1);
}

TEST(Geometry, OffsetSegmentMovesLeftForSide0AndRightForSide1)
{
    struct tabCASE {
        tagSEGMENT s;
        int side;
        double d;
        tagSEGMENT want;
    };
    // Left and right follow the direction from start to end, so reversing a segment flips the
    // result. On the diagonal, the left unit normal is (-1, 1) / sqrt(2), and a distance of
    // sqrt(2) makes the shift exactly (-1, 1).
    const tabCASE kCases[] = {
        {{{0, 0}, {10, 0}}, 0, 2, {{0, 2}, {10, 2}}},
        {{{0, 0}, {10, 0}}, 1, 2, {{0, -2}, {10, -2}}},
        {{{10, 0}, {0, 0}}, 0, 2, {{10, -2}, {0, -2}}},
        {{{10, 0}, {0, 0}}, 1, 2, {{10, 2}, {0, 2}}},
        {{{0, 0}, {0, 10}}, 0, 2, {{-2, 0}, {-2, 10}}},
        {{{0, 0}, {0, 10}}, 1, 2, {{2, 0}, {2, 10}}},
        {{{0, 10}, {0, 0}}, 0, 2, {{2, 10}, {2, 0}}},
        {{{0, 0}, {1, 1}}, 0, std::sqrt(2.0), {{-1, 1}, {0, 2}}},
        {{{0, 0}, {1, 1}}, 1, std::sqrt(2.0), {{1, -1}, {2, 0}}},
        {{{3, 3}, {3, 3}}, 0, 1, {{3, 4}, {3, 4}}},  // a point counts as direction 0
    };
    for (const tabCASE& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.s.end.x << "," << c.s.end.y << " side " << c.side);
        ExpectSegment(OffsetSegment(c.s, c.side, c.d), c.want);
    }
}

TEST(Geometry, CentredSegmentOrdersItsEndsAlongTheAngle)
{
    // Half the length of 10, split evenly over x and y for the 45 degree cases.
    const double h = 5 / std::sqrt(2.0);
    struct tabCASE {
        double angle;
        tagSEGMENT want;
    };
    // The ends lie 5 either side of (1, 2), with the start on the side opposite to the angle. So
    // 90 and 270 give the same line with its ends swapped, and 180.0005 still counts as 180.
    const tabCASE kCases[] = {
        {0, {{-4, 2}, {6, 2}}},
        {-90, {{-4, 2}, {6, 2}}},  // every angle below 0.001 lies along x
        {180.0005, {{6, 2}, {-4, 2}}},
        {90, {{1, -3}, {1, 7}}},
        {270, {{1, 7}, {1, -3}}},
        {45, {{1 - h, 2 - h}, {1 + h, 2 + h}}},
        {225, {{1 + h, 2 + h}, {1 - h, 2 - h}}},
    };
    for (const tabCASE& c : kCases) {
        SCOPED_TRACE(c.angle);
        ExpectSegment(CentredSegment({1, 2}, c.angle, 10), c.want);
    }
}

TEST(Geometry, StepAlongFollowsTheDirectionClass)
{
    const tagSEGMENT horizontal{{0, 0}, {10, 0}};
    const tagSEGMENT vertical{{0, 0}, {0, 10}};
    const tagSEGMENT diagonal{{0, 0}, {1, 1}};
    struct tabCASE {
        const tagSEGMENT* dir;
        tagBPOINT a;
        tagBPOINT b;
        double d;
        tagBPOINT want;
    };
    const double r2 = std::sqrt(2.0);
    // With a direction the step starts at a and goes towards b's side; without one it starts at b
    // and goes on away from a. In the first diagonal row, the feet of a and b on y = x are (0.5,
    // 0.5) and (1.5, 1.5), so a moves by (1, 1) to (2, 1).
    const tabCASE kCases[] = {
        {&horizontal, {5, 1}, {2, 7}, 2, {3, 1}},
        {&horizontal, {5, 1}, {8, 7}, 2, {7, 1}},
        {&horizontal, {5, 1}, {5, 7}, 2, {3, 1}},  // equal x steps back
        {&vertical, {1, 5}, {4, 9}, 2, {1, 7}},
        {&vertical, {1, 5}, {4, 1}, 2, {1, 3}},
        {&diagonal, {1, 0}, {0, 3}, r2, {2, 1}},  // along the feet of a and b
        {&diagonal, {0, 3}, {1, 0}, r2, {-1, 2}},
        {nullptr, {0, 0}, {3, 4}, 1, {3.6, 4.8}},  // d beyond b
        {nullptr, {4, 0}, {0, 0}, 1, {-1, 0}},
        {nullptr, {0, 4}, {0, 1}, 1, {0, 0}},
    };
    for (const tabCASE& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y);
        const tagBPOINT p = StepAlong(c.dir, c.a, c.b, c.d);
        ExpectPoint(p, c.want.x, c.want.y);
    }
}

TEST(Geometry, IntersectLinesHandlesAxisPairsParallelsAndDegenerates)
{
    struct tabCASE {
        tagSEGMENT s1;
        tagSEGMENT s2;
        bool found;
        tagBPOINT want;
    };
    // The segments stand for endless lines, so a crossing past an end counts. The near-parallel
    // row has slopes 1 and 0.99995, whose difference of 0.00005 is too small for an intersection.
    const tabCASE kCases[] = {
        {{{1, 0}, {1, 5}}, {{0, 2}, {4, 2}}, true, {1, 2}},
        {{{0, 2}, {4, 2}}, {{1, 0}, {1, 5}}, true, {1, 2}},
        {{{0, 2}, {4, 2}}, {{0, 3}, {4, 3}}, false, {}},
        {{{1, 0}, {1, 5}}, {{2, 0}, {2, 5}}, false, {}},
        {{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true, {1, 1}},
        {{{0, 0}, {2, 2}}, {{1, -5}, {1, 5}}, true, {1, 1}},
        {{{0, 0}, {2, 2}}, {{-1, 3}, {5, 3}}, true, {3, 3}},  // beyond the segment's end
        {{{0, 0}, {1, 1}}, {{0, 1}, {1, 2}}, false, {}},
        {{{0, 0}, {1000, 1000}}, {{0, 1}, {1000, 1000.95}}, false, {}},  // slopes within 0.0001
        {{{3, 3}, {3, 3}}, {{0, 0}, {4, 1}}, false, {}},  // a point: zero determinant
    };
    for (const tabCASE& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.s1.end.x << "," << c.s1.end.y << " x "
                                        << c.s2.end.x << "," << c.s2.end.y);
        const std::optional<tagBPOINT> p = IntersectLines(c.s1, c.s2);
        // Stops this test at the first wrong answer, so the check below can rely on the expected
        // presence of a point.
        ASSERT_EQ(p.has_value(), c.found);
        if (p)
            ExpectPoint(*p, c.want.x, c.want.y);
    }
}

TEST(Geometry, IntersectSegmentArcPutsCountedPointsFirst)
{
    const tagARC circle{{0, 0}, 5, 0, 360};
    const tagARC quarter{{0, 0}, 5, 0, 90};
    const tagARC acrossZero{{0, 0}, 5, 315, 90};
    // The lines built from f and g run at right angles to the diagonal and touch it at (f, f) and
    // (g, g), 5.0009 and 5.0011 from the centre. That puts them on either side of the 0.001
    // tolerance round radius 5.
    const double f = 5.0009 / std::sqrt(2.0);  // feet of oblique lines near the circle
    const double g = 5.0011 / std::sqrt(2.0);
    // filled: the candidates written to out, counted ones first, then those that failed.
    struct tabCASE {
        const char* name;
        tagSEGMENT s;
        const tagARC* arc;
        int count;
        int filled;
        tagBPOINT out[2];
    };
    // Both crossings of the endless line are candidates, and those that miss the segment or the
    // arc move behind the counted ones. In "ends inside", (-5, 0) comes first along the line but
    // lies before the segment's start, so (5, 0) takes its place.
    const tabCASE kCases[] = {
        {"through", {{-10, 0}, {10, 0}}, &circle, 2, 2, {{-5, 0}, {5, 0}}},
        {"through reversed", {{10, 0}, {-10, 0}}, &circle, 2, 2, {{5, 0}, {-5, 0}}},
        {"ends inside", {{0, 0}, {10, 0}}, &circle, 1, 2, {{5, 0}, {-5, 0}}},
        {"tangent", {{-10, 5}, {10, 5}}, &circle, 1, 1, {{0, 5}}},
        {"tangent within tolerance", {{f - 5, f + 5}, {f + 5, f - 5}}, &circle, 1, 1, {{f, f}}},
        {"just beyond the tolerance", {{g - 5, g + 5}, {g + 5, g - 5}}, &circle, 0, 0, {}},
        {"tangent beyond the end", {{1, 5}, {10, 5}}, &circle, 0, 1, {{0, 5}}},
        {"misses", {{-10, 6}, {10, 6}}, &circle, 0, 0, {}},
        {"outside the circle's box", {{20, 0}, {30, 0}}, &circle, 0, 0, {}},
        {"too short", {{5, 0}, {5.0005, 0}}, &circle, 0, 0, {}},
        {"one crossing on the arc", {{-10, 0}, {10, 0}}, &quarter, 1, 2, {{5, 0}, {-5, 0}}},
        {"arc across 0", {{4, -10}, {4, 10}}, &acrossZero, 2, 2, {{4, -3}, {4, 3}}},
    };
    for (const tabCASE& c : kCases) {
        SCOPED_TRACE(c.name);
        // The 99s mark slots the function must leave alone; entries from filled onwards are
        // checked against them.
        tagBPOINT out[2] = {{99, 99}, {99, 99}};
        EXPECT_EQ(IntersectSegmentArc(c.s, *c.arc, out), c.count);
        for (int i = 0; i < 2; ++i) {
            const tagBPOINT want = i < c.filled ? c.out[i] : tagBPOINT{99, 99};
            ExpectPoint(out[i], want.x, want.y);
        }
    }
}

TEST(Geometry, IsOnSegmentAllowsTheBoxToleranceAndADirectionBand)
{
    const tagSEGMENT oblique{{0, 0}, {10, 5}};
    const tagSEGMENT steep{{0, 0}, {5, 10}};
    const tagSEGMENT vertical{{1, 0}, {1, 10}};
    struct tabCASE {
        tagBPOINT p;
        const tagSEGMENT* s;
        bool on;
    };
    // At x = 4 the oblique line has y = 2, and a point may be 0.01 off it in y. For the steep line
    // the same band is measured in x, across the direction in which the line mainly runs. The
    // widened box is much tighter and catches points past the ends.
    const tabCASE kCases[] = {
        {{10, 5}, &oblique, true},
        {{10.0009, 5}, &oblique, true},
        {{10.002, 5.001}, &oblique, false},  // outside the widened box
        {{4, 2.009}, &oblique, true},
        {{4, 2.011}, &oblique, false},
        {{2.009, 4}, &steep, true},
        {{2.011, 4}, &steep, false},
        {{1.0009, 7}, &vertical, true},  // an axis segment accepts its whole box
        {{1, 10.002}, &vertical, false},
    };
    for (const tabCASE& c : kCases)
        EXPECT_EQ(IsOnSegment(c.p, *c.s), c.on) << c.p.x << "," << c.p.y;
}

TEST(Geometry, IsOnArcComparesAnglesAcrossZero)
{
    const tagBPOINT c{1, 2};
    struct tabCASE {
        double start;
        double sweep;
        double angle;
        bool on;
    };
    // A start of -10 with sweep 20 is treated as 350 to 370, so a point at 5 degrees is compared
    // as 365 and one at 15 as 375, which is too far.
    const tabCASE kCases[] = {
        {0, 90, 359.995, false},
        {0, 90, 0.0005, true},
        {0, 90, 45, true},
        {0, 90, 90.0009, true},
        {0, 90, 91, false},
        {350, 20, 5, true},
        {350, 20, 349.995, false},
        {350, 20, 10.002, false},
        {-10, 20, 5, true},  // a negative start counts a turn later
        {-10, 20, 15, false},
        {0, 360, 200, true},
    };
    for (const tabCASE& k : kCases) {
        const tagARC arc{c, 10, k.start, k.sweep};
        // The point lies on the circle itself, so the angle alone decides the answer.
        EXPECT_EQ(IsOnArc(OnCircle(c, 10, k.angle), arc), k.on)
            << k.start << " +" << k.sweep << " at " << k.angle;
    }
}

TEST(Geometry, RegionCodesAndTheQuickRejectOfSegments)
{
    const tagDRECT r{0, 0, 10, 5};
    struct tabCODE {
        tagBPOINT p;
        unsigned code;
    };
    // Each side has its own hex digit: 0x1 left, 0x10 right, 0x100 below, 0x1000 above, and
    // corners combine two of them. Points on the border, such as (0, 5), count as inside.
    const tabCODE kCodes[] = {
        {{5, 2}, 0}, {{0, 5}, 0}, {{-1, 2}, 0x1}, {{11, 6}, 0x1010}, {{-1, -1}, 0x101}, {{5, 6}, 0x1000},
    };
    for (const tabCODE& c : kCodes)
        EXPECT_EQ(RegionCode(c.p, r), c.code) << c.p.x << "," << c.p.y;

    // A segment is rejected when both ends lie beyond the same side: here both are left of the
    // rectangle, and in the next line both are above it.
    EXPECT_FALSE(SegmentMayHitRect({{-1, -5}, {-2, 9}}, r));
    EXPECT_FALSE(SegmentMayHitRect({{0, 6}, {10, 7}}, r));
    EXPECT_TRUE(SegmentMayHitRect({{-5, 2}, {15, 3}}, r));
    // One end is left and the other above, so no side is shared. True therefore means only that a
    // full intersection test is still needed.
    EXPECT_TRUE(SegmentMayHitRect({{-5, 4}, {1, 10}}, r));  // misses, but not on one side
}

TEST(Geometry, ArcBoxCoversTheExtremesTheArcPassesThrough)
{
    const double h = 10 / std::sqrt(2.0);
    struct tabCASE {
        double start;
        double sweep;
        tagDRECT box;
    };
    // Boxes are given for a centre at the origin and shifted by 5 when checked. From 45 with sweep
    // 90 the arc passes 90 degrees, so its top is the full radius 10, while its ends give the
    // other three sides.
    const tabCASE kCases[] = {
        {0, 360, {-10, -10, 10, 10}},
        {0, 90, {0, 0, 10, 10}},
        {45, 90, {-h, h, h, 10}},
        {315, 90, {h, -h, 10, h}},
        {0, 180, {-10, 0, 10, 10}},
        {100, 350, {-10, -10, 10, 10}},
    };
    for (const tabCASE& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.start << " +" << c.sweep);
        // The box starts inside out, so that the first point added sets both corners.
        tagBPOINT min{DBL_MAX, DBL_MAX};
        tagBPOINT max{-DBL_MAX, -DBL_MAX};
        ArcBox({{5, 5}, 10, c.start, c.sweep}, min, max);
        ExpectPoint(min, c.box.x1 + 5, c.box.y1 + 5, 1e-6);
        ExpectPoint(max, c.box.x2 + 5, c.box.y2 + 5, 1e-6);
    }
}

TEST(Geometry, BoxesGrowAndRectanglesInflateBySize)
{
    tagBPOINT min{DBL_MAX, DBL_MAX};
    tagBPOINT max{-DBL_MAX, -DBL_MAX};
    AddToBox({3, -1}, min, max);
    ExpectPoint(min, 3, -1, 0);
    ExpectPoint(max, 3, -1, 0);
    AddToBox({-2, 4}, min, max);
    ExpectPoint(min, -2, -1, 0);
    ExpectPoint(max, 3, 4, 0);

    tagDRECT r{0, 0, 10, 20};
    // The factor applies to each size separately and is added on both sides: 0.1 of 10 is 1 in x,
    // and 0.1 of 20 is 2 in y.
    InflateRect(r, 0.1);
    EXPECT_NEAR(r.x1, -1, kEps);
    EXPECT_NEAR(r.y1, -2, kEps);
    EXPECT_NEAR(r.x2, 11, kEps);
    EXPECT_NEAR(r.y2, 22, kEps);

    // The corners run counter-clockwise from the lower left, and the fifth repeats the first to
    // close the outline.
    const std::array<tagBPOINT, 5> poly = RectToPolygon({1, 2, 3, 4});
    ExpectPoint(poly[1], 3, 2, 0);
    ExpectPoint(poly[3], 1, 4, 0);
    ExpectPoint(poly[4], 1, 2, 0);
}

}  // namespace
