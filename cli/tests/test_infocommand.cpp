// `zumira6-cli info`: one line of texts per file, the property rows, the exit codes.
#include "cli/infocommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/exitcodes.h"
#include "cli/tests/commandrun.h"

namespace {


// Runs the info command in-process on a sample drawing and on paths that do not exist, and checks
// rows, messages and exit codes. The tests reach the command through RunInfo, which sets the
// configuration folder before the call; the variable stays set for the rest of the process.
tagCOMMANDRUN RunInfo(std::vector<std::string> args)
{
    // The defaults, whatever the user running the tests has stored.
    setenv("XDG_CONFIG_HOME", "/nonexistent/zumira6-test", 1);
    return RunCommandCaught(RunInfoCommand, std::move(args));
}

const std::string kSample = std::string(ZUM_SAMPLES_DIR) + "/ezjww_blk_2blocks.jww";

TEST(InfoCommand, OneLineOfTextsPerFile)
{
    const tagCOMMANDRUN run = RunInfo({kSample, kSample});
    EXPECT_EQ(run.status, kExitOk);
    const std::string line = "ezjww_blk_2blocks.jww\t7.00\t";
    ASSERT_EQ(run.out.find(line), 0u) << run.out;
    // Searching from position 1 passes over the row at 0, so a hit proves that a path given twice
    // is printed twice.
    EXPECT_NE(run.out.find(line, 1), std::string::npos);
}

TEST(InfoCommand, PropertyRowsOfADrawing)
{
    const tagCOMMANDRUN run = RunInfo({"--properties", kSample});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out.find("保存場所\t" + std::string(ZUM_SAMPLES_DIR) + "\n"), 0u) << run.out;
    EXPECT_NE(run.out.find("\nバージョン\t"), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n\n"));
}

TEST(InfoCommand, ExitCodes)
{
    EXPECT_EQ(RunInfo({kSample, "/nonexistent/file.jww"}).status, kExitLoadFailed);
    EXPECT_EQ(RunInfo({}).status, kExitUsage);
    EXPECT_EQ(RunInfo({"--bogus", kSample}).status, kExitUsage);
    EXPECT_EQ(RunInfo({"--properties", "--properties", kSample}).status, kExitUsage);
    // After "--" the option name is taken as a path, so it fails as a file that cannot be loaded
    // and not as bad usage.
    EXPECT_EQ(RunInfo({"--", "--properties"}).status, kExitLoadFailed);
}

TEST(InfoCommand, APathThatCannotBeOpenedSaysWhyAndTheOthersArePrinted)
{
    for (const bool properties : {false, true}) {
        // The bad path comes first: a command that stopped at it would print nothing and fail the
        // last check below.
        std::vector<std::string> args = {"/nonexistent/file.jww", kSample};
        if (properties)
            args.insert(args.begin(), "--properties");
        const tagCOMMANDRUN run = RunInfo(args);
        EXPECT_EQ(run.status, kExitLoadFailed);
        EXPECT_EQ(run.err, "zumira6-cli info: cannot open /nonexistent/file.jww: No such file or directory\n");
        EXPECT_EQ(run.out.find("nonexistent"), std::string::npos) << run.out;
        EXPECT_FALSE(run.out.empty());
    }
}

}  // namespace
