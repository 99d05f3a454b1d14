// POLYLINE and LWPOLYLINE: straight runs as one polyline record, bulges as arcs, the two-arc circle.
#include <gtest/gtest.h>

#include <cmath>

#include "dxfrun.h"
#include "tests/casename.h"

namespace {

struct tabPOLYCASE {
    const char* name;
    const char* groups;
    size_t lines;
    size_t arcs;
    size_t polyPoints;  // 0: no polyline record
};

class DxfPolylineCounts : public testing::TestWithParam<tabPOLYCASE> {};

TEST_P(DxfPolylineCounts, Records)
{
    const tabPOLYCASE& row = GetParam();
    tagDXFRUN run;
    RunEntities(run, std::string(row.groups) + "|0=EOF");
    EXPECT_EQ(run.store.Lines().size(), row.lines);
    EXPECT_EQ(run.store.Arcs().size(), row.arcs);
    ASSERT_EQ(run.store.Polys().size(), row.polyPoints ? 1u : 0u);
    if (row.polyPoints) {
        EXPECT_EQ(run.store.GetPolyPoints(run.store.Polys()[0]).size(), row.polyPoints);
    }
}

const tabPOLYCASE kPolyCases[] = {
    {"lwstraight", "0=LWPOLYLINE|8=0|90=4|10=0|20=0|10=10|20=0|10=10|20=10|10=0|20=10", 0, 0, 4},
    {"lwonebulge", "0=LWPOLYLINE|8=0|90=4|10=0|20=0|10=10|20=0|42=1|10=10|20=10|10=0|20=10", 2, 1, 0},
    {"lwclosedsquare", "0=LWPOLYLINE|8=0|90=4|70=1|10=0|20=0|10=10|20=0|10=10|20=10|10=0|20=10", 0, 0, 5},
    {"lwonesegment", "0=LWPOLYLINE|8=0|90=2|10=0|20=0|10=10|20=0", 1, 0, 0},
    {"lwfewer", "0=LWPOLYLINE|8=0|90=3|10=0|20=0|10=10|20=0", 0, 0, 0},
    {"lwhugecount", "0=LWPOLYLINE|8=0|90=2000000000|10=0|20=0|10=10|20=0", 0, 0, 0},
    {"lwnocount", "0=LWPOLYLINE|8=0|10=0|20=0|10=10|20=0|10=10|20=10", 0, 0, 0},
    {"lwcoincident", "0=LWPOLYLINE|8=0|90=4|10=0|20=0|10=0.0001|20=0|10=10|20=0|10=10|20=10", 0, 0, 3},
    {"lwbulgeafterwidths", "0=LWPOLYLINE|8=0|90=2|10=0|20=0|40=1|41=1|42=0.5|10=10|20=0", 0, 1, 0},
    {"lwtinybulge", "0=LWPOLYLINE|8=0|90=3|10=0|20=0|42=0.000001|10=10|20=0|10=10|20=10", 0, 0, 3},
    {"polyline", "0=POLYLINE|8=0|70=1|0=VERTEX|8=0|10=0|20=0|0=VERTEX|8=0|10=10|20=0|0=VERTEX|8=0|10=10|20=10|"
                 "0=SEQEND|8=0",
     0, 0, 4},
    {"polylinenopoint", "0=POLYLINE|8=0|0=VERTEX|8=0|10=0|20=0|0=VERTEX|8=0|0=VERTEX|8=0|10=10|20=0|0=SEQEND", 1, 0, 0},
    {"polylinebulges", "0=POLYLINE|8=0|0=VERTEX|10=0|20=0|42=-1|0=VERTEX|10=10|20=0|0=VERTEX|10=20|20=0", 1, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Dxf, DxfPolylineCounts, testing::ValuesIn(kPolyCases), FCaseName());

TEST(DxfPolyline, ClosedTwoBulgesGiveOneCircle)
{
    tagDXFRUN run;
    RunEntities(run, "0=LWPOLYLINE|8=0|90=2|70=1|10=0|20=0|42=1|10=10|20=0|42=1|0=EOF");
    EXPECT_TRUE(run.store.Lines().empty());
    ASSERT_EQ(run.store.Arcs().size(), 1u);
    const tagDRAWARC& a = run.store.Arcs()[0];
    EXPECT_NEAR(a.cx, 5, 1e-9);
    EXPECT_NEAR(a.cy, 0, 1e-9);
    EXPECT_NEAR(a.radius, 5, 1e-9);
    EXPECT_EQ(a.start, 0);
    EXPECT_EQ(a.sweep, 360);
}

TEST(DxfPolyline, BulgeArcs)
{
    const struct {
        double bulge;
        double cy;
        double start;
        double sweep;
    } rows[] = {
        {1, 0, 180, 180},    // counterclockwise from (0,0) to (10,0): below the chord
        {-1, 0, 0, 180},     // clockwise: above it
        {std::tan(M_PI / 8), 5, 225, 90},  // a quarter circle around (5, 5)
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, "0=LWPOLYLINE|8=0|90=2|10=0|20=0|42=" + std::to_string(row.bulge) + "|10=10|20=0|0=EOF");
        ASSERT_EQ(run.store.Arcs().size(), 1u) << row.bulge;
        const tagDRAWARC& a = run.store.Arcs()[0];
        EXPECT_NEAR(a.cx, 5, 1e-5) << row.bulge;
        EXPECT_NEAR(a.cy, row.cy, 1e-5) << row.bulge;
        EXPECT_NEAR(a.start, row.start, 1e-4) << row.bulge;
        EXPECT_NEAR(a.sweep, row.sweep, 1e-4) << row.bulge;
    }
}

TEST(DxfPolyline, MirroredPolylineArc)
{
    tagDXFRUN run;
    RunEntities(run, "0=LWPOLYLINE|8=0|90=2|210=0|220=0|230=-1|10=0|20=0|42=1|10=10|20=0|0=EOF");
    ASSERT_EQ(run.store.Arcs().size(), 1u);
    const tagDRAWARC& a = run.store.Arcs()[0];
    EXPECT_NEAR(a.cx, -5, 1e-9);
    EXPECT_NEAR(a.start, 180, 1e-6);  // still below the chord, which now runs from 0 to -10
    EXPECT_NEAR(a.sweep, 180, 1e-6);
}

}  // namespace
