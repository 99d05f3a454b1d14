// Page arithmetic of the drawing window: page steps, page texts, the start of a page after a
// division change and the page scroll bar's range, steps and rounding.
#include "display/pagestate.h"

#include <gtest/gtest.h>

namespace {

// The first index is set last, when the file count and the grid it belongs to are in place. The
// cases below also pass 0 or -1 cells, which mean that there are no pages.
CPageState MakeState(int fileCount, int cellsPerPage, int firstIndex = 0)
{
    CPageState state;
    state.SetFileCount(fileCount);
    state.SetCellsPerPage(cellsPerPage);
    state.SetFirstIndex(firstIndex);
    return state;
}

TEST(PageState, TenFilesInPagesOfFour)
{
    CPageState state = MakeState(10, 4);
    const struct {
        int first;
        const char* text;
        bool previous;
        bool next;
    } kPages[] = {{0, "1 / 3", false, true}, {4, "2 / 3", true, true}, {8, "3 / 3", true, false}};
    // One state runs through all rows, because NextPage at the end of each pass moves it to the
    // next one. The rows must therefore stay in page order: starts 0, 4 and 8.
    for (const auto& page : kPages) {
        SCOPED_TRACE(page.first);
        EXPECT_EQ(state.GetFirstIndex(), page.first);
        EXPECT_EQ(state.FormatPageText(), page.text);
        EXPECT_EQ(state.GetPageIconState(), 0);
        EXPECT_EQ(state.HasPreviousPage(), page.previous);
        EXPECT_EQ(state.HasNextPage(), page.next);
        // NextPage tells whether it moved, so its result has to agree with HasNextPage just before
        // it.
        EXPECT_EQ(state.NextPage(), page.next);
    }
    EXPECT_EQ(state.GetFirstIndex(), 8);  // next page on the last page did nothing
    EXPECT_TRUE(state.PreviousPage());
    EXPECT_TRUE(state.PreviousPage());
    EXPECT_FALSE(state.PreviousPage());
    EXPECT_EQ(state.GetFirstIndex(), 0);
}

TEST(PageState, OneCellStepsByOneEntry)
{
    CPageState state = MakeState(3, 1);
    EXPECT_TRUE(state.NextPage());
    EXPECT_EQ(state.FormatPageText(), "2 / 3");
    EXPECT_TRUE(state.NextPage());
    EXPECT_FALSE(state.NextPage());
    EXPECT_EQ(state.GetFirstIndex(), 2);
}

TEST(PageState, NoPagesWithoutAGridOrAList)
{
    const struct {
        const char* name;
        int fileCount;
        int cellsPerPage;
    } kCases[] = {{"list mode", 10, 0}, {"no display", 10, -1}, {"empty folder", 0, 4}};
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        CPageState state = MakeState(test.fileCount, test.cellsPerPage);
        EXPECT_EQ(state.FormatPageText(), "");
        // The icon state is 1 when there are no pages and 0 when there are.
        EXPECT_EQ(state.GetPageIconState(), 1);
        EXPECT_FALSE(state.NextPage());
        EXPECT_FALSE(state.PreviousPage());
        EXPECT_FALSE(state.HasNextPage());
        EXPECT_FALSE(state.GetScrollRange().hasRange);
        EXPECT_EQ(state.GetFirstIndex(), 0);
    }
}

TEST(PageState, PageCountRoundsUp)
{
    const struct {
        int fileCount;
        int cellsPerPage;
        int pages;
    } kCases[] = {{0, 4, 0}, {1, 4, 1}, {4, 4, 1}, {5, 4, 2}, {10, 4, 3}, {25, 25, 1}, {26, 25, 2}, {36, 36, 1}, {7, 1, 7}};
    // A started page counts as a whole one: 5 files in pages of 4 give 2 pages, 26 in pages of 25
    // give 2, while exactly 25 give 1. No files give 0 pages, not 1.
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.fileCount << " / " << test.cellsPerPage);
        EXPECT_EQ(MakeState(test.fileCount, test.cellsPerPage).GetPageCount(), test.pages);
    }
}

TEST(PageState, FirstIndexAfterADivisionChange)
{
    const struct {
        int current;
        int cellsPerPage;
        int first;
    } kCases[] = {
        {13, 4, 12},  // 16 cells to 4 with entry 13 current
        {13, 16, 0}, {13, 9, 9}, {13, 1, 13}, {0, 25, 0}, {13, 0, 0}, {13, -1, 0}, {-1, 4, 0},
    };
    // The result is the start of the page that holds the current entry: 13 / 4 is 3 in whole
    // numbers, and 3 * 4 is 12. With no grid or no current entry it is 0.
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.current << " in " << test.cellsPerPage);
        EXPECT_EQ(CPageState::FirstIndexForDivision(test.current, test.cellsPerPage), test.first);
    }
}

TEST(PageState, ShowPageOfLoadsOnlyWhenThePageChanges)
{
    CPageState state = MakeState(10, 4, 4);
    EXPECT_EQ(state.PageStartOf(7), 4);
    // Entry 5 lies on the page already shown, 4 to 7, so the answer is false and the page stays.
    // Entry 9 moves it to 8.
    EXPECT_FALSE(state.ShowPageOf(5));
    EXPECT_TRUE(state.ShowPageOf(9));
    EXPECT_EQ(state.GetFirstIndex(), 8);
    EXPECT_TRUE(state.ShowPageOf(0));
    EXPECT_EQ(state.GetFirstIndex(), 0);
}

TEST(PageState, ScrollRange)
{
    const struct {
        int fileCount;
        int cellsPerPage;
        int first;
        // In order: whether there is a range, lowest and highest position, page length, position.
        // Positions are file indices, so 10 files end at 9; from 8 only 10 - 8 = 2 entries are
        // left. Empty braces mean no range.
        tagSCROLLRANGE expected;
    } kCases[] = {
        {10, 4, 0, {true, 0, 9, 4, 0}},
        {10, 4, 8, {true, 0, 9, 2, 8}},  // the last page is shorter
        {3, 1, 1, {true, 0, 2, 1, 1}},
        {4, 4, 0, {}},                   // one page: the bar hides
        {3, 4, 0, {}},
        {10, 0, 0, {}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.fileCount << " " << test.cellsPerPage << " " << test.first);
        EXPECT_EQ(MakeState(test.fileCount, test.cellsPerPage, test.first).GetScrollRange(), test.expected);
    }
}

TEST(PageState, ScrollStepsStayInsideTheList)
{
    const CPageState state = MakeState(10, 4, 4);
    const struct {
        EScrollAction action;
        int pos;
        int expected;
    } kCases[] = {
        {EScrollAction::LineDown, 0, 4}, {EScrollAction::PageDown, 4, 8}, {EScrollAction::PageDown, 8, 9},
        {EScrollAction::LineUp, 6, 2},   {EScrollAction::PageUp, 2, 0},   {EScrollAction::Top, 7, 0},
        {EScrollAction::Bottom, 1, 9},   {EScrollAction::LineUp, 50, 5},  {EScrollAction::LineDown, -7, 4},
    };
    // A line step is as long as a page step, 4 entries, and counts from the given position, not
    // from the state's first index. Positions are kept within 0 to 9 before and after the step: 50
    // becomes 9 and then 5, -7 becomes 0 and then 4, and 8 + 4 stops at 9.
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.action) << " from " << test.pos);
        EXPECT_EQ(state.ScrollStep(test.action, test.pos), test.expected);
    }
    EXPECT_EQ(MakeState(4, 4).ScrollStep(EScrollAction::LineDown, 2), 2);  // no range: no step
}

TEST(PageState, ScrollEndRoundsToAPageStart)
{
    const struct {
        int cellsPerPage;
        int first;
        int pos;
        int expected;
    } kCases[] = {
        {4, 4, 4, 4},   // on a page start
        {4, 4, 5, 8},   // inside a page after f: the next start
        {4, 4, 3, 0},   // before f: the start at or below
        {4, 0, 2, 4},
        {4, 8, 6, 4},
        {4, 4, 9, 8},   // rounding up from the last page would pass the end
        {4, 0, 99, 8},  // beyond the bar
        {4, 4, -3, 0},
        {1, 3, 6, 6},   // one cell: the position itself
        {1, 3, 99, 9},
    };
    // All rows have 10 files. Rounding goes in the direction of the drag as seen from the first
    // index f, so even a small drag turns the page: from 4, position 5 gives 8 and position 3
    // gives 0. Position 9 would round up to 12, past the list, and gets the last start, 8.
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << "c " << test.cellsPerPage << " f " << test.first << " pos " << test.pos);
        EXPECT_EQ(MakeState(10, test.cellsPerPage, test.first).PageStartFromScrollPosition(test.pos), test.expected);
    }
    EXPECT_EQ(MakeState(3, 4).PageStartFromScrollPosition(2), 0);  // no range: f
}

TEST(PageState, ClearEmptiesTheListButKeepsTheGrid)
{
    CPageState state = MakeState(10, 4, 8);
    // Neither index is 0 before Clear, so the zeros checked below can only come from the reset.
    state.SetCurrentIndex(9);
    state.Clear();
    EXPECT_EQ(state.GetFileCount(), 0);
    EXPECT_EQ(state.GetFirstIndex(), 0);
    EXPECT_EQ(state.GetCurrentIndex(), 0);
    EXPECT_EQ(state.GetCellsPerPage(), 4);
}

}  // namespace
