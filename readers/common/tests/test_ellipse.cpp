// Elliptic-arc tessellation: segment counts, flattening, tilt, duplicate points, bad input.
#include "readers/common/ellipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The centre lies off the origin, so a tilt taken about the origin, or a centre left out, would
// miss the expected points. Angles are in degrees, and the defaults give an unflattened, untilted
// arc.
tagELLIPSEARC Arc(double radius, double start, double end, double flatness = 1, double tilt = 0)
{
    tagELLIPSEARC arc;
    arc.centre = {100, 50};
    arc.radius = radius;
    arc.flatness = flatness;
    arc.tilt = tilt;
    arc.start = start;
    arc.end = end;
    return arc;
}

// The degrees-per-radian constant differs from 180 / pi in its 11th digit.
void ExpectNear(tagBPOINT p, double x, double y)
{
    // At radius 10 an angle error in the 11th digit moves a point far less than 1e-6, so the
    // tolerance hides the constant's difference but not a wrong step.
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
}

TEST(Ellipse, QuarterOfRadiusTenHasTwentySegmentsOnTheFlattenedCircle)
{
    std::vector<tagBPOINT> points;
    TessellateEllipse(Arc(10, 0, 90, 0.5), points);
    ASSERT_EQ(points.size(), 21u);
    ExpectNear(points.front(), 110, 50);
    ExpectNear(points.back(), 100, 55);
    for (size_t i = 0; i < points.size(); ++i) {
        // Twenty segments over 90 degrees are 4.5 degrees each. The angle belongs to the circle
        // before flattening, and only then is y halved: i = 10 is 45 degrees, giving about
        // (107.07, 53.54).
        const double angle = 4.5 * static_cast<double>(i) / kDegPerRad;
        ExpectNear(points[i], 100 + 10 * std::cos(angle), 50 + 5 * std::sin(angle));
    }
}

TEST(Ellipse, SegmentCountFollowsTheArcLengthWithinItsBoundsAndEven)
{
    struct tabCASE {
        double radius;
        double sweep;
        size_t points;
    };
    const tabCASE kCases[] = {
        {10, 90, 21},    // L/2 = 7.9: raised to 20
        {15, 360, 47},   // L/2 = 47.1: 47, made even
        {16, 360, 51},   // L/2 = 50.3: 50
        {57.4, 360, 181},  // L/2 = 180.3: 180
        {1e6, 360, 181},   // capped
        {1e300, 360, 181}, // a huge length is still capped, not converted
    };
    std::vector<tagBPOINT> points;
    for (const tabCASE& c : kCases) {
        // The flatness of 0.5 does not shorten L, which comes from the radius alone: 2 pi * 15 is
        // 94.2, half of it 47.1, lowered to 46 segments and so 47 points.
        TessellateEllipse(Arc(c.radius, 0, c.sweep, 0.5), points);
        EXPECT_EQ(points.size(), c.points) << c.radius << " " << c.sweep;
    }
}

TEST(Ellipse, StartAboveEndRunsThroughZero)
{
    std::vector<tagBPOINT> points;
    TessellateEllipse(Arc(10, 350, 10), points);
    ASSERT_EQ(points.size(), 21u);
    ExpectNear(points.front(), 100 + 10 * std::cos(-10 / kDegPerRad), 50 + 10 * std::sin(-10 / kDegPerRad));
    // The sweep is 20 degrees forward, not 340 back. The minimum of 20 segments makes each one
    // degree, so the tenth step from 350 lands exactly on 0.
    ExpectNear(points[10], 110, 50);
    ExpectNear(points.back(), 100 + 10 * std::cos(10 / kDegPerRad), 50 + 10 * std::sin(10 / kDegPerRad));
}

TEST(Ellipse, TiltTurnsTheFlattenedPointsAboutTheCentre)
{
    struct tabCASE {
        double tilt;
        tagBPOINT first;
        tagBPOINT last;
    };
    // A tilt of 90 takes the first offset (10, 0) to (0, 10) and the last, already flattened, from
    // (0, 5) to (-5, 0). Flattening after the turn would give other points; -270 is the same turn.
    const tabCASE kCases[] = {
        {90, {100, 60}, {95, 50}},
        {-270, {100, 60}, {95, 50}},
        {360, {110, 50}, {100, 55}},  // a whole turn leaves the points where they are
    };
    std::vector<tagBPOINT> points;
    for (const tabCASE& c : kCases) {
        TessellateEllipse(Arc(10, 0, 90, 0.5, c.tilt), points);
        ASSERT_EQ(points.size(), 21u) << c.tilt;
        ExpectNear(points.front(), c.first.x, c.first.y);
        ExpectNear(points.back(), c.last.x, c.last.y);
    }
}

TEST(Ellipse, PointsWithinToleranceOfThePreviousAreLeftOut)
{
    std::vector<tagBPOINT> points;
    // The circumference is about 0.0126, so the minimum of 20 segments would make steps of about
    // 0.0006, too short for all of them to be kept.
    TessellateEllipse(Arc(0.002, 0, 360), points);
    EXPECT_GT(points.size(), 1u);
    EXPECT_LT(points.size(), 21u);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_FALSE(PointsEqual(points[i - 1], points[i])) << i;
}

TEST(Ellipse, DegenerateInputGivesNoPolyline)
{
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const tagELLIPSEARC kCases[] = {
        Arc(0.0009, 0, 360),  // below the length tolerance
        Arc(-10, 0, 360),
        Arc(10, 45, 45),      // a single point
        Arc(kNan, 0, 360),
        Arc(10, 0, kInf),
        Arc(10, -1e308, 1e308),  // the sweep overflows
        Arc(10, 0, 90, kNan),
        Arc(10, 0, 90, 0.5, kInf),
    };
    std::vector<tagBPOINT> scratch;
    for (const tagELLIPSEARC& arc : kCases) {
        // A new store for each arc keeps a polyline added by one case from being counted against
        // another, while scratch is reused with whatever the last call left in it.
        CDrawStore store;
        EXPECT_FALSE(AppendEllipse(arc, 3, 1, 2, store, scratch)) << arc.radius << " " << arc.end;
        EXPECT_TRUE(store.Polys().empty());
    }
}

TEST(Ellipse, AppendAddsOnePolylineWithTheAttributes)
{
    CDrawStore store;
    std::vector<tagBPOINT> scratch;
    ASSERT_TRUE(AppendEllipse(Arc(10, 0, 360, 0.5), 35, 4, 7, store, scratch));
    ASSERT_EQ(store.Polys().size(), 1u);
    const tagDRAWPOLY& poly = store.Polys()[0];
    EXPECT_EQ(poly.layer, 35);
    EXPECT_EQ(poly.lineStyle, 4);
    EXPECT_EQ(poly.colour, 7);
    const std::span<const tagBPOINT> points = store.GetPolyPoints(poly);
    ASSERT_EQ(points.size(), 31u);  // L/2 = 31.4: 30 segments
    // A full turn ends on its starting point, and both copies stay: duplicates are dropped only
    // against the point just before, so the polyline closes itself.
    ExpectNear(points.front(), 110, 50);
    ExpectNear(points.back(), 110, 50);
}

}  // namespace
