// The list text: the default line, each item switched off, widths in display columns with
// Japanese names cut on a character and never through one, names never cut, and the folders a
// print with sub-folders walks.
#include "tools/listtext.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tools/listrows.h"

namespace {

using tagITEMS = std::array<tagPRINTLISTITEM, kPrintListItemCount>;

// Each item is a pair of an on/off flag and a width. By index they are 0 the serial, 1 the name, 2
// the size, 3 the date, 4 the "R" column, 5 the version, 6 and 7 the two information texts.
const tagITEMS kDefaults = tagVIEWERSETTINGS{}.printListItems;

// The row's fields stand in item order without the serial, so field n of the row is printed by
// item n + 1.
tagLISTROW Row(std::string name, std::string info1 = "", std::string info2 = "", std::string version = "JWW 8.00")
{
    return {{std::move(name), "12,345", "2024/03/05 14:07:09", "R", std::move(version), std::move(info1),
             std::move(info2)}};
}

TEST(ListText, TheDefaultLine)
{
    // Each column but the last is followed by one blank. The version "JWW 8.00" is cut to its four
    // columns, "JWW ", and "title" is filled up with 35 blanks to 40.
    EXPECT_EQ(FormatListLine(Row("a.jww", "title", "memo"), 0, kDefaults),
              "  1 a.jww            12,345 2024/03/05 14:07:09 R    JWW  title" + std::string(35, ' ') + " memo\n");
}

TEST(ListText, ItemsAndWidths)
{
    // Changes a copy, so kDefaults stays as it is for the other cases and each case names only the
    // items that differ.
    const auto with = [](std::initializer_list<std::pair<size_t, tagPRINTLISTITEM>> changes) {
        tagITEMS items = kDefaults;
        for (const auto& [item, value] : changes)
            items[item] = value;
        return items;
    };
    const tagITEMS onlyName = with({{0, {0, 3}}, {2, {0, 9}}, {3, {0, 19}}, {4, {0, 4}}, {5, {0, 4}}, {6, {0, 40}},
                                    {7, {0, 40}}});
    // The index counts from 0 and the printed serial from 1, so index 41 prints as 42. In the
    // full-width name, 図面１ takes 6 columns and .jww 4; two blanks fill the name's 12 columns and a
    // third parts it from what follows.
    const struct {
        const char* name;
        tagLISTROW row;
        int index;
        tagITEMS items;
        std::string line;
    } kCases[] = {
        {"only the name, which is always printed", Row("a.jww"), 0, onlyName, "a.jww        \n"},
        {"a long name is printed whole and pushes the rest", Row("a-rather-long-name.jww"), 0, onlyName,
         "a-rather-long-name.jww \n"},
        {"full-width names pad by display columns", Row("図面１.jww"), 0, onlyName, "図面１.jww   \n"},
        {"serial right-aligned in its width", Row("a"), 41, with({{2, {0, 9}}, {3, {0, 19}}, {4, {0, 4}}, {5, {0, 4}},
                                                                  {6, {0, 40}}, {7, {0, 40}}}),
         " 42 a            \n"},
        {"information 1 cut on a character, a blank for the half", Row("a", "日本語の題名"), 0,
         with({{0, {0, 3}}, {2, {0, 9}}, {3, {0, 19}}, {4, {0, 4}}, {5, {0, 4}}, {6, {1, 5}}, {7, {0, 40}}}),
         "a            日本  \n"},
        {"information 2 cut but not padded", Row("a", "", "一二三四"), 0,
         with({{0, {0, 3}}, {2, {0, 9}}, {3, {0, 19}}, {4, {0, 4}}, {5, {0, 4}}, {6, {0, 40}}, {7, {1, 5}}}),
         "a            一二\n"},
        {"version cut to its width", Row("a", "", "", "ＪＷＷ"), 0,
         with({{0, {0, 3}}, {2, {0, 9}}, {3, {0, 19}}, {4, {0, 4}}, {5, {1, 3}}, {6, {0, 40}}, {7, {0, 40}}}),
         "a            Ｊ  \n"},
        {"size right-aligned in its width + 1", Row("a"), 0,
         with({{0, {0, 3}}, {2, {1, 7}}, {3, {0, 19}}, {4, {0, 4}}, {5, {0, 4}}, {6, {0, 40}}, {7, {0, 40}}}),
         "a              12,345 \n"},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(FormatListLine(test.row, test.index, test.items), test.line);
    }
}

TEST(ListText, DisplayWidthAndCuts)
{
    // width is the limit for the cut and columns the full width of the text. The cut ends at the
    // first character that doesn't fit: in "a日b" with a limit of 2, 日 would reach column 3, so the
    // result is "a" and the later b isn't pulled forward.
    const struct {
        const char* text;
        int width;
        int columns;
        const char* cut;
    } kCases[] = {
        {"abc", 2, 3, "ab"},
        {"日本", 3, 4, "日"},
        {"日本", 4, 4, "日本"},
        {"ｱｲｳ", 2, 3, "ｱｲ"},  // half-width katakana are one column each
        {"a日b", 2, 4, "a"},
        {"", 5, 0, ""},
        {"日", 0, 2, ""},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(GetDisplayWidth(test.text), test.columns);
        EXPECT_EQ(CutToDisplayWidth(test.text, test.width), test.cut);
    }
}

TEST(ListText, EveryRowInOrderAndNothingForNoRows)
{
    EXPECT_EQ(FillListText({}, kDefaults), "");
    // The rows are given out of name order to show that the text keeps the order it gets and
    // numbers the rows by position.
    const std::string text = FillListText({Row("b"), Row("a")}, kDefaults);
    EXPECT_TRUE(text.starts_with("  1 b "));
    EXPECT_NE(text.find("\n  2 a "), std::string::npos);
    EXPECT_TRUE(text.ends_with("\n"));
}

TEST(ListRows, FoldersDepthFirstByNameWithoutDotFoldersOrLinks)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("zum-listrows-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since an extra folder
    // would change the expected list.
    fs::remove_all(root);
    for (const char* sub : {"b/x", "a", ".hidden/y", "c"})
        fs::create_directories(root / sub);
    // The link leads back to the root, so a walk that followed it would go round through the same
    // folders again.
    fs::create_directory_symlink(root, root / "loop");
    const std::string base = root.string() + "/";
    // The folder itself comes first, each path ends in a slash, and b/x/ follows its parent before
    // the walk moves on to c/.
    EXPECT_EQ(ListPrintFolders(base),
              (std::vector<std::string>{base, base + "a/", base + "b/", base + "b/x/", base + "c/"}));
    fs::remove_all(root);
}

}  // namespace

#include "tools/listfontsize.h"

namespace {

// Only Taken changes the size. Text that isn't a plain number is Kept, while a number outside 8 to
// 28 is Refused, and so is one too long for an int.
TEST(ListFontSize, WholeNumbersInRangeAreTakenOthersKeptOrRefused)
{
    // Blanks or a plus sign may lead the number, but a blank before the sign or after the digits
    // makes the text no number, as does a full-width digit.
    const struct {
        const char* text;
        EFontSizeEntry entry;
        int size;
    } kCases[] = {
        {"12", EFontSizeEntry::Taken, 12},    {"8", EFontSizeEntry::Taken, 8},      {"28", EFontSizeEntry::Taken, 28},
        {"  16", EFontSizeEntry::Taken, 16},  {"+9", EFontSizeEntry::Taken, 9},     {"7", EFontSizeEntry::Refused, 10},
        {"29", EFontSizeEntry::Refused, 10},  {"-12", EFontSizeEntry::Refused, 10}, {"0", EFontSizeEntry::Refused, 10},
        {"99999999999999999999", EFontSizeEntry::Refused, 10},
        {"", EFontSizeEntry::Kept, 10},       {"abc", EFontSizeEntry::Kept, 10},    {"12 ", EFontSizeEntry::Kept, 10},
        {" +12", EFontSizeEntry::Kept, 10},   {"1２", EFontSizeEntry::Kept, 10},     {"+", EFontSizeEntry::Kept, 10},
        {"   ", EFontSizeEntry::Kept, 10},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.text);
        // 10 is in range but is none of the sizes taken in the table, so finding it afterwards
        // proves that the size wasn't written.
        int size = 10;
        EXPECT_EQ(ReadListFontSize(test.text, size), test.entry);
        EXPECT_EQ(size, test.size);
    }
}

}  // namespace
