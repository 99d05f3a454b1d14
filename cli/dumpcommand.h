// `zumira6-cli dump`: what the readers make of each file, as stable text.
#pragma once

#include <cstdio>

#include "cli/exitcodes.h"

constexpr char kDumpUsage[] = "usage: zumira6-cli dump [--records] [--notes] PATH...\n";

// args: options (--records, --notes) and paths. Returns 0 when every file loaded, 1 when any
// did not, 2 on a usage error.
int RunDumpCommand(int argc, char** argv, std::FILE* out);
