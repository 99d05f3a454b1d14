// Entity attributes and the conversions of lines, arcs, faces, ellipses and point lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "dxfrun.h"
#include "readers/dxf/dxfblocklines.h"

namespace {

// Pushes short entity lists, written as code=value groups joined by bars, through RunEntities or
// RunDxf and compares what lands in the run's drawing store with hand-worked numbers. A test or
// table row starts from its own tagDXFRUN, so record and note counts begin afresh. Record counts
// are asserted before a record is indexed, because a dropped entity would otherwise be read out of
// bounds. ExpectLine compares both ends in stored order, so a line with swapped ends fails. The
// last test skips the store and feeds CDxfLineReader directly.
void ExpectLine(const tagDRAWLINE& l, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(l.x1, x1, 1e-9);
    EXPECT_NEAR(l.y1, y1, 1e-9);
    EXPECT_NEAR(l.x2, x2, 1e-9);
    EXPECT_NEAR(l.y2, y2, 1e-9);
}

TEST(DxfEntities, LineAttributes)
{
    // The colour column holds the stored number, not the file's: 7 becomes 3, 1 becomes 4 and 3
    // becomes 2. The row with 62=-3 therefore shows that the sign is not simply dropped, since
    // colour 3 would give 2 while the layer's default gives 3.
    const struct {
        const char* groups;
        uint8_t colour;
        uint8_t lineStyle;
    } rows[] = {
        {"8=A", 3, 0},                    // layer defaults: colour 7, continuous
        {"8=A|62=1", 4, 0},               // red
        {"8=A|62=256", 3, 0},             // by layer
        {"8=A|62=0", 3, 0},               // by block outside a block keeps the layer's
        {"8=A|62=-3", 3, 0},
        {"8=A|6=center", 3, 5},           // built-in name, any case
        {"8=A|6=BYBLOCK", 3, 0},
        {"8=|62=3", 2, 0},                // the empty layer name
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, std::string("0=LINE|") + row.groups + "|10=1|20=2|11=3|21=4|0=EOF");
        ASSERT_EQ(run.store.Lines().size(), 1u) << row.groups;
        const tagDRAWLINE& l = run.store.Lines()[0];
        // Holds for the named layer A as well as for the empty name: the layer serves to resolve
        // colour and line style here, and the stored record carries -1.
        EXPECT_EQ(l.layer, -1);
        EXPECT_EQ(l.colour, row.colour) << row.groups;
        EXPECT_EQ(l.lineStyle, row.lineStyle) << row.groups;
        ExpectLine(l, 1, 2, 3, 4);
    }
}

TEST(DxfEntities, SkippedEntities)
{
    // A null note means that the row makes no claim about notes, not that none was written. The
    // rows cover a missing layer, an endpoint lacking its y (11 without 21), and normals that give
    // no direction: all zero, or with a component that is not a number. The last one drops even a
    // LINE, whose points do not depend on the normal.
    const struct {
        const char* name;
        const char* groups;
        bool paper;
        const char* note;
    } rows[] = {
        {"paper", "0=LINE|8=0|67=1|10=0|20=0|11=1|21=1", true, "dxf.paper-space"},
        {"nolayer", "0=LINE|10=0|20=0|11=1|21=1", false, nullptr},
        {"tiltedmtext", "0=MTEXT|8=0|10=0|20=0|40=1|71=1|1=x|210=0|220=1|230=1", false, "dxf.extrusion-dropped"},
        {"halfpoint", "0=LINE|8=0|10=0|20=0|11=1", false, nullptr},
        {"image", "0=IMAGE|8=0|10=0|20=0", false, "dxf.unsupported.IMAGE"},
        {"hatchwithoutpaths", "0=HATCH|8=0|10=0|20=0|70=1", false, "dxf.hatch-no-boundary"},
        {"zeroextrusion", "0=CIRCLE|8=0|10=0|20=0|40=1|210=0|220=0|230=0", false, "dxf.extrusion-invalid"},
        {"nanextrusion", "0=LINE|8=0|10=0|20=0|11=1|21=1|210=nan|220=0|230=1", false, "dxf.extrusion-invalid"},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, std::string(row.groups) + "|0=EOF");
        // Counts records instead of looking at Lines(), because the rows use several entity types.
        EXPECT_EQ(run.store.GetRecordCount(), 0u) << row.name;
        EXPECT_EQ(run.state.bPaperSkipped, row.paper) << row.name;
        if (row.note) {
            EXPECT_EQ(run.notes.Count(row.note), 1) << row.name;
        }
    }
}

TEST(DxfEntities, StopsAtSectionEndAndInputEnd)
{
    tagDXFRUN run;
    // The second LINE is complete and would be stored if reading went on past ENDSEC, so a count
    // of 1 proves the stop.
    RunEntities(run, "0=LINE|8=0|10=0|20=0|11=1|21=1|0=ENDSEC|0=LINE|8=0|10=0|20=0|11=1|21=1");
    EXPECT_EQ(run.store.Lines().size(), 1u);
    tagDXFRUN truncated;
    // No EOF group closes this input. The LINE before the unknown entity must survive, and running
    // out of groups must end the loop.
    RunEntities(truncated, "0=LINE|8=0|10=0|20=0|11=1|21=1|0=UNKNOWN|8=0");
    EXPECT_EQ(truncated.store.Lines().size(), 1u);
}

// An entity in its own coordinates with a downward extrusion is mirrored in x; a LINE's points
// are world coordinates and stay.
TEST(DxfEntities, DownwardExtrusionMirrors)
{
    tagDXFRUN run;
    // Mirroring maps an angle t to 180 - t, which also swaps the ends of an arc: 0 to 90 becomes
    // 90 to 180, hence start 90 and sweep 90. The centre moves from x = 5 to -5. The arc's normal
    // has length 2, so its direction must count and not its length.
    RunEntities(run,
                "0=LINE|8=0|10=1|20=2|11=3|21=4|210=0|220=0|230=-1|"
                "0=ARC|8=0|10=5|20=0|40=2|50=0|51=90|210=0|220=0|230=-2|0=EOF");
    ASSERT_EQ(run.store.Lines().size(), 1u);
    ExpectLine(run.store.Lines()[0], 1, 2, 3, 4);
    ASSERT_EQ(run.store.Arcs().size(), 1u);
    const tagDRAWARC& a = run.store.Arcs()[0];
    EXPECT_NEAR(a.cx, -5, 1e-9);
    EXPECT_NEAR(a.start, 90, 1e-9);
    EXPECT_NEAR(a.sweep, 90, 1e-9);
    // Both entities have a downward normal, but one note is expected, as the LINE is left as it
    // was.
    EXPECT_EQ(run.notes.Count("dxf.extrusion-mirrored"), 1);
}

// The arbitrary axis algorithm: a plane's points seen from above. Along x the plane's x axis is
// world y and its y axis world z; along y they are world -x and z; for (0, 1, 1) world -x and
// (0, -1, 1) / sqrt 2. The elevation moves the plane along its normal.
TEST(DxfEntities, TiltedPlanesSeenFromAbove)
{
    const double h = std::sqrt(0.5);
    // Worked for along_x: (3, 4) at elevation 5 is the world point (5, 3, 4), seen from above as
    // (5, 3). For tilted, the normal (0, 1, 1) must first be scaled to length 1; then y = -4h +
    // 5h, about 0.707, where an unscaled normal would add 5 instead of 5h. Along minus z the
    // elevation changes world z alone and leaves no trace in the result.
    const struct {
        const char* name;
        const char* extrusion;
        std::vector<tagBPOINT> points;  // of the LWPOLYLINE (3, 4), (6, 4), (6, 8) at elevation 5
    } rows[] = {
        {"along_x", "210=1|220=0|230=0", {{5, 3}, {5, 6}, {5, 6}}},
        {"along_y", "210=0|220=1|230=0", {{-3, 5}, {-6, 5}, {-6, 5}}},
        {"tilted", "210=0|220=1|230=1", {{-3, -4 * h + 5 * h}, {-6, -4 * h + 5 * h}, {-6, -8 * h + 5 * h}}},
        {"along_minus_z", "210=0|220=0|230=-1", {{-3, 4}, {-6, 4}, {-6, 8}}},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, std::string("0=LWPOLYLINE|8=0|90=3|38=5|10=3|20=4|10=6|20=4|10=6|20=8|") + row.extrusion +
                             "|0=EOF");
        ASSERT_EQ(run.store.Polys().size(), 1u) << row.name;
        const auto points = run.store.GetPolyPoints(run.store.Polys()[0]);
        // In the first two rows the last two points coincide once projected, (5, 6) twice for
        // along_x. Both must be kept, so the count stays 3.
        ASSERT_EQ(points.size(), 3u) << row.name;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(points[i].x, row.points[i].x, 1e-9) << row.name << " " << i;
            EXPECT_NEAR(points[i].y, row.points[i].y, 1e-9) << row.name << " " << i;
        }
    }
}

TEST(DxfEntities, TiltedCircleIsAnEllipseAndTextsTurn)
{
    tagDXFRUN run;
    RunEntities(run, "0=CIRCLE|8=0|10=0|20=0|40=10|210=0|220=1|230=1|"
                     "0=TEXT|8=0|10=0|20=0|40=2|1=t|210=0|220=1|230=0|"
                     "0=ARC|8=0|10=0|20=0|40=2|50=0|51=90|210=1|220=0|230=0|0=EOF");
    // The circle and the arc both turn into polylines, in input order, while the TEXT between them
    // goes to its own list. Index 0 is thus the circle and index 1 the arc.
    ASSERT_EQ(run.store.Polys().size(), 2u);
    EXPECT_TRUE(run.store.Arcs().empty());
    double maxX = 0;
    double maxY = 0;
    for (const tagBPOINT& p : run.store.GetPolyPoints(run.store.Polys()[0])) {
        maxX = std::max(maxX, std::fabs(p.x));
        maxY = std::max(maxY, std::fabs(p.y));
        // Seen from above, the radius along y shrinks by sqrt(0.5): 10 becomes about 7.07, whose
        // square is 50. Being on this ellipse is checked for each point of the polyline.
        EXPECT_NEAR(p.x * p.x / 100 + p.y * p.y / 50, 1, 1e-9);
    }
    EXPECT_NEAR(maxX, 10, 1e-9);
    // Looser than the x check, because the polyline's points need not include the exact top of the
    // curve.
    EXPECT_NEAR(maxY, std::sqrt(50), 0.05);
    // An arc in a plane seen edge on is a straight piece of line: (0, 0) to (0, 2) and up to z.
    for (const tagBPOINT& p : run.store.GetPolyPoints(run.store.Polys()[1]))
        EXPECT_NEAR(p.x, 0, 1e-9);
    ASSERT_EQ(run.store.Texts().size(), 1u);
    EXPECT_NEAR(NormAngle(run.store.Texts()[0].angle), 180, 1e-6);  // its x axis is world -x
    // Counted once per entity: the circle, the text and the arc.
    EXPECT_EQ(run.notes.Count("dxf.extrusion-tilted"), 3);
}

// An ELLIPSE is in world coordinates; a downward normal turns its minor axis, so that its
// parameter runs clockwise seen from above.
TEST(DxfEntities, DownwardEllipseRunsClockwise)
{
    tagDXFRUN run;
    // Centre (5, 0), major axis (2, 0), ratio 0.5, parameter from 0 to a quarter turn. The minor
    // axis is the normal crossed with the major axis, times the ratio: (0, -1) here, so the curve
    // ends at (5, -1). With an upward normal it would end at (5, 1). The centre stays at x = 5,
    // unlike that of a mirrored ARC.
    RunEntities(run, "0=ELLIPSE|8=0|10=5|20=0|11=2|21=0|40=0.5|41=0|42=1.5707963267948966|210=0|220=0|230=-1|0=EOF");
    ASSERT_EQ(run.store.Polys().size(), 1u);
    const auto points = run.store.GetPolyPoints(run.store.Polys()[0]);
    EXPECT_NEAR(points.front().x, 7, 1e-9);
    EXPECT_NEAR(points.front().y, 0, 1e-9);
    EXPECT_NEAR(points.back().x, 5, 1e-9);
    EXPECT_NEAR(points.back().y, -1, 1e-9);
}

TEST(DxfEntities, TiltedInsertTakesTheProjectedAxes)
{
    tagDXFRUN run;
    // The block's two lines are unit vectors along its x and y axes, so the placed lines show
    // directly where each axis goes.
    RunDxf(run, "0=BLOCK|2=B|10=0|20=0|0=LINE|8=0|10=0|20=0|11=1|21=0|0=LINE|8=0|10=0|20=0|11=0|21=1|0=ENDBLK|0=ENDSEC",
           "0=INSERT|8=0|2=B|10=2|20=3|30=4|210=0|220=1|230=1|0=EOF");
    ASSERT_EQ(run.store.Lines().size(), 2u);
    const double h = std::sqrt(0.5);
    // The insertion point (2, 3, 4) is given in the tilted plane's own axes: 2 along world -x, 3
    // along (0, -h, h) and 4 along the normal (0, h, h). Dropping z leaves (-2, -3h + 4h).
    const tagBPOINT origin{-2, -3 * h + 4 * h};
    ExpectLine(run.store.Lines()[0], origin.x, origin.y, origin.x - 1, origin.y);
    // The block's y axis is foreshortened to length h and points down, while the x axis keeps its
    // full length.
    ExpectLine(run.store.Lines()[1], origin.x, origin.y, origin.x, origin.y - h);
}

TEST(DxfEntities, CircleAndArc)
{
    tagDXFRUN run;
    // Three entities go in but two records come out: the last ARC has no end angle (51) and is
    // dropped instead of being given a default.
    RunEntities(run, "0=CIRCLE|8=0|10=1|20=2|40=3|0=ARC|8=0|10=0|20=0|40=1|50=270|51=-270|0=ARC|8=0|10=0|20=0|40=1|50=10|0=EOF");
    ASSERT_EQ(run.store.Arcs().size(), 2u);
    const tagDRAWARC& c = run.store.Arcs()[0];
    EXPECT_EQ(c.radius, 3);
    EXPECT_EQ(c.start, 0);
    EXPECT_EQ(c.sweep, 360);
    const tagDRAWARC& a = run.store.Arcs()[1];
    EXPECT_NEAR(a.start, 270, 1e-9);
    EXPECT_NEAR(a.sweep, 180, 1e-9);  // end 90 lies before the start: through 0
}

TEST(DxfEntities, Faces)
{
    // Bits of group 70 hide edges, bit 1 the first, 2 the second, 4 the third. 70=5 is 1 + 4, so
    // the second and fourth edges remain. In the triangle, 70=2 hides the second edge, and the
    // third runs from (0, 10) to the same point and yields no line, which leaves the first and
    // fourth.
    const struct {
        const char* name;
        const char* groups;
        std::vector<std::array<double, 4>> lines;
    } rows[] = {
        {"face5", "0=3DFACE|8=0|70=5|10=0|20=0|11=10|21=0|12=10|22=10|13=0|23=10",
         {{10, 0, 10, 10}, {0, 10, 0, 0}}},
        {"facetriangle", "0=3DFACE|8=0|70=2|10=0|20=0|11=10|21=0|12=0|22=10|13=0|23=10",
         {{0, 0, 10, 0}, {0, 10, 0, 0}}},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, std::string(row.groups) + "|0=EOF");
        ASSERT_EQ(run.store.Lines().size(), row.lines.size()) << row.name;
        for (size_t i = 0; i < row.lines.size(); ++i) {
            SCOPED_TRACE(row.name);
            ExpectLine(run.store.Lines()[i], row.lines[i][0], row.lines[i][1], row.lines[i][2], row.lines[i][3]);
        }
    }
}

// SOLID and TRACE are filled areas, their corners in zigzag order; a SOLID whose last two
// corners coincide is a triangle.
TEST(DxfEntities, SolidsAndTracesAreFilled)
{
    // File corners 1, 2, 3, 4 become the ring 1, 2, 4, 3; taken in file order the outline would
    // cross itself. The triangle's last corner is 0.0005 away from the third, so coinciding allows
    // a small distance, and the third corner is the one kept. A missing fourth corner gives no
    // fill at all.
    const struct {
        const char* name;
        const char* groups;
        std::vector<tagBPOINT> ring;  // empty: no fill
    } rows[] = {
        {"solid_square", "0=SOLID|8=0|62=1|10=0|20=0|11=10|21=0|12=0|22=10|13=10|23=10",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"solid_triangle", "0=SOLID|8=0|62=1|10=0|20=0|11=10|21=0|12=0|22=10|13=0|23=10.0005",
         {{0, 0}, {10, 0}, {0, 10}}},
        {"trace", "0=TRACE|8=0|62=1|10=0|20=0|11=0|21=2|12=10|22=0|13=10|23=2", {{0, 0}, {0, 2}, {10, 2}, {10, 0}}},
        {"trace_corner_missing", "0=TRACE|8=0|62=1|10=0|20=0|11=0|21=2|12=10|22=0", {}},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, std::string(row.groups) + "|0=EOF");
        // The area must not be outlined as well, in any row.
        EXPECT_TRUE(run.store.Lines().empty()) << row.name;
        if (row.ring.empty()) {
            EXPECT_TRUE(run.store.Fills().empty()) << row.name;
            continue;
        }
        ASSERT_EQ(run.store.Fills().size(), 1u) << row.name;
        EXPECT_EQ(run.store.Fills()[0].colour, 4) << row.name;
        const auto points = run.store.GetFillPoints(run.store.Fills()[0]);
        ASSERT_EQ(points.size(), row.ring.size()) << row.name;
        for (size_t i = 0; i < points.size(); ++i) {
            // Compared exactly: corners of an untilted entity are expected to arrive unchanged.
            EXPECT_EQ(points[i].x, row.ring[i].x) << row.name << " " << i;
            EXPECT_EQ(points[i].y, row.ring[i].y) << row.name << " " << i;
        }
    }
}

TEST(DxfEntities, Ellipse)
{
    tagDXFRUN run;
    RunEntities(run,
                "0=ELLIPSE|8=0|10=0|20=0|11=10|21=0|40=0.5|41=0|42=6.283185307179586|"
                "0=ELLIPSE|8=0|10=0|20=0|11=0|21=10|40=0.5|41=0|42=1.5707963267948966|0=EOF");
    ASSERT_EQ(run.store.Polys().size(), 2u);
    const auto full = run.store.GetPolyPoints(run.store.Polys()[0]);
    ASSERT_GE(full.size(), 20u);
    EXPECT_NEAR(full.front().x, 10, 1e-9);
    EXPECT_NEAR(full.back().x, 10, 1e-6);
    double maxY = 0;
    for (const tagBPOINT& p : full)
        maxY = std::max(maxY, p.y);
    // The ratio 0.5 makes the half height 5. The tolerance allows for points that fall on either
    // side of the top.
    EXPECT_NEAR(maxY, 5, 0.05);
    // Axis along +y: parameter 0 at (0, 10), a quarter turn later at (-5, 0).
    const auto part = run.store.GetPolyPoints(run.store.Polys()[1]);
    EXPECT_NEAR(part.front().x, 0, 1e-9);
    EXPECT_NEAR(part.front().y, 10, 1e-9);
    // The minor axis is the major one turned a quarter to the left and halved: (0, 10) gives (-5,
    // 0).
    EXPECT_NEAR(part.back().x, -5, 1e-9);
    EXPECT_NEAR(part.back().y, 0, 1e-9);
}

TEST(DxfEntities, PointLists)
{
    // Counts and points must agree. Three control points cannot carry degree 3, so they are joined
    // by straight lines; a third point without its y, or a missing group 70, gives nothing. The
    // open MLINE announces 2 vertices, so its third is ignored. The leader's end moves from (3,
    // 4), at length 5, to length 6: (3, 4) * 6/5 = (3.6, 4.8). A count of 2000000000 over two
    // points must yield no line.
    const struct {
        const char* name;
        const char* groups;
        std::vector<std::array<double, 4>> lines;
    } rows[] = {
        {"splinefitonepoint", "0=SPLINE|8=0|70=8|74=1|11=5|21=5", {}},
        {"splinecontroldegreetoohigh", "0=SPLINE|8=0|70=8|71=3|73=3|74=0|10=0|20=0|10=1|20=0|10=1|20=1",
         {{0, 0, 1, 0}, {1, 0, 1, 1}}},
        {"splineshort", "0=SPLINE|8=0|70=8|73=3|10=0|20=0|10=1|20=0|10=1", {}},
        {"splinenoflags", "0=SPLINE|8=0|73=2|10=0|20=0|10=1|20=0", {}},
        {"mlineclosed", "0=MLINE|8=0|71=2|72=3|11=0|21=0|11=4|21=0|11=4|21=3",
         {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 0}}},
        {"mlineopen", "0=MLINE|8=0|71=1|72=2|11=0|21=0|11=4|21=0|11=9|21=9", {{0, 0, 4, 0}}},
        {"leader", "0=LEADER|8=0|76=2|41=1|10=0|20=0|10=3|20=4", {{0, 0, 3.6, 4.8}}},
        {"leaderhuge", "0=LEADER|8=0|76=2000000000|10=0|20=0|10=3|20=4", {}},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, std::string(row.groups) + "|0=EOF");
        ASSERT_EQ(run.store.Lines().size(), row.lines.size()) << row.name;
        for (size_t i = 0; i < row.lines.size(); ++i) {
            SCOPED_TRACE(row.name);
            ExpectLine(run.store.Lines()[i], row.lines[i][0], row.lines[i][1], row.lines[i][2], row.lines[i][3]);
        }
    }
}

// SPLINEs are drawn as their curves: the NURBS of their control points, else the curve through
// their fit points; each one polyline.
TEST(DxfEntities, SplineCurves)
{
    // The quarter circle needs its middle weight, the cosine of 45 degrees; without it the points
    // would leave radius 10. Four control points of degree 3 need 8 knots, so the three given
    // cannot be used, and the expected curve is the plain cubic: halfway, x = (0 + 3*1 + 3*5 + 6)
    // / 8 = 3 and y = (0 + 3*3 + 3*3 + 0) / 8 = 2.25.
    const struct {
        const char* name;
        const char* groups;
        std::vector<tagBPOINT> through;  // points the curve must pass through
        double radius;                   // > 0: every point this far from the origin
    } rows[] = {
        {"rational_quarter_circle",
         "70=12|71=2|72=6|73=3|40=0|40=0|40=0|40=1|40=1|40=1|10=10|20=0|41=1|10=10|20=10|41=0.7071067811865476|"
         "10=0|20=10|41=1",
         {{10, 0}, {0, 10}}, 10},
        {"fit_points", "70=8|71=3|74=3|11=0|21=0|11=10|21=5|11=20|21=0", {{0, 0}, {10, 5}, {20, 0}}, 0},
        {"fit_points_over_too_few_controls", "70=8|73=2|74=2|10=9|20=9|10=8|20=8|11=0|21=0|11=5|21=5",
         {{0, 0}, {5, 5}}, 0},
        {"knots_that_do_not_fit", "70=8|71=3|72=3|73=4|40=0|40=1|40=2|10=0|20=0|10=1|20=3|10=5|20=3|10=6|20=0",
         {{0, 0}, {6, 0}, {3, 2.25}}, 0},
        {"closed_fit", "70=9|74=3|11=0|21=0|11=10|21=0|11=5|21=8", {{0, 0}, {10, 0}, {5, 8}}, 0},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, std::string("0=SPLINE|8=0|") + row.groups + "|0=EOF");
        ASSERT_EQ(run.store.Polys().size(), 1u) << row.name;
        EXPECT_TRUE(run.store.Lines().empty()) << row.name;
        const auto points = run.store.GetPolyPoints(run.store.Polys()[0]);
        // Tells a sampled curve from a polygon drawn through the handful of points in the input.
        EXPECT_GT(points.size(), 8u) << row.name;
        for (const tagBPOINT& want : row.through) {
            // Measures to the polyline's points, not to its segments, so a point of the curve has
            // to land on each wanted position within 1e-6.
            double nearest = 1e9;
            for (const tagBPOINT& p : points)
                nearest = std::min(nearest, std::hypot(p.x - want.x, p.y - want.y));
            EXPECT_LT(nearest, 1e-6) << row.name << " " << want.x << "," << want.y;
        }
        if (row.radius > 0) {
            for (const tagBPOINT& p : points)
                EXPECT_NEAR(std::hypot(p.x, p.y), row.radius, 1e-9) << row.name;
        }
    }
}

TEST(DxfEntities, SplineInABlockIsPlaced)
{
    tagDXFRUN run;
    // Placing subtracts the base point, scales, then adds the insertion point: the fit point (20,
    // 0) becomes ((20 - 10) * 2 + 100, 50) = (120, 50).
    RunDxf(run, "0=BLOCK|2=S|10=10|20=0|0=SPLINE|8=0|70=8|74=2|11=10|21=0|11=20|21=0|12=0|22=1|13=0|23=-1|"
                "0=ENDBLK|0=ENDSEC",
           "0=INSERT|8=0|2=S|10=100|20=50|41=2|42=2|0=EOF");
    ASSERT_EQ(run.store.Polys().size(), 1u);
    const auto points = run.store.GetPolyPoints(run.store.Polys()[0]);
    EXPECT_NEAR(points.front().x, 100, 1e-9);
    EXPECT_NEAR(points.front().y, 50, 1e-9);
    EXPECT_NEAR(points.back().x, 120, 1e-9);
    double top = 0;
    for (const tagBPOINT& p : points)
        top = std::max(top, p.y);
    // The chord lies at y = 50, so 52 asks for a rise of more than one block unit at scale 2. A
    // tangent that is ignored would leave the curve flat.
    EXPECT_GT(top, 52);  // the end tangents bow it upwards
}

TEST(DxfLineReader, GroupsAndEnd)
{
    const std::vector<std::string> lines{"  10", "1.5", "70", "12", "1", "text", "0"};
    CDxfLineReader reader(lines, 0, lines.size());
    // One group object serves all the reads, so Read must overwrite what the previous one left: at
    // the end the value has to go from "text" back to empty.
    tagDXFGROUP g;
    reader.Read(g);
    EXPECT_EQ(g.code, 10);
    EXPECT_EQ(g.number, 1.5);
    reader.Read(g);
    EXPECT_EQ(g.integer, 12);
    reader.Read(g);
    EXPECT_EQ(g.value, "text");
    for (int i = 0; i < 2; ++i) {  // a code line without its value line is the end, and stays so
        reader.Read(g);
        EXPECT_EQ(g.code, 0);
        EXPECT_EQ(g.value, "");
    }
}

}  // namespace
