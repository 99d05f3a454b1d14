// `zumira6-cli print-list`: the file list of a folder (and of its sub-folders) as the text table
// of the list print, into a PDF or a plain UTF-8 text file.
#pragma once

#include <cstdio>
#include <string>

constexpr char kPrintListUsage[] = "usage: zumira6-cli print-list FOLDER -o OUT.pdf|OUT.txt [--sub]\n";

constexpr char kPrintListHelp[] =
    "Prints the file list of FOLDER as the list print does: one line per file with the items, widths,\n"
    "font and print date of the settings (section PrintList), the kind selection and sort of the\n"
    "window. Each folder with files is printed on pages of its own; the output is written whole or\n"
    "not at all, as a PDF or, for OUT.txt, as UTF-8 text.\n"
    "  -o OUT                      the output file, ending in .pdf or .txt\n"
    "  --sub                       also every sub-folder whose name does not start with \".\", depth\n"
    "                              first (default: the setting's sub-folder option)\n";

struct tagPRINTLISTOPTIONS {
    std::string folder;
    std::string output;
    bool bPdf = true;
    bool bSubFolders = false;  // --sub given
};

// Parses the arguments after "print-list". False with the reason in error on a usage error.
bool ParsePrintListOptions(int argc, char** argv, tagPRINTLISTOPTIONS& options, std::string& error);

// 0 when the output was written, 1 when the folder cannot be read, lists no files or the output
// cannot be written (then no file is left), 2 on a usage error.
int RunPrintListCommand(int argc, char** argv, std::FILE* err);
