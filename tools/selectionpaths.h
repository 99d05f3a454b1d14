// The selected files as the operations take them: the selection string ("path|path||") split
// into paths, and the text a copy of their names puts on the clipboard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every non-empty path of a selection string, in order. UTF-8 never holds "|" inside a
// character, so the split needs no lead-byte test.
std::vector<std::string> PathsFromSelection(std::string_view selection);

// The names as text: the full paths, one a line, no line break after the last. A blank between
// them (the old form) could not tell one path holding a blank from two.
std::string JoinPathsForClipboard(const std::vector<std::string>& paths);

// The last path component; the path itself when it has no "/".
std::string FileNameOf(std::string_view path);
// Everything before the last "/" (with it); "" when there is none.
std::string FolderOf(std::string_view path);
// The extension after the last "." of the last component (not a leading one), as it is written.
std::string ExtensionOf(std::string_view path);
