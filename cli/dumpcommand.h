// `zumira6-cli dump`: what the readers make of each file, as stable text.
#pragma once

#include <cstdio>

#include "cli/exitcodes.h"

constexpr char kDumpUsage[] = "usage: zumira6-cli dump [--records] [--notes] PATH...\n";

constexpr char kDumpHelp[] =
    "Prints what the readers make of each drawing: header values, extents and record counts.\n"
    "  --records  also every palette entry, text style, line, polyline, arc and text\n"
    "  --notes    also the load status and what was skipped or clamped, with counts\n";

// args: options (--records, --notes) and paths. Returns 0 when every file loaded, 1 when any
// did not (a path that cannot be opened says why on stderr and prints no block), 2 on a usage error.
int RunDumpCommand(int argc, char** argv, std::FILE* out);
