// zumira6-cli find and index over a small tree of corpus drawings, the index in a cache folder of
// the test's own.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "cli/findcommand.h"
#include "cli/tests/commandrun.h"
#include "tests/corpusfiles.h"

namespace fs = std::filesystem;

namespace {

// Runs the find and index commands in-process over a temporary tree with one drawing at its root
// and one in a subfolder, then compares exit status and printed text with exact expectations.
// SetUp copies the drawings in and points XDG_CACHE_HOME into the same temporary folder, so an
// index built by one test is not seen by the next. Expected output is put together from m_root,
// which therefore has no trailing slash.
class FindCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        if (!fs::exists(CorpusDir() / "jww"))
            GTEST_SKIP() << CorpusMissing(CorpusDir() / "jww");
        m_root = m_dir.path().toStdString() + "/tree";
        fs::create_directories(m_root + "/sub");
        fs::copy_file(CorpusDir() / "jww/ezjww_A_mansion_heimen.jww", m_root + "/mansion.jww");
        fs::copy_file(CorpusDir() / "dxf/jwcadrepo_E022-118_fumiita_F-24035.dxf", m_root + "/sub/fumiita.dxf");
        const char* old = std::getenv("XDG_CACHE_HOME");
        // Copied before the setenv below, which may invalidate the storage that getenv points to.
        m_strOldCache = old ? old : "";
        // An unset variable and an empty one both leave an empty string, so this flag tells
        // TearDown whether to unset or to restore.
        m_bHadCache = old != nullptr;
        setenv("XDG_CACHE_HOME", (m_dir.path().toStdString() + "/cache").c_str(), 1);
    }
    void TearDown() override
    {
        if (m_bHadCache)
            setenv("XDG_CACHE_HOME", m_strOldCache.c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }

    QTemporaryDir m_dir;
    std::string m_root;
    std::string m_strOldCache;
    bool m_bHadCache = false;
};

TEST_F(FindCommand, PrintsMatchesWithTheirTextAndTheIndexAgrees)
{
    struct tabCASE {
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    // A row is path, tab, matched text. A search without --text has no text to show, so its row
    // ends right after the tab.
    const std::string mansion = m_root + "/mansion.jww\t";
    const std::string fumiita = m_root + "/sub/fumiita.dxf\t";
    const tabCASE cases[] = {
        {{"--text", "クローゼット"}, 0, mansion + "ｸﾛｰｾﾞｯﾄ\n"},
        {{"--text", "f-24035"}, 0, fumiita + "Ｆ－２４０３５\n"},
        {{"--text", "f-24035", "--sub", "0"}, 1, ""},
        {{"--text", "f-24035", "--ext", "jww"}, 1, ""},
        {{"--name", "MANS"}, 0, mansion + "\n"},
        {{"--ext", "DXF,.jww"}, 0, mansion + "\n" + fumiita + "\n"},
        {{"--text", "存在しない文字"}, 1, ""},
    };
    for (const tabCASE& c : cases) {
        // No index command runs in this test, so --index has to give the same rows even when the
        // cache starts empty.
        for (const bool index : {false, true}) {
            std::vector<std::string> args = {m_root};
            args.insert(args.end(), c.args.begin(), c.args.end());
            if (index)
                args.push_back("--index");
            const tagCOMMANDRUN run = RunCommandCaught(RunFindCommand, args);
            EXPECT_EQ(run.status, c.status) << c.args.front() << " " << c.args.back() << " index " << index << run.err;
            EXPECT_EQ(run.out, c.out) << c.args.front() << " " << c.args.back() << " index " << index;
        }
    }
}

TEST_F(FindCommand, UsageErrors)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {m_root, m_root},
        {m_root, "--sub", "2"},
        {m_root, "--ext", "jww,"},
        {m_root, "--text"},
        {m_root, "--text", "a", "--text", "b"},
        {m_root, "--regex", "x"},
    };
    for (const auto& args : cases)
        EXPECT_EQ(RunCommandCaught(RunFindCommand, args).status, 2) << (args.empty() ? "" : args.back());
    EXPECT_EQ(RunCommandCaught(RunIndexCommand, {}).status, 2);
    // A well-formed search in a missing folder gives 1, the status of a search without matches,
    // not the usage status 2.
    EXPECT_EQ(RunCommandCaught(RunFindCommand, {m_root + "/missing", "--text", "x"}).status, 1);
}

TEST_F(FindCommand, IndexReadsOnlyWhatChanged)
{
    // The slash is absent from the printed root, and the second run, given the root without it,
    // still knows the drawing: 1 unchanged.
    tagCOMMANDRUN run = RunCommandCaught(RunIndexCommand, {m_root + "/"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, m_root + "\t2 read\t0 unchanged\t0 dropped\n");
    fs::remove(m_root + "/sub/fumiita.dxf");
    // The missing second root adds no row and turns the status to 1, but the first root is still
    // brought up to date.
    run = RunCommandCaught(RunIndexCommand, {m_root, m_root + "/missing"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, m_root + "\t0 read\t1 unchanged\t1 dropped\n");
    EXPECT_TRUE(fs::exists(m_dir.path().toStdString() + "/cache/QX/Zumira6/textindex.db"));
}

}  // namespace
