// `zumira6-cli print`: the arguments, the PDF of a small folder (pages, paper, real text, each
// page against a reviewed image on A4 and A3, portrait and landscape, monochrome and colour),
// and targets that cannot be written, which leave no file behind.
#include "cli/printcommand.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/exitcodes.h"
#include "cli/tests/commandrun.h"
#include "display/printlayout.h"
#include "tests/imagecompare.h"

namespace {

namespace fs = std::filesystem;

// Tests the print command at three levels: its option parser, the choice of the page grid, and
// whole runs that write a PDF from copies of the sample drawings. The fixture gives a test its own
// folder, which serves as configuration folder, as parent of the drawings and as place for the
// output. Finished PDFs are read back through the poppler tools, as page data, as images compared
// with stored golden images, and as text; without those tools these tests are skipped. The failure
// cases check that targets stay as they were.
tagCOMMANDRUN RunPrint(std::vector<std::string> args)
{
    return RunCommandCaught(RunPrintCommand, std::move(args));
}

// Hands the arguments to the parser in the form of argc and argv, without a program name in front.
// The pointers lead into the strings of args, which must not be changed or resized before the
// parser returns. The error text is dropped; callers see just success or failure.
bool ParseArgs(std::vector<std::string> args, tagPRINTOPTIONS& options)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    std::string error;
    return ParsePrintOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

// A poppler tool's standard output; empty when it cannot run.
QString RunPoppler(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // A tool that fails to start, runs longer than 60 seconds or exits with an error gives the
    // same empty string, so the caller's search for a text in it fails.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool HasPoppler()
{
    // Both PDF tests ask for the whole set, so one missing tool skips both, even the one that does
    // not use it.
    for (const char* tool : {"pdfinfo", "pdftoppm", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

TEST(PrintOptions, UsageErrors)
{
    // Apart from the empty first row, a row has one thing wrong: a part left out, a value that is
    // not accepted, an unknown option, a second folder or a repeated -o.
    const std::vector<std::vector<std::string>> rows = {
        {},
        {"/tmp"},
        {"-o", "out.pdf"},
        {"/tmp", "-o", "out.png"},
        {"/tmp", "-o", "out.pdf", "--cells", "0"},
        {"/tmp", "-o", "out.pdf", "--cells", "65"},
        {"/tmp", "-o", "out.pdf", "--range", "0"},
        {"/tmp", "-o", "out.pdf", "--range", "first"},
        {"/tmp", "-o", "out.pdf", "--color", "2"},
        {"/tmp", "-o", "out.pdf", "--date", "yes"},
        {"/tmp", "-o", "out.pdf", "--paper", "A9"},
        {"/tmp", "-o", "out.pdf", "--orientation", "upright"},
        {"/tmp", "-o", "out.pdf", "--paper"},
        {"/tmp", "-o", "out.pdf", "--bogus", "1"},
        {"/tmp", "/home", "-o", "out.pdf"},
        {"/tmp", "-o", "a.pdf", "-o", "b.pdf"},
    };
    for (const auto& row : rows) {
        tagPRINTOPTIONS options;
        EXPECT_FALSE(ParseArgs(row, options)) << testing::PrintToString(row);
    }
}

TEST(PrintOptions, EveryOptionTakesItsValue)
{
    tagPRINTOPTIONS o;
    // The folder stands between options, and "x.PDF" and "b4" show that neither the ending nor the
    // paper name depends on case.
    ASSERT_TRUE(ParseArgs({"--cells", "9", "/tmp", "-o", "x.PDF", "--range", "3", "--color", "1", "--date", "0",
                           "--paper", "b4", "--orientation", "portrait"},
                          o));
    EXPECT_EQ(o.folder, "/tmp");
    EXPECT_EQ(o.output, "x.PDF");
    EXPECT_EQ(o.cellsPerPage, 9);
    EXPECT_EQ(o.page, 3);
    EXPECT_EQ(o.bColour, true);
    EXPECT_EQ(o.bPrintDate, false);
    EXPECT_EQ(o.paperCode, 12);
    EXPECT_EQ(o.bLandscape, false);
    tagPRINTOPTIONS all;
    ASSERT_TRUE(ParseArgs({"/tmp", "-o", "x.pdf", "--range", "all"}, all));
    // Page 0 means all pages inside the options, yet "--range 0" is refused above: the caller has
    // to write "all".
    EXPECT_EQ(all.page, 0);
    // An option that was not given stays without a value, which keeps it apart from any number
    // given on the command line.
    EXPECT_FALSE(all.cellsPerPage.has_value());
}

TEST(PrintOptions, GridsOfTheDivisions)
{
    // The squares 1, 4, 16 and 25 give a square grid whatever is stored: 25 with a stored 2 by 3
    // becomes 5 by 5. 6 is no square and passes only when the stored division has that many cells,
    // as 3 by 2 does and 2 by 2 does not. 36 is refused although it is a square.
    const struct {
        int cells;
        int storedColumns;
        int storedRows;
        bool ok;
        int columns;
        int rows;
    } kCases[] = {
        {1, 4, 4, true, 1, 1}, {4, 4, 4, true, 2, 2},  {16, 4, 4, true, 4, 4}, {25, 2, 3, true, 5, 5},
        {6, 3, 2, true, 3, 2}, {6, 2, 2, false, 0, 0}, {36, 4, 4, false, 0, 0},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.cells);
        int columns = 0;
        int rows = 0;
        ASSERT_EQ(GetPrintGrid(test.cells, test.storedColumns, test.storedRows, columns, rows), test.ok);
        // For a refused division the zeros in the table are fillers; what the outputs hold then is
        // not checked.
        if (test.ok) {
            EXPECT_EQ(columns, test.columns);
            EXPECT_EQ(rows, test.rows);
        }
    }
}

class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so the tests of this fixture do not share a folder.
        m_dir = fs::temp_directory_path() / ("zum-print-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The drawings get a subfolder of their own: PDFs, page images and settings land beside it
        // and are not listed as drawings.
        fs::create_directories(m_dir / "drawings");
        // Settings of this test only: the defaults decide the kinds, the sort and the paper.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        for (const auto& file : fs::directory_iterator(ZUM_SAMPLES_DIR))
            if (file.path().extension() == ".jww")
                fs::copy_file(file.path(), m_dir / "drawings" / file.path().filename());
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Folder() const { return (m_dir / "drawings").string(); }
    std::string Out(const char* name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

// The header names the test's temporary folder, which differs from run to run: the band above
// the frame (9.5 mm, 15 pixels at 40 dpi) is left out of the comparison; the texts test reads it.
void BlankHeader(QImage& image)
{
    // The limit on the height keeps setPixel inside an image that has fewer than 15 rows.
    for (int y = 0; y < std::min(image.height(), 15); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xFFFFFFFF);
}

struct tabPRINTGOLDEN {
    // Also part of the golden file's name: "a4-portrait-1-colour" is compared with
    // print-a4-portrait-1-colour-1.png.
    const char* name;
    std::vector<std::string> options;
    int pages;
    const char* pageSize;  // as pdfinfo names it
};

TEST_F(PrintCommandTest, PagesMatchTheReviewedImages)
{
    if (!HasPoppler())
        GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";
    // The six sample drawings.
    const tabPRINTGOLDEN kCases[] = {
        {"a4-landscape-4-mono", {"--cells", "4", "--paper", "A4", "--orientation", "landscape"}, 2,
         "842 x 595 pts (A4)"},
        {"a4-portrait-1-colour", {"--cells", "1", "--range", "5", "--color", "1", "--orientation", "portrait"}, 1,
         "595 x 842 pts (A4)"},
        {"a3-portrait-9-colour", {"--cells", "9", "--paper", "A3", "--orientation", "portrait", "--color", "1"}, 1,
         "842 x 1191 pts (A3)"},
        {"a3-landscape-16-mono", {"--cells", "16", "--paper", "A3", "--orientation", "landscape"}, 1,
         "1191 x 842 pts (A3)"},
    };
    // The page counts follow from six drawings: 4 to a page need 2 pages, while 9 or 16 to a page
    // need one. The case with 1 to a page would need 6, but "--range 5" leaves a single page. A
    // change in the number of samples changes these counts and the golden images.
    for (const tabPRINTGOLDEN& test : kCases) {
        SCOPED_TRACE(test.name);
        const std::string out = Out("sheets.pdf");
        // The date is switched off because it would differ from the one in the golden image on any
        // later day.
        std::vector<std::string> args = {Folder(), "-o", out, "--date", "0"};
        args.insert(args.end(), test.options.begin(), test.options.end());
        const tagCOMMANDRUN run = RunPrint(args);
        ASSERT_EQ(run.status, kExitOk) << run.err;
        const QString info = RunPoppler(QStringLiteral("pdfinfo"), {QString::fromStdString(out)});
        // The line end after the number makes the count exact; without it an expected 1 would also
        // match 12.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(test.pages)))) << info.toStdString();
        EXPECT_TRUE(info.contains(QString::fromLatin1(test.pageSize))) << info.toStdString();
        const QString prefix = QString::fromStdString(Out("page"));
        // The resolution belongs to the 15 rows in BlankHeader and to the size of the golden
        // images, so the three have to change together. The tool adds "-1.png", "-2.png" to the
        // prefix, without leading zeros while there are fewer than ten pages.
        RunPoppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                                QString::fromStdString(out), prefix});
        for (int page = 1; page <= test.pages; ++page) {
            SCOPED_TRACE(page);
            // Pages are numbered within the PDF, so the page chosen with "--range 5" is read as
            // page 1. A missing file gives a null image, which stays null through the conversion
            // and is caught by the next check.
            QImage image = QImage(QStringLiteral("%1-%2.png").arg(prefix).arg(page)).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(image.isNull());
            BlankHeader(image);
            const QString golden = QStringLiteral(ZUM_CLI_GOLDEN_DIR "/print-%1-%2.png").arg(QString::fromLatin1(test.name)).arg(page);
            // The variable counts as set with any value, even an empty one. The image is then
            // stored with its header already blanked, and the comparison is passed over.
            if (std::getenv("ZUM_UPDATE_GOLDEN") != nullptr) {
                ASSERT_TRUE(image.save(golden, "PNG"));
                continue;
            }
            const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(expected.isNull()) << "missing golden image " << golden.toStdString();
            ASSERT_EQ(image.size(), expected.size());
            EXPECT_LT(DifferingShare(image, expected), 0.005);
        }
        // Removed so that the next case, which uses the same name, cannot pass on this case's PDF.
        fs::remove(out);
    }
}

TEST_F(PrintCommandTest, TextsAreRealTextWithTheFolderNamesAndTheDate)
{
    if (!HasPoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Gives one sample a Japanese name, so that a caption outside ASCII is tested along with a
    // plain one.
    fs::rename(m_dir / "drawings" / "ezjww_Test2.jww", m_dir / "drawings" / "日影図.jww");
    const std::string out = Out("sheets.pdf");
    ASSERT_EQ(RunPrint({Folder(), "-o", out, "--cells", "4", "--date", "1"}).status, kExitOk);
    // The "-" sends the text to standard output, where RunPoppler reads it, instead of to a file.
    const QString text = RunPoppler(QStringLiteral("pdftotext"), {QString::fromStdString(out), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QString::fromStdString(Folder()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(FormatPrintDate(std::time(nullptr)))));
    EXPECT_TRUE(text.contains(QStringLiteral("ezjww_sample_jp.jww")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("日影図.jww")));
    // The drawing's own texts, Japanese included.
    EXPECT_TRUE(text.contains(QString::fromUtf8("道路中心線"))) << text.toStdString();
}

TEST_F(PrintCommandTest, WhatCannotBePrintedLeavesNoFile)
{
    const std::string existing = Out("kept.pdf");
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // command runs.
    std::ofstream(existing) << "the old file";
    fs::create_directories(m_dir / "empty");
    fs::create_directories(m_dir / "a-folder.pdf");
    // The first two rows fail on the input, the next two on the target. "a-folder.pdf" has a valid
    // ending and so gets past the option check, to fail as a write. In the last row six drawings
    // at 4 to a page make 2 pages, so page 3 is a usage error and the existing target must keep
    // its text.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
    } kCases[] = {
        {"no such folder", {Out("missing"), "-o", Out("a.pdf")}, kExitLoadFailed},
        {"a folder without drawings", {Out("empty"), "-o", Out("a.pdf")}, kExitLoadFailed},
        {"a target folder that does not exist", {Folder(), "-o", Out("none/a.pdf")}, kExitWriteFailed},
        {"a target that is a folder", {Folder(), "-o", Out("a-folder.pdf")}, kExitWriteFailed},
        {"a page past the last", {Folder(), "-o", existing, "--cells", "4", "--range", "3"}, kExitUsage},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        const tagCOMMANDRUN run = RunPrint(test.args);
        EXPECT_EQ(run.status, test.status);
        EXPECT_FALSE(run.err.empty());
        EXPECT_FALSE(fs::exists(Out("a.pdf")));
    }
    // The folder that stood in the way of the target must still be a folder, not replaced by a
    // PDF.
    EXPECT_TRUE(fs::is_directory(m_dir / "a-folder.pdf"));
    std::ifstream in(existing);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "the old file");
    // Nothing written beside the targets either.
    for (const auto& file : fs::directory_iterator(m_dir))
        EXPECT_FALSE(file.path().filename().string().starts_with("a.pdf")) << file.path();
}

}  // namespace
