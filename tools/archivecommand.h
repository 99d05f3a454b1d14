// The archiver command lines: `7z` for ZIP archives and `lha` for LZH archives, each as a
// program with an argument list (no shell ever sees a name), and the reading of their listings.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class EArchiveType { None, Lzh, Zip };

// A program to run: its name (looked up on PATH), its arguments, and variables added to the
// environment.
struct tagPROCESSCALL {
    std::string program;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
};

// ZIP for a name ending in ".zip", LZH for ".lzh", in any case; None otherwise.
EArchiveType ArchiveTypeOfName(std::string_view name);
// LZH when the chosen name ends in anything but ".zip" (the save dialog's rule).
EArchiveType ChosenArchiveType(std::string_view name);
// The program of an archive type: "7z", or "jlha" (the lha of jlha-utils, which can write
// archives; the "lha" alternative may be a reader only).
const char* ArchiverProgram(EArchiveType type);

// Adds the members (names relative to the folder the program runs in) to the archive (a full
// path), replacing members of the same names by newer files. ZIP names are written in UTF-8
// and no member name is taken as a wildcard or a list file; LZH names are written in code page
// 932, the form the LZH tools of Japanese desktops read.
tagPROCESSCALL BuildAddCommand(EArchiveType type, const std::string& archive, const std::vector<std::string>& members);
// Lists the archive's members in the same encoding.
tagPROCESSCALL BuildListCommand(EArchiveType type, const std::string& archive);
// The member names of a listing's output; empty for output that lists nothing.
std::vector<std::string> ParseArchiveListing(EArchiveType type, std::string_view output);
