// The private temporary folder: its name, mode and lock, its removal with nested content and
// without following links out, and the sweep of folders left by programs that ended uncleanly.
#include "platform/tempfolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// The stream closes at the end of its statement, so the file is complete when the function
// returns.
void WriteFile(const fs::path& path, const std::string& text = "x")
{
    std::ofstream(path) << text;
}

// Whether someone holds the flock of folder/.lock: a lock through a new open file description
// conflicts with every other one, in this process too.
bool IsLockHeld(const fs::path& folder)
{
    // Without a lock file nothing can be held, so a failed open counts as not held.
    const int fd = open((folder / ".lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only EWOULDBLOCK means that another holder exists; other errors do not count. If the lock
    // was free, this call takes it for a moment and the close gives it back.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

// A folder as a crashed instance leaves it: a lock file that nobody holds, and some content.
void MakeDeadFolder(const fs::path& folder)
{
    fs::create_directories(folder / "sub" / "deeper");
    WriteFile(folder / ".lock", "");
    WriteFile(folder / "sub" / "deeper" / "drawing.sfc");
}

// A child process that holds folder/.lock until it is killed.
class CLockHolder {
public:
    // The child reports through a pipe once it has tried to take the lock, so the constructor
    // returns only when the outcome is known.
    explicit CLockHolder(const fs::path& folder)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_pid = fork();
        // The child stays in this branch until it is killed. If it left the branch, it would go on
        // running the tests as a second copy.
        if (m_pid == 0) {
            // Opened after the fork, so the child alone owns this open file description and the
            // lock ends with the child.
            const int fd = open((folder / ".lock").c_str(), O_RDWR);
            const char ok = fd >= 0 && flock(fd, LOCK_EX) == 0 ? '1' : '0';
            (void)!write(ready[1], &ok, 1);
            for (;;)
                pause();
        }
        // The parent closes its writing end first. Should the child die early, the read then meets
        // the end of the pipe instead of waiting for good.
        close(ready[1]);
        char ok = '0';
        m_bLocked = m_pid > 0 && read(ready[0], &ok, 1) == 1 && ok == '1';
        close(ready[0]);
    }
    ~CLockHolder() { Stop(); }
    bool IsLocked() const { return m_bLocked; }
    // May be called more than once; the destructor calls it again after a test has done so.
    void Stop()
    {
        // The check matters: kill with -1 would signal every process this user may signal.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            // Waits until the child is really gone, and its lock with it, so a sweep right
            // afterwards finds the folder free.
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    bool m_bLocked = false;
};

// Gives each test its own root to create and sweep in, so folders in the real temporary folder are
// not touched.
class TempFolder : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zumtempXXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so the pattern holds the real
        // name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_outside = m_root / "outside";
        fs::create_directory(m_outside);
        WriteFile(m_outside / "keep.txt");
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
    fs::path m_outside;  // what links inside the folders point to
};

TEST_F(TempFolder, CreatesALockedPrivateFolder)
{
    CTempFolder folder;
    ASSERT_TRUE(folder.Create(m_root.string()));
    const fs::path path = folder.GetPath();
    EXPECT_EQ(path.parent_path(), m_root);
    EXPECT_TRUE(std::regex_match(path.filename().string(), std::regex("ZUM[0-9a-f]{1,16}")));
    EXPECT_NE(folder.GetPath().back(), '/');
    struct stat info {};
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask 07777 covers the set-id and sticky bits too, so the mode must be 0700 and nothing
    // more.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_TRUE(IsLockHeld(path));
    EXPECT_FALSE(folder.Create(m_root.string()));  // one folder per object
    // The refused second Create must leave the first folder and its path as they were.
    EXPECT_EQ(fs::path(folder.GetPath()), path);
}

// The four folders exist at the same time and are made in quick succession, so a name that is
// already taken must lead to another one.
TEST_F(TempFolder, EachFolderGetsItsOwnName)
{
    CTempFolder folders[4];
    for (CTempFolder& folder : folders)
        ASSERT_TRUE(folder.Create(m_root.string()));
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < i; ++j)
            EXPECT_NE(folders[i].GetPath(), folders[j].GetPath());
    }
}

TEST_F(TempFolder, RemovalTakesNestedContentButNotWhatLinksPointTo)
{
    // Kept outside the block, because the object gives an empty path once its folder is removed.
    std::string path;
    {
        CTempFolder folder;
        ASSERT_TRUE(folder.Create(m_root.string()));
        path = folder.GetPath();
        const fs::path top = path;
        fs::create_directories(top / "a" / "b" / "c");
        WriteFile(top / "a" / "b" / "c" / "work.tmp");
        fs::create_directory(top / "readonly");
        WriteFile(top / "readonly" / "file");
        // Without write permission on the folder, a user other than root cannot delete the file in
        // it, so the removal has to change the mode first.
        chmod((top / "readonly").c_str(), 0500);
        ASSERT_EQ(mkfifo((top / "pipe").c_str(), 0600), 0);
        // Following this link would delete keep.txt outside the folder; the check after the block
        // looks for that file.
        fs::create_directory_symlink(m_outside, top / "link_to_folder");
        fs::create_symlink(m_outside / "keep.txt", top / "a" / "link_to_file");
        folder.RemoveNow();
        EXPECT_FALSE(folder.IsCreated());
        EXPECT_EQ(folder.GetPath(), "");
        // Looks at the path itself without following links, so something left under that name
        // would be noticed.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        folder.RemoveNow();  // a second time does nothing
    }
    EXPECT_TRUE(fs::exists(m_outside / "keep.txt"));
}

TEST_F(TempFolder, DestructionRemovesTheFolder)
{
    std::string path;
    {
        CTempFolder folder;
        ASSERT_TRUE(folder.Create(m_root.string()));
        path = folder.GetPath();
        WriteFile(fs::path(path) / "file");
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(TempFolder, NoFolderInAMissingRoot)
{
    CTempFolder folder;
    EXPECT_FALSE(folder.Create((m_root / "missing").string()));
    // An empty root is refused like a missing one, and not taken as the current folder.
    EXPECT_FALSE(folder.Create(""));
    EXPECT_FALSE(folder.IsCreated());
    EXPECT_EQ(folder.GetPath(), "");
    folder.RemoveNow();
}

// Places one abandoned folder among others that must stay for different reasons, then frees one of
// these and sweeps again.
TEST_F(TempFolder, SweepRemovesOnlyFoldersNobodyHolds)
{
    CTempFolder live;
    ASSERT_TRUE(live.Create(m_root.string()));
    MakeDeadFolder(m_root / "ZUMdead");
    MakeDeadFolder(m_root / "ZUMbeef");
    // The lock has to belong to another process here, as it would with a second running instance.
    CLockHolder holder(m_root / "ZUMbeef");
    ASSERT_TRUE(holder.IsLocked());
    fs::create_directory(m_root / "ZUMabc0");  // no lock file: being made, or not ours
    WriteFile(m_root / "ZUMcafe");             // a file
    WriteFile(m_outside / ".lock", "");
    fs::create_directory_symlink(m_outside, m_root / "ZUMface");  // a link to a lockable folder
    MakeDeadFolder(m_root / "ZUMxyz");                             // not a hexadecimal tick
    MakeDeadFolder(m_root / "ZUMDEAD");
    MakeDeadFolder(m_root / "zumdead");
    fs::create_directory(m_root / "ZUMfeed");
    ASSERT_EQ(mkfifo((m_root / "ZUMfeed" / ".lock").c_str(), 0600), 0);  // must not hang the open

    // Only ZUMdead has a fitting name, is a real folder and has a regular lock file that nobody
    // holds. ZUMDEAD and zumdead stay because the name must match in case as well.
    EXPECT_EQ(CTempFolder::RemoveStaleFolders(m_root.string()), 1);
    EXPECT_FALSE(fs::exists(m_root / "ZUMdead"));
    for (const char* kept : {"ZUMbeef", "ZUMabc0", "ZUMcafe", "ZUMface", "ZUMxyz", "ZUMDEAD", "zumdead", "ZUMfeed"}) {
        SCOPED_TRACE(kept);
        // The status is that of the entry itself, so ZUMface is checked as a link and not through
        // its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(m_root / kept)));
    }
    EXPECT_TRUE(fs::exists(m_outside / ".lock"));
    EXPECT_TRUE(fs::exists(m_outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(live.GetPath()));
    EXPECT_TRUE(IsLockHeld(live.GetPath()));  // looking at our own lock did not drop it

    holder.Stop();  // the other instance ends without cleaning up
    // Now ZUMbeef is free, while the others are still kept for the same reasons as before; hence 1
    // again.
    EXPECT_EQ(CTempFolder::RemoveStaleFolders(m_root.string()), 1);
    EXPECT_FALSE(fs::exists(m_root / "ZUMbeef"));
    EXPECT_TRUE(fs::exists(live.GetPath()));
}

TEST_F(TempFolder, SweepLeavesOtherUsersFolders)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    MakeDeadFolder(m_root / "ZUM1234");
    // Only the top folder changes its owner. Its name and its free lock would otherwise make it
    // fit for removal, so the owner alone decides.
    ASSERT_EQ(chown((m_root / "ZUM1234").c_str(), 65534, 65534), 0);
    EXPECT_EQ(CTempFolder::RemoveStaleFolders(m_root.string()), 0);
    EXPECT_TRUE(fs::exists(m_root / "ZUM1234" / "sub" / "deeper" / "drawing.sfc"));
}

TEST_F(TempFolder, SweepOfAMissingRootRemovesNothing)
{
    EXPECT_EQ(CTempFolder::RemoveStaleFolders((m_root / "missing").string()), 0);
}

TEST_F(TempFolder, TempRootFromTmpdir)
{
    const char* saved = std::getenv("TMPDIR");
    // Copied, since the pointer from getenv may no longer be valid after the setenv calls below.
    const std::optional<std::string> original = saved ? std::optional<std::string>(saved) : std::nullopt;
    // Closing slashes are dropped. A value that is relative, missing, a file, empty or unset falls
    // back to /tmp.
    const struct {
        std::optional<std::string> value;
        std::string expected;
    } kCases[] = {
        {m_root.string() + "/", m_root.string()},
        {m_root.string() + "//", m_root.string()},
        {"relative/folder", "/tmp"},
        {(m_root / "missing").string(), "/tmp"},
        {(m_outside / "keep.txt").string(), "/tmp"},
        {"", "/tmp"},
        {std::nullopt, "/tmp"},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.value.value_or("(unset)"));
        if (test.value)
            setenv("TMPDIR", test.value->c_str(), 1);
        else
            unsetenv("TMPDIR");
        EXPECT_EQ(CTempFolder::GetTempRoot(), test.expected);
    }
    // Restores the variable for the tests that follow. The loop uses EXPECT, so a failed row does
    // not skip this.
    if (original)
        setenv("TMPDIR", original->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

}  // namespace
