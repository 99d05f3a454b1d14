// The store walks: DrawVectors' order, colours and layer visibility, and DrawTexts with its
// one-line alignments, multi-line stepping, tiny texts on screen and in printing, and the
// vertical face.
#include "display/drawvectors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "display/tests/renderfixture.h"
#include "tests/casename.h"

namespace {

// Red sits in the low byte and blue in the high one, as in a Windows COLORREF. The sink writes the
// value in hexadecimal, so c=0000ff is red.
constexpr uint32_t kRed = 0x0000ff;
constexpr uint32_t kGreen = 0x00ff00;
constexpr uint32_t kBlue = 0xff0000;

void SetPalette(CDrawStore& store)
{
    store.m_clrPalette[1] = kRed;
    store.m_clrPalette[2] = kGreen;
    store.m_clrPalette[3] = kBlue;
    store.m_nPaletteCount = 4;
}

TEST(RendererVectors, DrawLinesThenPolylinesThenArcsEachLastFirstOnVisibleLayers)
{
    CDrawStore store;
    SetPalette(store);
    // The group and layer flags count only while this is off. The end of the test turns it on, and
    // the hidden records appear.
    store.m_options.bShowAllLayers = false;
    store.m_groupVisible[0] = store.m_groupVisible[1] = 1;
    store.m_layerVisible[0] = 1;  // layer 17 (group 1, layer 1) stays hidden
    store.AddLine({0, 0, 1, 0, 0, 10, 0});
    store.AddLine({17, 0, 2, 0, 0, 0, 10});
    // Layer -1 is drawn although no visibility flag is set for it.
    store.AddLine({-1, 0, 3, 0, 0, 20, 20});
    const tagBPOINT points[] = {{0, 0}, {5, 5}, {10, 0}};
    store.AddPoly(0, 0, 2, points);
    store.AddPoly(17, 0, 3, points);
    store.AddArc({0, 0, 1, 0, 0, 10, 0, 90});

    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink);
    DrawVectors(store, r);
    // The third line comes before the first, and the one on layer 17 leaves not even a pen call.
    // The arc is written as the box of radius 10 round (100, 100), then its start at 0 degrees,
    // (110, 100), and its end at 90 degrees, (100, 90).
    EXPECT_EQ(sink.Calls(), (std::vector<std::string>{
                                "pen c=ff0000 w=1 s=0", "move 100 100", "line 120 80",  // the last line
                                "pen c=0000ff w=1 s=0", "move 100 100", "line 110 100",
                                "pen c=00ff00 w=1 s=0", "move 100 100", "line 105 95", "move 105 95", "line 110 100",
                                "pen c=0000ff w=1 s=0", "arc 90 90 110 110 110 100 100 90",
                            }));

    store.m_options.bShowAllLayers = true;
    sink.Clear();
    DrawVectors(store, r);
    // Three lines and two polylines of two segments each: 3 + 4 = 7. The arc does not count as a
    // segment.
    EXPECT_EQ(Segments(sink.Calls()).size(), 7u);
}

TEST(RendererVectors, FillsGoFirstInRecordOrderUnderTheLinesOnVisibleLayers)
{
    CDrawStore store;
    SetPalette(store);
    store.m_options.bShowAllLayers = false;
    store.m_groupVisible[0] = 1;
    store.m_layerVisible[0] = 1;
    // Added before the fills but expected after them: the kind of record decides the order, not
    // the time of adding.
    store.AddLine({0, 0, 1, 0, 0, 10, 0});
    store.AddFill(0, 2, std::vector<tagBPOINT>{{0, 0}, {10, 0}, {10, 10}});
    store.AddFill(1, 3, std::vector<tagBPOINT>{{0, 0}, {10, 0}, {10, 10}});  // hidden layer
    store.AddFill(-1, 3, std::vector<tagBPOINT>{{0, 0}, {0, 10}, {10, 10}});

    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink);
    DrawVectors(store, r);
    EXPECT_EQ(sink.Calls(), (std::vector<std::string>{
                                "polygon c=00ff00 100 100 110 100 110 90",
                                "polygon c=ff0000 100 100 100 90 110 90",
                                "pen c=0000ff w=1 s=0", "move 100 100", "line 110 100",
                            }));
}

// One FillPolygon call. points holds the rings one after another and rings the number of points in
// each, so {4, 4} splits eight points into an outline and an island. Both go out in a single
// polygon call, parted by a bar.
struct tabFILLCASE {
    const char* name;
    std::vector<tagBPOINT> points;
    std::vector<uint32_t> rings;
    const char* expected;  // nullptr: nothing drawn
};

void PrintTo(const tabFILLCASE& c, std::ostream* os)
{
    *os << c.name;
}

class RendererFill : public testing::TestWithParam<tabFILLCASE> {};

// Scale 1, clip rectangle (-101, -101)-(101, 101).
TEST_P(RendererFill, MapsAndCutsEachRing)
{
    const tabFILLCASE& c = GetParam();
    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink);
    r.FillPolygon(c.points, c.rings, kBlue);
    if (!c.expected)
        EXPECT_TRUE(sink.Calls().empty());
    else
        EXPECT_EQ(sink.Calls(), std::vector<std::string>{c.expected});
}

// The triangle across the right edge is cut at x = 101, where its slanted side is 10 * (150 - 101)
// / 60 = 8.17 high: pixel 92. The outline round the view becomes the clip rectangle itself, pixels
// 0 to 201 across and -1 to 200 down. A ring outside or within one pixel is left out, and a ring
// size larger than the points left does not disturb the ring before it.
INSTANTIATE_TEST_SUITE_P(
    Rings, RendererFill,
    testing::Values(
        tabFILLCASE{"outline with an island",
                    {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {2, 2}, {4, 2}, {4, 4}, {2, 4}},
                    {4, 4},
                    "polygon c=ff0000 100 100 110 100 110 90 100 90 | 102 98 104 98 104 96 102 96"},
        tabFILLCASE{"across the right edge", {{90, 0}, {150, 0}, {90, 10}}, {3},
                    "polygon c=ff0000 190 100 201 100 201 92 190 90"},
        tabFILLCASE{"round the whole view",
                    {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}}, {4},
                    "polygon c=ff0000 0 -1 0 200 201 200 201 -1"},
        tabFILLCASE{"a ring outside drops, the other stays",
                    {{200, 0}, {210, 0}, {210, 10}, {0, 0}, {10, 0}, {10, 10}}, {3, 3},
                    "polygon c=ff0000 100 100 110 100 110 90"},
        tabFILLCASE{"wholly outside", {{200, 0}, {210, 0}, {210, 10}}, {3}, nullptr},
        tabFILLCASE{"smaller than a pixel", {{0, 0}, {0.1, 0}, {0.1, 0.1}}, {3}, nullptr},
        tabFILLCASE{"repeated closing point", {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, {4},
                    "polygon c=ff0000 100 100 110 100 110 90"},
        tabFILLCASE{"sizes past the points", {{0, 0}, {10, 0}, {10, 10}}, {3, 5},
                    "polygon c=ff0000 100 100 110 100 110 90"}),
    FCaseName());

TEST(RendererVectors, EachRecordDrawsInItsLineStyle)
{
    CDrawStore store;
    SetPalette(store);
    store.AddLine({0, 2, 1, 0, 0, 0, 12});
    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink, 5);
    DrawVectors(store, r);
    EXPECT_EQ(sink.Calls()[0], "pen c=0000ff w=1 s=2");
    // 12 units are shorter than the pattern of 14, which leaves 4 on, 4 off and 4 on, counted from
    // the upper end.
    EXPECT_EQ(Segments(sink.Calls()), (std::vector<tagPIXSEG>{{100, 88, 100, 92}, {100, 96, 100, 100}}));
}

// Scale 1: a point (x, y) maps to (100 + x, 100 - y).
class RendererTexts : public testing::Test {
protected:
    // A text names its style by the order of adding, so a style inserted between these would shift
    // the numbers that the tests pass to Text().
    void SetUp() override
    {
        SetPalette(m_store);
        m_store.AddTextStyle({4, 0, 4, kTextKindHorizontal});  // 0: 4 high, half-width 2
        m_store.AddTextStyle({2, 0, 2, kTextKindHorizontal});  // 1: 2 high
        m_store.AddTextStyle({4, 1.5, 6, kTextKindVertical});  // 2: columns 6 wide
        m_store.AddTextStyle({3, 0, 3, kTextKindHorizontal});  // 3: 3 high
        MapUnit(m_r, m_sink);
    }

    // The fields not set here keep their defaults, and the tests rely on them: aligned left and
    // top, no angle and a negative line pitch.
    tagDRAWTEXT Text(const std::string& s, double x, double y, uint8_t style = 0) const
    {
        tagDRAWTEXT t;
        t.text = s;
        t.x = x;
        t.y = y;
        t.textStyle = style;
        t.colour = 1;
        return t;
    }

    // The sink is cleared but the store is not: texts of an earlier step are drawn again unless
    // the test removes them. The returned calls hold good only until the next Draw().
    const std::vector<std::string>& Draw(bool printing = false)
    {
        m_sink.Clear();
        DrawTexts(m_store, m_r, printing);
        return m_sink.Calls();
    }

    CDrawStore m_store;
    CDrawRenderer m_r;
    CRecordingSink m_sink;
};

constexpr const char* kGothic = "font \"ＭＳ ゴシック\" h=4 w=2 e=0";

TEST_F(RendererTexts, OneLineTextsAreWrittenAtTheirAnchorOrFromTheLowerEdgeWhenMiddleAligned)
{
    // The align values add up from 2 for right, 6 for centre and 8 for the lower edge, with none
    // for the middle. A middle-aligned text therefore uses 8 and moves its anchor down by half its
    // height: 20 - 4 / 2 = 18, pixel 82.
    const struct {
        uint8_t hAlign;
        uint8_t vAlign;
        const char* align;
        const char* at;
    } kCases[] = {
        {kAlignLeft, kAlignTop, "align 0", "110 80"},
        {kAlignRight, kAlignBottom, "align 10", "110 80"},
        {kAlignCentre, kAlignTop, "align 6", "110 80"},
        // "abc" is 6 wide and 4 high: the lower edge lies at y = 18.
        {kAlignLeft, kAlignMiddle, "align 8", "110 82"},
        {kAlignRight, kAlignMiddle, "align 10", "110 82"},
        {kAlignCentre, kAlignMiddle, "align 14", "110 82"},
    };
    for (const auto& c : kCases) {
        m_store.MutableTexts().clear();
        tagDRAWTEXT t = Text("abc", 10, 20);
        t.hAlign = c.hAlign;
        t.vAlign = c.vAlign;
        m_store.AddText(t);
        EXPECT_EQ(Draw(), (std::vector<std::string>{"textcolour 0000ff", kGothic, "extra 0", c.align,
                                                    std::string("text ") + c.at + " \"abc\""}))
            << int(c.hAlign) << " " << int(c.vAlign);
    }
}

TEST_F(RendererTexts, TheEscapementIsTheAngleInTenthsTruncated)
{
    // The cut goes towards zero: -456.7 becomes -456 and 899.9 becomes 899, where rounding would
    // give -457 and 900.
    for (const auto& [angle, tenths] : {std::pair{30.0, 300}, {-45.67, -456}, {89.99, 899}}) {
        m_store.MutableTexts().clear();
        tagDRAWTEXT t = Text("a", 0, 0);
        t.angle = angle;
        m_store.AddText(t);
        EXPECT_EQ(Draw()[1], "font \"ＭＳ ゴシック\" h=4 w=2 e=" + std::to_string(tenths));
    }
}

struct tabLINESCASE {
    const char* name;
    double angle;
    std::vector<std::string> texts;
};

void PrintTo(const tabLINESCASE& c, std::ostream* out)
{
    *out << c.name;
}

class RendererTextLines : public RendererTexts, public testing::WithParamInterface<tabLINESCASE> {};

// Lines "ab", "cd", "" and "ef", 4 high with a pitch of 1: each starts 5 further along the
// box's start edge; the empty one writes nothing.
TEST_P(RendererTextLines, StepAlongTheStartEdge)
{
    // The empty third line still takes its step, so "ef" lies 3 * 5 = 15 from the first line.
    tagDRAWTEXT t = Text("ab\r\ncd\r\n\r\nef", 10, 50);
    t.angle = GetParam().angle;
    t.linePitch = 1;
    m_store.AddText(t);
    const std::vector<std::string>& calls = Draw();
    // Colour, font, extra and align come once for the whole text, then one call for each line that
    // is not empty. It is an ASSERT because the iterator below starts at the fifth call.
    ASSERT_EQ(calls.size(), 4u + GetParam().texts.size());
    EXPECT_EQ(calls[3], "align 0");
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 4, calls.end()), GetParam().texts);
}

// The lines step at right angles to the writing: down at 0 degrees, to the right at 90. The
// oblique text runs along (4, 3) / 5, so "ef", three steps on, is moved by (9, -12) to pixel (119,
// 62).
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererTextLines,
    testing::Values(tabLINESCASE{"Horizontal", 0, {"text 110 50 \"ab\"", "text 110 55 \"cd\"", "text 110 65 \"ef\""}},
                    tabLINESCASE{"Upwards", 90, {"text 110 50 \"ab\"", "text 115 50 \"cd\"", "text 125 50 \"ef\""}},
                    // A 3-4-5 direction: each line moves by (3, -4).
                    tabLINESCASE{"Oblique",
                                 std::atan2(3.0, 4.0) * kDegPerRad,
                                 {"text 110 50 \"ab\"", "text 113 54 \"cd\"", "text 119 62 \"ef\""}}),
    FCaseName());

TEST_F(RendererTexts, ANegativePitchWritesTheWholeStringAsOneLine)
{
    // linePitch keeps its negative default here, so the line break reaches the sink inside the
    // string.
    m_store.AddText(Text("ab\r\ncd", 10, 50));
    const std::vector<std::string>& calls = Draw();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[3], "align 0");
    EXPECT_EQ(calls[4], "text 110 50 \"ab\\r\\ncd\"");
}

TEST_F(RendererTexts, TinyTextsOnScreenAreALineThroughTheBoxOrItsOutline)
{
    // The line runs at half height: 20 - 2 / 2 = 19, pixel 81.
    m_store.AddText(Text("abcd", 10, 20, 1));  // 4 wide, 2 high
    EXPECT_EQ(Draw(), (std::vector<std::string>{"pen c=0000ff w=1 s=0", "move 110 81", "line 114 81"}));

    m_store.MutableTexts().clear();
    // Two lines make a box, and its outline is drawn as four segments from the lower left corner.
    m_store.AddText(Text("ab\r\ncd", 10, 20, 1));  // 2 wide, 4 high
    const std::vector<std::string>& calls = Draw();
    EXPECT_EQ(CountCalls(calls, "text"), 0u);
    EXPECT_EQ(Segments(calls), (std::vector<tagPIXSEG>{{110, 84, 112, 84},
                                                       {112, 84, 112, 80},
                                                       {112, 80, 110, 80},
                                                       {110, 80, 110, 84}}));
}

TEST_F(RendererTexts, PrintingSkipsTextsBelowThreeUnitsAndKeepsTheAngleAsSeen)
{
    m_store.AddText(Text("abcd", 10, 20, 1));
    // The box of this text is 4 high, yet it is skipped too: the height of the characters decides.
    m_store.AddText(Text("ab\r\ncd", 10, 20, 1));
    EXPECT_TRUE(Draw(true).empty());

    tagDRAWTEXT t = Text("abc", 10, 20, 3);
    t.angle = 30;
    m_store.AddText(t);
    // The two small texts are still in the store and add nothing. A height of exactly 3 is
    // written, and the half-width 1.5 rounds up to 2.
    EXPECT_EQ(Draw(true), (std::vector<std::string>{"textcolour 0000ff", "font \"ＭＳ ゴシック\" h=3 w=2 e=300",
                                                    "extra 0", "align 0", "text 110 80 \"abc\""}));
}

TEST_F(RendererTexts, VerticalStylesUseTheVerticalFaceWithTheColumnWidthAsHeight)
{
    // Style 2 is 4 high with columns 6 wide: h is the column width, w half the height, and the
    // spacing of 1.5 rounds to extra 2. On Windows the @ asks for the face with glyphs turned for
    // vertical writing.
    tagDRAWTEXT t = Text("縦書き", 10, 20, 2);
    t.angle = -90;
    m_store.AddText(t);
    EXPECT_EQ(Draw(), (std::vector<std::string>{"textcolour 0000ff", "font \"@ＭＳ ゴシック\" h=6 w=2 e=-900",
                                                "extra 2", "align 0", "text 110 80 \"縦書き\""}));
}

TEST_F(RendererTexts, VerticalLinesStepByTheColumnWidth)
{
    tagDRAWTEXT t = Text("縦\r\n書き", 10, 50, 2);
    t.linePitch = 1;
    m_store.AddText(t);
    const std::vector<std::string>& calls = Draw();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[4], "text 110 50 \"縦\"");
    // A column of 6 and a pitch of 1: 50 + 7 = 57.
    EXPECT_EQ(calls[5], "text 110 57 \"書き\"");
}

TEST_F(RendererTexts, AreDrawnLastFirstSkippingHiddenLayersAndUnknownStyles)
{
    m_store.m_options.bShowAllLayers = false;
    m_store.m_groupVisible[0] = 1;
    m_store.m_layerVisible[0] = 1;
    m_store.AddText(Text("first", 0, 0));
    tagDRAWTEXT hidden = Text("hidden", 0, 0);
    hidden.layer = 5;
    m_store.AddText(hidden);
    // SetUp adds styles 0 to 3 only, so this text must be passed over without stopping the walk.
    m_store.AddText(Text("nostyle", 0, 0, 40));
    m_store.AddText(Text("second", 0, 0));
    std::vector<std::string> texts;
    for (const std::string& call : Draw())
        if (call.starts_with("text "))
            texts.push_back(call);
    EXPECT_EQ(texts, (std::vector<std::string>{"text 100 100 \"second\"", "text 100 100 \"first\""}));
}

TEST_F(RendererTexts, NonFiniteAndHugeValuesAreWrittenWithoutTrouble)
{
    m_store.AddTextStyle({1e300, 1e300, 1e300, kTextKindHorizontal});  // 4
    for (double v : {std::nan(""), static_cast<double>(INFINITY), 1e300}) {
        m_store.MutableTexts().clear();
        tagDRAWTEXT t = Text("ab\r\ncd", v, v, 4);
        t.angle = v;
        t.linePitch = v;
        m_store.AddText(t);
        // The same record again as one line, then in the ordinary style 0, where only position,
        // angle and pitch are extreme.
        t.text = "ab";
        m_store.AddText(t);
        t.textStyle = 0;
        m_store.AddText(t);
        // How such texts look is left open. DrawTexts must return, and the number of calls must
        // not grow with the values.
        EXPECT_LT(Draw().size(), 30u);
    }
}

}  // namespace
