// The version line carries the project's version and the commit of the work tree it was built
// from, so a report names exactly what was run.
#include "base/buildinfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string ReadCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[128];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

TEST(BuildInfo, TheVersionLineNamesTheProjectVersionAndTheCommit)
{
    EXPECT_EQ(GetBuildVersion(), ZUM_PROJECT_VERSION);
    const std::string commit{GetBuildCommit()};
    if (commit.empty())
        EXPECT_EQ(FormatVersionLine("zumira6"), "zumira6 " ZUM_PROJECT_VERSION);
    else
        EXPECT_EQ(FormatVersionLine("zumira6"), "zumira6 " ZUM_PROJECT_VERSION " (" + commit + ")");

    if (!std::filesystem::exists(ZUM_SOURCE_DIR "/.git"))
        GTEST_SKIP() << "the source is not a git work tree";
    const std::string head = ReadCommand("git -C '" ZUM_SOURCE_DIR "' rev-parse --short=12 HEAD 2>/dev/null");
    if (head.empty())
        GTEST_SKIP() << "git cannot read the work tree";
    EXPECT_EQ(commit.substr(0, head.size()), head);
}

}  // namespace
