// The small rules of the two find dialogs: their histories, the remembered custom extensions,
// the look-in text and the extensions a drawing search covers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr int kMaxFindHistory = 10;

// Puts text first in a find history: an entry equal to it ignoring case goes first, and the
// history keeps at most kMaxFindHistory entries. An empty text changes nothing.
void PushFindHistory(std::vector<std::string>& history, const std::string& text);
// Remembers a folder search's extension in the custom list (most recent first, at most 10)
// unless it is one of kindExtensions (lower case, without the dot) or "*", which means every
// file. The extension is stored lower-cased, once.
void RememberCustomExtension(std::vector<std::string>& custom, const std::vector<std::string>& kindExtensions,
                             std::string_view extension);
// The look-in text as a folder: blanks trimmed at both ends, a trailing "/" dropped unless the
// text is the root "/". Empty when nothing is left.
std::string NormaliseLookIn(std::string_view text);
// The extensions of a drawing search's extension box entry: the entry itself lower-cased, or
// every vector drawing kind for "*".
std::vector<std::string> ExpandDrawingExtension(std::string_view entry);
// The vector drawing kinds whose texts can be searched (lower case, without the dot).
const std::vector<std::string>& GetDrawingExtensions();
// True when the extension of name (after its last "."; none when the only "." starts the name)
// equals one of extensions (lower case) ignoring case; "*" among them matches every file.
bool MatchesExtension(std::string_view name, const std::vector<std::string>& extensions);
