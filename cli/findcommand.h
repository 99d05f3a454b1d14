// `zumira6-cli find` and `zumira6-cli index`: the drawing search and its text index without a window.
#pragma once

#include <cstdio>

// Declares the entry points of find and index and holds their usage and help texts, each ending in
// a line break so that it can be written out as it stands. Both entry points take their output
// streams from the caller. Exit status 1 of find means no match, whereas info returns 1 for a path
// that cannot be opened.
constexpr char kFindUsage[] =
    "usage: zumira6-cli find ROOT [--text T] [--name PART] [--ext jww,dxf,...] [--sub 0|1] [--index]\n";

// The options stand here and in kFindUsage as separate literals, so a new option has to be added
// to both.
constexpr char kFindHelp[] =
    "Prints the files below ROOT that match, one per line: the path, a tab and the first matching text.\n"
    "Texts and names match ignoring case and full-width or half-width forms.\n"
    "  --text T     a text the drawing holds: its texts, title, comment or memo\n"
    "  --name PART  a part of the file name\n"
    "  --ext LIST   the extensions searched, comma-separated (default: jww,jws,jwc,jwk,dxf,sfc,p21; * any)\n"
    "  --sub 0|1    0: ROOT itself only; 1 (default): its sub-folders too\n"
    "  --index      answer from the text index in the user's cache folder, bringing it up to date first\n"
    "Exit status of find: 0 with matches, 1 without, 2 a usage error.\n";

constexpr char kIndexUsage[] = "usage: zumira6-cli index ROOT...\n";

constexpr char kIndexHelp[] =
    "Builds or brings up to date the text index of the drawings below each ROOT: new and changed files\n"
    "are read, the rows of deleted ones dropped. Shows its progress on a terminal.\n";

int RunFindCommand(int argc, char** argv, std::FILE* out, std::FILE* err);
int RunIndexCommand(int argc, char** argv, std::FILE* out, std::FILE* err);
