// Pipes, sockets and devices given to every command, alone or inside a folder: each command
// returns at once, and the list of a folder shows a pipe as a file with empty texts. (The
// commands write to standard output themselves; what they print is tested command by command.)
#include "cli/commandline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/tests/specialfiles.h"

namespace {

namespace fs = std::filesystem;

struct tagRUN {
    int status = -1;
};

std::string ReadBack(std::FILE* f)
{
    std::rewind(f);
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

tagRUN RunCli(std::vector<std::string> args)
{
    args.insert(args.begin(), "zumira6-cli");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The commands print to standard output themselves: keep it off the test's own report.
    std::fflush(stdout);
    const int saved = dup(1);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(null, 1);
    tagRUN run;
    run.status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(null);
    ReadBack(out);
    ReadBack(err);
    return run;
}

class SpecialInputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", (fs::path(m_special.GetFolder()) / "config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", "/nonexistent", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Runs the command with a guard: a command stuck opening the pipe is freed, and fails.
    tagRUN RunWithin(const std::vector<std::string>& args)
    {
        tagRUN run;
        std::string line;
        for (const std::string& a : args)
            line += a + " ";
        EXPECT_TRUE(m_special.FinishesWithin([&] { run = RunCli(args); })) << line;
        return run;
    }

    const CSpecialFiles m_special{"jww"};
};

TEST_F(SpecialInputs, EveryCommandReturnsAtOnce)
{
    const std::string png = (fs::path(m_special.GetFolder()) / "out.png").string();
    for (const tagSPECIALFILE& row : m_special.Files()) {
        if (row.kind == "folder")
            continue;  // a folder named .jww is a usage of its own, tested by the commands
        SCOPED_TRACE(row.kind);
        RunWithin({"dump", row.path});
        RunWithin({"render", row.path, "-o", png});
        RunWithin({"info", row.path});
        RunWithin({"info", "--properties", row.path});
    }
}

TEST_F(SpecialInputs, AFolderWithAPipeListsAtOnce)
{
    const std::string folder = m_special.GetFolder();
    const std::string csv = (fs::path(folder) / "list.csv").string();
    const tagRUN run = RunWithin({"csv", folder, "--columns", "5,12", "-o", csv});
    EXPECT_EQ(run.status, 0);
    std::ifstream in(csv, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\"p.jww\",\"\""), std::string::npos) << text;
    RunWithin({"dump", folder});
    RunWithin({"render", folder, "-o", (fs::path(folder) / "out.png").string()});
    RunWithin({"info", folder});
}

}  // namespace
