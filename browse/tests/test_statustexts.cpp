// The count and selection texts of the status bar and the selection pane's icon state.
#include <gtest/gtest.h>

#include "browse/statustexts.h"

namespace {

// Runs tables of counts and sizes through the status bar's text functions and the selection icon's
// state, down to zero and negative input.
TEST(StatusTexts, CountText)
{
    const std::pair<int, const char*> cases[] = {
        {-1, ""}, {0, ""}, {1, "1 File"}, {2, "2 Files"}, {1000, "1000 Files"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(FormatCountText(n), text) << n;
}

TEST(StatusTexts, SelectionText)
{
    struct tabCASE {
        int count;
        double bytes;
        const char* text;
    };
    // Kilobytes are bytes / 1024, but megabytes are kilobytes / 1000, and digits are cut, not
    // rounded: 2000000 / 1024 = 1953.125 gives 1.95MB, and 1500 / 1024 = 1.46 gives 1.4KB.
    const tabCASE cases[] = {
        {0, 1500, ""},
        {-1, 1500, ""},
        {1, 0, "1 個のファイルを選択 0.0KB"},
        {1, 1500, "1 個のファイルを選択 1.4KB"},
        {2, 153600, "2 個のファイルを選択 150KB"},
        {3, 2000000, "3 個のファイルを選択 1.95MB"},
        {1, 100, "1 個のファイルを選択 100B"},
        {1, -5, "1 個のファイルを選択 0.0KB"},
        {4, 6e9, "4 個のファイルを選択 5859.37MB"},
    };
    for (const tabCASE& row : cases)
        EXPECT_EQ(FormatSelectionText(row.count, row.bytes), row.text) << row.count << " " << row.bytes;
}

TEST(StatusTexts, SelectionIconState)
{
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {25, 2}};
    for (const auto& [count, state] : cases)
        EXPECT_EQ(SelectionIconState(count), state) << count;
}

}  // namespace
