// The archive's counted string (a byte, word or dword length; 0xFFFE marks UTF-16), returned
// as UTF-8.
#pragma once

#include <string>

#include "base/filea.h"

// The characters of a counted string as stored: code page 932 bytes, or UTF-16LE units.
struct tagJWWRAWSTRING {
    std::string bytes;
    bool bUtf16 = false;
};

// False when the file ends inside the string (the file's failure flag is then set too).
bool ReadJwwString(CFileA& file, std::string& out);
// Steps over a counted string without converting it; false as above.
bool SkipJwwString(CFileA& file);
// The stored characters, for callers that convert them later or not at all; raw's capacity is
// reused. False as above.
bool ReadJwwRawString(CFileA& file, tagJWWRAWSTRING& raw);
void ConvertJwwString(const tagJWWRAWSTRING& raw, std::string& out);
