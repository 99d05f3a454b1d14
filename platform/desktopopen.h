// Hands a file, a folder or a web address to the desktop, which opens it in the program the user
// chose for it (the web browser for a page, the file manager for a folder): xdg-open, started with
// an argument list and left to run on its own.
#pragma once

#include <string>

// False when xdg-open cannot be started. target: an absolute path or a URL; a path is passed as a
// file URL so that a name beginning with "-" or holding a colon is never read as an option or a
// scheme.
bool OpenWithDesktop(const std::string& target);

// The argument xdg-open is given for target.
std::string DesktopOpenArgument(const std::string& target);
