// Column texts and creation widths of the file list.
#include <gtest/gtest.h>

#include <ctime>

#include "browse/listcolumns.h"
#include "browse/tests/tempfolder.h"

TEST(ListColumns, TitlesAndAlignment)
{
    const char* titles[] = {"名前", "サイズ", "更新日時", "属性", "Ver.", "情報1", "情報2"};
    for (int c = 0; c < kFileListColumns; ++c) {
        EXPECT_STREQ(GetColumnTitle(c), titles[c]);
        EXPECT_EQ(IsRightAligned(c), c == kColumnSize);
    }
    EXPECT_STREQ(GetColumnTitle(7), "");
    EXPECT_STREQ(GetColumnTitle(-1), "");
}

TEST(ListColumns, SizeTexts)
{
    const struct {
        uint32_t size;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {4294967295u, "4,294,967,295"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatListSize(c.size), c.text) << c.size;
}

TEST(ListColumns, TimeTextIsLocalFixedFormat)
{
    tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    EXPECT_EQ(FormatListTime(mktime(&local)), "2024/03/05 14:07:09");
}

TEST(ListColumns, AttributesOfReadOnlyAndDotNames)
{
    CBrowseTestFolder folder;
    ASSERT_TRUE(folder.AddFile("a.jww"));
    ASSERT_TRUE(folder.AddFile(".b.jww"));
    ASSERT_TRUE(folder.AddFile("c.jww"));
    chmod((folder.GetPath() + "c.jww").c_str(), 0444);
    const bool root = geteuid() == 0;  // root may write any file
    EXPECT_EQ(ReadAttributes(folder.GetPath() + "a.jww", "a.jww"), "");
    EXPECT_EQ(ReadAttributes(folder.GetPath() + ".b.jww", ".b.jww"), "H");
    EXPECT_EQ(ReadAttributes(folder.GetPath() + "c.jww", "c.jww"), root ? "" : "R");
    EXPECT_EQ(ReadAttributes(folder.GetPath() + ".gone", ".gone"), "RH");
}

TEST(ListColumns, RowTexts)
{
    CFileInfo entry;
    entry.m_strName = "plan.jww";
    entry.m_nSize = 1234;
    const tagROWINFO info{"R", "Ver.8.00", "title", "A3"};
    EXPECT_EQ(GetColumnText(entry, &info, kColumnName), "plan.jww");
    EXPECT_EQ(GetColumnText(entry, &info, kColumnSize), "1,234");
    EXPECT_EQ(GetColumnText(entry, &info, kColumnAttributes), "R");
    EXPECT_EQ(GetColumnText(entry, &info, kColumnVersion), "Ver.8.00");
    EXPECT_EQ(GetColumnText(entry, &info, kColumnInfo1), "title");
    EXPECT_EQ(GetColumnText(entry, &info, kColumnInfo2), "A3");
    EXPECT_EQ(GetColumnText(entry, nullptr, kColumnVersion), "");
}

TEST(ListColumns, CreationWidths)
{
    const std::array<int32_t, kFileListColumns> stored{140, 80, 140, 54, 54, -1, -1};
    const int scrollBar = 16;
    // 300 pixels left after the first five columns: 150 each.
    EXPECT_EQ(ComputeColumnWidths(stored, 468 + 300 + scrollBar + 4, scrollBar),
              (std::array<int, 7>{140, 80, 140, 54, 54, 150, 150}));
    // An odd remainder rounds down.
    EXPECT_EQ(ComputeColumnWidths(stored, 468 + 301 + scrollBar + 4, scrollBar)[5], 150);
    // The first five are already wider than W: 120 each.
    EXPECT_EQ(ComputeColumnWidths(stored, 400, scrollBar), (std::array<int, 7>{140, 80, 140, 54, 54, 120, 120}));
    // One remainder of -1 rounds towards minus infinity, so it is negative too.
    EXPECT_EQ(ComputeColumnWidths(stored, 468 - 1 + scrollBar + 4, scrollBar)[5], 120);
    // A zero width in the middle shares with the column after it, whatever that one stored.
    const std::array<int32_t, kFileListColumns> middle{100, 0, 999, 10, 10, 10, 10};
    EXPECT_EQ(ComputeColumnWidths(middle, 300 + scrollBar + 4, scrollBar), (std::array<int, 7>{100, 100, 100, 10, 10, 10, 10}));
    // The last column alone.
    const std::array<int32_t, kFileListColumns> last{100, 100, 100, 100, 100, 100, 0};
    EXPECT_EQ(ComputeColumnWidths(last, 800 + scrollBar + 4, scrollBar)[6], 100);
}
