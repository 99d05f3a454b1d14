// Programs started with argument lists: every argument arrives as it was, output is kept and
// bounded, a time limit ends a program that hangs.
#include "platform/processrunner.h"

#include <gtest/gtest.h>

TEST(ProcessRunner, ArgumentsArriveUnchanged)
{
    // The "sh" after the script becomes $0, so "$@" begins with "a b". printf repeats its format
    // for each argument, which puts a "|" after every one. A shell reading the arguments again
    // would split "a b" and run the part in $( ).
    const std::vector<std::string> args{"-c", "printf '%s|' \"$@\"; printf '%s' \"$ZUM_X\"", "sh",
                                        "a b", "$(touch /tmp/zum-never)", "-x", "図面;rm"};
    const tagPROCESSRESULT run = RunProgram("sh", args, "/", {{"ZUM_X", "値"}}, 10000);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "a b|$(touch /tmp/zum-never)|-x|図面;rm|値");
}

TEST(ProcessRunner, FailuresTimeoutsAndMissingPrograms)
{
    EXPECT_EQ(RunProgram("sh", {"-c", "exit 3"}, "/", {}, 10000).exitCode, 3);
    // 200 ms against a sleep of 30 s: the program did start, but has no exit code of its own,
    // hence -1.
    const tagPROCESSRESULT slow = RunProgram("sleep", {"30"}, "/", {}, 200);
    EXPECT_TRUE(slow.started);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_EQ(slow.exitCode, -1);
    EXPECT_FALSE(RunProgram("zum-no-such-program", {}, "/", {}, 1000).started);
    EXPECT_FALSE(StartProgram("zum-no-such-program", {}));
    EXPECT_EQ(FindProgram(""), "");
    EXPECT_EQ(FindProgram("/etc/passwd"), "");  // not executable
    EXPECT_FALSE(FindProgram("sh").empty());
}

TEST(ProcessRunner, OutputIsBounded)
{
    const tagPROCESSRESULT run = RunProgram("sh", {"-c", "head -c 3000000 /dev/zero"}, "/", {}, 20000);
    // The surplus is dropped, not treated as a failure: head still ends normally.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.size(), kMaxProcessOutput);
}
