// The user's own programs per extension: the lookup, the checks of the entry dialog, and the
// argument lists that start them; also the file manager and the mailer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/viewersettings.h"

// The entry of the extension (any case), searched from the last entry to the first; nullptr
// when none.
const tagUSERCOMMAND* FindCommand(const std::vector<tagUSERCOMMAND>& commands, std::string_view extension);

enum class ECommandCheck { Ok, NoExtension, ExtensionExists, NoProgram };
// The checks of the entry dialog's OK, in their order; the extension is compared in lower case
// and only when adding.
ECommandCheck CheckCommandEntry(const std::vector<tagUSERCOMMAND>& commands, bool adding,
                                std::string_view extension, std::string_view program);

// The file manager on a folder: the program of the settings when one is named, else xdg-open
// (given the folder as a file URL).
struct tagSTARTCALL {
    std::string program;
    std::vector<std::string> args;
};
tagSTARTCALL FileManagerCall(const std::string& configuredProgram, const std::string& folder);

// xdg-email with one "--attach" per file.
tagSTARTCALL MailCall(const std::vector<std::string>& paths);
