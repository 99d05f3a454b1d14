// The rules of the favorite folders and the folder history: sixteen entries each, the path form
// they keep, adding, moving, sorting and the menu texts.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

constexpr int kMaxFolderList = 16;

// A folder as the lists keep it: without its trailing "/" unless it is the root "/".
std::string NormaliseListFolder(std::string_view folder);
// A bare network server name ("//server"), which names no folder.
bool IsBareServerName(std::string_view folder);

enum class EAddFavorite { Added, AlreadyThere, Refused, Full };
// Appends the normalised folder at the end; a bare server name is refused, an equal entry
// (case-sensitive) leaves the list as it is.
EAddFavorite AddFavorite(std::vector<std::string>& favorites, std::string_view folder);
// Moves the normalised folder to the top (the first equal entry from the end is removed) and
// keeps the sixteen most recent; a bare server name is ignored. False when ignored.
bool AddHistory(std::vector<std::string>& history, std::string_view folder);
// Keeps only the first entry, the current folder.
void ClearHistory(std::vector<std::string>& history);

// The organize dialog's actions; each returns the index to select afterwards (-1: none).
int RemoveFolderEntry(std::vector<std::string>& list, int index);
int MoveFolderEntry(std::vector<std::string>& list, int index, int step);  // step -1 up, +1 down
int SortFolderEntries(std::vector<std::string>& list);                    // byte order, select the first

struct tagFAVORITEBUTTONS {
    bool bRemove = false;
    bool bUp = false;
    bool bDown = false;
    bool bSort = false;
    bool operator==(const tagFAVORITEBUTTONS&) const = default;
};
tagFAVORITEBUTTONS GetFavoriteButtons(int count, int selected);

// The pairs (folder, display name) tried in order by DisplayPath; a folder is kept without its
// trailing "/".
using tagDISPLAYPAIRS = std::vector<std::pair<std::string, std::string>>;
// The path with the first pair's folder that begins it (at a folder boundary) replaced by the
// pair's display name; the path itself when no pair applies.
std::string DisplayPath(std::string_view path, const tagDISPLAYPAIRS& pairs);
// "&%d %s" with (index + 1) mod 10 and the display path of entry index; "&" in the path doubled
// so that it shows as itself.
std::string MenuText(const std::vector<std::string>& list, int index, const tagDISPLAYPAIRS& pairs);
