// The INI file back-end on real files in a temporary folder: round trips, damaged files, the
// default path and a file that cannot be written.
#include "app/inisettingsstore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Drives the INI store against real files in a temporary folder. A typical test writes through one
// store object, flushes it, and reads the path again through a second object or as raw bytes, so
// the checks see the file and not the first object's memory. Failure tests make the target
// impossible to write and check that the flush reports it and that the old bytes stay. The last
// test changes an environment variable of the whole process and has to put it back.
std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

class IniSettingsStoreTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return m_dir.filePath(name).toStdString(); }
    QTemporaryDir m_dir;
};

TEST_F(IniSettingsStoreTest, ValuesComeBackFromTheFileUnchanged)
{
    const std::string path = PathOf("QX/Zumira6.conf");
    // The block mixes zero bytes, 0xFF, '@', a comma and a line break, which have to be escaped in
    // an INI text to survive the round trip.
    const std::vector<unsigned char> block{140, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, '@', ',', '\n'};
    {
        // The inner scope ends the writing store before the file is opened again.
        CIniSettingsStore store(path);
        store.SetString("Favorite", "#1", "/home/利用者/図面, 2024");
        store.SetInt("Ext", ".jww", 0);
        store.SetInt("Settings", "Divide_Mode", 32780);
        store.SetString("Settings", "Back_Color", "ffffff");
        // QSettings marks typed values with a leading '@', as in @ByteArray(...), so a plain text
        // that starts with one must be escaped.
        store.SetString("Application", "#0A", "@jww 1");
        // The blanks at both ends belong to the value; an INI reader that trims would lose them.
        store.SetString("TextExt", "#1", "  1 TXT ");
        store.SetBinary("Settings", "List_Width", block);
        store.SetString("Workspace/Bar-0", "Name", "ﾌｧｲﾙ");
        ASSERT_TRUE(store.Flush());
    }
    const CIniSettingsStore again(path);
    EXPECT_EQ(again.GetString("Favorite", "#1", ""), "/home/利用者/図面, 2024");
    EXPECT_EQ(again.GetInt("Ext", ".jww", 1), 0);
    EXPECT_EQ(again.GetInt("Settings", "Divide_Mode", 0), 32780);
    EXPECT_EQ(again.GetString("Settings", "Back_Color", ""), "ffffff");
    EXPECT_EQ(again.GetString("Application", "#0A", ""), "@jww 1");
    EXPECT_EQ(again.GetString("TextExt", "#1", ""), "  1 TXT ");
    EXPECT_EQ(again.GetBinary("Settings", "List_Width"), block);
    EXPECT_EQ(again.GetString("Workspace/Bar-0", "Name", ""), "ﾌｧｲﾙ");
    EXPECT_EQ(again.GetSections(), CIniSettingsStore(path).GetSections());
    // The file is plain UTF-8 text, readable by hand.
    EXPECT_NE(ReadAll(path).find("[Favorite]"), std::string::npos);
    EXPECT_NE(ReadAll(path).find("図面"), std::string::npos);
}

TEST_F(IniSettingsStoreTest, DeletedGroupsAreGoneFromTheFile)
{
    const std::string path = PathOf("Zumira6.conf");
    CIniSettingsStore store(path);
    store.SetString("OptionExt", "#4", "*.old");
    store.SetString("Workspace", "Layout", "a");
    store.SetString("Workspace/Bar-0", "Name", "b");
    // Shares its first letters with "Workspace" but is not below it. Deleting "Workspace" must
    // take "Workspace/Bar-0" along and leave this section alone, so matching on a bare text prefix
    // would fail here.
    store.SetString("WorkspaceX", "Kept", "c");
    ASSERT_TRUE(store.Flush());
    store.DeleteKeyTree("OptionExt");
    store.DeleteKeyTree("Workspace");
    // This flush has to take entries out of a file that already holds them; merging the new state
    // into the old file would keep them.
    ASSERT_TRUE(store.Flush());
    const CIniSettingsStore again(path);
    EXPECT_FALSE(again.HasValue("OptionExt", "#4"));
    EXPECT_FALSE(again.HasValue("Workspace", "Layout"));
    EXPECT_FALSE(again.HasValue("Workspace/Bar-0", "Name"));
    EXPECT_EQ(again.GetString("WorkspaceX", "Kept", ""), "c");
}

TEST_F(IniSettingsStoreTest, DamagedFilesGiveTheDefaults)
{
    const struct {
        const char* name;
        // A std::string with an explicit length, because the garbage case begins with a zero byte
        // that would end a C string at once.
        std::string bytes;
    } kCases[] = {
        {"wrong types", "[Settings]\nDivide_Mode=abc\nSort=1.5\nList_Width=140\nView=@ByteArray(\\x1)\n"},
        {"truncated", "[Settings]\nDivide_Mode=@ByteArray(abc\n[Sett"},
        {"binary garbage", std::string("\x00\xff[\x01=\x02\n\xfe\xfd]]]==\r\r", 16)},
        {"hand-typed list", "[Settings]\nSort=1,2\nFindFilePos=10, 20,300,400\n"},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        // The cases share one file name. WriteAll truncates it, so nothing of the case before
        // remains, and after the loop the file still holds the last case, which the FindFilePos
        // check reads.
        const std::string path = PathOf("damaged.conf");
        WriteAll(path, test.bytes);
        const CIniSettingsStore store(path);
        EXPECT_EQ(store.GetInt("Settings", "Divide_Mode", 32778), 32778);
        EXPECT_EQ(store.GetInt("Settings", "Sort", 1), 1);
        EXPECT_EQ(store.GetInt("Settings", "View", 1), 1);
        // In the first case List_Width is the plain text 140, which must not pass for a binary
        // block; in the others the key is absent.
        EXPECT_FALSE(store.GetBinary("Settings", "List_Width"));
    }
    // A value that QSettings reads as a list of texts comes back as the text that was typed.
    EXPECT_EQ(CIniSettingsStore(PathOf("damaged.conf")).GetString("Settings", "FindFilePos", ""), "10,20,300,400");
}

TEST_F(IniSettingsStoreTest, MissingFileIsEmpty)
{
    const CIniSettingsStore store(PathOf("none/Zumira6.conf"));
    EXPECT_TRUE(store.GetSections().empty());
    EXPECT_EQ(store.GetString("Files", "CSV_Name", "Zumira.csv"), "Zumira.csv");
}

TEST_F(IniSettingsStoreTest, FolderThatCannotTakeTheFileKeepsTheOldOne)
{
    // A settings folder whose name is taken by a file: nothing can be written below it.
    const std::string blocker = PathOf("QX");
    WriteAll(blocker, "not a folder");
    CIniSettingsStore store(PathOf("QX/Zumira6.conf"));
    store.SetInt("Settings", "Sort", 3);
    // Building the store and setting a value go through without complaint; the impossible path
    // shows up in the result of the flush.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadAll(blocker), "not a folder");
}

TEST_F(IniSettingsStoreTest, ReadOnlyFolderKeepsTheOldFile)
{
    const std::string folder = PathOf("ro");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("ro"));
    const std::string path = folder + "/Zumira6.conf";
    {
        CIniSettingsStore store(path);
        store.SetInt("Settings", "Sort", 2);
        ASSERT_TRUE(store.Flush());
    }
    const std::string before = ReadAll(path);
    // Mode 0555 stops names from being created, renamed or removed in the folder. It does not
    // change the mode of the file inside.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    // A user such as root can write in spite of the mode, and then the flush would succeed. The
    // mode is put back before the skip, because the macro leaves the test.
    if (access(folder.c_str(), W_OK) == 0) {
        chmod(folder.c_str(), 0755);
        GTEST_SKIP() << "folder permissions do not bind this user";
    }
    CIniSettingsStore store(path);
    store.SetInt("Settings", "Sort", 4);
    EXPECT_FALSE(store.Flush());
    // Write permission has to return before the test ends, or the temporary folder could not be
    // removed.
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(ReadAll(path), before);
    // Hidden files count too, so a temporary or lock file left behind by the failed flush would
    // make this more than 1.
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(UserSettingsPathTest, FollowsXdgConfigHome)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because setenv and unsetenv may invalidate the pointer from getenv.
    // Afterwards the pointer only tells set from unset.
    const std::string kept = saved ? saved : "";
    const struct {
        const char* value;  // null: unset
        std::string expected;
    } kCases[] = {
        {"/tmp/zum-config", "/tmp/zum-config/QX/Zumira6.conf"},
        {nullptr, QDir::homePath().toStdString() + "/.config/QX/Zumira6.conf"},
        {"", QDir::homePath().toStdString() + "/.config/QX/Zumira6.conf"},
        {"relative/config", QDir::homePath().toStdString() + "/.config/QX/Zumira6.conf"},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.value ? test.value : "(unset)");
        if (test.value)
            setenv("XDG_CONFIG_HOME", test.value, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // An empty or relative value counts as unset, so three of the four cases expect the
        // .config folder in the home directory.
        EXPECT_EQ(GetUserSettingsPath(), test.expected);
    }
    // A variable that was set to an empty text is restored as empty, not removed.
    if (saved)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
