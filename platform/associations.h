// Which application opens a kind of file: the freedesktop MIME associations stand in for the
// registry's file classes.
#pragma once

#include <string>
#include <string_view>

// True when a default or added application for the MIME type of the extension (with its dot)
// exists and its Exec line names a program.
bool HasAssociatedApp(std::string_view extension);

// The program of a command line: cut before the first field code (%f %F %u %U) and then before
// the last space; the text between the first and the last double quote when there is one.
// Empty when there is none.
std::string ProgramOfCommand(std::string_view command);
