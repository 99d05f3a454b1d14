// The user's own folders that the folder menu goes to: documents and desktop from the XDG user
// directories (user-dirs.dirs, translated names included), and the home folder.
#pragma once

#include <string>

enum class EUserFolder { Documents, Desktop, Home };

// The folder with a trailing "/"; empty when it is not set or does not exist.
std::string GetUserFolder(EUserFolder folder);
