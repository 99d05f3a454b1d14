// The version resource of Windows programs and libraries (.exe, .dll), read from the PE file.
#pragma once

#include <string>

#include "base/filea.h"

struct tagVERSIONRESOURCE {
    std::string version;      // "ProductVersion", else "FileVersion"
    std::string description;  // "FileDescription"
    std::string copyright;    // "LegalCopyright"
};

// The strings of the first language and code page of the resource, as UTF-8; all empty when
// the file has no version resource.
tagVERSIONRESOURCE ReadVersionResource(const std::string& path);

// The same from a reader over the whole file.
tagVERSIONRESOURCE ReadVersionResource(CFileA& file);
