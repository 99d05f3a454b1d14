// The window program's arguments: one path, the two requests, and the mistakes that must not be
// taken for a folder name.
#include "app/windowarguments.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowArguments, PathsRequestsAndMistakes)
{
    const struct {
        std::vector<std::string> args;
        EWindowAction action;
        std::string path;
    } kRows[] = {
        {{}, EWindowAction::Run, ""},
        {{"図面/2026"}, EWindowAction::Run, "図面/2026"},
        {{"--help"}, EWindowAction::Help, ""},
        {{"-h", "x"}, EWindowAction::Help, ""},
        {{"plans", "--version"}, EWindowAction::Version, ""},
        {{"--", "-plans"}, EWindowAction::Run, "-plans"},
        {{"--", "--help"}, EWindowAction::Run, "--help"},
        {{"-"}, EWindowAction::Run, "-"},  // a file named "-" is a name, not an option
        {{"-platform", "offscreen", "--version"}, EWindowAction::Version, ""},
        {{"--verbose"}, EWindowAction::UsageError, ""},
        {{"-plans"}, EWindowAction::UsageError, ""},
        {{"a", "b"}, EWindowAction::UsageError, ""},
        {{""}, EWindowAction::UsageError, ""},
    };
    for (const auto& row : kRows) {
        const tagWINDOWARGUMENTS parsed = ParseWindowArguments(row.args);
        const std::string shown = row.args.empty() ? "(none)" : row.args.front();
        EXPECT_EQ(parsed.action, row.action) << shown;
        EXPECT_EQ(parsed.strPath, row.path) << shown;
        EXPECT_EQ(parsed.strError.empty(), row.action != EWindowAction::UsageError) << shown;
    }
}

}  // namespace
