// The Exec line of a desktop entry made into argument lists for a set of files: its quoting
// and its field codes, as the freedesktop desktop entry rules give them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the field codes other than the files stand for.
struct tagDESKTOPFIELDS {
    std::string name;         // %c
    std::string icon;         // %i gives "--icon" and this, nothing when empty
    std::string desktopFile;  // %k
};

// The words of an Exec value: blanks separate them, double quotes group them, and inside the
// quotes a backslash escapes ", `, $ and itself. Empty when the quoting is broken (an unclosed
// quote), which makes the whole line unusable.
std::vector<std::string> SplitExecLine(std::string_view exec);

// The programs to start, each an argument list with the program first. %f and %u take one file
// each, so with several files they give one start per file; %F and %U take them all in one;
// %u and %U give file: URIs. A line without a file code starts once and gets no file. %% is a
// percent sign; the deprecated and unknown codes are dropped. Empty for a broken line.
std::vector<std::vector<std::string>> ExpandExecLine(std::string_view exec, const std::vector<std::string>& files,
                                                     const tagDESKTOPFIELDS& fields);

// "file:///a/b%20c.jww": every byte but the unreserved ones and "/" percent-encoded.
std::string FileUri(std::string_view path);
