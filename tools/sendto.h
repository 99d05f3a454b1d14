// The send-to folder and its entries: symbolic links to folders (the files are copied there),
// to programs (started with the files) and desktop entries (started by their Exec line).
#pragma once

#include <string>
#include <vector>

constexpr int kMaxSendToEntries = 51;  // the commands 33000 to 33050

enum class ESendToKind { Folder, Program, DesktopEntry, Broken };

struct tagSENDTOENTRY {
    std::string name;    // the menu text: the desktop entry's name, else the file name without its extension
    std::string path;    // the entry in the send-to folder
    std::string target;  // what it leads to: a folder, a program or a .desktop file; "" when broken
    ESendToKind kind = ESendToKind::Broken;
    std::string icon;    // a desktop entry's icon (a theme name or a path); "" for the others
    std::string exec;    // a desktop entry's Exec line
};

// $XDG_DATA_HOME/Zumira6/SendTo/ (~/.local/share without the variable), made when create is
// true and it is missing; with its trailing "/".
std::string GetSendToFolder(bool create);

// The entries of the folder sorted by name (the file system gives no order of its own), at most
// kMaxSendToEntries. Hidden files are skipped; a link whose target is gone is listed as Broken,
// so that the user learns why nothing happens; other files (a text file, a desktop entry
// without Exec) are left out.
std::vector<tagSENDTOENTRY> ListSendToEntries(const std::string& folder);
