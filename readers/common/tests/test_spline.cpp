// Spline curves: NURBS against curves known in closed form, the checks that refuse a curve,
// fit-point curves through their points and along their end tangents, the point bound.
#include "readers/common/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Empty knots ask for the default clamped vector, so a curve with no knots at all cannot be built
// here. The count is read from c.control because the parameter has already been moved from.
tagNURBS Curve(int degree, std::vector<tagBPOINT> control, std::vector<double> knots = {},
               std::vector<double> weights = {})
{
    tagNURBS c;
    c.degree = degree;
    c.control = std::move(control);
    c.knots = knots.empty() ? ClampedUniformKnots(degree, c.control.size()) : std::move(knots);
    c.weights = std::move(weights);
    return c;
}

// Looks for the point anywhere in the list, so it proves that a curve reaches p but says nothing
// about the order of the points.
bool HasPoint(const std::vector<tagBPOINT>& points, tagBPOINT p)
{
    for (const tagBPOINT& q : points)
        if (std::fabs(q.x - p.x) < 1e-9 && std::fabs(q.y - p.y) < 1e-9)
            return true;
    return false;
}

TEST(Spline, DegreeOneIsTheControlPolygon)
{
    const tagNURBS c = Curve(1, {{0, 0}, {10, 0}, {10, 5}});
    std::vector<tagBPOINT> out;
    ASSERT_TRUE(TessellateNurbs(c, out));
    // The corner (10, 0) sits at an inner knot, so it is found only if sampling stops at span
    // boundaries instead of stepping over them.
    for (const tagBPOINT& p : c.control)
        EXPECT_TRUE(HasPoint(out, p)) << p.x << "," << p.y;
    for (const tagBPOINT& p : out)
        EXPECT_TRUE(std::fabs(p.y) < 1e-9 || std::fabs(p.x - 10) < 1e-9) << p.x << "," << p.y;
}

TEST(Spline, RationalQuadraticIsAQuarterCircle)
{
    // The middle weight is the cosine of 45 degrees, which makes the arc exact. With equal weights
    // the curve would be a parabola whose midpoint (7.5, 7.5) is 10.6 from the origin, not 10.
    const tagNURBS c = Curve(2, {{10, 0}, {10, 10}, {0, 10}}, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1});
    std::vector<tagBPOINT> out;
    ASSERT_TRUE(TessellateNurbs(c, out));
    EXPECT_GE(out.size(), 9u);
    for (const tagBPOINT& p : out)
        EXPECT_NEAR(std::hypot(p.x, p.y), 10, 1e-9);
    EXPECT_NEAR(out.front().x, 10, 1e-12);
    EXPECT_NEAR(out.back().y, 10, 1e-12);
}

TEST(Spline, CubicBezierMidpoint)
{
    // Sampled at 8 segments a span, the fifth point is t = 1/2: (P0 + 3 P1 + 3 P2 + P3) / 8.
    const tagNURBS c = Curve(3, {{0, 0}, {1, 3}, {5, 3}, {6, 0}});
    std::vector<tagBPOINT> out;
    ASSERT_TRUE(TessellateNurbs(c, out));
    ASSERT_EQ(out.size(), 9u);
    // For x this is (0 + 3 + 15 + 6) / 8 = 3, for y (0 + 9 + 9 + 0) / 8 = 2.25. Four control
    // points of degree 3 make a single span, hence nine points.
    EXPECT_NEAR(out[4].x, 3, 1e-12);
    EXPECT_NEAR(out[4].y, 2.25, 1e-12);
}

TEST(Spline, UnusableCurvesAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<tagBPOINT> four{{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    // Four points of degree 3 need 8 knots. The row with too few points has the 6 knots that its
    // count and degree call for, so the knot count cannot be what refuses it. The rows with a bad
    // degree bring their own knots, which keeps the default knot builder from being called with
    // that degree.
    const struct {
        const char* name;
        tagNURBS curve;
    } rows[] = {
        {"knot_count", Curve(3, four, {0, 0, 0, 1, 1, 1, 1})},
        {"decreasing_knots", Curve(3, four, {0, 0, 0, 0, 2, 1, 1, 1})},
        {"no_span", Curve(3, four, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"nan_knot", Curve(3, four, {0, 0, 0, 0, nan, 1, 1, 1})},
        {"zero_weight", Curve(3, four, {}, {1, 0, 1, 1})},
        {"weight_count", Curve(3, four, {}, {1, 1})},
        {"degree_zero", Curve(0, four, {0, 1, 2, 3})},
        {"degree_too_high", Curve(kMaxSplineDegree + 1, four, {0, 1})},
        {"too_few_points", Curve(3, {{0, 0}, {1, 1}}, {0, 0, 0, 0, 1, 1})},
        {"nan_point", Curve(1, {{0, 0}, {nan, 1}})},
    };
    for (const auto& row : rows) {
        // Out starts with a point in it, so a refusal that left the old contents behind would
        // fail.
        std::vector<tagBPOINT> out{{1, 1}};
        EXPECT_FALSE(TessellateNurbs(row.curve, out)) << row.name;
        EXPECT_TRUE(out.empty()) << row.name;
    }
}

TEST(Spline, ManySpansStayWithinThePointBound)
{
    std::vector<tagBPOINT> control;
    // 50000 control points of degree 3 make 49997 spans, so even one point per span would pass the
    // bound of 20000. The fit curve below has as many points to join and must leave some out.
    for (int i = 0; i < 50000; ++i)
        control.push_back({i * 100.0, (i % 2) * 100.0});
    std::vector<tagBPOINT> out;
    ASSERT_TRUE(TessellateNurbs(Curve(3, control), out));
    EXPECT_LE(out.size(), kMaxSplinePoints);
    ASSERT_TRUE(TessellateFitPoints(control, std::nullopt, std::nullopt, out));
    EXPECT_LE(out.size(), kMaxSplinePoints);
}

TEST(Spline, FitCurvePassesThroughItsPoints)
{
    const struct {
        const char* name;
        std::vector<tagBPOINT> fit;
    } rows[] = {
        {"two", {{0, 0}, {10, 0}}},
        {"wave", {{0, 0}, {10, 5}, {20, 0}, {30, -5}, {40, 0}}},
        {"uneven", {{0, 0}, {1, 1}, {50, 2}, {51, 0}}},
        {"repeated_point", {{0, 0}, {5, 5}, {5, 5}, {10, 0}}},
    };
    for (const auto& row : rows) {
        std::vector<tagBPOINT> out;
        ASSERT_TRUE(TessellateFitPoints(row.fit, std::nullopt, std::nullopt, out)) << row.name;
        for (const tagBPOINT& p : row.fit)
            EXPECT_TRUE(HasPoint(out, p)) << row.name << " " << p.x << "," << p.y;
        // More points than were given shows that the curve was sampled between them, not just
        // copied.
        EXPECT_GT(out.size(), row.fit.size()) << row.name;
    }
    // Points on a line give the line.
    std::vector<tagBPOINT> out;
    ASSERT_TRUE(TessellateFitPoints(std::vector<tagBPOINT>{{0, 0}, {3, 3}, {10, 10}}, std::nullopt, std::nullopt, out));
    for (const tagBPOINT& p : out)
        EXPECT_NEAR(p.x, p.y, 1e-9);
}

TEST(Spline, FitCurveLeavesAlongItsTangents)
{
    const std::vector<tagBPOINT> fit{{0, 0}, {10, 0}};
    std::vector<tagBPOINT> out;
    // Tangents of any length count by their direction: up at the start, down at the end.
    ASSERT_TRUE(TessellateFitPoints(fit, tagBPOINT{0, 3}, tagBPOINT{0, -0.5}, out));
    ASSERT_GE(out.size(), 3u);
    // The points next to the ends stand in for the end directions. The end tangent points the way
    // the curve travels, so heading down into (10, 0) means arriving from above, with b.y
    // positive.
    const tagBPOINT a = out[1];
    const tagBPOINT b = out[out.size() - 2];
    EXPECT_GT(a.y / a.x, 2);             // steeply up, not along the chord
    EXPECT_GT(b.y / (10 - b.x), 2);      // coming down steeply into the end
    EXPECT_TRUE(HasPoint(out, {10, 0}));
    // A zero tangent is no tangent.
    ASSERT_TRUE(TessellateFitPoints(fit, tagBPOINT{0, 0}, std::nullopt, out));
    // With no usable direction both ends are natural, and a natural cubic through two points is
    // the straight chord, so y stays 0.
    for (const tagBPOINT& p : out)
        EXPECT_NEAR(p.y, 0, 1e-9);
}

// Two equal points leave a total chord length of zero, so there is no parameter range to build a
// curve on.
TEST(Spline, FitCurveNeedsTwoDistinctPoints)
{
    std::vector<tagBPOINT> out;
    EXPECT_FALSE(TessellateFitPoints(std::vector<tagBPOINT>{{1, 1}, {1, 1}}, std::nullopt, std::nullopt, out));
    EXPECT_FALSE(TessellateFitPoints(std::vector<tagBPOINT>{}, std::nullopt, std::nullopt, out));
    EXPECT_TRUE(out.empty());
}

}  // namespace
