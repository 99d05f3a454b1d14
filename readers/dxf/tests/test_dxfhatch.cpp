// HATCH boundaries: polyline paths with bulges and edge paths of lines, arcs, elliptic arcs and
// splines; solid fills with their islands as one even-odd area, patterns outlined; hostile paths.
#include <gtest/gtest.h>

#include <cmath>

#include "dxfrun.h"

namespace {

constexpr const char* kOuterSquare = "92=3|72=0|73=1|93=4|10=0|20=0|10=10|20=0|10=10|20=10|10=0|20=10|97=0";
constexpr const char* kIslandSquare = "92=2|72=0|73=1|93=4|10=3|20=3|10=7|20=3|10=7|20=7|10=3|20=7|97=0";

std::string Hatch(const std::string& head, int paths, const std::string& body)
{
    return "0=HATCH|8=0|62=1|10=0|20=0|30=0|2=SOLID|" + head + "|71=0|91=" + std::to_string(paths) + "|" + body +
           "|75=1|76=1|98=1|10=5|20=5|0=EOF";
}

TEST(DxfHatch, SolidFillKeepsItsIslandOpen)
{
    tagDXFRUN run;
    RunEntities(run, Hatch("70=1", 2, std::string(kOuterSquare) + "|" + kIslandSquare));
    ASSERT_EQ(run.store.Fills().size(), 1u);
    const tagDRAWFILL& fill = run.store.Fills()[0];
    EXPECT_EQ(fill.colour, 4);
    const auto rings = run.store.GetFillRings(fill);
    ASSERT_EQ(rings.size(), 2u);  // filled by the even-odd rule: the island is a hole
    EXPECT_EQ(rings[0], 4u);
    EXPECT_EQ(rings[1], 4u);
    EXPECT_EQ(run.store.GetFillPoints(fill)[4].x, 3);
    EXPECT_TRUE(run.store.Polys().empty());
}

TEST(DxfHatch, PatternHatchIsOutlined)
{
    tagDXFRUN run;
    RunEntities(run, Hatch("70=0", 2, std::string(kOuterSquare) + "|" + kIslandSquare));
    EXPECT_TRUE(run.store.Fills().empty());
    ASSERT_EQ(run.store.Polys().size(), 2u);
    EXPECT_EQ(run.store.GetPolyPoints(run.store.Polys()[0]).size(), 5u);  // closed
    EXPECT_EQ(run.store.Polys()[0].colour, 4);
}

// Every kind of boundary: each ring's points must lie on the shape the path describes.
TEST(DxfHatch, BoundaryKinds)
{
    const struct {
        const char* name;
        const char* path;
        double radius;  // > 0: every point this far from (5, 0), or within the half-disc's outline
    } rows[] = {
        // A polyline path of two half circles (bulge 1): the circle of radius 5 about (5, 0).
        {"bulged_polyline", "92=2|72=1|73=1|93=2|10=0|20=0|42=1|10=10|20=0|42=1", 5},
        // A line and a counterclockwise arc: a half disc above the x axis.
        {"line_and_arc", "92=0|93=2|72=1|10=0|20=0|11=10|21=0|72=2|10=5|20=0|40=5|50=0|51=180|73=1", -1},
        // A whole ellipse with equal axes is the same circle.
        {"ellipse", "92=0|93=1|72=3|10=5|20=0|11=5|21=0|40=1|50=0|51=360|73=1", 5},
        // A clockwise arc is written with negated angles: from 0 to -180 clockwise, below the axis.
        {"clockwise_arc", "92=0|93=2|72=2|10=5|20=0|40=5|50=0|51=180|73=0|72=1|10=0|20=0|11=10|21=0", -2},
        // A rational quadratic spline: a quarter of the circle, closed by a line.
        {"spline", "92=0|93=2|72=4|94=2|73=1|74=0|95=6|96=3|40=0|40=0|40=0|40=1|40=1|40=1|"
                   "10=10|20=0|42=1|10=10|20=5|42=0.7071067811865476|10=5|20=5|42=1|72=1|10=5|20=5|11=10|21=0",
         -3},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, Hatch("70=1", 1, row.path));
        ASSERT_EQ(run.store.Fills().size(), 1u) << row.name;
        const auto points = run.store.GetFillPoints(run.store.Fills()[0]);
        EXPECT_GT(points.size(), 8u) << row.name;
        for (const tagBPOINT& p : points) {
            const double d = std::hypot(p.x - 5, p.y);
            if (row.radius > 0) {
                EXPECT_NEAR(d, row.radius, 1e-6) << row.name;
            } else if (row.radius == -1) {
                EXPECT_TRUE(std::fabs(p.y) < 1e-9 || (std::fabs(d - 5) < 1e-6 && p.y > -1e-9)) << row.name;
            } else if (row.radius == -2) {
                EXPECT_TRUE(std::fabs(p.y) < 1e-9 || (std::fabs(d - 5) < 1e-6 && p.y < 1e-9)) << row.name;
            } else {
                EXPECT_TRUE(std::fabs(d - 5) < 1e-6 || std::fabs(p.x + p.y - 10) < 1e-6) << row.name;
            }
        }
    }
}

// Boundaries are hostile input: counts beyond the groups, paths cut short, no paths.
TEST(DxfHatch, BadBoundariesAreBounded)
{
    const struct {
        const char* name;
        std::string hatch;
        size_t fills;
    } rows[] = {
        {"huge_path_count", Hatch("70=1", 2000000000, kOuterSquare), 1},
        {"huge_vertex_count", Hatch("70=1", 1, "92=2|72=0|73=1|93=2000000000|10=0|20=0|10=10|20=0|10=10|20=10"), 1},
        {"huge_edge_count", Hatch("70=1", 1, "92=0|93=2000000000|72=1|10=0|20=0|11=10|21=0|72=1|10=10|20=0|11=5|21=5"),
         1},
        {"not_closed", Hatch("70=1", 1, "92=0|93=2|72=1|10=0|20=0|11=10|21=0|72=1|10=10|20=0|11=10|21=10"), 1},
        {"unknown_edge", Hatch("70=1", 1, "92=0|93=1|72=9|10=0|20=0"), 0},
        {"two_points", Hatch("70=1", 1, "92=2|72=0|73=1|93=2|10=0|20=0|10=10|20=0"), 0},
        {"no_paths", "0=HATCH|8=0|70=1|2=SOLID|0=EOF", 0},
        {"nan_point", Hatch("70=1", 1, "92=2|72=0|73=1|93=3|10=0|20=0|10=nan|20=0|10=10|20=10"), 0},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, row.hatch);
        EXPECT_EQ(run.store.Fills().size(), row.fills) << row.name;
    }
}

TEST(DxfHatch, InABlockAndATiltedPlane)
{
    tagDXFRUN run;
    RunDxf(run, "0=BLOCK|2=H|10=0|20=0|" + Hatch("70=1", 1, kOuterSquare).substr(0, Hatch("70=1", 1, kOuterSquare).size() - 6) +
                    "|0=ENDBLK|0=ENDSEC",
           "0=INSERT|8=0|2=H|10=100|20=0|41=2|42=2|0=" + Hatch("70=1|210=0|220=0|230=-1", 1, kOuterSquare).substr(2));
    ASSERT_EQ(run.store.Fills().size(), 2u);
    const auto placed = run.store.GetFillPoints(run.store.Fills()[0]);
    EXPECT_EQ(placed[2].x, 120);
    EXPECT_EQ(placed[2].y, 20);
    const auto mirrored = run.store.GetFillPoints(run.store.Fills()[1]);
    EXPECT_EQ(mirrored[2].x, -10);  // a downward normal mirrors the plane's x
}

}  // namespace
