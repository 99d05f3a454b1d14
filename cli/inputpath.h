// Whether an input named on the command line can be opened at all, before anything tries to show it.
#pragma once

#include <string>

// Empty when path opens for reading (a file or, with folder, a folder); else the message
// "cannot open PATH: REASON" with the system's reason. Never blocks on a pipe or a device.
std::string GetOpenError(const std::string& path, bool folder = false);
