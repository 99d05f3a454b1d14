// `zumira6-cli csv`: the CSV export of a folder with the user's CSV settings as defaults.
#pragma once

#include <cstdio>

constexpr char kCsvUsage[] =
    "usage: zumira6-cli csv FOLDER [-o FILE] [--columns 1,5,8,12,13,14] [--sub 0|1|2] [--title 0|1]\n"
    "                       [--year4 0|1] [--kind ROW]\n";

constexpr char kCsvHelp[] =
    "Writes the file list of FOLDER as CSV; the CSV settings are the defaults of the options.\n"
    "  -o FILE         the output file of --sub 0 and 1 (default FOLDER/Zumira.csv)\n"
    "  --columns LIST  the columns in order, 1 to 14, comma-separated, up to 15: 1 running number,\n"
    "                  2 folder, 3 name, 4 extension, 5 name.extension, 6 folder/name,\n"
    "                  7 folder/name.extension, 8 size, 9 date, 10 time, 11 attributes, 12 version,\n"
    "                  13 information 1, 14 information 2 (needed when the settings choose none)\n"
    "  --sub 0|1|2     0 the folder only, 1 with its sub-folders into one file, 2 a file named by\n"
    "                  the setting CSV_Name (a plain file name) in every folder of the tree\n"
    "  --title 0|1     1 writes a title line first\n"
    "  --year4 0|1     1 writes the year of the date with four digits\n"
    "  --kind ROW      a row of the file kind table (see settings --kinds), 0 to its count + 1:\n"
    "                  one kind, all files, or the enabled kinds\n";

// Writes FOLDER/Zumira.csv or FILE (modes 0 and 1), or the "CSV_Name" file in every folder of the
// tree (mode 2, -o ignored); ROW is a row of the file kind table. Returns 0 (with a warning on err
// when characters became "?"), 1 when FOLDER cannot be opened or an output file cannot be written,
// 2 on a usage error (also: no columns chosen, a CSV_Name that is not a plain file name in mode 2).
int RunCsvCommand(int argc, char** argv, std::FILE* err);
