// The page grid: the folder pane's width, the regular and remainder cells, and that every page
// fills the right-hand area exactly, for ordinary, odd and degenerate client sizes.
#include "display/pagegrid.h"

#include <gtest/gtest.h>

namespace {

TEST(PageGrid, NineCellsOnAThousandBySixHundredClient)
{
    // The pane leaves 1000 - 200 = 800 pixels, and 800 / 3 = 266 with 2 left over, which the last
    // column takes: 268. The area starts at -2, so its height is 602, and 602 / 3 = 200 leaves 2
    // for the last row: 202. The thumbnail size is the smaller regular side, 200.
    const tagGRIDLAYOUT layout = ComputeGridLayout(1000, 600, 200, 9, 3, 3);
    EXPECT_EQ(layout.paneWidth, 200);
    EXPECT_EQ(layout.cellWidth, 266);
    EXPECT_EQ(layout.cellHeight, 200);
    EXPECT_EQ(layout.lastColumnWidth, 268);
    EXPECT_EQ(layout.lastRowHeight, 202);
    EXPECT_EQ(layout.thumbSize, 200);
    // Cells are numbered along the rows, from left to right and then down. Right and bottom are
    // exclusive, so neighbours share an edge value.
    const tagPIXRECT kExpected[] = {
        {200, -2, 466, 198}, {466, -2, 732, 198}, {732, -2, 1000, 198},
        {200, 198, 466, 398}, {466, 198, 732, 398}, {732, 198, 1000, 398},
        {200, 398, 466, 600}, {466, 398, 732, 600}, {732, 398, 1000, 600},
    };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetCellRect(layout, i), kExpected[i]);
    }
}

TEST(PageGrid, FolderPaneWidth)
{
    const struct {
        int clientWidth;
        int paneWidth;
        int expected;
    } kCases[] = {
        {1000, -1, 200},   // not yet chosen: a fifth
        {1003, -50, 200},
        {1000, 0, 0},
        {1000, 250, 250},
        {1000, 1000, 1000},  // as wide as the client: kept, the cells get no width
        {1000, 1001, 500},   // wider than the client: half of it
        {0, 200, 200},       // no client yet: the stored width stays
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.clientWidth << " " << test.paneWidth);
        const tagGRIDLAYOUT layout = ComputeGridLayout(test.clientWidth, 400, test.paneWidth, 4, 2, 2);
        EXPECT_EQ(layout.paneWidth, test.expected);
        // With the pane as wide as the client, or wider because the client is still 0, nothing is
        // left for the cells. Their widths must stop at 0 and not turn negative.
        EXPECT_GE(layout.cellWidth, 0);
        EXPECT_GE(layout.lastColumnWidth, 0);
    }
}

TEST(PageGrid, OneCellAndListModeTakeTheWholeArea)
{
    for (const int cells : {1, 0, -1}) {
        SCOPED_TRACE(cells);
        const tagGRIDLAYOUT layout = ComputeGridLayout(1000, 600, 200, cells, 1, 1);
        EXPECT_EQ(GetCellRect(layout, 0), (tagPIXRECT{200, -2, 1000, 600}));
        // Index 1 is past the only cell and gives an empty rectangle at the area's top left
        // corner, not one at the origin.
        EXPECT_EQ(GetCellRect(layout, 1), (tagPIXRECT{200, -2, 200, -2}));
        // List mode keeps the thumbnail size it had; the others take the smaller side.
        EXPECT_EQ(layout.thumbSize, cells == 0 ? 0 : 602);
    }
}

TEST(PageGrid, IndexOutsideThePageIsEmpty)
{
    const tagGRIDLAYOUT layout = ComputeGridLayout(1000, 600, 200, 4, 2, 2);
    // In a grid of 2 by 2 the last valid index is 3, so 4 is the first one past the page.
    for (const int index : {-1, 4, 1000}) {
        SCOPED_TRACE(index);
        const tagPIXRECT rect = GetCellRect(layout, index);
        EXPECT_EQ(rect.Width(), 0);
        EXPECT_EQ(rect.Height(), 0);
    }
}

// Every cell lies inside the area, none overlaps another, and their areas add up to the whole.
void ExpectCellsTileTheArea(const tagGRIDLAYOUT& layout, int clientWidth, int clientHeight)
{
    // The count comes from the layout's own columns and rows, which may have been corrected, and
    // not from what the caller asked for.
    const int cells = layout.cellsPerPage < 2 ? 1 : layout.columns * layout.rows;
    // With a pane wider than the client the area gets no width, where a plain subtraction would
    // make it negative.
    const tagPIXRECT area{layout.paneWidth, -2, std::max(layout.paneWidth, clientWidth), clientHeight};
    long long covered = 0;
    for (int i = 0; i < cells; ++i) {
        const tagPIXRECT a = GetCellRect(layout, i);
        ASSERT_GE(a.Width(), 0) << i;
        ASSERT_GE(a.Height(), 0) << i;
        ASSERT_TRUE(a.left >= area.left && a.right <= area.right && a.top >= area.top && a.bottom <= area.bottom)
            << i;
        covered += static_cast<long long>(a.Width()) * a.Height();
        for (int j = 0; j < i; ++j) {
            const tagPIXRECT b = GetCellRect(layout, j);
            // Since right and bottom are exclusive, cells that merely touch count as apart.
            const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            // An empty cell covers no pixel, so it may share its place with others. This happens
            // when there are fewer pixels than columns: 3 pixels for 5 columns give four cells of
            // width 0 and a last one of 3.
            const bool empty = a.Width() == 0 || a.Height() == 0 || b.Width() == 0 || b.Height() == 0;
            ASSERT_TRUE(apart || empty) << i << " overlaps " << j;
        }
    }
    // With all cells inside the area and none overlapping, an equal sum leaves no room for a gap.
    EXPECT_EQ(covered, static_cast<long long>(area.Width()) * area.Height());
}

struct tagGRIDCASE {
    const char* name;
    int width;
    int height;
    int pane;
    int columns;
    int rows;
};

class PageGridTiling : public testing::TestWithParam<tagGRIDCASE> {};

TEST_P(PageGridTiling, CellsFillTheRightHandAreaExactly)
{
    const tagGRIDCASE& test = GetParam();
    const int cells = test.columns * test.rows;
    const tagGRIDLAYOUT layout = ComputeGridLayout(test.width, test.height, test.pane, cells, test.columns, test.rows);
    // A negative client is measured as an empty one. Its area still has a height of 2, from -2 to
    // 0.
    ExpectCellsTileTheArea(layout, std::max(test.width, 0), std::max(test.height, 0));
    // A single cell is left out here; its thumbnail size is covered by the test for one cell and
    // list mode.
    if (cells >= 2) {
        EXPECT_EQ(layout.thumbSize, std::min(layout.cellWidth, layout.cellHeight));
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, PageGridTiling,
                         testing::Values(tagGRIDCASE{"one", 1000, 600, 200, 1, 1},
                                         tagGRIDCASE{"four", 1280, 720, 256, 2, 2},
                                         tagGRIDCASE{"nine", 1000, 600, 200, 3, 3},
                                         tagGRIDCASE{"sixteen", 1917, 1033, 383, 4, 4},
                                         tagGRIDCASE{"twentyfive", 1920, 1080, -1, 5, 5},
                                         tagGRIDCASE{"custom_odd", 1001, 777, 199, 6, 6},
                                         tagGRIDCASE{"custom_wide", 999, 301, 0, 8, 2},
                                         tagGRIDCASE{"cells_narrower_than_a_pixel", 203, 3, 200, 5, 5},
                                         tagGRIDCASE{"empty_client", 0, 0, 200, 4, 4},
                                         tagGRIDCASE{"negative_client", -40, -10, -1, 3, 3}),
                         [](const testing::TestParamInfo<tagGRIDCASE>& info) { return info.param.name; });

TEST(PageGrid, TinyAndInconsistentInputsGiveValidRectangles)
{
    const struct {
        int width;
        int height;
        int cells;
        int columns;
        int rows;
    } kCases[] = {
        {1, 1, 25, 5, 5}, {0, 0, 4, 2, 2}, {100, 100, 4, 0, 0}, {100, 100, 9, -3, 3}, {2147483647, 2147483647, 4, 2, 2},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.width << "x" << test.height << " " << test.columns << "x" << test.rows);
        const tagGRIDLAYOUT layout = ComputeGridLayout(test.width, test.height, 50, test.cells, test.columns, test.rows);
        EXPECT_GE(layout.columns, 1);
        EXPECT_GE(layout.rows, 1);
        EXPECT_GE(layout.thumbSize, 0);
        // The loop runs over the cells asked for, which can be more than the corrected grid has,
        // so indices past its end are tried as well.
        for (int i = 0; i < test.cells; ++i) {
            const tagPIXRECT rect = GetCellRect(layout, i);
            EXPECT_GE(rect.Width(), 0);
            EXPECT_GE(rect.Height(), 0);
        }
    }
}

}  // namespace
