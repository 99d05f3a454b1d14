// `zumira6-cli settings`: values and kind rows from the file of $XDG_CONFIG_HOME, never written.
#include "cli/settingscommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/exitcodes.h"

namespace {

namespace fs = std::filesystem;

// A temporary home for the XDG folders: no system applications, a settings file of our own.
class SettingsCommandTest : public ::testing::Test {
protected:
    // Each setenv call passes 1 as its last argument, so values from the developer's own session
    // are replaced. The folders "none" and "data" are never created, which leaves the command no
    // system or user applications to find.
    void SetUp() override
    {
        // mkdtemp writes the unique suffix over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char name[] = "/tmp/zum_settings_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_root = name;
        // The tests write the settings file with a plain ofstream, which does not create missing
        // folders.
        fs::create_directories(m_root / "config/QX");
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (m_root / "none").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (m_root / "none").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path ConfigFile() const { return m_root / "config/QX/Zumira6.conf"; }

    // args leaves out the program and command names. It is taken by value because argv points into
    // its strings, and argv has no closing null, so the command must stop at argc.
    std::string Run(std::vector<std::string> args, int* status)
    {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        std::FILE* out = std::tmpfile();
        *status = RunSettingsCommand(static_cast<int>(argv.size()), argv.data(), out);
        std::rewind(out);
        std::string text;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, out)) > 0)
            text.append(buf, n);
        std::fclose(out);
        return text;
    }

    fs::path m_root;
};

TEST_F(SettingsCommandTest, PrintsStoredValuesAndDefaultsWithoutWritingTheFile)
{
    const std::string stored = "[Settings]\nBack_Color=ffffff\nSort=3\n\n[Files]\nFileType=99\n";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before Run
    // reads it.
    std::ofstream(ConfigFile()) << stored;
    int status = -1;
    const std::string out = Run({}, &status);
    EXPECT_EQ(status, kExitOk);
    // Divide_Mode and Antialias are not in the file and show defaults. The stored FileType 99
    // comes out as 19, the number of the ".*" row in the --kinds list.
    for (const char* line : {"Settings/Back_Color=ffffff\n", "Settings/Sort=3\n", "Settings/Divide_Mode=32778\n",
                             "Files/FileType=19\n", "Settings/Antialias=1\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "in\n" << out;
    std::ifstream in(ConfigFile());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stored);
}

TEST_F(SettingsCommandTest, DamagedValuesShowTheirDefaults)
{
    // "%23" is the escaped "#", so this key is printed as "CSV/#1".
    std::ofstream(ConfigFile()) << "[Settings]\nBack_Color=abc\nSort=x\nMemo=99\n\n[CSV]\n%231=99\n";
    int status = -1;
    const std::string out = Run({}, &status);
    EXPECT_EQ(status, kExitOk);
    for (const char* line : {"Settings/Back_Color=0\n", "Settings/Sort=1\n", "Settings/Memo=4\n", "CSV/#1=0\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "in\n" << out;
}

TEST_F(SettingsCommandTest, KindRowsWithoutAFileOrApplications)
{
    int status = -1;
    const std::string out = Run({"--kinds"}, &status);
    EXPECT_EQ(status, kExitOk);
    // Position 0 means the output begins with this row, with no heading before it.
    EXPECT_EQ(out.find("0\t.sfc\t0\t1\tSFCﾌｧｲﾙ (*.sfc)\n"), 0u) << out;
    EXPECT_NE(out.find("\n19\t.*\t0\t0\tすべて (*.*)\n20\t\t1\t0\t設定...\n"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(ConfigFile()));
    // The comma operator finishes Run before status is read, so the comparison sees the new exit
    // status.
    EXPECT_EQ((Run({"--bogus"}, &status), status), kExitUsage);
    EXPECT_EQ((Run({"--kinds", "--kinds"}, &status), status), kExitUsage);
}

}  // namespace
