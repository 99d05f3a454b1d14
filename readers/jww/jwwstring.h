// The archive's counted string (a byte, word or dword length; 0xFFFE marks UTF-16), returned
// as UTF-8.
#pragma once

#include <string>

#include "base/filea.h"

// False when the file ends inside the string (the file's failure flag is then set too).
bool ReadJwwString(CFileA& file, std::string& out);
