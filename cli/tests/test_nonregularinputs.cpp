// Pipes, sockets and devices given to every command, alone or inside a folder: each command
// returns at once, and the list of a folder shows a pipe as a file with empty texts. (The
// commands write to standard output themselves; what they print is tested command by command.)
#include "cli/commandline.h"
#include "cli/tests/commandrun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/tests/nonregularfiles.h"

namespace {

namespace fs = std::filesystem;

tagCOMMANDRUN RunCli(std::vector<std::string> args)
{
    args.insert(args.begin(), "zumira6-cli");
    // The commands print to standard output themselves: keep it off the test's own report.
    std::fflush(stdout);
    const int saved = dup(1);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(null, 1);
    tagCOMMANDRUN run = RunCommandCaught(RunCommandLine, std::move(args));
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(null);
    return run;
}

class NonRegularInputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", (fs::path(m_files.GetFolder()) / "config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", "/nonexistent", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Runs the command with a guard: a command stuck opening the pipe is freed, and fails.
    tagCOMMANDRUN RunWithin(const std::vector<std::string>& args)
    {
        tagCOMMANDRUN run;
        std::string line;
        for (const std::string& a : args)
            line += a + " ";
        EXPECT_TRUE(m_files.FinishesWithin([&] { run = RunCli(args); })) << line;
        return run;
    }

    const CNonRegularFiles m_files{"jww"};
};

TEST_F(NonRegularInputs, EveryCommandReturnsAtOnce)
{
    const std::string png = (fs::path(m_files.GetFolder()) / "out.png").string();
    for (const tagNONREGULARFILE& row : m_files.Files()) {
        if (row.kind == "folder")
            continue;  // a folder named .jww is a usage of its own, tested by the commands
        SCOPED_TRACE(row.kind);
        RunWithin({"dump", row.path});
        RunWithin({"render", row.path, "-o", png});
        RunWithin({"info", row.path});
        RunWithin({"info", "--properties", row.path});
    }
}

TEST_F(NonRegularInputs, AFolderWithAPipeListsAtOnce)
{
    const std::string folder = m_files.GetFolder();
    const std::string csv = (fs::path(folder) / "list.csv").string();
    const tagCOMMANDRUN run = RunWithin({"csv", folder, "--columns", "5,12", "-o", csv});
    EXPECT_EQ(run.status, 0);
    std::ifstream in(csv, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\"p.jww\",\"\""), std::string::npos) << text;
    RunWithin({"dump", folder});
    RunWithin({"render", folder, "-o", (fs::path(folder) / "out.png").string()});
    RunWithin({"info", folder});
}

}  // namespace
