// The drawing store: layer visibility, text boxes, extents, the after-load fit, colours, papers.
#include "model/drawstore.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "model/palette.h"
#include "model/paper.h"

namespace {

// Fills drawing stores by hand and checks what they report back: visibility, extents, stored
// points, text boxes and colours. This helper gives a store that honours the layer flags and fits
// to content, so records count in the extents only once a test shows their layer. The usual path
// is to set options, add records, call FitExtents and read m_rcExtents; its argument says whether
// the load failed. The palette and paper functions are tested at the end without a store.
CDrawStore HiddenLayerStore()
{
    CDrawStore store;
    store.m_options.bShowAllLayers = false;
    store.m_options.bFitToContent = true;
    return store;
}

TEST(DrawStore, LayerVisibilityNeedsLayerAndGroupUnlessNegativeOrShowAll)
{
    CDrawStore store = HiddenLayerStore();
    // Layer 0x23 belongs to group 2, its high hex digit, so the loop below switches
    // m_groupVisible[2] along with it.
    store.m_layerVisible[0x23] = 1;
    struct tabCASE {
        int layer;
        bool groupShown;
        bool visible;
    };
    // The rows cover a negative layer with its group off, both flags on, group off, layer off, and
    // 256, one past the two-digit layer numbers, which must come out hidden.
    const tabCASE kCases[] = {
        {-1, false, true}, {0x23, true, true}, {0x23, false, false}, {0x24, true, false}, {256, true, false},
    };
    for (const tabCASE& c : kCases) {
        store.m_groupVisible[2] = c.groupShown;
        EXPECT_EQ(store.IsLayerVisible(c.layer), c.visible) << c.layer;
    }
    store.m_options.bShowAllLayers = true;
    EXPECT_TRUE(store.IsLayerVisible(0x24));
}

TEST(DrawStore, EverythingHiddenKeepsThePaperWithoutMargin)
{
    CDrawStore store = HiddenLayerStore();
    // Paper 3 is 420 x 297. These exact numbers must survive the fit: a one percent margin would
    // have moved x2 to 424.2.
    store.m_rcExtents = PaperRect(3);
    store.AddLine({5, 0, 0, 1, 1, 500, 500});
    store.AddArc({7, 0, 0, 10, 10, 5, 0, 360});
    store.AddLine({-1, 0, 0, 2, 2, 2, 2});  // always visible but a single point: still empty
    store.FitExtents(false);
    EXPECT_EQ(store.m_rcExtents.x2, 420);
    EXPECT_EQ(store.m_rcExtents.y2, 297);
    EXPECT_EQ(store.m_rcExtents.x1, 0);
}

TEST(DrawStore, FitToContentAddsOnePercentOnEachSide)
{
    CDrawStore store;
    store.m_options.bFitToContent = true;
    store.AddLine({0, 0, 0, 0, 0, 100, 50});
    store.AddArc({0, 0, 0, 100, 50, 10, 45, 360});  // a full circle whatever its start
    // The line spans 0 to 100 by 0 to 50, and the circle of radius 10 round (100, 50) widens that
    // to 110 by 60. One percent of each size is 1.1 and 0.6, added on both sides.
    store.FitExtents(false);
    EXPECT_NEAR(store.m_rcExtents.x1, -1.1, 1e-9);
    EXPECT_NEAR(store.m_rcExtents.y1, -0.6, 1e-9);
    EXPECT_NEAR(store.m_rcExtents.x2, 111.1, 1e-9);
    EXPECT_NEAR(store.m_rcExtents.y2, 60.6, 1e-9);
}

TEST(DrawStore, FailedLoadClearsRecordsButKeepsTheRest)
{
    CDrawStore store;
    store.m_strTitle = "title";
    store.m_nPaletteCount = 3;
    store.AddTextStyle({2, 0, 2, 0});
    const tagBPOINT pts[] = {{0, 0}, {1, 1}};
    store.AddPoly(0, 0, 0, pts);
    store.AddText({});
    // With true, the fit drops the records and text styles read so far, while the title and
    // palette count stay.
    store.FitExtents(true);
    EXPECT_EQ(store.GetRecordCount(), 0u);
    EXPECT_TRUE(store.TextStyles().empty());
    EXPECT_EQ(store.m_strTitle, "title");
    EXPECT_EQ(store.m_nPaletteCount, 3);
}

TEST(DrawStore, PolylinesKeepTheirOwnPoints)
{
    CDrawStore store;
    const tagBPOINT a[] = {{0, 0}, {1, 0}, {1, 1}};
    const tagBPOINT b[] = {{5, 5}, {6, 6}};
    const tagBPOINT single[] = {{9, 9}};
    EXPECT_EQ(store.AddPoly(1, 2, 3, a), 0u);
    // A polyline needs two points. The refused one returns SIZE_MAX and takes no index, so the
    // next polyline gets 1.
    EXPECT_EQ(store.AddPoly(1, 2, 3, single), SIZE_MAX);
    EXPECT_EQ(store.AddPoly(4, 0, 0, b), 1u);
    const auto pts = store.GetPolyPoints(store.Polys()[1]);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0].x, 5);
    // Reading the first polyline after the second was added shows that the points of the two do
    // not mix.
    EXPECT_EQ(store.GetPolyPoints(store.Polys()[0])[2].y, 1);
}

// Adds each case behind an existing fill, so that wrong offsets into the points or rings would
// show. A ring needs three points to be kept, and the ring sizes must add up to the number of
// points or the whole fill is refused.
TEST(DrawStore, FillsKeepTheirRingsAndLeaveOutRingsWithoutArea)
{
    struct tabCASE {
        const char* name;
        std::vector<tagBPOINT> points;
        std::vector<uint32_t> rings;
        std::vector<uint32_t> keptRings;  // empty: not added
    };
    const tagBPOINT a{0, 0}, b{10, 0}, c{10, 10}, d{0, 10}, e{2, 2}, f{4, 2}, g{4, 4};
    // In the third row the ring of a and b is dropped together with its points, leaving e, f and
    // g. Four points with a size of 3, or three with a size of 4, give no fill at all.
    const tabCASE kCases[] = {
        {"one ring", {a, b, c}, {3}, {3}},
        {"outline and island", {a, b, c, d, e, f, g}, {4, 3}, {4, 3}},
        {"a two-point ring drops out", {a, b, e, f, g}, {2, 3}, {3}},
        {"only rings without area", {a, b, c, d}, {2, 2}, {}},
        {"sizes short of the points", {a, b, c, d}, {3}, {}},
        {"sizes past the points", {a, b, c}, {4}, {}},
        {"no ring", {}, {}, {}},
    };
    for (const tabCASE& t : kCases) {
        CDrawStore store;
        store.AddFill(-1, 0, std::vector<tagBPOINT>{{7, 7}, {8, 7}, {8, 8}});  // a fill before this one
        const size_t index = store.AddFill(5, 9, t.points, t.rings);
        if (t.keptRings.empty()) {
            // A refused fill must leave the store as it was, with just the fill added first.
            EXPECT_EQ(index, SIZE_MAX) << t.name;
            EXPECT_EQ(store.Fills().size(), 1u) << t.name;
            continue;
        }
        ASSERT_EQ(index, 1u) << t.name;
        const tagDRAWFILL& fill = store.Fills()[1];
        EXPECT_EQ(fill.layer, 5) << t.name;
        EXPECT_EQ(fill.colour, 9) << t.name;
        const auto rings = store.GetFillRings(fill);
        EXPECT_EQ(std::vector<uint32_t>(rings.begin(), rings.end()), t.keptRings) << t.name;
        const auto points = store.GetFillPoints(fill);
        // Among the kept rows only the first ring can be too short, so subtracting that ring's
        // size is enough: 5 - 2 = 3 points.
        ASSERT_EQ(points.size(), t.points.size() - (t.rings[0] < 3 ? t.rings[0] : 0)) << t.name;
        // Comparing the last point shows that the later ring's points were kept, and not merely
        // the right number of them.
        EXPECT_EQ(points.back().x, t.points.back().x) << t.name;
        EXPECT_EQ(points.back().y, t.points.back().y) << t.name;
        EXPECT_EQ(store.GetFillPoints(store.Fills()[0])[1].x, 8) << t.name;
    }
}

TEST(DrawStore, FillsCountInExtentsAndRecordsAndGoWithAFailedLoad)
{
    CDrawStore store;
    store.m_options.bFitToContent = true;
    store.m_options.bShowAllLayers = false;
    // Layer 1 in group 0 is shown and layer 2 is not, so the ten times larger triangle must not
    // affect the extents.
    store.m_groupVisible[0] = store.m_layerVisible[1] = 1;
    store.AddFill(1, 0, std::vector<tagBPOINT>{{-50, 0}, {50, 0}, {0, 100}});
    store.AddFill(2, 0, std::vector<tagBPOINT>{{-500, 0}, {500, 0}, {0, 1000}});  // hidden layer
    EXPECT_EQ(store.GetRecordCount(), 2u);
    // The visible triangle is 100 by 100, so the margin is 1 on each side: x1 goes from -50 to -51
    // and y2 from 100 to 101.
    store.FitExtents(false);
    EXPECT_NEAR(store.m_rcExtents.x1, -51, 1e-9);
    EXPECT_NEAR(store.m_rcExtents.y2, 101, 1e-9);
    store.FitExtents(true);
    EXPECT_TRUE(store.Fills().empty());
    // After the clearing, indices start at 0 again and the new fill reads back just its own three
    // points.
    EXPECT_EQ(store.AddFill(0, 0, std::vector<tagBPOINT>{{0, 0}, {1, 0}, {1, 1}}), 0u);
    EXPECT_EQ(store.GetFillPoints(store.Fills()[0]).size(), 3u);
}

// One text box case, for a text anchored at (10, 20). lowerStart is the corner at the start of the
// text on its lower side and upperEnd the one opposite; both are given after rotation, so upperEnd
// need not have the larger x.
struct tabTEXTBOX {
    const char* name;
    tagTEXTSTYLE style;
    const char* text;
    uint8_t hAlign;
    uint8_t vAlign;
    double angle;
    double pitch;
    tagBPOINT lowerStart;
    tagBPOINT upperEnd;
};

// Test names show the case, not the bytes of the record.
void PrintTo(const tabTEXTBOX& c, std::ostream* os)
{
    *os << c.name;
}

class TextBoxTest : public ::testing::TestWithParam<tabTEXTBOX> {};

// Works out the box from the style and compares two opposite corners, which fix its size, place
// and turn. For the quarter turn, two wide characters are 8 long and 5 high, so centred they run
// from (-4, 0) to (4, 5); turned by 90 degrees these become (0, -4) and (-5, 4), and adding the
// anchor gives (10, 16) and (5, 24).
TEST_P(TextBoxTest, CornersFollowSizeAlignmentAndAngle)
{
    const tabTEXTBOX& c = GetParam();
    CDrawStore store;
    store.AddTextStyle(c.style);
    // textStyle keeps its default here, which has to select the single style added above.
    tagDRAWTEXT text;
    text.x = 10;
    text.y = 20;
    text.text = c.text;
    text.hAlign = c.hAlign;
    text.vAlign = c.vAlign;
    text.angle = c.angle;
    text.linePitch = c.pitch;
    const auto box = store.GetTextBox(text);
    EXPECT_NEAR(box[0].x, c.lowerStart.x, 1e-9);
    EXPECT_NEAR(box[0].y, c.lowerStart.y, 1e-9);
    EXPECT_NEAR(box[2].x, c.upperEnd.x, 1e-9);
    EXPECT_NEAR(box[2].y, c.upperEnd.y, 1e-9);
    // The fifth point repeats the first exactly, so the box can be used as a closed outline.
    EXPECT_EQ(box[4].x, box[0].x);
    EXPECT_EQ(box[4].y, box[0].y);
}

// Width 4, spacing 0.5: "ab図" is 2 x 2 + 1 x 4 + 2 x 0.5 = 9 long. Three lines of height 5
// with pitch 2 are 3 x 5 + 2 x 2 = 19 high.
INSTANTIATE_TEST_SUITE_P(
    DrawStore, TextBoxTest,
    ::testing::Values(
        tabTEXTBOX{"MixedWidthsTopLeft", {5, 0.5, 4, 0}, "ab図", kAlignLeft, kAlignTop, 0, -1, {10, 15}, {19, 20}},
        tabTEXTBOX{"ThreeLinesWithPitch", {5, 0, 4, 0}, "a\r\nb\r\nc", kAlignLeft, kAlignBottom, 0, 2, {10, 20}, {12, 39}},
        tabTEXTBOX{"PitchNoneStacksLines", {5, 0, 4, 0}, "a\r\nb", kAlignLeft, kAlignBottom, 0, -1, {10, 20}, {12, 30}},
        tabTEXTBOX{"RightMiddle", {5, 0, 4, 0}, "図図", kAlignRight, kAlignMiddle, 0, -1, {2, 17.5}, {10, 22.5}},
        tabTEXTBOX{"CentreQuarterTurn", {5, 0, 4, 0}, "図図", kAlignCentre, kAlignBottom, 90, -1, {10, 16}, {5, 24}},
        tabTEXTBOX{"VerticalUsesHeightAsAdvance", {5, 1, 4, 3}, "図図", kAlignLeft, kAlignTop, 0, -1, {10, 16}, {21, 20}}),
    [](const auto& info) { return info.param.name; });

TEST(DrawStore, TextBoxOfAnUnknownStyleIsItsAnchor)
{
    CDrawStore store;
    tagDRAWTEXT text;
    text.x = 3;
    // No style was added, so index 7 finds none, and the opposite corner falls back to the anchor.
    text.textStyle = 7;
    const auto box = store.GetTextBox(text);
    EXPECT_EQ(box[2].x, 3);
}

TEST(DrawStore, BackgroundColourEntriesTurnToTheirComplement)
{
    CDrawStore store;
    store.m_options.clrBackground = 0xFFFFFF;
    store.m_nPaletteCount = 3;
    store.m_clrPalette = {0x00FFFFFF, 0x000000FF, 0x00FFFFFF};
    store.m_clrPalette[3] = 0x00FFFFFF;  // beyond the count: untouched
    // Entries 0 and 2 equal the white background and turn black, since the complement of 0xFFFFFF
    // is 0. Entry 1 differs from the background and stays.
    store.FixBackgroundColours();
    EXPECT_EQ(store.m_clrPalette[0], 0u);
    EXPECT_EQ(store.m_clrPalette[1], 0xFFu);
    EXPECT_EQ(store.m_clrPalette[2], 0u);
    EXPECT_EQ(store.m_clrPalette[3], 0xFFFFFFu);
}

TEST(Palette, NearestColourKeepsTheFirstOfEqualDistances)
{
    const uint32_t palette[] = {0x000000, 0x0000FE, 0x0000FF, 0x0000FE};
    EXPECT_EQ(NearestPaletteIndex(0x0000FF, palette, 4), 2);
    // 0xF0 is 14 from 0xFE and 15 from 0xFF, squared 196 against 225. Entries 1 and 3 tie at 196,
    // and the earlier one wins.
    EXPECT_EQ(NearestPaletteIndex(0x0000F0, palette, 4), 1);
    EXPECT_EQ(NearestPaletteIndex(0x123456, palette, 0), 0);
}

TEST(Paper, TableSizesAndTheFallbackForCodesWithoutOne)
{
    struct tabCASE {
        int code;
        double w;
        double h;
        bool known;
    };
    // The unknown codes sit at the borders of the gaps: 14 and 19 at the ends of the unused range,
    // 29 just above the table and -1 below it. All must give the A4 landscape size.
    const tabCASE kCases[] = {
        {0, 1189, 841, true},  {4, 297, 210, true},  {7, 420, 594, true},    {13, 182, 257, true},
        {20, 1682, 1188, true}, {24, 10000, 10000.0 * 841 / 1189, true}, {28, 100, 148, true},
        {14, 297, 210, false}, {19, 297, 210, false}, {29, 297, 210, false}, {-1, 297, 210, false},
    };
    for (const tabCASE& c : kCases) {
        const tagDRECT r = PaperRect(c.code);
        EXPECT_EQ(r.x1, 0);
        EXPECT_DOUBLE_EQ(r.x2, c.w) << c.code;
        EXPECT_DOUBLE_EQ(r.y2, c.h) << c.code;
        EXPECT_EQ(IsKnownPaperCode(c.code), c.known) << c.code;
    }
}

}  // namespace
