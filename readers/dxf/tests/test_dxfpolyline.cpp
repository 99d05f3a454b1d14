// POLYLINE and LWPOLYLINE: straight runs as one polyline record, bulges as arcs, the two-arc circle.
#include <gtest/gtest.h>

#include <cmath>

#include "dxfrun.h"
#include "tests/casename.h"

namespace {

// Pushes LWPOLYLINE and POLYLINE entities, written as code=value groups, through RunEntities and
// checks the records that land in the run's store. The table counts lines, arcs and polylines for
// an entity; the later tests look at the numbers inside arcs and fills. A straight polyline
// becomes one polyline record, a single straight segment one line, a bulge splits the entity into
// separate lines and arcs, and widths turn its segments into fills. Every case has its own run, so
// counts never add up across cases.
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
    // The rows leave out the end of the input. The appended EOF closes the last entity, which
    // polylinebulges relies on because it has no SEQEND.
    RunEntities(run, std::string(row.groups) + "|0=EOF");
    EXPECT_EQ(run.store.Lines().size(), row.lines);
    EXPECT_EQ(run.store.Arcs().size(), row.arcs);
    // Stops the case on a wrong count, since the point check below indexes the first polyline.
    ASSERT_EQ(run.store.Polys().size(), row.polyPoints ? 1u : 0u);
    if (row.polyPoints) {
        EXPECT_EQ(run.store.GetPolyPoints(run.store.Polys()[0]).size(), row.polyPoints);
    }
}

// A closed shape repeats its first point, so lwclosedsquare has 5 points for 4 vertices. In
// lwonebulge the bulge sits on the middle of three segments, which leaves 2 lines and 1 arc. Fewer
// vertices than group 90 announces, or no 90, draw nothing. In lwcoincident the point 0.0001 away
// from the first is merged into it, and a bulge of 0.000001 counts as straight. A VERTEX without
// coordinates is passed over, so polylinenopoint joins its two neighbours with one line.
const tabPOLYCASE kPolyCases[] = {
    {"lwstraight", "0=LWPOLYLINE|8=0|90=4|10=0|20=0|10=10|20=0|10=10|20=10|10=0|20=10", 0, 0, 4},
    {"lwonebulge", "0=LWPOLYLINE|8=0|90=4|10=0|20=0|10=10|20=0|42=1|10=10|20=10|10=0|20=10", 2, 1, 0},
    {"lwclosedsquare", "0=LWPOLYLINE|8=0|90=4|70=1|10=0|20=0|10=10|20=0|10=10|20=10|10=0|20=10", 0, 0, 5},
    {"lwonesegment", "0=LWPOLYLINE|8=0|90=2|10=0|20=0|10=10|20=0", 1, 0, 0},
    {"lwfewer", "0=LWPOLYLINE|8=0|90=3|10=0|20=0|10=10|20=0", 0, 0, 0},
    {"lwhugecount", "0=LWPOLYLINE|8=0|90=2000000000|10=0|20=0|10=10|20=0", 0, 0, 0},
    {"lwnocount", "0=LWPOLYLINE|8=0|10=0|20=0|10=10|20=0|10=10|20=10", 0, 0, 0},
    {"lwcoincident", "0=LWPOLYLINE|8=0|90=4|10=0|20=0|10=0.0001|20=0|10=10|20=0|10=10|20=10", 0, 0, 3},
    {"lwbulgeafterwidths", "0=LWPOLYLINE|8=0|90=2|10=0|20=0|40=0|41=0|42=0.5|10=10|20=0", 0, 1, 0},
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
    // The second half exists because 70=1 closes the polyline: it runs back from (10,0) to (0,0)
    // with the second vertex's bulge. Both halves lie on the circle around (5,0) with radius 5 and
    // must be merged.
    RunEntities(run, "0=LWPOLYLINE|8=0|90=2|70=1|10=0|20=0|42=1|10=10|20=0|42=1|0=EOF");
    EXPECT_TRUE(run.store.Lines().empty());
    ASSERT_EQ(run.store.Arcs().size(), 1u);
    const tagDRAWARC& a = run.store.Arcs()[0];
    EXPECT_NEAR(a.cx, 5, 1e-9);
    EXPECT_NEAR(a.cy, 0, 1e-9);
    EXPECT_NEAR(a.radius, 5, 1e-9);
    // Compared exactly, unlike the centre: a full circle has to be stored as 0 and 360, not as a
    // sum of computed sweeps.
    EXPECT_EQ(a.start, 0);
    EXPECT_EQ(a.sweep, 360);
}

TEST(DxfPolyline, BulgeArcs)
{
    // The sweep is four times the arctangent of the bulge's size: 1 gives 180 degrees, tan(22.5°)
    // gives 90. Arcs are stored counterclockwise, so the clockwise row starts at the chord's end
    // (10,0), at angle 0. In the quarter circle, (0,0) seen from (5,5) lies at 225 degrees.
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
        // std::to_string keeps six decimals, so the third bulge arrives as 0.414214. That shifts
        // the centre by less than 1e-5 and the sweep by less than 1e-4 degrees, hence the wider
        // tolerances below.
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
    // The extrusion (0,0,-1) negates x and keeps y. This reverses the arc's direction, so start
    // and end must change places to stay counterclockwise.
    RunEntities(run, "0=LWPOLYLINE|8=0|90=2|210=0|220=0|230=-1|10=0|20=0|42=1|10=10|20=0|0=EOF");
    ASSERT_EQ(run.store.Arcs().size(), 1u);
    const tagDRAWARC& a = run.store.Arcs()[0];
    EXPECT_NEAR(a.cx, -5, 1e-9);
    EXPECT_NEAR(a.start, 180, 1e-6);  // still below the chord, which now runs from 0 to -10
    EXPECT_NEAR(a.sweep, 180, 1e-6);
}

}  // namespace

namespace {

// The extent of a fill's points.
struct tagBOX {
    // The bounds start inside out, so the first point sets all four of them.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};

tagBOX FillBox(const CDrawStore& store, const tagDRAWFILL& fill)
{
    tagBOX box;
    for (const tagBPOINT& p : store.GetFillPoints(fill)) {
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    return box;
}

// Polylines with widths are drawn as their widened segments, filled, bulges included; without
// widths, or with widths no drawing has, as lines.
TEST(DxfPolyline, WidthsAreFilledSegments)
{
    // Half of the width lies on either side of the path. In half_circle the radius 5 grows to 6
    // with width 2, so the box runs from -1 to 11 and down to -6. The tapered row starts 4 wide
    // and so reaches from -2 to 2. A vertex's own 40 and 41 beat the constant 43, while those of
    // the POLYLINE serve vertices without any.
    const struct {
        const char* name;
        const char* groups;
        size_t fills;
        tagBOX first;  // of the first fill
    } rows[] = {
        {"constant", "0=LWPOLYLINE|8=0|90=3|43=2|10=0|20=0|10=10|20=0|10=10|20=10", 2, {0, -1, 10, 1}},
        {"tapered", "0=LWPOLYLINE|8=0|90=2|10=0|20=0|40=4|41=0|10=10|20=0", 1, {0, -2, 10, 2}},
        {"vertex_beats_constant", "0=LWPOLYLINE|8=0|90=2|43=2|10=0|20=0|40=6|41=6|10=10|20=0", 1, {0, -3, 10, 3}},
        {"half_circle", "0=LWPOLYLINE|8=0|90=2|43=2|10=0|20=0|42=1|10=10|20=0", 1, {-1, -6, 11, 0}},
        {"polyline_default", "0=POLYLINE|8=0|40=2|41=2|0=VERTEX|8=0|10=0|20=0|0=VERTEX|8=0|10=0|20=10|0=SEQEND",
         1, {-1, 0, 1, 10}},
        {"polyline_vertex", "0=POLYLINE|8=0|0=VERTEX|8=0|10=0|20=0|40=2|41=2|0=VERTEX|8=0|10=0|20=10|0=SEQEND", 1,
         {-1, 0, 1, 10}},
        {"absurd", "0=LWPOLYLINE|8=0|90=2|43=1e300|10=0|20=0|10=10|20=0", 0, {}},
        {"negative", "0=LWPOLYLINE|8=0|90=2|43=-5|10=0|20=0|10=10|20=0", 0, {}},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, std::string(row.groups) + "|0=EOF");
        ASSERT_EQ(run.store.Fills().size(), row.fills) << row.name;
        // A rejected width costs the fill, not the segment: it is still drawn as a plain line,
        // with one note.
        if (row.fills == 0) {
            EXPECT_EQ(run.store.Lines().size(), 1u) << row.name;
            EXPECT_EQ(run.notes.Count("dxf.polyline-width-ignored"), 1) << row.name;
            continue;
        }
        // The fill replaces the outline; a line or arc beside it would draw the segment twice.
        EXPECT_TRUE(run.store.Lines().empty() && run.store.Arcs().empty() && run.store.Polys().empty()) << row.name;
        const tagBOX box = FillBox(run.store, run.store.Fills()[0]);
        EXPECT_NEAR(box.x0, row.first.x0, 1e-6) << row.name;
        EXPECT_NEAR(box.y0, row.first.y0, 1e-6) << row.name;
        EXPECT_NEAR(box.x1, row.first.x1, 1e-6) << row.name;
        EXPECT_NEAR(box.y1, row.first.y1, 1e-6) << row.name;
    }
}

}  // namespace
