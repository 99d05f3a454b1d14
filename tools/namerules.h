// The rules a new file or folder name follows: the characters no name may hold, and the name a
// rename ends with when the user typed it without an extension.
#pragma once

#include <string>
#include <string_view>

// The eleven characters refused in a new name; they are also the separators of the platforms
// the drawings come from, so a name holding one could not travel back there.
inline constexpr std::string_view kForbiddenNameChars = "\\/,;:*?\"<>|";

// True when the name is one a new file or folder may take: not empty, none of the forbidden
// characters, no control character, and not "." or "..".
bool IsAcceptableName(std::string_view name);

// The name a rename in the file list gives: typed as it is when it holds a ".", else typed plus
// "." and the old name's extension in lower case (nothing when the old name has none; a "." at
// position 0 starts a hidden name and is no extension).
std::string ListRenameName(std::string_view oldName, std::string_view typed);

// A name split for the rename dialog at its last "." (a "." at position 0 does not count): the
// edit gets the stem, the extension keeps its "." and its case.
struct tagNAMESPLIT {
    std::string stem;
    std::string extension;
};
tagNAMESPLIT SplitNameForEdit(std::string_view name);

// The name the rename dialog gives: typed as it is when it holds a ".", else typed plus the
// kept extension.
std::string DialogRenameName(std::string_view typed, std::string_view keptExtension);
