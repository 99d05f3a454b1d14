// The rules of the folder tree without widgets: item paths, the walk of ExpandFolder, the visible
// sub-folders of a folder with symbolic-link loops marked, the refresh difference, AutoType and
// the drop rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/kindtable.h"

// The folder of an item from its pieces, root first: the root piece is a volume root ("/",
// "/home/u/"), the others folder names. Always ends in "/".
std::string JoinItemPath(const std::vector<std::string>& pieces);

struct tagFOLDERSPLIT {
    int root = -1;                   // index into the roots; -1 when no root holds the folder
    std::vector<std::string> parts;  // the folder names below that root, in order
};
// The root whose path is the longest prefix of folder at a "/" boundary, and the rest of folder
// as names ("" and "." parts dropped). roots end in "/".
tagFOLDERSPLIT SplitFolderPath(const std::vector<std::string>& roots, std::string_view folder);

struct tagSUBFOLDER {
    std::string name;          // raw bytes, as the file system gives them
    bool hasChildren = false;  // worth a dummy child (also when not probed, see ListSubFolders)
    bool loop = false;         // a link back to the folder or one of its ancestors: never expanded
};

// A sub-folder is visible when it is a directory (or a link to one) and not hidden, that is its
// name does not start with "."; hidden ones count when showHidden ("View_Hide").
bool IsVisibleFolderName(std::string_view name, bool showHidden);
// The visible sub-folders of folder sorted like the tree; readable false when folder cannot be
// listed. Past probeLimit sub-folders the rest are not probed for children and get a dummy child,
// so that a folder of 100,000 folders is listed in one pass.
std::vector<tagSUBFOLDER> ListSubFolders(const std::string& folder, bool showHidden, bool* readable = nullptr,
                                         size_t probeLimit = 2000);
// Whether folder has at least one visible sub-folder (its expand button).
bool HasVisibleSubFolder(const std::string& folder, bool showHidden);

struct tagCHILDDIFF {
    std::vector<std::string> removed;   // in the order of current
    std::vector<std::string> inserted;  // sorted like the tree
};
// What a refresh does to an item's children: the names gone from listed and the new ones.
tagCHILDDIFF DiffChildren(const std::vector<std::string>& current, const std::vector<std::string>& listed);
// Sorts folder names like the tree (CompareFileNames).
void SortFolderNames(std::vector<std::string>& names);

// AutoType: the kind row whose extension (without its dot) starts the lower-cased folder name,
// the first such row; -1 when none, when it is already the current kind, or when the current
// kind is the all-files row.
int FindAutoTypeKind(std::string_view folderName, const CKindTable& kinds);

enum class EDropEffect { None, Copy, Move };
// Same device: move, Ctrl copies; another device: copy, Shift moves.
EDropEffect DecideDropEffect(bool sameDevice, bool ctrl, bool shift);
// The local paths of a text/uri-list: "file:" URIs (with an empty host or "localhost") whose
// percent escapes are decoded to bytes, so a name that is not UTF-8 still names its file; comments,
// other schemes and relative paths are left out.
std::vector<std::string> ParseFileUriList(std::string_view list);
// A drop is refused when it has no sources or when one source already lies in target.
bool IsDropRefused(const std::vector<std::string>& sources, std::string_view target);
