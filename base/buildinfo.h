// What this build is: the project's version and the commit it was built from.
#pragma once

#include <string>
#include <string_view>

// "0.1".
std::string_view GetBuildVersion();
// The short commit ("3f2a9c01b7de", "-dirty" appended when the work tree had changes); empty when
// the build was not made from a git work tree.
std::string_view GetBuildCommit();
// "NAME 0.1 (3f2a9c01b7de)", or "NAME 0.1" without a commit.
std::string FormatVersionLine(std::string_view name);
