// The window program's own arguments (after Qt took its own, such as -platform): one folder or
// file to open, --help, --version, and "--" before a path that begins with "-".
#pragma once

#include <string>
#include <vector>

enum class EWindowAction { Run, Help, Version, UsageError };

struct tagWINDOWARGUMENTS {
    EWindowAction action = EWindowAction::Run;
    std::string strPath;   // the folder or file to open; empty: the folder of the last run
    std::string strError;  // for UsageError: what was wrong, one line
};

// arguments: without the program name.
tagWINDOWARGUMENTS ParseWindowArguments(const std::vector<std::string>& arguments);

// The text of --help, ending in a line break.
const char* GetWindowUsage();
