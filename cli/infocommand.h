// `zumira6-cli info`: the list's information texts of files, or their property rows.
#pragma once

#include <cstdio>

constexpr char kInfoUsage[] = "usage: zumira6-cli info [--properties] PATH...\n";

constexpr char kInfoHelp[] =
    "Prints the file list's texts of each file: name, version, information 1 and 2 (tab-separated).\n"
    "  --properties  prints the rows of the property dialog instead, item and content per line\n";

// One line per path: name, version, info 1, info 2 (tab-separated), with the user's active text
// extensions. --properties prints the property rows of each file as item<TAB>content instead,
// a blank line after each file. Returns 0, 1 when a path cannot be opened (the reason on err, the
// other paths still printed), 2 on a usage error.
int RunInfoCommand(int argc, char** argv, std::FILE* out, std::FILE* err);
