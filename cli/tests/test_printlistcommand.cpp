// `zumira6-cli print-list`: the arguments, the text of a folder tree with one section per folder
// that lists files, the PDF with one job per folder as real text, and outputs that cannot be
// written.
#include "cli/printlistcommand.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exitcodes.h"

namespace {

namespace fs = std::filesystem;

// Runs the print-list command in-process on a small tree of copies of one drawing and checks the
// exit status and the text or PDF it leaves behind. RunList passes the arguments without a program
// name and throws the error output away, so these tests judge a failure by its status and by the
// files on disk. The fixture builds the tree anew for each test, with nested folders, a dot folder
// and an empty folder, and keeps outputs beside the tree, not in it.
int RunList(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    std::FILE* err = std::tmpfile();
    const int status = RunPrintListCommand(static_cast<int>(argv.size()), argv.data(), err);
    std::fclose(err);
    return status;
}

TEST(PrintListOptions, UsageErrors)
{
    const std::vector<std::vector<std::string>> rows = {
        {}, {"/tmp"}, {"-o", "a.txt"}, {"/tmp", "-o", "a.csv"}, {"/tmp", "-o"}, {"/tmp", "-o", "a.txt", "--sub", "--sub"},
        {"/tmp", "-o", "a.txt", "--subs"}, {"/tmp", "/home", "-o", "a.txt"},
    };
    // Taken by value because argv needs writable characters, which the const table cannot give.
    for (std::vector<std::string> row : rows) {
        std::vector<char*> argv;
        for (std::string& a : row)
            argv.push_back(a.data());
        tagPRINTLISTOPTIONS options;
        std::string error;
        EXPECT_FALSE(ParsePrintListOptions(static_cast<int>(argv.size()), argv.data(), options, error))
            << testing::PrintToString(row);
    }
}

class PrintListCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("zum-printlist-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process number can come round again, so a folder left by an earlier run is cleared
        // first; copy_file would fail on files already there.
        fs::remove_all(m_dir);
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        const fs::path sample = fs::path(ZUM_SAMPLES_DIR) / "ezjww_Test2.jww";
        for (const char* name : {"tree/a.jww", "tree/b.jww", "tree/sub/日本語の長い名前の図面.jww", "tree/sub/deeper/c.jww",
                                 "tree/.hidden/d.jww"}) {
            // copy_file does not create folders, so the parents are made first. The copies are of
            // one sample, which is why a single file size is expected in the list.
            fs::create_directories((m_dir / name).parent_path());
            fs::copy_file(sample, m_dir / name);
        }
        fs::create_directories(m_dir / "tree/empty");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

TEST_F(PrintListCommandTest, OneSectionPerFolderThatListsFiles)
{
    ASSERT_EQ(RunList({Path("tree"), "-o", Path("list.txt"), "--sub"}), kExitOk);
    std::ifstream in(Path("list.txt"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string list = text.str();
    // The folders in walk order, the dot folder and the empty one left out.
    const size_t tree = list.find(Path("tree") + "  ");
    // The two spaces after the path tie the match to that folder's own heading; "tree/sub" alone
    // would also be found in "tree/sub/deeper".
    const size_t sub = list.find(Path("tree/sub") + "  ");
    const size_t deeper = list.find(Path("tree/sub/deeper") + "  ");
    ASSERT_NE(tree, std::string::npos) << list;
    EXPECT_LT(tree, sub);
    EXPECT_LT(sub, deeper);
    EXPECT_EQ(list.find(".hidden"), std::string::npos);
    // The search covers the headings with their full temporary path, and the test's name is part
    // of that path. Renaming the test to something with "empty" or "sub" in it would make these
    // checks fail.
    EXPECT_EQ(list.find("empty"), std::string::npos);
    // A long Japanese name is printed whole; the serial restarts in every folder.
    EXPECT_NE(list.find("  1 日本語の長い名前の図面.jww     19,539 "), std::string::npos) << list;
    // b.jww is number 2 after a.jww in the top folder, while the file in the subfolder above is
    // number 1 again.
    EXPECT_NE(list.find("  2 b.jww        "), std::string::npos);
    // Without --sub only the folder itself.
    ASSERT_EQ(RunList({Path("tree"), "-o", Path("top.txt")}), kExitOk);
    std::ifstream top(Path("top.txt"));
    std::stringstream topText;
    topText << top.rdbuf();
    EXPECT_EQ(topText.str().find("sub"), std::string::npos);
}

TEST_F(PrintListCommandTest, PdfHasAJobPerFolderInRealText)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_EQ(RunList({Path("tree"), "-o", Path("list.pdf"), "--sub"}), kExitOk);
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QString::fromStdString(Path("list.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // pdftotext ends a page with a form feed, so counting them counts the pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3);  // three folders, a page each
    EXPECT_TRUE(text.contains(QString::fromUtf8("日本語の長い名前の図面.jww"))) << text.toStdString();
}

TEST_F(PrintListCommandTest, NothingToListOrNowhereToWriteLeavesNoFile)
{
    EXPECT_EQ(RunList({Path("tree/empty"), "-o", Path("a.txt")}), kExitLoadFailed);
    EXPECT_EQ(RunList({Path("missing"), "-o", Path("a.txt")}), kExitLoadFailed);
    EXPECT_EQ(RunList({Path("tree"), "-o", Path("none/a.pdf")}), kExitWriteFailed);
    // A target without a .txt or .pdf ending is a usage error, even though this one is also an
    // existing folder.
    EXPECT_EQ(RunList({Path("tree"), "-o", Path("tree")}), kExitUsage);
    EXPECT_FALSE(fs::exists(Path("a.txt")));
    // The prefix "a." also catches a partly written file that was left under a longer name.
    for (const auto& file : fs::directory_iterator(m_dir))
        EXPECT_FALSE(file.path().filename().string().starts_with("a.")) << file.path();
}

}  // namespace
