// Copy and move into a folder: renames, merges, the overwrite question and its answers, links
// copied as links, and the errors that are reported instead of overwriting or looping.
#include "platform/fileoperations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

namespace {

// Gives each test an empty temporary folder and helpers that take names relative to it.
class FileOperations : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next operation looks at the file.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    // A file that cannot be opened reads as an empty string. Where absence matters, use Exists
    // instead.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Uses lstat, so a link counts as present by itself, even when its target is missing.
    bool Exists(const std::string& name) const
    {
        struct stat st {};
        return lstat(Path(name).c_str(), &st) == 0;
    }
    // Makes one level only; the parent has to be made first.
    void MakeFolder(const std::string& name) const { ASSERT_EQ(mkdir(Path(name).c_str(), 0755), 0); }

    QTemporaryDir m_dir;
};

TEST_F(FileOperations, CopyKeepsTheSourceAndMoveRenames)
{
    MakeFolder("src");
    MakeFolder("dst");
    Write("src/a.jww", "drawing");
    Write("src/b.dxf", "lines");
    // The target is given with a closing slash here and without one in the move below; both must
    // name the same folder. No question function is needed, since nothing is overwritten.
    auto result = CopyOrMoveFiles(EFileOperation::Copy, {Path("src/a.jww")}, Path("dst/"), nullptr);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(result.done, 1);
    EXPECT_EQ(Read("dst/a.jww"), "drawing");
    EXPECT_TRUE(Exists("src/a.jww"));
    result = CopyOrMoveFiles(EFileOperation::Move, {Path("src/b.dxf")}, Path("dst"), nullptr);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(Read("dst/b.dxf"), "lines");
    EXPECT_FALSE(Exists("src/b.dxf"));
}

TEST_F(FileOperations, CopiesFoldersWithLinksAsLinks)
{
    MakeFolder("src");
    MakeFolder("src/sub");
    MakeFolder("dst");
    Write("src/sub/x.txt", "x");
    ASSERT_EQ(symlink("..", Path("src/sub/up").c_str()), 0);  // a loop if it were followed
    ASSERT_EQ(symlink("/etc", Path("src/out").c_str()), 0);   // a way out if it were followed
    // A closing slash on the source changes nothing: the folder itself arrives as dst/src, not
    // just its content.
    const auto result = CopyOrMoveFiles(EFileOperation::Copy, {Path("src/")}, Path("dst"), nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_EQ(Read("dst/src/sub/x.txt"), "x");
    // Zeroed and read with one byte less than its size, because readlink does not end the text
    // with a null.
    char link[64] = {};
    ASSERT_GT(readlink(Path("dst/src/out").c_str(), link, sizeof link - 1), 0);
    EXPECT_STREQ(link, "/etc");
    struct stat st {};
    // lstat looks at the link; stat would follow ".." and report a folder.
    ASSERT_EQ(lstat(Path("dst/src/sub/up").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// One answer to the overwrite question and what it must lead to when both a and b already exist in
// the target.
struct tabANSWERCASE {
    EOverwrite answer;
    const char* first;   // dst/a afterwards
    const char* second;  // dst/b afterwards
    // How often the question may be put: once per clash for Yes and No, a single time for the
    // answers that settle the rest.
    int questions;
    bool cancelled;
};

TEST_F(FileOperations, OverwriteIsAskedAndAnswered)
{
    // YesAll, for example, is given for a and carries over to b: both become new after 1 question.
    // Cancel at a also ends at 1 question, but leaves both files old, and it is the only answer
    // that sets cancelled.
    constexpr tabANSWERCASE kCases[] = {
        {EOverwrite::Yes, "new a", "new b", 2, false},  {EOverwrite::No, "old a", "old b", 2, false},
        {EOverwrite::YesAll, "new a", "new b", 1, false}, {EOverwrite::NoAll, "old a", "old b", 1, false},
        {EOverwrite::Cancel, "old a", "old b", 1, true},
    };
    for (const tabANSWERCASE& c : kCases) {
        // A new folder for each row, since a row that overwrites would leave "new a" behind for
        // the next one.
        QTemporaryDir dir;
        const std::string root = dir.path().toStdString() + "/";
        std::ofstream(root + "a") << "new a";
        std::ofstream(root + "b") << "new b";
        mkdir((root + "dst").c_str(), 0755);
        std::ofstream(root + "dst/a") << "old a";
        std::ofstream(root + "dst/b") << "old b";
        int questions = 0;
        // The sources are listed as a, then b, and the single answers rely on that order: the
        // question for a comes first.
        const auto result = CopyOrMoveFiles(EFileOperation::Copy, {root + "a", root + "b"}, root + "dst",
                                            [&](const std::string& target) {
                                                // The function is given a full path, not a bare file
                                                // name.
                                                EXPECT_EQ(target.substr(0, root.size()), root);
                                                ++questions;
                                                return c.answer;
                                            });
        const auto read = [&](const char* name) {
            std::ifstream in(root + "dst/" + name);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        // The number printed on failure tells which answer the loop was at.
        EXPECT_EQ(read("a"), c.first) << static_cast<int>(c.answer);
        EXPECT_EQ(read("b"), c.second) << static_cast<int>(c.answer);
        EXPECT_EQ(questions, c.questions) << static_cast<int>(c.answer);
        EXPECT_EQ(result.cancelled, c.cancelled);
        EXPECT_TRUE(result.errors.empty());
    }
}

TEST_F(FileOperations, NoQuestionMeansNoOverwrite)
{
    MakeFolder("dst");
    Write("a", "new");
    Write("dst/a", "old");
    // With no function to ask, an existing target is treated as if the answer were No.
    CopyOrMoveFiles(EFileOperation::Move, {Path("a")}, Path("dst"), nullptr);
    EXPECT_EQ(Read("dst/a"), "old");
    EXPECT_EQ(Read("a"), "new");  // a move that was refused leaves the source
}

// Two folders of the same name are merged file by file, and only the clash of same.txt is refused.
TEST_F(FileOperations, MergesFoldersOnMoveAndKeepsWhatWasRefused)
{
    MakeFolder("src");
    MakeFolder("src/f");
    MakeFolder("dst");
    MakeFolder("dst/f");
    Write("src/f/new.txt", "n");
    Write("src/f/same.txt", "src");
    Write("dst/f/same.txt", "dst");
    // The answer is No throughout, yet new.txt must still move: meeting an existing folder is not
    // itself an overwrite that No would stop.
    const auto result = CopyOrMoveFiles(EFileOperation::Move, {Path("src/f")}, Path("dst"),
                                        [](const std::string&) { return EOverwrite::No; });
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(Read("dst/f/new.txt"), "n");
    EXPECT_EQ(Read("dst/f/same.txt"), "dst");
    // The refused file stays at the source, so src/f has to stay as well, although the operation
    // is a move.
    EXPECT_TRUE(Exists("src/f/same.txt"));
    EXPECT_FALSE(Exists("src/f/new.txt"));
}

TEST_F(FileOperations, ErrorsAreReportedNotHidden)
{
    MakeFolder("dst");
    MakeFolder("dst/clash");
    Write("clash", "a file where a folder is");
    // A pipe without a writer would block a plain open for reading, so the copy has to recognise
    // it by its type and report it.
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
    // Three sources that fail for different reasons in one call: an error must not end the run,
    // and the errors come in the order of the sources.
    const auto result =
        CopyOrMoveFiles(EFileOperation::Copy, {Path("missing"), Path("clash"), Path("pipe")}, Path("dst"), nullptr);
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(result.errors.size(), 3u);
    EXPECT_NE(result.errors[0].find("missing"), std::string::npos);
    // For a clash the message names the target that is in the way.
    EXPECT_NE(result.errors[1].find("dst/clash"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(lstat(Path("dst/clash").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));  // the folder was not replaced by the file
    EXPECT_FALSE(Exists("dst/pipe"));
    // A missing target folder is an error too, even for a source that exists.
    const auto nowhere = CopyOrMoveFiles(EFileOperation::Copy, {Path("clash")}, Path("nowhere"), nullptr);
    EXPECT_EQ(nowhere.errors.size(), 1u);
}

TEST_F(FileOperations, FolderIntoItselfIsRefused)
{
    MakeFolder("f");
    MakeFolder("f/sub");
    // The alias leads to the same folder under another path, so alias/sub lies inside f although
    // its text does not begin with that of f.
    ASSERT_EQ(symlink(Path("f").c_str(), Path("alias").c_str()), 0);
    for (const std::string& target : {Path("f"), Path("f/sub"), Path("alias/sub")}) {
        const auto result = CopyOrMoveFiles(EFileOperation::Copy, {Path("f")}, target, nullptr);
        EXPECT_EQ(result.errors.size(), 1u) << target;
    }
    // The refusal must come before anything is created, or a half-made copy would remain inside
    // the source.
    EXPECT_FALSE(Exists("f/f"));
    EXPECT_FALSE(Exists("f/sub/f"));
}

TEST_F(FileOperations, SameDevice)
{
    MakeFolder("a");
    EXPECT_TRUE(IsSameDevice(Path("a"), m_dir.path().toStdString()));
    // A path that cannot be examined gives false, not an assumed match.
    EXPECT_FALSE(IsSameDevice(Path("missing"), m_dir.path().toStdString()));
    // The proc file system is a device of its own, which gives a sure difference without mounting
    // anything. The check is left out where it is not present.
    if (access("/proc/self", F_OK) == 0) {
        EXPECT_FALSE(IsSameDevice("/proc/self", m_dir.path().toStdString()));
    }
}

}  // namespace

// A rename never replaces what is there, tells a vanished source apart, and fails cleanly in a
// folder that may not change (an immutable one, which binds root as well).
TEST(RenameNoReplace, RenamesOnlyOntoNothing)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    std::ofstream(root + "a.jww") << "a";
    std::ofstream(root + "b.jww") << "b";
    // The target exists, so neither file may change; the next lines check that b.jww still holds
    // its own text.
    EXPECT_EQ(RenameNoReplace(root + "a.jww", root + "b.jww"), ERenameResult::Exists);
    std::ifstream kept(root + "b.jww");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "b");
    EXPECT_EQ(RenameNoReplace(root + "gone.jww", root + "c.jww"), ERenameResult::Vanished);
    EXPECT_EQ(RenameNoReplace(root + "a.jww", root + "図面 c.jww"), ERenameResult::Renamed);
    EXPECT_FALSE(std::ifstream(root + "a.jww").good());
    EXPECT_TRUE(std::ifstream(root + "図面 c.jww").good());
    // Here the folder of the target is missing while the source exists. The result must be Failed,
    // not Vanished, which is kept for a missing source.
    EXPECT_EQ(RenameNoReplace(root + "b.jww", root + "missing/b.jww"), ERenameResult::Failed);

    const std::string locked = root + "locked";
    mkdir(locked.c_str(), 0755);
    std::ofstream(locked + "/x.jww") << "x";
    // Setting the attribute needs both the privilege and a file system that knows it. Where it
    // fails, the rest is skipped and the checks above still count.
    if (system(("chattr +i '" + locked + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable folders here";
    const ERenameResult result = RenameNoReplace(locked + "/x.jww", locked + "/y.jww");
    // Unlocked before the result is checked. A folder left immutable could not be removed with the
    // temporary folder.
    [[maybe_unused]] const int unlocked = system(("chattr -i '" + locked + "'").c_str());
    EXPECT_EQ(result, ERenameResult::Failed);
    EXPECT_TRUE(std::ifstream(locked + "/x.jww").good());
}
