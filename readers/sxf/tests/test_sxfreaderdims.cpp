// SXF dimensions, labels and balloons: their parts in order, the terminator shapes by code, the
// direction each terminator points, and their texts.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "readers/sxf/tests/sxfdrawmodel.h"

namespace {

using namespace sxfdrawtest;

tagSXFTERMINATOR Term(int code, int kind, double x, double y, double size = 1)
{
    return {code, kind, x, y, size};
}

// The start point is written twice, so the line expected in the store runs from (x1, y1) to (x2,
// y2).
tagSXFEXTLINE Ext(double x1, double y1, double x2, double y2)
{
    return {1, x1, y1, x1, y1, x2, y2};
}

tagSXFDIMTEXT Value(const char* text)
{
    return {1, 1, text, TextPlace(50, 2, 3, 6, 0, 0, 2)};
}

// Along (0, 0) to (100, 0).
tagSXFLINEARDIM Linear(tagSXFTERMINATOR t1, tagSXFTERMINATOR t2)
{
    // Only x2 is set below; the other three coordinates rely on being zero by default.
    tagSXFLINEARDIM dim;
    dim.attr = Attr(2, 3);
    dim.x2 = 100;
    dim.term1 = t1;
    dim.term2 = t2;
    return dim;
}

// A size mismatch returns from this helper only, which keeps the loop from reading past the
// points; the calling test records the failure and goes on.
void ExpectPoints(std::span<const tagBPOINT> points, std::vector<tagBPOINT> expected)
{
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, kTol) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, kTol) << i;
    }
}

TEST(SxfReaderDims, LinearDimensionArrowsPointOutwardOrInwardByKind)
{
    struct tabCASE {
        const char* name;
        int kind1, kind2;
        double tail1, tail2;  // x of the arrows' tails; the tips are at 0 and 100
    };
    // With a length of 7.5, kind 1 puts the tails between the ends: 0 + 7.5 = 7.5 and 100 - 7.5 =
    // 92.5. Kind 2 puts them beyond the ends: -7.5 and 100 + 7.5 = 107.5. The mixed case shows
    // that each end follows its own kind.
    const tabCASE kCases[] = {
        {"outward", 1, 1, 7.5, 92.5},
        {"inward", 2, 2, -7.5, 107.5},
        {"mixed", 1, 2, 7.5, 107.5},
    };
    for (const tabCASE& c : kCases) {
        const tagDRAWN out = Draw(SheetModel({Feature(Linear(Term(1, c.kind1, 0, 0), Term(1, c.kind2, 100, 0)))}));
        ASSERT_EQ(out.store.Polys().size(), 2u) << c.name;
        const auto first = out.store.GetPolyPoints(out.store.Polys()[0]);
        const auto second = out.store.GetPolyPoints(out.store.Polys()[1]);
        ASSERT_EQ(first.size(), 4u);
        EXPECT_NEAR(first[1].x, 0, kTol);
        EXPECT_NEAR(first[0].x, c.tail1, kTol) << c.name;
        // The side on which the outline starts changes when the arrow is turned round, so only the
        // distance from the axis is checked here.
        EXPECT_NEAR(std::fabs(first[0].y), 1.25, kTol);
        EXPECT_NEAR(second[1].x, 100, kTol);
        EXPECT_NEAR(second[0].x, c.tail2, kTol) << c.name;
    }
    // Code 1, kinds 1 and 1: the first arrow backwards, the second forwards, outlines closed.
    const tagDRAWN out = Draw(SheetModel({Feature(Linear(Term(1, 1, 0, 0), Term(1, 1, 100, 0)))}));
    // Unturned, the outline starts at (-7.5, -1.25) from its tip. Half a turn makes that (7.5,
    // 1.25), which is why the two outlines start on opposite sides.
    ExpectPoints(out.store.GetPolyPoints(out.store.Polys()[0]), {{7.5, 1.25}, {0, 0}, {7.5, -1.25}, {7.5, 1.25}});
    ExpectPoints(out.store.GetPolyPoints(out.store.Polys()[1]),
                 {{92.5, -1.25}, {100, 0}, {92.5, 1.25}, {92.5, -1.25}});
}

TEST(SxfReaderDims, TerminatorShapesByCode)
{
    struct tabCASE {
        int code;
        size_t dimPoints, dimArcs;      // on a dimension (0 points: no polyline)
        size_t labelPoints, labelArcs;  // on a label
    };
    // The columns differ for codes 2 and 5: a five-point outline on a label, nothing on a
    // dimension. Codes 12 and -1 check that a value past either end of the list draws nothing.
    const tabCASE kCases[] = {
        {0, 0, 0, 0, 0},  {1, 4, 0, 4, 0},  {2, 0, 0, 5, 0}, {3, 0, 0, 0, 0}, {4, 0, 0, 0, 0},
        {5, 0, 0, 5, 0},  {6, 4, 0, 4, 0},  {7, 0, 0, 0, 0}, {8, 0, 2, 0, 2}, {9, 3, 0, 3, 0},
        {10, 2, 0, 2, 0}, {11, 4, 0, 4, 0}, {12, 0, 0, 0, 0}, {-1, 0, 0, 0, 0},
    };
    for (const tabCASE& c : kCases) {
        // The second terminator is left at its defaults and draws nothing, and the dimension line
        // itself goes to Lines, so a polyline or arc found here belongs to the code under test.
        const tagDRAWN dim = Draw(SheetModel({Feature(Linear(Term(c.code, 1, 0, 0), {}))}));
        ASSERT_EQ(dim.store.Polys().size(), c.dimPoints ? 1u : 0u) << c.code;
        if (c.dimPoints) {
            EXPECT_EQ(dim.store.Polys()[0].pointCount, static_cast<int32_t>(c.dimPoints)) << c.code;
        }
        EXPECT_EQ(dim.store.Arcs().size(), c.dimArcs) << c.code;

        const tagDRAWN label = Draw(SheetModel({Feature(tagSXFLABEL{Attr(), Points({0, 10}, {0, 0}), c.code, 1, {}})}));
        // The label's leader is a polyline too and is stored first, so the count starts at one and
        // the terminator sits at index 1.
        ASSERT_EQ(label.store.Polys().size(), c.labelPoints ? 2u : 1u) << c.code;
        if (c.labelPoints) {
            EXPECT_EQ(label.store.Polys()[1].pointCount, static_cast<int32_t>(c.labelPoints)) << c.code;
        }
        EXPECT_EQ(label.store.Arcs().size(), c.labelArcs) << c.code;
    }
}

TEST(SxfReaderDims, TerminatorSizesAndTheTwoArcs)
{
    // Code 8 is never turned round; a negative size on a dimension is 0.5.
    const tagDRAWN out = Draw(SheetModel({Feature(Linear(Term(8, 1, 0, 0, 2), Term(9, 2, 100, 0, -1)))}));
    ASSERT_EQ(out.store.Arcs().size(), 2u);
    const tagDRAWARC& a = out.store.Arcs()[0];
    EXPECT_NEAR(a.cx, 3.62, kTol);
    EXPECT_NEAR(a.cy, -0.08, kTol);
    EXPECT_NEAR(a.radius, 3.62, kTol);
    EXPECT_NEAR(a.start, 91.4, kTol);
    // The arc runs from 91.4 to 91.4 + 87.21 = 178.61 degrees. Seen from the centre (3.62, -0.08)
    // with radius 3.62, that end lies almost at (0, 0), the terminator's own point.
    EXPECT_NEAR(a.sweep, 87.21, kTol);
    // Half a turn after the first arc: 91.4 + 180 = 271.4.
    EXPECT_NEAR(out.store.Arcs()[1].start, 271.4, kTol);
    ASSERT_EQ(out.store.Polys().size(), 1u);
    // Size 0.5 halves the arrow: 7.5 becomes 3.75 and 1.25 becomes 0.625. Kind 2 at the second end
    // puts the tail outside, at 100 + 3.75.
    ExpectPoints(out.store.GetPolyPoints(out.store.Polys()[0]), {{103.75, 0.625}, {100, 0}, {103.75, -0.625}});
}

TEST(SxfReaderDims, LinearDimensionPartsInOrder)
{
    tagSXFLINEARDIM dim = Linear(Term(10, 1, 0, 0), Term(10, 1, 100, 0));
    dim.ext1 = Ext(0, -5, 0, 5);
    dim.ext2 = Ext(100, -5, 100, 5);
    dim.text = Value("100");
    tagSXFLINEARDIM hidden = Linear({}, {});
    hidden.ext1 = Ext(1, 1, 2, 2);
    hidden.ext1.flag = 0;
    const tagDRAWN out = Draw(SheetModel({Feature(dim), Feature(hidden)}));
    // Three lines come from the first dimension, in the order dimension line, ext1, ext2. The
    // second adds just its own line, because flag 0 keeps its ext1 out although the points are
    // set: 3 + 1 = 4.
    ASSERT_EQ(out.store.Lines().size(), 4u);
    EXPECT_NEAR(out.store.Lines()[0].x2, 100, kTol);
    EXPECT_NEAR(out.store.Lines()[1].y1, -5, kTol);
    EXPECT_NEAR(out.store.Lines()[2].x1, 100, kTol);
    EXPECT_NEAR(out.store.Lines()[3].x2, 100, kTol);  // the second dimension's line only
    ASSERT_EQ(out.store.Polys().size(), 2u);
    ASSERT_EQ(out.store.Texts().size(), 1u);
    const tagDRAWTEXT& text = out.store.Texts()[0];
    EXPECT_EQ(text.text, "100");
    EXPECT_EQ(text.hAlign, kAlignCentre);
    // Attr(2, 3) arrives as layer 1 and colour 2: the codes count from one in the SXF structures
    // and from zero in the store. The text takes them from the dimension, as the extension lines
    // do below.
    EXPECT_EQ(text.layer, 1);
    EXPECT_EQ(text.colour, 2);
    for (const tagDRAWLINE& line : out.store.Lines()) {
        EXPECT_EQ(line.layer, 1);
        EXPECT_EQ(line.colour, 2);
    }
}

TEST(SxfReaderDims, RadiusAndDiameterDimensions)
{
    // The radius dimension's one terminator is its second end: inward (kind 2) turns it round.
    tagSXFRADIUSDIM radius;
    radius.attr = Attr();
    radius.x2 = 10;
    radius.term = Term(9, 2, 10, 0);
    radius.text = Value("R10");
    tagSXFDIAMETERDIM diameter;
    diameter.attr = Attr();
    diameter.x1 = -10;
    diameter.x2 = 10;
    diameter.term1 = Term(9, 1, -10, 0);
    diameter.term2 = Term(9, 1, 10, 0);
    const tagDRAWN out = Draw(SheetModel({Feature(radius), Feature(diameter)}));
    ASSERT_EQ(out.store.Lines().size(), 2u);
    ASSERT_EQ(out.store.Polys().size(), 3u);
    // Kind 2 puts the tail past the end, at 10 + 7.5 = 17.5; kind 1 would have left it at 2.5, as
    // for the diameter's second end.
    ExpectPoints(out.store.GetPolyPoints(out.store.Polys()[0]), {{17.5, 1.25}, {10, 0}, {17.5, -1.25}});
    // Both tails of the diameter lie inside it: -10 + 7.5 = -2.5 here and 10 - 7.5 = 2.5 for the
    // other end.
    ExpectPoints(out.store.GetPolyPoints(out.store.Polys()[1]), {{-2.5, 1.25}, {-10, 0}, {-2.5, -1.25}});
    ExpectPoints(out.store.GetPolyPoints(out.store.Polys()[2]), {{2.5, -1.25}, {10, 0}, {2.5, 1.25}});
    // The diameter dimension was given no text, so the one record belongs to the radius.
    ASSERT_EQ(out.store.Texts().size(), 1u);
    EXPECT_EQ(out.store.Texts()[0].text, "R10");
}

TEST(SxfReaderDims, AngularDimension)
{
    tagSXFANGULARDIM dim;
    dim.attr = Attr();
    dim.radius = 10;
    dim.start = 0;
    dim.end = 90;
    dim.ext1 = Ext(0, 0, 12, 0);
    dim.term1 = Term(10, 1, 10, 0);
    dim.term2 = Term(9, 1, 0, 10);
    dim.text = Value("90°");

    const tagDRAWN sheet = Draw(SheetModel({Feature(dim)}));
    ASSERT_EQ(sheet.store.Arcs().size(), 1u);
    EXPECT_NEAR(sheet.store.Arcs()[0].radius, 10, kTol);
    EXPECT_NEAR(sheet.store.Arcs()[0].start, 0, kTol);
    EXPECT_NEAR(sheet.store.Arcs()[0].sweep, 90, kTol);
    // The dimension line is the arc, so the one straight line is ext1; ext2 keeps its defaults and
    // is not drawn.
    ASSERT_EQ(sheet.store.Lines().size(), 1u);
    ASSERT_EQ(sheet.store.Polys().size(), 2u);
    // At (10, 0) the tangent points up; the first end outward turns it down: the stroke turned by 270.
    ExpectPoints(sheet.store.GetPolyPoints(sheet.store.Polys()[0]), {{8.23, 1.77}, {11.77, -1.77}});
    // At (0, 10) the tangent points left; the second end outward keeps it.
    ExpectPoints(sheet.store.GetPolyPoints(sheet.store.Polys()[1]), {{7.5, 11.25}, {0, 10}, {7.5, 8.75}});
    EXPECT_EQ(sheet.store.Texts().size(), 1u);

    tagSXFMODEL placed = SheetModel({Locate("A", 5, 5, 30, 2, 2), Locate("B", 0, 0, 0, 2, 1)});
    AddSubfigure(placed, "A", {Feature(dim)});
    AddSubfigure(placed, "B", {Feature(dim)});
    const tagDRAWN out = Draw(std::move(placed));
    // Only placement A draws: its centre moves to (5, 5), the radius becomes 10 * 2 = 20 and the
    // start 0 + 30. The scales 2 and 1 of B would make the arc elliptic, so the whole dimension is
    // left out, text included, and noted once.
    ASSERT_EQ(out.store.Arcs().size(), 1u);
    EXPECT_NEAR(out.store.Arcs()[0].cx, 5, kTol);
    EXPECT_NEAR(out.store.Arcs()[0].radius, 20, kTol);
    EXPECT_NEAR(out.store.Arcs()[0].start, 30, kTol);
    EXPECT_NEAR(out.store.Arcs()[0].sweep, 90, kTol);
    EXPECT_EQ(out.store.Texts().size(), 1u);
    EXPECT_EQ(out.notes.Count("sxf: angular dimension under non-uniform placement"), 1);
}

TEST(SxfReaderDims, LabelsAndBalloons)
{
    // The leader's first point is at the object; the arrow points back along the first segment.
    tagSXFLABEL label{Attr(), Points({0, 10, 10}, {0, 0, 10}), 1, 1, Value("A")};
    tagSXFBALLOON balloon{Attr(), Points({0, 0}, {0, 10}), 0, 15, 5, 2, 2, Value("1")};
    tagSXFLABEL lone{Attr(), Points({4}, {4}), 1, 1, {}};
    const tagDRAWN out = Draw(SheetModel({Feature(label), Feature(balloon), Feature(lone)}));
    // The label and the balloon give two polylines each, the leader first and then the terminator.
    // The label with a single point has no segment to draw or to point along and adds none.
    ASSERT_EQ(out.store.Polys().size(), 4u);
    ExpectPoints(out.store.GetPolyPoints(out.store.Polys()[1]), {{7.5, 1.25}, {0, 0}, {7.5, -1.25}, {7.5, 1.25}});
    // The balloon's box, pointing down its leader.
    ExpectPoints(out.store.GetPolyPoints(out.store.Polys()[3]),
                 {{-2.5, 2.5}, {-2.5, -2.5}, {2.5, -2.5}, {2.5, 2.5}, {-2.5, 2.5}});
    // The balloon's circle is stored as a full arc. Its centre (0, 15) and radius 5 put its lowest
    // point at (0, 10), where the leader ends.
    ASSERT_EQ(out.store.Arcs().size(), 1u);
    EXPECT_NEAR(out.store.Arcs()[0].cy, 15, kTol);
    EXPECT_NEAR(out.store.Arcs()[0].radius, 5, kTol);
    EXPECT_NEAR(out.store.Arcs()[0].sweep, 360, kTol);
    ASSERT_EQ(out.store.Texts().size(), 2u);

    // A negative label size flips the outline through its tip; code 8 then has no radius.
    tagSXFLABEL flipped{Attr(), Points({0, 10}, {0, 0}), 1, -1, {}};
    tagSXFLABEL arcs{Attr(), Points({0, 10}, {0, 0}), 8, -1, {}};
    const tagDRAWN negative = Draw(SheetModel({Feature(flipped), Feature(arcs)}));
    // Two leaders and one outline: the flipped arrow is still drawn, while code 8 leaves only its
    // leader.
    ASSERT_EQ(negative.store.Polys().size(), 3u);
    ExpectPoints(negative.store.GetPolyPoints(negative.store.Polys()[1]),
                 {{-7.5, -1.25}, {0, 0}, {-7.5, 1.25}, {-7.5, -1.25}});
    EXPECT_TRUE(negative.store.Arcs().empty());
    EXPECT_EQ(negative.notes.Count("sxf: bad size"), 2);
}

}  // namespace
