// `zumira6-cli csv`: settings as defaults, options over them, the kind rows, exit codes.
#include "cli/csvcommand.h"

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

// Tests the csv command inside the test's own process. The fixture gives each test a private home
// and a small folder of files; a test writes settings where it needs them, calls Run and reads the
// result with ReadText. That opens the file as binary, so the byte order mark and the CR LF line
// ends are compared exactly. Several expectations depend on the files SetUp creates, so adding one
// there changes them.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A temporary home with a settings file of our own and a folder of chosen files.
class CsvCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/zum_csv_XXXXXX";
        // Fills in the XXXXXX within name itself, which is why it is an array and not a literal.
        ASSERT_NE(mkdtemp(name), nullptr);
        m_root = name;
        fs::create_directories(m_root / "config/QX");
        fs::create_directories(m_root / "files/sub");
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        // "none" is not created, so system-wide settings cannot change the defaults under test.
        setenv("XDG_CONFIG_DIRS", (m_root / "none").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (m_root / "none").c_str(), 1);
        // Two .jww files in different folders make the effect of --sub visible.
        for (const char* file : {"a.sfc", "b.jww", "c.xyz", "sub/d.jww"})
            std::ofstream(Files() / file) << "x";
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path Files() const { return m_root / "files"; }
    // Replaces the whole file. The temporary stream is closed when the statement ends, so the
    // command reads complete settings.
    void WriteSettings(const std::string& text) const { std::ofstream(m_root / "config/QX/Zumira6.conf") << text; }

    // Passes the arguments that follow "csv" and returns the exit status; errText, when given,
    // receives everything written to err.
    int Run(std::vector<std::string> args, std::string* errText = nullptr)
    {
        // The pointers lead into the strings of args, which is a copy and must not change until
        // the command returns.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        std::FILE* err = std::tmpfile();
        const int status = RunCsvCommand(static_cast<int>(argv.size()), argv.data(), err);
        // Reading after writing on the same stream needs a reposition in between.
        std::rewind(err);
        std::string text;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, err)) > 0)
            text.append(buf, n);
        std::fclose(err);
        if (errText != nullptr)
            *errText = text;
        return status;
    }

    fs::path m_root;
};

TEST_F(CsvCommandTest, SettingsAreTheDefaults)
{
    // #1=1 gives the running number and #2=5 the name with its extension, while #3=0 adds no
    // column. With no sub setting, sub/d.jww is not listed.
    WriteSettings("[Files]\nCSV_Title=0\nCSV_UTF8=1\nFileType=19\n\n[CSV]\n#1=1\n#2=5\n#3=0\n");
    ASSERT_EQ(Run({Files().string()}), kExitOk);
    EXPECT_EQ(ReadText(Files() / "Zumira.csv"), "\xEF\xBB\xBF" "1,\"a.sfc\"\r\n2,\"b.jww\"\r\n3,\"c.xyz\"\r\n");
}

TEST_F(CsvCommandTest, OptionsOverTheSettings)
{
    // No row overrides CSV_UTF8, so each expected text begins with the byte order mark.
    WriteSettings("[Files]\nCSV_UTF8=1\n\n[Ext]\n.sfc=0\n");
    const fs::path out = m_root / "list.csv";
    struct tabROW {
        std::vector<std::string> options;
        const char* expected;
    };
    // With .sfc turned off, --kind 20 lists neither a.sfc nor c.xyz, yet --kind 0 still finds
    // a.sfc. Under --sub 1 the numbering runs on into the subfolder: 1 for b, 2 for d. The last
    // row has no --title and gets a title line, its columns in the order asked for, 4 before 3.
    const tabROW rows[] = {
        {{"--columns", "5", "--title", "0", "--kind", "0"}, "\"a.sfc\"\r\n"},
        {{"--columns", "5", "--title", "0", "--kind", "20"}, "\"b.jww\"\r\n"},
        {{"--columns", "1,3", "--title", "0", "--kind", "20", "--sub", "1"}, "1,\"b\"\r\n2,\"d\"\r\n"},
        {{"--columns", "4,3", "--kind", "20"}, "拡張子,ファイル名\r\n\"jww\",\"b\"\r\n"},
    };
    for (const tabROW& row : rows) {
        std::vector<std::string> args = {Files().string(), "-o", out.string()};
        args.insert(args.end(), row.options.begin(), row.options.end());
        // The rows share one output file, so each run must replace what the previous one wrote.
        ASSERT_EQ(Run(args), kExitOk);
        EXPECT_EQ(ReadText(out), std::string("\xEF\xBB\xBF") + row.expected);
    }
}

TEST_F(CsvCommandTest, PerFolderModeUsesTheSettingsName)
{
    WriteSettings("[Files]\nCSV_Name=list.csv\n");
    // --sub 2 writes one list into each folder under the name from the settings; the -o path is
    // accepted but no file appears there.
    ASSERT_EQ(Run({Files().string(), "--sub", "2", "--columns", "5", "-o", (m_root / "x.csv").string()}), kExitOk);
    EXPECT_TRUE(fs::exists(Files() / "list.csv"));
    EXPECT_TRUE(fs::exists(Files() / "sub/list.csv"));
    EXPECT_FALSE(fs::exists(m_root / "x.csv"));
}

TEST_F(CsvCommandTest, UnconvertibleCharactersWarn)
{
    // CSV_UTF8 is not set here and the letter does not fit the output encoding. It becomes a
    // question mark and is counted in the warning, while the exit status stays 0.
    std::ofstream(Files() / "한.xyz") << "x";
    std::string err;
    ASSERT_EQ(Run({Files().string(), "--columns", "3", "--kind", "19"}, &err), kExitOk);
    EXPECT_NE(err.find("warning: 1 "), std::string::npos) << err;
    EXPECT_NE(ReadText(Files() / "Zumira.csv").find("\"?\"\r\n"), std::string::npos);
}

TEST_F(CsvCommandTest, UnwritableOutputExitsOneAndLeavesNothing)
{
    std::string err;
    // a.sfc is a regular file, so nothing can be created beneath it, not even by root.
    const fs::path out = Files() / "a.sfc" / "out.csv";
    EXPECT_EQ(Run({Files().string(), "-o", out.string(), "--columns", "5"}, &err), kExitWriteFailed);
    EXPECT_NE(err.find(out.string()), std::string::npos) << err;
    // Four entries are a.sfc, b.jww, c.xyz and sub; a fifth would be a leftover of the failed
    // write.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Files()))
        ++entries;
    EXPECT_EQ(entries, 4u);
}

TEST_F(CsvCommandTest, UsageErrors)
{
    // FOLDER is replaced by the real folder below, so these rows fail because of their arguments
    // and not because the folder is missing.
    const std::vector<std::vector<std::string>> rows = {
        {},
        {"--columns", "1"},
        {"FOLDER", "--columns", "15"},
        {"FOLDER", "--columns", "1,,2"},
        {"FOLDER", "--columns", "1,"},
        {"FOLDER", "--columns", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"},
        {"FOLDER", "--sub", "3"},
        {"FOLDER", "--title", "2"},
        {"FOLDER", "--kind", "21"},
        {"FOLDER", "--kind", "x"},
        {"FOLDER", "--year4"},
        {"FOLDER", "--bogus"},
        {"FOLDER", "FOLDER"},
        {"FOLDER", "--sub", "1", "--sub", "1"},
        {"FOLDER", "--columns", "5", "--columns", "5"},
        {"FOLDER", "--"},
        {"--", "--columns", "5"},
    };
    // Taken by value because the placeholder, six letters long, is replaced in the row itself.
    for (std::vector<std::string> row : rows) {
        for (std::string& arg : row)
            if (arg.rfind("FOLDER", 0) == 0)
                arg.replace(0, 6, Files().string());
        EXPECT_EQ(Run(row), kExitUsage) << (row.empty() ? "" : row.back());
    }
    EXPECT_FALSE(fs::exists(Files() / "Zumira.csv"));
}

TEST_F(CsvCommandTest, UsageErrorsNameTheirOption)
{
    const struct {
        std::vector<std::string> args;
        const char* message;
    } kRows[] = {
        {{"--sub", "3"}, "bad value for --sub: 3"},
        {{"--columns", "0"}, "bad value for --columns: 0"},
        {{"--title"}, "missing value for --title"},
        {{"--kind", "1", "--kind", "2"}, "--kind given more than once"},
        {{"--bogus"}, "unknown or incomplete argument --bogus"},
    };
    for (const auto& row : kRows) {
        std::vector<std::string> args = {Files().string()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        std::string err;
        EXPECT_EQ(Run(args, &err), kExitUsage);
        // The closing newline in the search text makes sure that the message ends there.
        EXPECT_NE(err.find(std::string("zumira6-cli csv: ") + row.message + "\n"), std::string::npos) << err;
    }
}

// Fresh settings choose no column: every line would be empty, so nothing is written.
TEST_F(CsvCommandTest, NoColumnsIsRefused)
{
    // No settings file exists here. An empty --columns list is refused just like a missing one,
    // and the message has to name both places where columns can be chosen.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--columns", ""}}) {
        std::vector<std::string> args = {Files().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string err;
        EXPECT_EQ(Run(args, &err), kExitUsage);
        EXPECT_NE(err.find("--columns"), std::string::npos) << err;
        EXPECT_NE(err.find("settings"), std::string::npos) << err;
    }
    EXPECT_FALSE(fs::exists(Files() / "Zumira.csv"));
}

TEST_F(CsvCommandTest, CsvNameMustBeAPlainFileName)
{
    // A climb out of the folder, a subfolder, the parent itself and an absolute path.
    for (const char* name : {"../../evil.csv", "sub/x.csv", "..", "/tmp/evil.csv"}) {
        WriteSettings(std::string("[Files]\nCSV_Name=") + name + "\n\n[CSV]\n%231=5\n");
        std::string err;
        // Started in files/sub, "../../evil.csv" would land in m_root and "sub/x.csv" in
        // files/sub/sub, which are the places checked after the loop.
        EXPECT_EQ(Run({(Files() / "sub").string(), "--sub", "2"}, &err), kExitUsage) << name;
        EXPECT_NE(err.find(std::string("CSV_Name must be a plain file name")), std::string::npos) << err;
        EXPECT_NE(err.find(name), std::string::npos) << err;
    }
    EXPECT_FALSE(fs::exists(m_root / "evil.csv"));
    EXPECT_FALSE(fs::exists(Files() / "sub/sub/x.csv"));
    // The name is only used by --sub 2; the other modes still work with it.
    EXPECT_EQ(Run({Files().string(), "--sub", "0"}), kExitOk);
}

TEST_F(CsvCommandTest, AFolderThatCannotBeOpenedExitsOne)
{
    // Chooses a column, so that the folder is the only thing left to fail.
    WriteSettings("[CSV]\n%231=5\n");
    const struct {
        std::string folder;
        const char* reason;
    } kRows[] = {
        {(Files() / "missing").string(), "No such file or directory"},
        {(Files() / "a.sfc").string(), "Not a directory"},
    };
    for (const auto& row : kRows) {
        std::string err;
        EXPECT_EQ(Run({row.folder}, &err), kExitLoadFailed);
        EXPECT_EQ(err, "zumira6-cli csv: cannot open " + row.folder + ": " + row.reason + "\n");
    }
}

}  // namespace
