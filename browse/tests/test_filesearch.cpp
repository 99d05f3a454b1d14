// The searches over a temporary tree of corpus drawings, by reading the files and from the index,
// which must agree; the index after changes on disk and with a damaged or locked database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "browse/filesearch.h"
#include "browse/textfold.h"
#include "browse/textindex.h"
#include "display/workerpool.h"
#include "tests/corpusfiles.h"

namespace fs = std::filesystem;

namespace {

using Paths = std::set<std::string>;

// One file of the test tree, either copied from the corpus or written from the given bytes. The
// bytes go through a C string, so they cannot hold a NUL.
struct tabTREEFILE {
    const char* corpus;  // relative to the corpus; null: the bytes below
    const char* path;
    const char* bytes;
};

// Several entries are there to be left out: the copy under .hidden holds the same texts as
// mansion.jww, and notes.txt holds a searched word but has an extension outside the query.
// Upper-case extensions check that case is ignored.
constexpr tabTREEFILE kTree[] = {
    {"jww/ezjww_A_mansion_heimen.jww", "plans/mansion.jww", nullptr},    // title マンション, text ｸﾛｰｾﾞｯﾄ, 洋室
    {"jww/ezjww_sample_jp.jww", "plans/Site-PLAN.JWW", nullptr},          // title 事務所基準階平面図
    {"dxf/jwcadrepo_E022-118_fumiita_F-24035.dxf", "plans/sub/fumiita.dxf", nullptr},  // Ｆ－２４０３５
    {"sxf/D0LS004Z.SFC", "road.sfc", nullptr},                             // 側溝
    {"sxf/D0LS004Z.P21", "road.p21", nullptr},
    {"jwc/keinos_DESK.JWK", "desk.JWK", nullptr},
    {"jww/ezjww_A_mansion_heimen.jww", ".hidden/secret.jww", nullptr},
    {nullptr, "broken.jww", "JwwData.\x01\x02 not a drawing"},
    {nullptr, "notes.txt", "クローゼット"},
    // A DXF text in code page 932 with a lead byte that has no second byte: "Ｒｏｏｍ" U+FFFD " 1".
    {nullptr, "plans/sub/bad.dxf",
     "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n1\n20\n2\n40\n1\n1\n\x82\x71\x82\x8f\x82\x8f\x82\x8d\x81 1\n"
     "0\nENDSEC\n0\nEOF\n"},
};

// Builds a fresh tree for each test. The index lies in a cache folder beside the tree, not inside
// it, so a walk over the tree does not meet the database.
class FileSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A skip in SetUp also keeps the test body from running, so without the corpus no test
        // works on a half-built tree.
        if (!fs::exists(CorpusDir() / "jww"))
            GTEST_SKIP() << CorpusMissing(CorpusDir() / "jww");
        m_root = m_dir.path().toStdString() + "/tree";
        for (const tabTREEFILE& file : kTree) {
            const fs::path target = fs::path(m_root) / file.path;
            fs::create_directories(target.parent_path());
            if (file.corpus)
                fs::copy_file(CorpusDir() / file.corpus, target);
            else
                std::ofstream(target, std::ios::binary) << file.bytes;
        }
        // plans/loop leads back to the root of the tree. A walk that followed it without noticing
        // would go round and report files again under plans/loop/.
        fs::create_directory_symlink(m_root, fs::path(m_root) / "plans" / "loop");
        // Neither is read: a FIFO would block, a dangling link has nothing behind it.
        ASSERT_EQ(mkfifo((m_root + "/pipe.jww").c_str(), 0644), 0);
        fs::create_symlink(m_root + "/missing.jww", fs::path(m_root) / "dangling.jww");
        m_strIndex = m_dir.path().toStdString() + "/cache/textindex.db";
    }

    // A query over the whole tree for the vector drawing extensions. The text is folded here
    // because the filter is expected in folded form; this is how "ROOM" finds full-width "Ｒｏｏｍ".
    tagFINDQUERY Query(const char* text, bool drawingTexts = true) const
    {
        tagFINDQUERY query;
        query.folder = m_root;
        query.extensions = {"jww", "jws", "jwc", "jwk", "dxf", "sfc", "p21"};
        query.bSubFolders = true;
        query.textFilter = FoldText(text);
        query.bDrawingTexts = drawingTexts;
        return query;
    }

    // The results as paths below the tree, with the first matching text of each.
    Paths Scan(const tagFINDQUERY& query, CTextIndex* index = nullptr) const
    {
        // Results are gathered in a set, so the order in which files finish does not matter. A
        // file reported twice would not be noticed either.
        std::atomic<bool> cancel = false;
        Paths found;
        std::mutex mutex;
        EXPECT_TRUE(SearchDrawings(query, index, cancel, [&](tagFINDRESULT&& result) {
            // The search is given a worker pool, and inserting into a std::set from several
            // threads at once needs a lock.
            const std::lock_guard lock(mutex);
            // Cuts off the root and the slash after it, so "<root>/plans/mansion.jww" becomes
            // "plans/mansion.jww".
            found.insert(result.path.substr(m_root.size() + 1));
        }, {}, GetWorkerPool()));
        return found;
    }

    QTemporaryDir m_dir;
    std::string m_root;
    std::string m_strIndex;
};

// Runs each case twice, first by reading the files and then with an index whose database does not
// exist at the start. Both must give the same paths, also for texts too short for a trigram
// lookup.
TEST_F(FileSearch, TextsOfEveryVectorKindWithAndWithoutTheIndex)
{
    struct tabCASE {
        const char* text;
        bool drawingTexts;
        Paths found;
    };
    const tabCASE cases[] = {
        {"クローゼット", true, {"plans/mansion.jww"}},  // the drawing holds ｸﾛｰｾﾞｯﾄ
        {"クローゼット", false, {}},                    // only the information texts
        {"まんしょん", true, {}},
        {"マンション", false, {"plans/mansion.jww"}},   // its memo
        {"f-24035", true, {"plans/sub/fumiita.dxf"}},   // Ｆ－２４０３５
        {"株式会社ダイサン", true, {"plans/sub/fumiita.dxf"}},
        {"側溝", true, {"road.sfc", "road.p21"}},      // two characters: below the trigram length
        {"洋", true, {"plans/mansion.jww"}},
        {"ROOM", true, {"plans/sub/bad.dxf"}},            // what converts of a bad text is still found
    };
    CTextIndex index(m_strIndex);
    for (const tabCASE& c : cases) {
        EXPECT_EQ(Scan(Query(c.text, c.drawingTexts)), c.found) << c.text;
        EXPECT_EQ(Scan(Query(c.text, c.drawingTexts), &index), c.found) << c.text << " from the index";
    }
}

TEST_F(FileSearch, NameExtensionHiddenAndSubFolders)
{
    // With an empty text, files are chosen by name and extension alone, so even broken.jww is
    // listed although it holds no drawing.
    tagFINDQUERY query = Query("");
    query.extensions = {"jww"};
    // The name filter looks at the file name, not at the folders: plans/mansion.jww does not match
    // "plan".
    query.nameFilter = FoldText("plan");
    EXPECT_EQ(Scan(query), (Paths{"plans/Site-PLAN.JWW"}));
    query.nameFilter.clear();
    EXPECT_EQ(Scan(query), (Paths{"broken.jww", "plans/mansion.jww", "plans/Site-PLAN.JWW"}));
    query.bShowHidden = true;
    EXPECT_EQ(Scan(query).count(".hidden/secret.jww"), 1u);
    query.bSubFolders = false;
    EXPECT_EQ(Scan(query), (Paths{"broken.jww"}));
    // "*" lets notes.txt in, but pipe.jww and dangling.jww stay out, as they are not regular
    // files.
    query.extensions = {"*"};
    EXPECT_EQ(Scan(query), (Paths{"broken.jww", "desk.JWK", "notes.txt", "road.p21", "road.sfc"}));
}

// A folder is reported once however many matching files it holds: /plans/sub has two dxf files.
// The root comes out as an empty string once its own path is cut off, and .hidden is left out
// although it holds a jww.
TEST_F(FileSearch, FoldersHoldingAnExtensionRootFirst)
{
    std::atomic<bool> cancel = false;
    std::vector<std::string> folders;
    const auto collect = [&](const std::string& folder) { folders.push_back(folder.substr(m_root.size())); };
    EXPECT_TRUE(SearchFolders(m_root, "DXF", false, cancel, collect, {}));
    EXPECT_EQ(folders, (std::vector<std::string>{"/plans/sub"}));
    folders.clear();
    EXPECT_TRUE(SearchFolders(m_root, "jww", false, cancel, collect, {}));
    EXPECT_EQ(folders, (std::vector<std::string>{"", "/plans"}));  // the loop back to the tree is not walked again
    folders.clear();
    // Already set before the call, so the search returns false without reporting even the root.
    cancel = true;
    EXPECT_FALSE(SearchFolders(m_root, "*", false, cancel, collect, {}));
    EXPECT_TRUE(folders.empty());
}

// A folder that cannot be opened costs only its own files: the search still returns true, which
// Scan checks, and finds mansion.jww outside it.
TEST_F(FileSearch, UnreadableFolderIsSkippedAndTheRestSearched)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    const fs::path locked = fs::path(m_root) / "plans" / "sub";
    fs::permissions(locked, fs::perms::none);
    EXPECT_EQ(Scan(Query("マンション", false)), (Paths{"plans/mansion.jww"}));
    EXPECT_TRUE(Scan(Query("f-24035")).empty());
    // Gives the permissions back, as the temporary folder could not be emptied with an unreadable
    // folder inside.
    fs::permissions(locked, fs::perms::owner_all);
}

// The index knows a file by its path, so a rename counts as one file dropped and one read. The
// searches at the end check that texts of old contents and old names are gone too.
TEST_F(FileSearch, IndexFollowsChangesRenamesAndDeletions)
{
    CTextIndex index(m_strIndex);
    std::atomic<bool> cancel = false;
    tagINDEXCOUNTS counts;
    const tagFINDQUERY scope = Query("x");
    ASSERT_TRUE(index.Update(scope, cancel, GetWorkerPool(), counts));
    EXPECT_EQ(counts.nRead, 8);  // every drawing but the hidden one
    // Nothing changed on disk since the first update, so all eight files are kept without being
    // read.
    ASSERT_TRUE(index.Update(scope, cancel, GetWorkerPool(), counts));
    EXPECT_EQ(counts.nRead, 0);
    EXPECT_EQ(counts.nKept, 8);

    const fs::path plans = fs::path(m_root) / "plans";
    fs::copy_file(CorpusDir() / "jww/ezjww_sample_jp.jww", plans / "mansion.jww", fs::copy_options::overwrite_existing);
    // Sets the time an hour ahead, so that the new contents surely come with another modification
    // time; a copy made within the same clock tick might not.
    fs::last_write_time(plans / "mansion.jww", fs::file_time_type::clock::now() + std::chrono::hours(1));
    fs::rename(plans / "sub" / "fumiita.dxf", plans / "sub" / "stairs.dxf");
    fs::remove(fs::path(m_root) / "road.p21");
    ASSERT_TRUE(index.Update(scope, cancel, GetWorkerPool(), counts));
    EXPECT_EQ(counts.nRead, 2);     // the changed and the renamed file
    EXPECT_EQ(counts.nDropped, 2);  // the old name and the deleted file

    // mansion.jww now holds the contents of the other drawing, so its old text must find nothing
    // while the text of Site-PLAN.JWW finds both.
    EXPECT_EQ(Scan(Query("クローゼット"), &index), Paths{});
    EXPECT_EQ(Scan(Query("事務所基準階"), &index), (Paths{"plans/mansion.jww", "plans/Site-PLAN.JWW"}));
    EXPECT_EQ(Scan(Query("f-24035"), &index), (Paths{"plans/sub/stairs.dxf"}));
    EXPECT_EQ(Scan(Query("側溝"), &index), (Paths{"road.sfc"}));
}

// Treats the two failures differently: a damaged database is replaced by a new one, while a locked
// one is left as it is and the search reads the files instead.
TEST_F(FileSearch, DamagedIndexIsRebuiltAndLockedOneLeavesTheFilesToBeRead)
{
    fs::create_directories(fs::path(m_strIndex).parent_path());
    // Fills the file with bytes that lack the SQLite header, so SQLite does not take it for a
    // database.
    std::ofstream(m_strIndex, std::ios::binary) << std::string(8192, '\x5a');
    {
        // The inner scope ends this index before the second connection below asks for the
        // exclusive lock.
        CTextIndex index(m_strIndex);
        ASSERT_TRUE(index.Open()) << index.GetError();
        EXPECT_TRUE(index.WasRebuilt());
        EXPECT_EQ(Scan(Query("側溝"), &index), (Paths{"road.sfc", "road.p21"}));
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(m_strIndex.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        CTextIndex index(m_strIndex, 50);
        EXPECT_FALSE(index.Open());
        // Open has failed, yet the search must give the full result, not an empty one.
        EXPECT_EQ(Scan(Query("側溝"), &index), (Paths{"road.sfc", "road.p21"}));
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    // In exclusive locking mode the connection keeps its file lock after the transaction ends, so
    // ROLLBACK alone is not enough and the connection has to be closed.
    sqlite3_close(holder);
    CTextIndex index(m_strIndex);
    EXPECT_TRUE(index.Open()) << index.GetError();
    // Being locked must not have been taken for damage, which would have thrown away a good index.
    EXPECT_FALSE(index.WasRebuilt());
}

TEST_F(FileSearch, CancelledSearchStopsWithoutResults)
{
    std::atomic<bool> cancel = true;
    int found = 0;
    EXPECT_FALSE(SearchFiles(Query("側溝"), cancel, [&](tagFINDRESULT&&) { ++found; }, {}, GetWorkerPool()));
    EXPECT_EQ(found, 0);
}

}  // namespace
