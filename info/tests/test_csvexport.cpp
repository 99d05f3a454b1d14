// CSV export over temporary folders of chosen files: columns, quoting, numbering, modes, title
// line, dates, kind filter, encodings and the all-or-nothing write.
#include "info/csvexport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "info/tests/tempfolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the CSV export over temporary folders and compares the written bytes with literals. Options
// builds the settings, and Export runs them into out/list.csv inside the listed folder and returns
// the text without its byte-order mark. CsvTreeTest gives the sub-folder and path tests one common
// tree. Tests that need the raw bytes, a particular output path or the result of a failed run call
// CCsvExport directly and read the file with ReadText.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// UTF-8 output is switched on so that expected texts can stand in the tests as plain literals. The
// tests for code page 932 switch it off again.
tagCSVOPTIONS Options(std::vector<int> columns, int sub = kCsvSubNone, bool title = false)
{
    tagCSVOPTIONS options;
    options.columns = std::move(columns);
    options.sub = sub;
    options.title = title;
    options.utf8 = true;
    return options;
}

// The text after the byte-order mark.
std::string Export(const CInfoTestFolder& folder, tagCSVOPTIONS options, tagCSVRESULT* result = nullptr)
{
    // The list goes into a sub-folder so that a run over the folder alone does not list its own
    // output. A run that descends into sub-folders finds out/list.csv from an earlier call, so
    // such a test has to filter by extension.
    const fs::path out = folder.GetPath() / "out" / "list.csv";
    fs::create_directories(out.parent_path());
    CCsvExport csv(std::move(options));
    const tagCSVRESULT r = csv.Export(folder.GetPath().string(), out.string());
    if (result != nullptr)
        *result = r;
    const std::string text = ReadText(out);
    // rfind with position 0 can match at the start only, which makes it a prefix test. Text
    // without the mark is returned as it is, so tests that are about the mark read the file
    // themselves.
    return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
}

TEST(CsvExport, ColumnTableIsNumberedInOrder)
{
    int expected = 1;
    for (const tabCSVCOLUMN& column : kCsvColumnTable) {
        EXPECT_EQ(column.number, expected);
        std::string prefix = "[";
        prefix += std::to_string(expected);
        prefix += "] ";
        // The list text has to start with the bracketed number, as in "[1] " for the first row.
        EXPECT_EQ(std::string(column.listText).rfind(prefix, 0), 0u) << column.listText;
        ++expected;
    }
    // The counter ends one past the last number, so 15 means fourteen columns. A new column
    // changes this value.
    EXPECT_EQ(expected, 15);
}

TEST(CsvExport, NoColumnsGiveEmptyLines)
{
    CInfoTestFolder folder;
    folder.Write("a.txt", "x");
    folder.Write("b.txt", "y");
    tagCSVRESULT result;
    // Each file gives a line even when no column is chosen: two files, two bare line ends. The
    // folder "out" made by Export adds none.
    EXPECT_EQ(Export(folder, Options({}), &result), "\r\n\r\n");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.lines, 2u);
    EXPECT_EQ(result.files, 1u);
}

TEST(CsvExport, NamePartsSizeAndPaths)
{
    CInfoTestFolder folder;
    folder.Write("README", "12345");
    folder.Write("plan.v2.JWW", "");
    const std::string dir = folder.GetPath().string() + "/";
    // The values come out in the order of this vector, not by column number. The extension is
    // split off at the last dot, so plan.v2.JWW gives "plan.v2" and "JWW", while README has an
    // empty extension. The size is the one value without quotes, and the folder column ends in a
    // slash.
    const std::string text = Export(folder, Options({3, 4, 5, 8, 2, 6, 7}));
    const std::string expected = "\"README\",\"\",\"README\",5,\"" + dir + "\",\"" + dir + "README\",\"" + dir +
                                 "README\"\r\n\"plan.v2\",\"JWW\",\"plan.v2.JWW\",0,\"" + dir + "\",\"" + dir +
                                 "plan.v2\",\"" + dir + "plan.v2.JWW\"\r\n";
    EXPECT_EQ(text, expected);
}

TEST(CsvExport, QuoteInsideValueIsDoubled)
{
    // Every quote is doubled and one pair is put around the whole: the five characters a"b"" hold
    // three quotes and become ten characters.
    EXPECT_EQ(QuoteCsvValue("a\"b\"\""), "\"a\"\"b\"\"\"\"\"");
    CInfoTestFolder folder;
    folder.Write("say \"hi\".txt", "");
    EXPECT_EQ(Export(folder, Options({5})), "\"say \"\"hi\"\".txt\"\r\n");
}

TEST(CsvExport, TitleLineAndAttributes)
{
    CInfoTestFolder folder;
    const std::string locked = folder.Write("locked.txt", "");
    ::chmod(locked.c_str(), 0444);
    folder.Write(".hidden", "");
    // A leading dot gives H and a file without write permission gives R. The running number and
    // the size stay unquoted, and so do the titles.
    EXPECT_EQ(Export(folder, Options({1, 11, 8}, kCsvSubNone, true)),
              "連番,属性,サイズ\r\n1,\"H\",0\r\n2,\"R\",0\r\n");
    // Without columns the title is an empty line too, so two files give three line ends.
    EXPECT_EQ(Export(folder, Options({}, kCsvSubNone, true)), "\r\n\r\n\r\n");
}

TEST(CsvExport, DatesWithFourAndTwoDigitYears)
{
    CInfoTestFolder folder;
    const std::string path = folder.Write("a.txt", "");
    // The time is built as local time because the export is expected to show local time; the
    // result is then the same in every time zone. tm_year counts from 1900 and tm_mon from 0, so
    // month 2 is March.
    struct tm local {};
    local.tm_year = 2009 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 7;
    // A negative value lets mktime find out whether daylight saving applies. A fixed value could
    // shift the hour by one.
    local.tm_isdst = -1;
    const time_t when = std::mktime(&local);
    const struct utimbuf times = {when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
    tagCSVOPTIONS options = Options({9, 10});
    EXPECT_EQ(Export(folder, options), "\"09/03/04\",\"05:06:07\"\r\n");
    options.year4 = true;
    EXPECT_EQ(Export(folder, options), "\"2009/03/04\",\"05:06:07\"\r\n");
}

TEST(CsvExport, KindFilter)
{
    CInfoTestFolder folder;
    folder.Write("a.jww", "");
    folder.Write("b.JWW", "");
    folder.Write("c.dxf", "");
    folder.Write("d.txt", "");
    struct tabROW {
        ECsvFilter mode;
        std::vector<std::string> extensions;
        const char* expected;
    };
    // The extensions are given in lower case and still match b.JWW. With AllFiles an empty
    // extension list excludes nothing.
    const tabROW rows[] = {
        {ECsvFilter::AllFiles, {}, "\"a.jww\"\r\n\"b.JWW\"\r\n\"c.dxf\"\r\n\"d.txt\"\r\n"},
        {ECsvFilter::SingleKind, {"jww"}, "\"a.jww\"\r\n\"b.JWW\"\r\n"},
        {ECsvFilter::DrawingKinds, {"jww", "dxf"}, "\"a.jww\"\r\n\"b.JWW\"\r\n\"c.dxf\"\r\n"},
    };
    for (const tabROW& row : rows) {
        tagCSVOPTIONS options = Options({5});
        options.filter.mode = row.mode;
        options.filter.extensions = row.extensions;
        EXPECT_EQ(Export(folder, options), row.expected);
    }
}

// root: a.txt, sub1/b.txt, sub1/deep/c.txt, .skip/d.txt, empty/
class CsvTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.Write("a.txt", "");
        // Making sub1/deep also makes sub1, so the folders exist before files are written into
        // them.
        for (const char* sub : {"sub1/deep", ".skip", "empty"})
            fs::create_directories(m_folder.GetPath() / sub);
        m_folder.Write("sub1/b.txt", "");
        m_folder.Write("sub1/deep/c.txt", "");
        m_folder.Write(".skip/d.txt", "");
    }
    CInfoTestFolder m_folder;
};

TEST_F(CsvTreeTest, IntoOneFileNumbersContinuously)
{
    tagCSVOPTIONS options = Options({1, 5});
    // The filter keeps out/list.csv, left by the first export, out of the second one. The file
    // .skip/d.txt would pass the filter, so its absence below shows that the hidden folder is not
    // entered.
    options.filter = {ECsvFilter::SingleKind, {"txt"}};
    EXPECT_EQ(Export(m_folder, options), "1,\"a.txt\"\r\n");
    options.sub = kCsvSubInto;
    // The number runs on across folders, and the files of a folder come before those of its
    // sub-folders.
    EXPECT_EQ(Export(m_folder, options), "1,\"a.txt\"\r\n2,\"b.txt\"\r\n3,\"c.txt\"\r\n");
}

TEST_F(CsvTreeTest, PerFolderRestartsAndSkipsEmptyFolders)
{
    tagCSVOPTIONS options = Options({1, 5}, kCsvSubPerFolder, true);
    options.name = "list.csv";
    CCsvExport csv(options);
    // In this mode each folder gets a file called options.name, and the output path passed here is
    // not used.
    const tagCSVRESULT result = csv.Export(m_folder.GetPath().string(), "ignored.csv");
    EXPECT_TRUE(result.ok);
    // Three folders hold listed files: the root, sub1 and sub1/deep. Each list repeats the title,
    // starts again at 1 and does not name itself.
    EXPECT_EQ(result.files, 3u);
    EXPECT_EQ(result.lines, 3u);
    const fs::path root = m_folder.GetPath();
    EXPECT_EQ(ReadText(root / "list.csv"), "\xEF\xBB\xBF連番,ファイル名\r\n1,\"a.txt\"\r\n");
    EXPECT_EQ(ReadText(root / "sub1/list.csv"), "\xEF\xBB\xBF連番,ファイル名\r\n1,\"b.txt\"\r\n");
    EXPECT_EQ(ReadText(root / "sub1/deep/list.csv"), "\xEF\xBB\xBF連番,ファイル名\r\n1,\"c.txt\"\r\n");
    EXPECT_FALSE(fs::exists(root / "empty/list.csv"));
    EXPECT_FALSE(fs::exists(root / ".skip/list.csv"));
    EXPECT_FALSE(fs::exists("ignored.csv"));
}

TEST_F(CsvTreeTest, PerFolderWithoutRunningNumberStillWrites)
{
    tagCSVOPTIONS options = Options({5}, kCsvSubPerFolder);
    CCsvExport csv(options);
    EXPECT_EQ(csv.Export(m_folder.GetPath().string(), "").files, 3u);
    // No name was set in the options, so the default file name is used.
    EXPECT_TRUE(fs::exists(m_folder.GetPath() / "sub1/deep/Zumira.csv"));
}

TEST(CsvExport, PlainFileNames)
{
    // A plain name has no slash anywhere, is not empty and is neither "." nor "..". A leading dot,
    // spaces and Japanese characters are allowed.
    const struct {
        const char* name;
        bool plain;
    } kRows[] = {{"Zumira.csv", true}, {"一覧 2024.csv", true}, {".hidden.csv", true}, {"", false},
                 {".", false},         {"..", false},           {"../../evil.csv", false}, {"sub/x.csv", false},
                 {"/tmp/x.csv", false}, {"x.csv/", false}};
    for (const auto& row : kRows)
        EXPECT_EQ(IsPlainFileName(row.name), row.plain) << row.name;
}

TEST_F(CsvTreeTest, PerFolderRefusesANameWithAPathAndWritesNothing)
{
    // The export runs over sub1, so "../evil.csv" would land in the root and "sub1/x.csv" in
    // sub1/sub1. The checks after the loop look in exactly those places.
    for (const char* name : {"../evil.csv", "..", "sub1/x.csv"}) {
        tagCSVOPTIONS options = Options({5}, kCsvSubPerFolder);
        options.name = name;
        const tagCSVRESULT result = CCsvExport(options).Export((m_folder.GetPath() / "sub1").string(), "");
        EXPECT_FALSE(result.ok) << name;
        EXPECT_EQ(result.files, 0u);
        EXPECT_NE(result.error.find(name), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(m_folder.GetPath() / "evil.csv"));
    EXPECT_FALSE(fs::exists(m_folder.GetPath() / "sub1/sub1/x.csv"));
}

// A folder named relative to the current folder still gives absolute paths in the path columns.
TEST_F(CsvTreeTest, PathColumnsAreAbsolute)
{
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow. EXPECT checks do not leave the function, so a failed one still reaches that
    // line.
    const fs::path before = fs::current_path();
    fs::current_path(m_folder.GetPath());
    const fs::path out = m_folder.GetPath() / "list.csv";
    // Three spellings of the same folder; all must give its path without "." or ".." and with one
    // closing slash.
    for (const char* relative : {"sub1", "./sub1/", "sub1/deep/.."}) {
        tagCSVOPTIONS options = Options({2, 7});
        options.filter = {ECsvFilter::SingleKind, {"txt"}};
        EXPECT_TRUE(CCsvExport(options).Export(relative, out.string()).ok);
        const std::string folder = (m_folder.GetPath() / "sub1").string() + "/";
        EXPECT_EQ(ReadText(out), "\xEF\xBB\xBF\"" + folder + "\",\"" + folder + "b.txt\"\r\n") << relative;
    }
    fs::current_path(before);
}

TEST(CsvExport, CodePage932AndUtf8Output)
{
    CInfoTestFolder folder;
    folder.Write("図面.jww", "");
    const fs::path out = folder.GetPath() / "out.csv";
    tagCSVOPTIONS options = Options({3}, kCsvSubNone, true);
    // out.csv lies in the listed folder, and the filter keeps it out of the second run.
    options.filter = {ECsvFilter::SingleKind, {"jww"}};
    options.utf8 = false;
    tagCSVRESULT result = CCsvExport(options).Export(folder.GetPath().string(), out.string());
    EXPECT_EQ(result.unconvertible, 0u);
    // ファイル名 then 図面 in code page 932.
    EXPECT_EQ(ReadText(out), "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\r\n\"\x90\x7D\x96\xCA\"\r\n");
    options.utf8 = true;
    result = CCsvExport(options).Export(folder.GetPath().string(), out.string());
    EXPECT_EQ(ReadText(out), "\xEF\xBB\xBFファイル名\r\n\"図面\"\r\n");
}

TEST(CsvExport, UnencodableCharactersAreCounted)
{
    CInfoTestFolder folder;
    folder.Write("한글.txt", "");
    const fs::path out = folder.GetPath() / "out.csv";
    tagCSVOPTIONS options = Options({3});
    options.utf8 = false;
    options.filter = {ECsvFilter::SingleKind, {"txt"}};
    const tagCSVRESULT result = CCsvExport(options).Export(folder.GetPath().string(), out.string());
    EXPECT_TRUE(result.ok);
    // The count is per character, not per byte: two Hangul characters give 2 and two question
    // marks, and the export still succeeds.
    EXPECT_EQ(result.unconvertible, 2u);
    EXPECT_EQ(ReadText(out), "\"??\"\r\n");
}

TEST(CsvExport, UnwritableOutputLeavesNothing)
{
    CInfoTestFolder folder;
    folder.Write("a.txt", "");
    folder.Write("plain", "");
    fs::create_directories(folder.GetPath() / "taken.csv");
    // Three ways to fail: the parent folder is missing, the parent is a regular file, the target
    // is itself a folder.
    for (const char* name : {"no/out.csv", "plain/out.csv", "taken.csv"}) {
        const fs::path out = folder.GetPath() / name;
        const tagCSVRESULT result = CCsvExport(Options({5})).Export(folder.GetPath().string(), out.string());
        EXPECT_FALSE(result.ok) << name;
        EXPECT_NE(result.error.find(out.string()), std::string::npos) << result.error;
        EXPECT_EQ(result.files, 0u);
    }
    EXPECT_FALSE(fs::exists(folder.GetPath() / "no"));
    EXPECT_TRUE(fs::is_empty(folder.GetPath() / "taken.csv"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.GetPath()))
        ++entries;
    // Only a.txt, plain and taken.csv may remain, so a temporary file left by a failed write would
    // show here.
    EXPECT_EQ(entries, 3u);
}

TEST(CsvExport, ReplacesAnExistingFileWhole)
{
    CInfoTestFolder folder;
    folder.Write("a.txt", "");
    const std::string out = folder.Write("out.csv", "old contents that are longer than the new ones");
    const tagCSVRESULT result = CCsvExport(Options({5})).Export(folder.GetPath().string(), out);
    EXPECT_TRUE(result.ok);
    // out.csv exists before the run and is therefore listed too. The new text is shorter than the
    // old one, so leftovers of the old contents would show at the end.
    EXPECT_EQ(ReadText(out), "\xEF\xBB\xBF\"a.txt\"\r\n\"out.csv\"\r\n");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.GetPath()))
        ++entries;
    EXPECT_EQ(entries, 2u);
}

}  // namespace
