// JWW arcs: stored angles, whole and tiny arcs, mirroring, and ellipses placed by uniform and
// non-uniform transforms.
#include <gtest/gtest.h>

#include <cmath>

#include "readers/jww/tests/jwwdocbuilder.h"

namespace {

using namespace jwwtest;

// Records hold angles in radians and the drawn arc holds degrees, so a table value in degrees
// times kRad gives what the record stores.
constexpr double kRad = 1 / kDegPerRad;

TEST(JwwConvertArc, AnglesFromTheRecordAndThePlacement)
{
    // One row gives a stored arc, the placement it is converted through, and the drawn arc
    // expected from both. The expected start and sweep are in degrees, with the sweep
    // counterclockwise and positive.
    struct tabCASE {
        const char* name;
        tagJWWENKO enko;
        tagJWWXFORM x;
        double cx, cy, radius, start, sweep;
    };
    const tagJWWXFORM kNone = Xform(1, 1);
    // A sweep of -90 from 0 becomes start 270, sweep 90, so the drawn sweep stays positive.
    // Mirroring in x sends angle a to 180 - a and swaps the ends: 350 to 370 becomes -190 to -170,
    // drawn as start 170, sweep 20. The scaled and turned row takes centre (10, 0) to (20, 0),
    // turns it to (0, 20) and moves it to (1, 21). A whole circle is expected with start 0,
    // whatever start or turn it had.
    const tabCASE kCases[] = {
        {"negative sweep", Enko(10, 5, 10, 0, -kPi / 2), kNone, 10, 5, 10, 270, 90},
        {"full circle word", Enko(10, 5, 10, 1, 0.5, 1, 0, 1), kNone, 10, 5, 10, 0, 360},
        {"zero sweep", Enko(10, 5, 10, kPi / 2, 0), kNone, 10, 5, 10, 0, 360},
        {"almost whole", Enko(10, 5, 10, 1, 2 * kPi - 1e-5), kNone, 10, 5, 10, 0, 360},
        {"tilt of a circle", Enko(10, 5, 10, 0, kPi / 2, 1, kPi / 2), kNone, 10, 5, 10, 90, 90},
        {"mirrored in x", Enko(10, 5, 10, 0, kPi / 2), Xform(-1, 1), -10, 5, 10, 90, 90},
        {"mirrored in y", Enko(10, 5, 10, 0, kPi / 2), Xform(1, -1), 10, -5, 10, 270, 90},
        {"mirrored in both", Enko(10, 5, 10, 0, kPi / 2), Xform(-1, -1), -10, -5, 10, 180, 90},
        {"mirror wraps", Enko(10, 5, 10, 350 * kRad, 20 * kRad), Xform(-1, 1), -10, 5, 10, 170, 20},
        {"uniform scale and turn", Enko(10, 0, 10, 0, kPi / 2), Xform(2, 2, 90, 1, 1), 1, 21, 20, 90, 90},
        {"whole circle is not turned", Enko(10, 0, 10, 0, 0, 1, 0, 1), Xform(2, 2, 90), 0, 20, 20, 0, 360},
    };
    for (const tabCASE& c : kCases) {
        CJwwDocBuilder b;
        b.Top(c.enko);
        const tagCONVERTED out = Convert(b.Doc(), c.x);
        // The size must be asserted before element 0 is taken, because an empty list would make
        // the next line undefined behaviour.
        ASSERT_EQ(out.store.Arcs().size(), 1u) << c.name;
        const tagDRAWARC& arc = out.store.Arcs()[0];
        EXPECT_NEAR(arc.cx, c.cx, kTol) << c.name;
        EXPECT_NEAR(arc.cy, c.cy, kTol) << c.name;
        EXPECT_NEAR(arc.radius, c.radius, kTol) << c.name;
        EXPECT_NEAR(arc.start, c.start, kTol) << c.name;
        EXPECT_NEAR(arc.sweep, c.sweep, kTol) << c.name;
    }
}

TEST(JwwConvertArc, TinyAndDegenerateArcsAreDropped)
{
    // Three bad records are dropped for three different reasons, and each reason has its own note.
    // The flatness of 0.5 on the third one matters: it sends the record down the ellipse path
    // instead of the circular one.
    CJwwDocBuilder b;
    b.Top(Enko(0, 0, 10, 0, 1e-5));                // 0.0006 degrees
    b.Top(Enko(0, 0, NAN, 0, 1));
    b.Top(Enko(0, 0, 0.0005, 0, 1, 0.5));          // an ellipse too small to tessellate
    const tagCONVERTED out = Convert(b.Doc());
    // Dropping a record is not a failed conversion: the status stays Ok and the notes are the
    // trace of what was lost.
    ASSERT_EQ(out.status, ELoadStatus::Ok);
    EXPECT_TRUE(out.store.Arcs().empty());
    EXPECT_TRUE(out.store.Polys().empty());
    EXPECT_EQ(out.notes.Count("jww.tiny-arc"), 1);
    EXPECT_EQ(out.notes.Count("jww.non-finite"), 1);
    EXPECT_EQ(out.notes.Count("jww.empty-ellipse"), 1);
}

TEST(JwwConvertArc, CircleInAnInsertScaledTwoByOneBecomesAnEllipse)
{
    CJwwDocBuilder b;
    // The circle sits inside block 1, so its unequal scale comes from the insert and not from the
    // top placement. Centre (3, 4) goes to (6, 4), and the radius of 10 becomes semi-axes 20 and
    // 10.
    b.Define(1, {b.Add(Enko(3, 4, 10, 0, 0, 1, 0, 1))});
    b.Top(Insert(1, 0, 0, 2, 1));
    const tagCONVERTED out = Convert(b.Doc());
    EXPECT_TRUE(out.store.Arcs().empty());
    ASSERT_EQ(out.store.Polys().size(), 1u);
    const std::span<const tagBPOINT> points = out.store.GetPolyPoints(out.store.Polys()[0]);
    ASSERT_EQ(points.size(), 63u);  // radius 20: L/2 = 62.8
    // The first point lies at parameter angle 0, the end of the long semi-axis: 6 + 20 = 26 at the
    // centre's height of 4.
    EXPECT_NEAR(points.front().x, 26, kTol);
    EXPECT_NEAR(points.front().y, 4, kTol);
    for (const tagBPOINT& p : points)
        EXPECT_NEAR(std::hypot((p.x - 6) / 20, (p.y - 4) / 10), 1, kTol);
}

struct tabELLIPSE {
    // Tilt, start and sweep are in degrees. Flatness is the ratio of the second semi-axis to
    // radius, so a value of 2 makes the second one the longer.
    double radius, flatness, tilt, start, sweep;  // degrees
    tagJWWXFORM x;
};

// The point at parameter angle a of the stored ellipse, placed by x.
tagBPOINT PlacedEllipsePoint(const tabELLIPSE& e, double a)
{
    // The order is fixed: the point on the ellipse's own axes, the tilt, the scale, then the turn
    // and the move. With unequal scales, turning before scaling would give another curve. For
    // radius 10, flatness 0.5, no tilt, scale 2 by 1 and a shift of -3, angle 30 gives (8.66,
    // 2.5), then (17.32, 2.5), then (14.32, 2.5).
    const double u = e.radius * std::cos(a * kRad);
    const double v = e.radius * e.flatness * std::sin(a * kRad);
    const double t = e.tilt * kRad;
    const double px = (u * std::cos(t) - v * std::sin(t)) * e.x.scaleX;
    const double py = (u * std::sin(t) + v * std::cos(t)) * e.x.scaleY;
    return {px * e.x.cos - py * e.x.sin + e.x.tx, px * e.x.sin + py * e.x.cos + e.x.ty};
}

// How far a drawn point is from the placed ellipse, in units of its implicit equation.
double OffEllipse(const tabELLIPSE& e, tagBPOINT p)
{
    // This undoes PlacedEllipsePoint step by step from the end: move, turn, scale, tilt. Both
    // scales, the radius and the flatness are divisors and must not be zero. The result is 0 on
    // the curve, negative inside and positive outside, with -1 at the centre.
    const double dx = p.x - e.x.tx;
    const double dy = p.y - e.x.ty;
    const double px = (dx * e.x.cos + dy * e.x.sin) / e.x.scaleX;
    const double py = (-dx * e.x.sin + dy * e.x.cos) / e.x.scaleY;
    const double t = e.tilt * kRad;
    const double u = px * std::cos(t) + py * std::sin(t);
    const double v = -px * std::sin(t) + py * std::cos(t);
    return std::hypot(u / e.radius, v / (e.radius * e.flatness)) - 1;
}

TEST(JwwConvertArc, EllipsesAreMappedExactlyThroughTheirPlacement)
{
    // No row may come out as a circle, since that would be stored as an arc and leave no polygon
    // to examine. The third row, for example, ends with semi-axes 8 and 8 * 0.3 * 2.5 = 6.
    const tabELLIPSE kCases[] = {
        {10, 0.5, 30, 0, 90, Xform(1, 2, 20, 5, 5)},
        {10, 2, -45, 200, 100, Xform(3, 1)},
        {8, 0.3, 0, 10, 350, Xform(1, 2.5)},
        {10, 0.5, 0, 30, 60, Xform(2, 1, 0, -3, 0)},
        {5, 0.5, 90, 0, 90, Xform(1, 3)},
        {10, 0.5, 30, 0, 90, Xform(2, 2, 15)},  // uniform: the tilt turns with the placement
    };
    for (const tabELLIPSE& e : kCases) {
        CJwwDocBuilder b;
        // The centre stays at (0, 0) because the two helpers know no centre of their own, just the
        // placement's shift.
        b.Top(Enko(0, 0, e.radius, e.start * kRad, e.sweep * kRad, e.flatness, e.tilt * kRad));
        const tagCONVERTED out = Convert(b.Doc(), e.x);
        ASSERT_EQ(out.store.Polys().size(), 1u) << e.radius << " " << e.tilt;
        const std::span<const tagBPOINT> points = out.store.GetPolyPoints(out.store.Polys()[0]);
        // The ends need their own check: OffEllipse accepts a point anywhere on the full ellipse,
        // so it would not notice an arc that starts or stops at the wrong angle.
        const tagBPOINT first = PlacedEllipsePoint(e, e.start);
        const tagBPOINT last = PlacedEllipsePoint(e, e.start + e.sweep);
        EXPECT_NEAR(points.front().x, first.x, kTol) << e.tilt;
        EXPECT_NEAR(points.front().y, first.y, kTol) << e.tilt;
        EXPECT_NEAR(points.back().x, last.x, kTol) << e.tilt;
        EXPECT_NEAR(points.back().y, last.y, kTol) << e.tilt;
        for (const tagBPOINT& p : points)
            EXPECT_NEAR(OffEllipse(e, p), 0, kTol) << e.tilt;
    }
}

TEST(JwwConvertArc, EllipseThatScalesIntoACircleStaysAnArc)
{
    CJwwDocBuilder b;
    // Semi-axes 10 and 5 with y doubled give a circle of radius 10. On a circle the parameter
    // angle is the real angle, so the start is 30 plus the turn of 45, and the sweep of 60 is
    // unchanged.
    b.Top(Enko(0, 0, 10, 30 * kRad, 60 * kRad, 0.5));
    const tagCONVERTED out = Convert(b.Doc(), Xform(1, 2, 45));
    ASSERT_EQ(out.store.Arcs().size(), 1u);
    EXPECT_TRUE(out.store.Polys().empty());
    const tagDRAWARC& arc = out.store.Arcs()[0];
    EXPECT_NEAR(arc.radius, 10, kTol);
    EXPECT_NEAR(arc.start, 75, kTol);
    EXPECT_NEAR(arc.sweep, 60, kTol);
}

}  // namespace
