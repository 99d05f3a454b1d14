// The property rows: file facts of real and empty files, and the rows of each kind from a
// document's values; the paper names, scale texts and DWG version names.
#include "info/propertyrows.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "info/tests/tempfolder.h"

namespace {

// Takes the label column alone, in row order.
std::vector<std::string> Items(const std::vector<tagPROPERTYROW>& rows)
{
    std::vector<std::string> items;
    for (const tagPROPERTYROW& row : rows)
        items.push_back(row.item);
    return items;
}

TEST(PropertyRows, FileFacts)
{
    const CInfoTestFolder folder;
    tagPROPERTYVALUES values;
    values.path = folder.Write("a.bin", std::string(1234567, 'x'));
    const std::vector<tagPROPERTYROW> rows = BuildPropertyRows(values);
    // Stops the test on a wrong count, as the lines below index up to rows[3].
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].item, "保存場所");
    EXPECT_EQ(rows[0].content, folder.GetPath().string());
    EXPECT_EQ(rows[1].content, "1,234,567 Bytes");
    // The times depend on when the test runs, so only their shape is checked: 10 characters of
    // date, a space and 8 of time make 19.
    EXPECT_EQ(rows[2].content.size(), 19u);  // 2024/01/31 12:34:56
    EXPECT_EQ(rows[3].content.size(), 19u);
    // Index 4 is the place right after a four-digit year.
    EXPECT_EQ(rows[3].content[4], '/');
}

TEST(PropertyRows, FolderOfARelativePathIsAbsolute)
{
    const CInfoTestFolder folder;
    folder.Write("a.jww", "x");
    // The working directory belongs to the whole process, so it is put back at the end. The loop
    // uses EXPECT and not ASSERT, since a failed ASSERT would return before that.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.GetPath());
    // Goes up one level and back in by the folder's own name: for a folder /tmp/abc this is
    // ../abc/a.jww. The row must show the folder with the ".." resolved.
    const std::string fromParent = "../" + folder.GetPath().filename().string() + "/a.jww";
    for (const std::string& relative : {std::string("a.jww"), std::string("./a.jww"), fromParent}) {
        tagPROPERTYVALUES values;
        values.path = relative;
        EXPECT_EQ(BuildPropertyRows(values)[0].content, folder.GetPath().string()) << values.path;
    }
    std::filesystem::current_path(before);
}

// All four file rows stay in place for such files; only the size and the two times are blank.
TEST(PropertyRows, EmptyAndMissingFilesShowOnlyTheFolder)
{
    const CInfoTestFolder folder;
    // The second path is not written, so its folder exists and the file does not.
    for (const std::string& path : {folder.Write("a.jww", ""), folder.GetPath().string() + "/missing.jww"}) {
        tagPROPERTYVALUES values;
        values.path = path;
        const std::vector<tagPROPERTYROW> rows = BuildPropertyRows(values);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0].content, folder.GetPath().string());
        EXPECT_EQ(rows[1].content + rows[2].content + rows[3].content, "");
    }
}

TEST(PropertyRows, Names)
{
    // Codes between the known groups, such as 14, 19 and 29, give an empty name, while the
    // negative codes give the infinity sign. Two codes, 27 and 28, share one name.
    const std::pair<int32_t, const char*> papers[] = {
        {0, "A0"}, {4, "A4"}, {9, "A4R"}, {13, "B5R"}, {14, ""}, {19, ""}, {20, "2Ａ"},
        {26, "100m"}, {27, "ﾊｶﾞｷ"}, {28, "ﾊｶﾞｷ"}, {29, ""}, {-1, "∞"}, {-200, "∞"},
    };
    for (const auto& [code, name] : papers)
        EXPECT_EQ(GetPaperSizeName(code), name) << code;
    // A scale below 1 is shown as an enlargement by its reciprocal: 0.5 gives 1 / 0.5 = 2 and so
    // "X2". The fraction of 2.5 is not shown, and zero or a negative scale gives no text.
    const std::pair<double, const char*> scales[] = {
        {1, "1:1"}, {100, "1:100"}, {0.5, "X2"}, {0.2, "X5"}, {2.5, "1:2"}, {0, ""}, {-3, ""},
    };
    for (const auto& [scale, text] : scales)
        EXPECT_EQ(FormatScaleText(scale), text) << scale;
    EXPECT_EQ(GetDwgVersionName("AC1015"), "AC1015 (2000/2000i/2002)");
    EXPECT_EQ(GetDwgVersionName("AC1003"), "AC1003 (EX-Ⅱ)");
    // A code without a known release name comes back as it is.
    EXPECT_EQ(GetDwgVersionName("AC1032"), "AC1032");
    EXPECT_EQ(GetDwgVersionName(""), "");
}

struct tabKINDCASE {
    int kind;
    // Decides for a JWW file whether the paper and scale rows appear: they do in the case with 600
    // and not in the one with 500.
    uint32_t formatVersion;
    std::vector<tagPROPERTYROW> rows;  // after the four file rows
};

TEST(PropertyRows, RowsByKind)
{
    const CInfoTestFolder folder;
    // All cases share one set of values with every text filled in, so a row that is absent shows
    // that the kind leaves the value out, not that the value was empty. The same field can carry
    // different labels: the title is メモ1 for JWW, 表題 for DXF and 画像サイズ for BMP.
    tagPROPERTYVALUES values;
    values.path = folder.Write("a.x", "x");
    values.version = "AC1015";
    values.versionSuffix = "/B";
    values.title = "T";
    values.comment = "C";
    values.originator = "O";
    values.scale = 0.5;
    values.paperCode = 3;
    const tabKINDCASE cases[] = {
        {kInfoKindJww, 600,
         {{"バージョン", "AC1015"}, {"用紙", "A3"}, {"尺度", "X2"}, {"メモ1", "T"}, {"メモ2", "C"}}},
        {kInfoKindJww, 500, {{"バージョン", "AC1015"}, {"メモ1", "T"}, {"メモ2", "C"}}},
        {kInfoKindJws, 600, {{"バージョン", "AC1015"}}},
        {kInfoKindJwc, 0, {{"用紙", "A3"}, {"尺度", "X2"}, {"メモ1", "T"}, {"メモ2", "C"}}},
        {kInfoKindJwk, 0, {{"尺度", "X2"}}},
        {kInfoKindDxf, 0, {{"バージョン", "AC1015 /B"}, {"表題", "T"}, {"Application", "O"}}},
        {kInfoKindDwg, 0, {{"バージョン", "AC1015 (2000/2000i/2002)"}}},
        {kInfoKindSfc, 0, {{"バージョン", "AC1015"}, {"用紙", "A3"}, {"作成者", "O"}, {"Application", "C"}}},
        {kInfoKindBmp, 0, {{"画像サイズ", "T"}}},
        {kInfoKindDoc, 0, {}},
        {kInfoKindOther, 0, {}},
    };
    for (const tabKINDCASE& c : cases) {
        // Only the kind and the format version change from case to case.
        values.kind = c.kind;
        values.formatVersion = c.formatVersion;
        const std::vector<tagPROPERTYROW> rows = BuildPropertyRows(values);
        // Catches surplus rows as well as lacking ones, and stops before the loop could index past
        // the end.
        ASSERT_EQ(rows.size(), c.rows.size() + 4) << c.kind;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(rows[i + 4].item, c.rows[i].item) << c.kind;
            EXPECT_EQ(rows[i + 4].content, c.rows[i].content) << c.kind;
        }
    }
}

TEST(PropertyRows, ImageSizeAndDxfWithoutVersion)
{
    const CInfoTestFolder folder;
    tagPROPERTYVALUES values;
    values.path = folder.Write("a.png", "x");
    values.kind = kInfoKindPng;
    // The title holds the size without spaces, and the row must show it with a space on each side
    // of the x.
    values.title = "640x480";
    EXPECT_EQ(BuildPropertyRows(values).back().content, "640 x 480");
    values.title.clear();
    // An image without a size text gets no size row at all, so the four file rows remain.
    EXPECT_EQ(Items(BuildPropertyRows(values)).size(), 4u);
    values.kind = kInfoKindDxf;
    values.versionSuffix = "/B";
    // The version was not set, so the suffix stands alone without the space that joins the two in
    // "AC1015 /B". Index 4 is the first row after the file rows.
    EXPECT_EQ(BuildPropertyRows(values)[4].content, "/B");
}

}  // namespace
