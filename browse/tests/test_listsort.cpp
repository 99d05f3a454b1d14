// The file list's column comparisons and the header clicks that store "Sort".
#include <gtest/gtest.h>

#include "browse/listsort.h"

constexpr int kSortValueNameAscending = 1;

TEST(ListSort, Comparisons)
{
    const struct {
        const char* a;
        const char* b;
        int column;
        bool details;
        int sign;
    } cases[] = {
        {"999", "1,000", kColumnSize, true, -1},   // shorter is smaller in details
        {"999", "1,000", kColumnSize, false, 1},   // plain text order in list style
        {"1,001", "1,000", kColumnSize, true, 1},  // equal length: text order
        {"a.jww", "B.jww", kColumnName, true, -1},
        {"a.jww", "A.jww", kColumnName, true, -1},
        {"2023/12/31 23:59:59", "2024/01/01 00:00:00", kColumnModified, true, -1},
        {"", "R", kColumnAttributes, true, -1},
        {"Ver.8", "Ver.8", kColumnVersion, true, 0},
    };
    for (const auto& c : cases) {
        const int order = CompareListTexts(c.a, c.b, c.column, c.details);
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.a << " " << c.b;
    }
}

TEST(ListSort, RowsAscendingDescendingStable)
{
    const std::vector<std::string> sizes{"1,000", "999", "5", "999"};
    EXPECT_EQ(SortListRows(sizes, kColumnSize, true, true), (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(SortListRows(sizes, kColumnSize, false, true), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_TRUE(SortListRows({}, kColumnName, true, true).empty());
}

TEST(ListSort, StateFromSortValue)
{
    CListSortState state;
    const struct {
        int sort;
        int column;
        bool ascending;
    } cases[] = {{0, 0, false}, {1, 0, true}, {2, 1, false}, {3, 1, true}, {4, 2, false}, {5, 2, true}, {9, 0, true}, {-1, 0, true}};
    for (const auto& c : cases) {
        state.SetFromSortValue(c.sort);
        EXPECT_EQ(state.GetSortedColumn(), c.column) << c.sort;
        EXPECT_EQ(state.IsAscending(), c.ascending) << c.sort;
    }
}

TEST(ListSort, ClicksThatStoreSort)
{
    // From name ascending: a click on the name inverts it, any other column starts ascending.
    const struct {
        int column;
        bool details;
        int stored;
    } cases[] = {
        {kColumnName, true, 0},        {kColumnName, false, 0},       {kColumnSize, true, 3},
        {kColumnSize, false, -1},      {kColumnModified, true, 5},    {kColumnModified, false, -1},
        {kColumnAttributes, true, -1}, {kColumnVersion, true, -1},    {kColumnInfo2, true, -1},
    };
    for (const auto& c : cases) {
        CListSortState state;
        state.SetFromSortValue(kSortValueNameAscending);
        EXPECT_EQ(state.Click(c.column, c.details), c.stored) << c.column << " " << c.details;
        EXPECT_EQ(state.GetSortedColumn(), c.column);
    }
}

TEST(ListSort, SecondClickInvertsAndOthersClear)
{
    CListSortState state;
    state.SetFromSortValue(1);            // name ascending
    EXPECT_EQ(state.Click(0, true), 0);   // name descending
    EXPECT_EQ(state.Click(0, true), 1);
    EXPECT_EQ(state.Click(1, true), 3);   // size ascending
    EXPECT_EQ(state.Click(1, true), 2);
    EXPECT_EQ(state.Click(3, true), -1);  // 属性 sorts but does not store
    EXPECT_TRUE(state.IsAscending());
    EXPECT_EQ(state.Click(1, true), 3);   // the size flag was cleared by the other column
    EXPECT_EQ(state.Click(7, true), -1);
    EXPECT_EQ(state.GetSortedColumn(), 1);
}
