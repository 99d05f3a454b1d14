// Caption bars of the cells: the text from name, information, title and comment, and the bar's
// rectangles, fill and colours.
#include "display/caption.h"

#include <gtest/gtest.h>

namespace {

// Colours here are 0x00BBGGRR, with red in the lowest byte; black and white read the same either
// way.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

TEST(Caption, TextFromNameAndInformation)
{
    // Each row gives name, version suffix, information, title, comment, whether the name comes
    // first, the memo setting and the cells per page. The suffix stays attached to the name even
    // when information leads, as in "12KB plan.jww*". Title and comment follow " : " and a single
    // space parts them; when one is empty no stray space remains.
    const struct {
        const char* name;
        tagCAPTIONPARTS parts;
        const char* expected;
    } kCases[] = {
        {"name alone", {"plan.jww", "", "", "", "", true, 4, 16}, "plan.jww"},
        {"version suffix", {"plan.jww", " (7.0)", "", "", "", true, 4, 16}, "plan.jww (7.0)"},
        {"View_Attr 1: name first", {"plan.jww", "", "12KB", "", "", true, 4, 16}, "plan.jww 12KB"},
        {"View_Attr 0: information first", {"plan.jww", "*", "12KB", "", "", false, 4, 16}, "12KB plan.jww*"},
        {"title and comment", {"a.jww", "", "", "一階平面図", "第2版", true, 4, 4}, "a.jww : 一階平面図 第2版"},
        {"title alone", {"a.jww", "", "", "平面図", "", true, 4, 1}, "a.jww : 平面図"},
        {"comment alone", {"a.jww", "", "", "", "memo", true, 4, 1}, "a.jww : memo"},
        {"with information", {"a.jww", "", "2024/01/02", "T", "C", false, 4, 1}, "2024/01/02 a.jww : T C"},
        {"Memo 0 hides them", {"a.jww", "", "", "T", "C", true, 0, 1}, "a.jww"},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(BuildCaptionText(test.parts), test.expected);
    }
}

// The same parts with only the cell count changing: 4 cells still show title and comment, 9 drop
// both. The rows above with memo 4 and 16 cells lie beyond that limit too.
TEST(Caption, MemoFourShowsTitleUpToFourCells)
{
    tagCAPTIONPARTS parts{"a.jww", "", "", "title", "comment", true, 4, 1};
    const struct {
        int cells;
        const char* expected;
    } kCases[] = {{1, "a.jww : title comment"}, {4, "a.jww : title comment"}, {9, "a.jww"}, {25, "a.jww"}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.cells);
        parts.cellsPerPage = test.cells;
        EXPECT_EQ(BuildCaptionText(parts), test.expected);
    }
}

TEST(Caption, HeightFromTheFont)
{
    // The rows fit the font's absolute height plus 6, or plus 8 with an icon: 12 gives 18 and 20.
    // The last font is the lowest int, whose negation does not fit an int; its height counts as
    // 65536, so the result is 65544.
    const struct {
        int font;
        bool icon;
        int expected;
    } kCases[] = {{12, false, 18}, {12, true, 20}, {-12, false, 18}, {0, false, 6}, {-2147483647 - 1, true, 65544}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.font << " " << test.icon);
        EXPECT_EQ(CaptionHeight(test.font, test.icon), test.expected);
    }
}

TEST(Caption, DrawingAndBarRectangles)
{
    // On black the drawing starts 1 pixel in and the bar ends 1 pixel short of the cell; on other
    // colours these are 2 and 0. The drawing runs from the caption's height to 2 short of the
    // right and 1 short of the bottom, and the bar ends 2 above the drawing. In the 1 x 5 cell the
    // right side would be -1 and the bottom 4, so both are raised to the left and top, which
    // leaves an empty rectangle. A caption of 1 would put the bar's bottom at -1; it stays at 0.
    const tagPIXRECT client{0, 0, 200, 150};
    const struct {
        const char* name;
        tagPIXRECT client;
        uint32_t background;
        int caption;
        tagPIXRECT drawing;
        tagPIXRECT bar;
    } kCases[] = {
        {"black", client, kBlack, 18, {1, 18, 198, 149}, {0, 0, 199, 16}},
        {"white", client, kWhite, 18, {2, 18, 198, 149}, {0, 0, 200, 16}},
        {"other colour", client, 0x808000, 20, {2, 20, 198, 149}, {0, 0, 200, 18}},
        {"cell smaller than its caption", {0, 0, 1, 5}, kWhite, 18, {2, 18, 2, 18}, {0, 0, 1, 16}},
        {"caption of one pixel", client, kBlack, 1, {1, 1, 198, 149}, {0, 0, 199, 0}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(DrawingRect(test.client, test.background, test.caption), test.drawing);
        EXPECT_EQ(CaptionBarRect(test.client, test.caption, test.background), test.bar);
    }
}

TEST(Caption, LightenSaturatesEachChannel)
{
    // Each channel gains 0x30 and stops at 0xFF without carrying into its neighbour: 0xFFCF10
    // becomes 0xFFFF40. The last row shows that the top byte is dropped.
    const struct {
        uint32_t colour;
        uint32_t expected;
    } kCases[] = {
        {0x000000, 0x303030}, {0x544E43, 0x847E73}, {0xFFEBD5, 0xFFFFFF}, {0xFFCF10, 0xFFFF40}, {0x01000000, 0x303030},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << test.colour);
        EXPECT_EQ(LightenColour(test.colour), test.expected);
    }
}

TEST(Caption, FillSplitsTheBarAtThreeQuarters)
{
    // The upper part is three quarters rounded up: 18 gives 13.5 and so 14, and 3 gives 2.25 and
    // so 3, which leaves the lower part empty. The two parts meet at the split, with no gap or
    // overlap.
    const struct {
        tagPIXRECT bar;
        int split;
    } kCases[] = {{{0, 0, 200, 16}, 12}, {{0, 0, 200, 18}, 14}, {{0, 0, 200, 3}, 3}, {{0, 0, 200, 0}, 0}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.bar.bottom);
        const tagCAPTIONFILL fill = PlanCaptionFill(test.bar, 0x606060, true);
        EXPECT_EQ(fill.upper, (tagPIXRECT{0, 0, 200, test.split}));
        EXPECT_EQ(fill.lower, (tagPIXRECT{0, test.split, 200, test.bar.bottom}));
        EXPECT_TRUE(fill.gradient);
        // The top is the lightened bar colour, 0x60 + 0x30 in each channel, and the bottom is the
        // colour itself.
        EXPECT_EQ(fill.topColour, 0x909090u);
        EXPECT_EQ(fill.bottomColour, 0x606060u);
    }
    // Without a gradient both ends keep the given colour; lightened, 0xF0 would have become 0xFF.
    const tagCAPTIONFILL flat = PlanCaptionFill({0, 0, 200, 16}, 0xF0F0F0, false);
    EXPECT_FALSE(flat.gradient);
    EXPECT_EQ(flat.topColour, 0xF0F0F0u);
    EXPECT_EQ(flat.bottomColour, 0xF0F0F0u);
}

TEST(Caption, FocusTakesTheGradientEndAndTheSecondTextColour)
{
    // The colours of looks 0 to 2.
    EXPECT_EQ(ChooseCaptionColours(false, 0xF0F0F0, 0xFFEBD5, 0x544E43, 0), (tagCAPTIONCOLOURS{0xF0F0F0, 0x544E43}));
    EXPECT_EQ(ChooseCaptionColours(true, 0xF0F0F0, 0xFFEBD5, 0x544E43, 0), (tagCAPTIONCOLOURS{0xFFEBD5, 0}));
}

TEST(Caption, IconAndTextPlaces)
{
    // A 16 pixel icon is centred in the bar's height: (18 - 16) / 2 is 1. Text starts 3 in and
    // ends 2 before the right, and an icon moves its start by 16 to 19. In the bar 10 wide the
    // right would be 8, so it is raised to 19 and the text gets no width.
    const tagPIXRECT bar{0, 0, 200, 18};
    EXPECT_EQ(CaptionIconOffset(bar), 1);
    EXPECT_EQ(CaptionIconOffset({0, 0, 200, 16}), 0);
    EXPECT_EQ(CaptionTextRect(bar, false), (tagPIXRECT{3, 0, 198, 18}));
    EXPECT_EQ(CaptionTextRect(bar, true), (tagPIXRECT{19, 0, 198, 18}));
    EXPECT_EQ(CaptionTextRect({0, 0, 10, 18}, true), (tagPIXRECT{19, 0, 19, 18}));
}

TEST(Caption, SelectionFrameIsBlueOnlyWhenSelected)
{
    // With blue in the highest byte, 0xFF0000 is blue. An unselected cell gets the given colour
    // back unchanged.
    EXPECT_EQ(SelectionFrameColour(true, kWhite), 0xFF0000u);
    EXPECT_EQ(SelectionFrameColour(false, kWhite), kWhite);
    EXPECT_EQ(SelectionFrameColour(false, 0x123456), 0x123456u);
}

}  // namespace
