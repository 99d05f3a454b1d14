// `zumira6-cli csv`: the CSV export of a folder with the user's CSV settings as defaults.
#pragma once

#include <cstdio>

constexpr char kCsvUsage[] =
    "usage: zumira6-cli csv FOLDER [-o FILE] [--columns 1,5,8,12,13,14] [--sub 0|1|2] [--title 0|1]\n"
    "                       [--year4 0|1] [--kind ROW]\n";

// Writes FOLDER/Zumira.csv or FILE (modes 0 and 1), or the "CSV_Name" file in every folder of the
// tree (mode 2, -o ignored); ROW is a row of the file kind table. Returns 0 (with a warning on err
// when characters became "?"), 1 when an output file cannot be written, 2 on a usage error.
int RunCsvCommand(int argc, char** argv, std::FILE* err);
