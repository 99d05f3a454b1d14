// The arguments of `zumira6-cli print`.
#pragma once

#include <optional>
#include <string>

constexpr char kPrintUsage[] =
    "usage: zumira6-cli print FOLDER -o OUT.pdf [--cells N] [--range all|PAGE] [--color 0|1]\n"
    "                         [--date 0|1] [--paper A4|A3|...] [--orientation portrait|landscape]\n";

constexpr char kPrintHelp[] =
    "Prints the drawings of FOLDER (the kind selection, sort and hidden-file settings choose and\n"
    "order them) page by page as the print command does, one page of cells per sheet, into a PDF.\n"
    "The PDF is written whole or not at all. The settings give the defaults.\n"
    "  -o OUT.pdf                  the output file\n"
    "  --cells N                   cells per sheet: 1, 4, 9, 16, 25 or the stored custom grid's\n"
    "                              columns x rows (default: the stored division)\n"
    "  --range all|PAGE            every page, or page PAGE (from 1) alone (default: all)\n"
    "  --color 0|1                 monochrome or colour (default: the setting Prints/Color)\n"
    "  --date 0|1                  the print date in the header (default: Prints/Date)\n"
    "  --paper NAME                A4, A3, A5, A2, B4, B5 (JIS), Letter, Legal or Tabloid\n"
    "                              (default: the stored printer paper, else A4)\n"
    "  --orientation portrait|landscape   (default: the stored orientation)\n";

struct tagPRINTOPTIONS {
    std::string folder;
    std::string output;
    std::optional<int> cellsPerPage;
    int page = 0;  // 0: all pages; else the page from 1
    std::optional<bool> bColour;
    std::optional<bool> bPrintDate;
    std::optional<int> paperCode;      // a row of the paper table
    std::optional<bool> bLandscape;
};

// Parses the arguments after "print". False with the reason in error on a usage error.
bool ParsePrintOptions(int argc, char** argv, tagPRINTOPTIONS& options, std::string& error);

// The grid of a division of cells: 1, 4, 9, 16 and 25 are squares, the stored custom grid of
// columns x rows is kept. False for any other count.
bool GetPrintGrid(int cells, int storedColumns, int storedRows, int& columns, int& rows);
