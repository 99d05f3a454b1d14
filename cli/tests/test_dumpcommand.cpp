// `zumira6-cli dump`: the block per file, the exit codes, the options.
#include "cli/dumpcommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/corpusfiles.h"

namespace {

// Tests the dump command in the test's own process. RunDump catches what the command writes to out
// in a temporary file and returns it with the exit status; the tests then search that text for
// parts. Standard error is not caught, so a path that cannot be opened shows only in the status
// and in its missing block.
struct tagRUN {
    int status;
    std::string out;
};

tagRUN RunDump(std::vector<std::string> args)
{
    // The pointers lead into args, which therefore has to stay unchanged during the call.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    std::FILE* out = std::tmpfile();
    tagRUN run;
    run.status = RunDumpCommand(static_cast<int>(argv.size()), argv.data(), out);
    std::rewind(out);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, out)) > 0)
        run.out.append(buf, n);
    std::fclose(out);
    return run;
}

const std::string kSample = std::string(ZUM_SAMPLES_DIR) + "/ezjww_blk_2blocks.jww";

TEST(DumpCommand, ABlockOfHeaderLinesPerFile)
{
    const tagRUN run = RunDump({kSample});
    EXPECT_EQ(run.status, kExitOk);
    const char* kLines[] = {"file: ", "\nloaded: yes\n", "\nversion: 7.00\n", "\ntitle: ", "\ncomment: ",
                            "\nscale: ",  "\npaper: ",  "\nextents: ",  "\ncounts: lines "};
    // Each search starts where the last one matched, so the lines must appear in this order. The
    // leading newline ties a label to the start of its line.
    size_t at = 0;
    for (const char* line : kLines) {
        const size_t found = run.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << run.out;
        at = found;
    }
}

TEST(DumpCommand, AnyFailedFileGivesExitOne)
{
    // One drawing that loads, one path that cannot be opened and one file that opens but is no
    // drawing: a success does not hide the failures.
    const tagRUN run = RunDump({kSample, "/nonexistent/drawing.jww", std::string(ZUM_SAMPLES_DIR) + "/SOURCES.md"});
    EXPECT_EQ(run.status, kExitLoadFailed);
    // A path that cannot be opened is an error on stderr, not a block of defaults.
    EXPECT_EQ(run.out.find("/nonexistent/drawing.jww"), std::string::npos);
    EXPECT_NE(run.out.find("SOURCES.md\nloaded: no\n"), std::string::npos);
}

TEST(DumpCommand, RecordsAndNotesOnRequest)
{
    const tagRUN run = RunDump({"--records", "--notes", kSample});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_NE(run.out.find("\nline layer "), std::string::npos);
    EXPECT_NE(run.out.find("\npalette 0 0x"), std::string::npos);
    EXPECT_NE(run.out.find("\nstatus: ok\n"), std::string::npos);
}

TEST(DumpCommand, SymbolsOfTheOlderFormatLoadByTheirExtension)
{
    // The corpus may be absent on a machine, in which case the test is skipped instead of failing.
    const std::string symbol = (CorpusDir() / "jwc/keinos_sentaku_kakuchoshi.jwk").string();
    if (!std::ifstream(symbol))
        GTEST_SKIP() << CorpusMissing(symbol);
    const tagRUN run = RunDump({"--records", symbol});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_NE(run.out.find("\nloaded: yes\n"), std::string::npos);
    // Finding the text shows that the strings were decoded, beyond the file merely loading.
    EXPECT_NE(run.out.find("\"選択する\""), std::string::npos) << run.out;
}

TEST(DumpCommand, UsageErrors)
{
    // In turn: no argument at all, an option without a path, an unknown option and a repeated one.
    EXPECT_EQ(RunDump({}).status, kExitUsage);
    EXPECT_EQ(RunDump({"--records"}).status, kExitUsage);
    EXPECT_EQ(RunDump({"--bogus", kSample}).status, kExitUsage);
    EXPECT_EQ(RunDump({"--notes", "--notes", kSample}).status, kExitUsage);
    // After "--" a name that starts with "-" is a path.
    EXPECT_EQ(RunDump({"--", "--records"}).status, kExitLoadFailed);
}

}  // namespace
