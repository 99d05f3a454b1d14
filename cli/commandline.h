// The command line of zumira6-cli: the table of its commands, help, version and the dispatch.
#pragma once

#include <cstdio>

struct tabCLICOMMAND {
    const char* name;
    const char* usage;
    const char* help;                // a line of description per option, with its range
    int (*run)(int argc, char** argv);  // the arguments after the command's name
};

// argv as main gets it. Help and the version go to out with 0; "unknown command X", a missing
// command and usage errors go to err with 2. Otherwise the command's own exit status: 0 done,
// 1 an input or output failed, 2 a usage error.
int RunCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err);
