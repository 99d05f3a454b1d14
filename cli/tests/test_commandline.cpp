// The command line as a tool: help and version on standard output, typos and usage errors on
// standard error, and one exit status rule for a missing or unreadable input in every command.
#include "cli/commandline.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/buildinfo.h"
#include "cli/exitcodes.h"
#include "cli/tests/commandrun.h"

namespace {

namespace fs = std::filesystem;


// In this process: the answers that need no command to run.
tagCOMMANDRUN RunHere(std::vector<std::string> args)
{
    // RunCommandLine expects a whole argv, so the program name goes in front of the arguments.
    args.insert(args.begin(), "zumira6-cli");
    return RunCommandCaught(RunCommandLine, std::move(args));
}

// Serves as both user and group id of the child.
constexpr uid_t kNobody = 65534;

// A program, its output in files; as root the child can run as another user.
tagCOMMANDRUN RunProgramAt(const char* program, std::vector<std::string> args, bool asNobody = false)
{
    // The program's path doubles as argv[0], which is also what execv is given.
    args.insert(args.begin(), program);
    // Opened before the fork so that parent and child share the open files; the parent can then
    // read back what the child wrote.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const pid_t child = fork();
    if (child == 0) {
        // The redirected descriptors are already open, so they stay writable after the change of
        // user.
        dup2(fileno(out), 1);
        dup2(fileno(err), 2);
        // The order matters: groups are dropped first and the user last, because after setuid the
        // process may no longer change its groups. Status 99 tells the caller that this step
        // failed.
        if (asNobody && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(99);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit, unlike exit, neither runs the parent's exit
        // handlers nor flushes its stdio buffers a second time in the forked copy.
        _exit(98);
    }
    tagCOMMANDRUN run;
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status; -1 cannot be mistaken for one, as those run
    // from 0 to 255.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadBack(out);
    run.err = ReadBack(err);
    return run;
}

// Runs the built tool as a child process, which inherits the environment prepared by the fixture.
tagCOMMANDRUN RunProgram(std::vector<std::string> args, bool asNobody = false)
{
    return RunProgramAt(ZUM_CLI_PATH, std::move(args), asNobody);
}

// Gives each test its own directory with settings and data folders. The environment variables
// point child processes there instead of at the user's own files.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/zum_cmdline_XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so name has to be a writable array.
        ASSERT_NE(mkdtemp(name), nullptr);
        m_root = name;
        // mkdtemp leaves the directory open to its owner only. Others must be able to enter it, or
        // a child running as kNobody would be stopped here instead of at the locked file.
        fs::permissions(m_root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        fs::create_directories(m_root / "config/QX");
        // %231 is the key #1 with its # escaped. It chooses a column for csv, which refuses to run
        // without one, so the csv rows get as far as opening their folder.
        std::ofstream(m_root / "config/QX/Zumira6.conf") << "[CSV]\n%231=5\n";
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        // The directory "none" is not created, so no system-wide settings mix in.
        setenv("XDG_CONFIG_DIRS", (m_root / "none").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (m_root / "none").c_str(), 1);
        // Lets the commands that start a GUI application run without a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    void TearDown() override
    {
        // A directory without permissions cannot be emptied, so "locked" gets them back before
        // remove_all. The error code absorbs the failure in tests that never create it.
        std::error_code ec;
        fs::permissions(m_root / "locked", fs::perms::owner_all, ec);
        fs::remove_all(m_root);
    }

    fs::path m_root;
};

TEST(CommandLine, HelpAndVersionGoToStandardOutput)
{
    // Standard output only has to contain the expected part. The csv row with --sub 9 checks that
    // --help wins over a bad value and a missing folder.
    const struct {
        std::vector<std::string> args;
        std::string expected;  // a part of standard output
    } kRows[] = {
        {{"--help"}, "usage: zumira6-cli thumbnail"},
        {{"-h"}, "Exit status: 0 done"},
        {{"help"}, "usage: zumira6-cli dump"},
        {{"help", "render"}, "  --size WxH                  the cell in pixels, each side 1 to 16384"},
        {{"help", "render"}, "  --cells N                   1 to 64"},
        {{"render", "--help"}, "usage: zumira6-cli render PATH"},
        {{"csv", "-h"}, "  --sub 0|1|2"},
        {{"csv", "/nonexistent", "--sub", "9", "--help"}, "  --columns LIST"},
        {{"info", "--help"}, "  --properties"},
        {{"dump", "--help"}, "  --notes"},
        {{"settings", "--help"}, "  --kinds"},
        {{"thumbnail", "--help"}, "  -s SIZE            the longest side in pixels, 1 to 1024"},
        {{"--version"}, FormatVersionLine("zumira6-cli") + "\n"},
    };
    for (const auto& row : kRows) {
        const tagCOMMANDRUN run = RunHere(row.args);
        EXPECT_EQ(run.status, kExitOk) << row.args.back();
        EXPECT_NE(run.out.find(row.expected), std::string::npos) << row.args.back() << ":\n" << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST(CommandLine, TyposAndMissingCommandsAreUsageErrors)
{
    const struct {
        std::vector<std::string> args;
        const char* expected;  // the first line on standard error
    } kRows[] = {
        {{}, "usage: zumira6-cli COMMAND"},
        {{"rendr"}, "zumira6-cli: unknown command rendr\n"},
        {{"--bogus"}, "zumira6-cli: unknown command --bogus\n"},
        {{"help", "dupm"}, "zumira6-cli: unknown command dupm\n"},
        {{"help", "dump", "info"}, "zumira6-cli help: unknown or incomplete argument info\n"},
    };
    for (const auto& row : kRows) {
        const tagCOMMANDRUN run = RunHere(row.args);
        EXPECT_EQ(run.status, kExitUsage);
        EXPECT_EQ(run.out, "");
        // rfind with position 0 can match only at the start, so this is a prefix test; usage text
        // may follow.
        EXPECT_EQ(run.err.rfind(row.expected, 0), 0u) << run.err;
    }
}

// "cannot open PATH: REASON" and exit 1, whichever command is given the path.
TEST_F(CommandLineTest, AMissingInputIsAnErrorInEveryCommand)
{
    const std::string missing = (m_root / "missing.jww").string();
    const std::string png = (m_root / "out.png").string();
    const struct {
        std::vector<std::string> args;
        const char* command;
    } kRows[] = {
        {{"dump", missing}, "dump"},
        {{"info", missing}, "info"},
        {{"info", "--properties", missing}, "info"},
        {{"render", missing, "-o", png}, "render"},
        {{"csv", missing}, "csv"},
        {{"thumbnail", "-s", "64", missing, png}, "thumbnail"},
    };
    for (const auto& row : kRows) {
        const tagCOMMANDRUN run = RunProgram(row.args);
        EXPECT_EQ(run.status, kExitLoadFailed) << row.command;
        // The whole of standard error is compared, so a usage text after the message would fail
        // the row.
        EXPECT_EQ(run.err, std::string("zumira6-cli ") + row.command + ": cannot open " + missing +
                               ": No such file or directory\n");
        EXPECT_EQ(run.out, "");
        // The rows share one output path; checking after each run shows which command left a file
        // behind.
        EXPECT_FALSE(fs::exists(png));
    }
}

TEST_F(CommandLineTest, AnUnreadableInputIsAnErrorInEveryCommand)
{
    const fs::path file = m_root / "locked.jww";
    // Written while the file is still accessible; its permissions are taken away below.
    std::ofstream(file) << "JwwData.";
    fs::create_directories(m_root / "locked");
    fs::permissions(file, fs::perms::none);
    fs::permissions(m_root / "locked", fs::perms::none);
    // Root reads everything: the program then runs as another user.
    const bool root = geteuid() == 0;
    const std::string png = (m_root / "out.png").string();
    // csv reads a folder, so it gets the locked directory while the other commands get the locked
    // file.
    const std::vector<std::vector<std::string>> rows = {
        {"dump", file.string()},
        {"info", file.string()},
        {"render", file.string(), "-o", png},
        {"thumbnail", "-s", "64", file.string(), png},
        {"csv", (m_root / "locked").string()},
    };
    for (const auto& row : rows) {
        const tagCOMMANDRUN run = RunProgram(row, root);
        // These are the statuses RunProgramAt's child uses when it could not change user or start
        // the program, which says nothing about the tool.
        if (run.status == 99 || run.status == 98)
            GTEST_SKIP() << "cannot run the program as another user";
        EXPECT_EQ(run.status, kExitLoadFailed) << row[0] << ": " << run.err;
        EXPECT_EQ(run.err.rfind("zumira6-cli " + row[0] + ": cannot open ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(png));
    }
}

// A file that opens but is no drawing still gives its icon.
TEST_F(CommandLineTest, AFileThatOpensButCannotBeShownStaysTheIcon)
{
    const fs::path file = m_root / "broken.jww";
    std::ofstream(file) << "not a drawing";
    const tagCOMMANDRUN run = RunProgram({"render", file.string(), "-o", (m_root / "icon.png").string()});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.err, "shown: icon\n");
    EXPECT_TRUE(fs::exists(m_root / "icon.png"));
}

// The bash completion offers the commands, each command's options and the choices of a value.
TEST_F(CommandLineTest, BashCompletion)
{
    if (access("/bin/bash", X_OK) != 0)
        GTEST_SKIP() << "no bash";
    // The script is found relative to the samples: cli/ lies next to that directory.
    const fs::path script = fs::path(ZUM_SAMPLES_DIR).parent_path() / "cli/zumira6-cli.bash";
    // The word '' is an empty one, as when Tab is pressed after a space. The last row expects no
    // offer, because after "--" a word is a path and not an option.
    const struct {
        const char* words;  // the command line so far, the last word being completed
        const char* expected;
    } kRows[] = {
        {"zumira6-cli ren", "render"},
        {"zumira6-cli --v", "--version"},
        {"zumira6-cli render x --s", "--size"},
        {"zumira6-cli render x --fit ''", "paper content"},
        {"zumira6-cli csv --sub ''", "0 1 2"},
        {"zumira6-cli print x --orientation ''", "portrait landscape"},
        {"zumira6-cli print-list x --s", "--sub"},
        {"zumira6-cli help th", "thumbnail"},
        {"zumira6-cli dump -- --r", ""},
    };
    for (const auto& row : kRows) {
        // Sets the variables bash would set on Tab: for "zumira6-cli ren" there are two words and
        // COMP_CWORD is 1. The temporary stream closes at the end of the statement, so the script
        // is complete before bash reads it.
        std::ofstream(m_root / "complete.sh")
            << "source '" << script.string() << "'\n"
            << "COMP_WORDS=(" << row.words << "); COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))\n"
            << "_zumira6_cli; echo \"${COMPREPLY[*]}\"\n";
        const tagCOMMANDRUN run = RunProgramAt("/bin/bash", {(m_root / "complete.sh").string()});
        // echo ends its line even when there is no offer, so an empty expectation still compares
        // against one newline.
        EXPECT_EQ(run.out, std::string(row.expected) + "\n") << row.words << "\n" << run.err;
    }
}

}  // namespace
