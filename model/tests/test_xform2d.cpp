// Affine matrices: the builders, their "no effect" answers and recorded factors, application and
// the order of composition.
#include "model/xform2d.h"

#include <gtest/gtest.h>

namespace {

// Matrices are built, composed and applied here, and the mapped points are compared within 1e-9
// because sines and cosines leave rounding errors. Recorded angles and scale factors are checked
// separately, since they take no part in mapping a point. Several tests fill the same matrix
// twice, which works only because each builder overwrites all that was there.
void ExpectPoint(tagBPOINT p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(Xform2d, ClearZeroesAllButTheScaleFactors)
{
    tagXFORM2D m;
    // A new matrix already has angle 0, so without this value the check would pass even if
    // MatClear left the angle alone.
    m.angle = 30;
    MatClear(m);
    const double values[] = {m.m00, m.m01, m.tx, m.m10, m.m11, m.ty, m.angle};
    for (double v : values)
        EXPECT_EQ(v, 0);
    EXPECT_EQ(m.scaleX, 1);
    EXPECT_EQ(m.scaleY, 1);
}

TEST(Xform2d, BuildersMapPointsAndReportWhetherTheyHaveAnEffect)
{
    struct tabCASE {
        const char* name;
        bool (*build)(tagXFORM2D&);
        bool effect;
        tagBPOINT in;
        tagBPOINT out;
    };
    // Each row maps in to out. Turning (2, 1) by 90 degrees about (1, 1) takes the offset (1, 0)
    // to (0, 1), giving (1, 2); scaling (2, 2) by 2 and 3 takes the offset (1, 1) to (2, 3),
    // giving (3, 4).
    const tabCASE kCases[] = {
        {"translate", [](tagXFORM2D& m) { return MatTranslate(m, {3, -2}); }, true, {1, 1}, {4, -1}},
        {"translate by nothing", [](tagXFORM2D& m) { return MatTranslate(m, {0, 0}); }, false,
         {1, 1}, {1, 1}},
        {"rotate about a point", [](tagXFORM2D& m) { return MatRotateAbout(m, {1, 1}, 90); }, true,
         {2, 1}, {1, 2}},
        {"rotate backwards", [](tagXFORM2D& m) { return MatRotateAbout(m, {1, 1}, -90); }, true,
         {2, 1}, {1, 0}},
        {"rotate by 0", [](tagXFORM2D& m) { return MatRotateAbout(m, {1, 1}, 0); }, false, {2, 5},
         {2, 5}},
        {"scale about a point", [](tagXFORM2D& m) { return MatScaleAbout(m, {1, 1}, 2, 3); }, true,
         {2, 2}, {3, 4}},
        {"scale one axis", [](tagXFORM2D& m) { return MatScaleAbout(m, {1, 1}, 1, -1); }, true,
         {2, 3}, {2, -1}},
        {"scale by 1", [](tagXFORM2D& m) { return MatScaleAbout(m, {1, 1}, 1, 1); }, false, {2, 5},
         {2, 5}},
    };
    for (const tabCASE& c : kCases) {
        SCOPED_TRACE(c.name);
        tagXFORM2D m;
        EXPECT_EQ(c.build(m), c.effect);
        ExpectPoint(MatApply(m, c.in), c.out.x, c.out.y);
    }
}

TEST(Xform2d, BuildersRecordTheirAngleAndFactors)
{
    tagXFORM2D m;
    MatRotateAbout(m, {5, 5}, 30);
    EXPECT_EQ(m.angle, 30);
    EXPECT_EQ(m.scaleX, 1);
    // Reusing the rotated matrix shows that the old angle of 30 does not survive beside the new
    // factors.
    MatScaleAbout(m, {5, 5}, 2, 0.5);
    EXPECT_EQ(m.angle, 0);
    EXPECT_EQ(m.scaleX, 2);
    EXPECT_EQ(m.scaleY, 0.5);
}

TEST(Xform2d, ComposeAppliesFirstThenThen)
{
    tagXFORM2D rotate;
    tagXFORM2D move;
    MatRotateAbout(rotate, {0, 0}, 90);
    MatTranslate(move, {10, 0});
    // Turning takes (1, 0) to (0, 1) and moving then gives (10, 1). In the other order the point
    // moves to (11, 0) first and turns to (0, 11).
    ExpectPoint(MatApply(MatCompose(rotate, move), tagBPOINT{1, 0}), 10, 1);
    ExpectPoint(MatApply(MatCompose(move, rotate), tagBPOINT{1, 0}), 0, 11);
}

TEST(Xform2d, ComposeSumsAnglesAndMultipliesFactors)
{
    tagXFORM2D a;
    tagXFORM2D b;
    MatRotateAbout(a, {2, 3}, 30);
    MatRotateAbout(b, {2, 3}, 45);
    const tagXFORM2D ab = MatCompose(a, b);
    EXPECT_DOUBLE_EQ(ab.angle, 75);
    tagXFORM2D direct;
    MatRotateAbout(direct, {2, 3}, 75);
    const tagBPOINT p = MatApply(direct, tagBPOINT{7, -1});
    // The two turns equal one turn of 75 degrees only because they share the centre (2, 3).
    ExpectPoint(MatApply(ab, tagBPOINT{7, -1}), p.x, p.y);

    MatScaleAbout(a, {0, 0}, 2, 3);
    MatScaleAbout(b, {1, 1}, 4, -5);
    const tagXFORM2D scaled = MatCompose(a, b);
    EXPECT_EQ(scaled.scaleX, 8);
    EXPECT_EQ(scaled.scaleY, -15);
    EXPECT_EQ(scaled.angle, 0);
    // The first scaling takes (1, 1) to (2, 3). The second stretches the distance from its centre
    // (1, 1), giving 5 and -9.
    ExpectPoint(MatApply(scaled, tagBPOINT{1, 1}), 1 + 4 * (2 - 1), 1 - 5 * (3 - 1));
}

TEST(Xform2d, SegmentsAndPointsInPlaceMapLikePoints)
{
    tagXFORM2D m;
    MatRotateAbout(m, {1, 1}, 90);
    const tagSEGMENT s = MatApplySegment(m, {{2, 1}, {1, 3}});
    ExpectPoint(s.start, 1, 2);
    // The offset of (1, 3) from the centre is (0, 2), which turns to (-2, 0).
    ExpectPoint(s.end, -1, 1);
    tagBPOINT p{2, 1};
    MatApplyInPlace(m, p);
    ExpectPoint(p, 1, 2);
}

}  // namespace
