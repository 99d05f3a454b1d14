// The FILE_NAME entry of an SXF (SFC, P21) header: author, organisation and the programs that
// wrote the file.
#pragma once

#include <string>

#include "base/filea.h"

struct tagSXFFILENAME {
    std::string version;  // the preprocessor version after its first "_Ver"
    std::string info1;    // author "@" organisation, or whichever of them is not empty
    std::string info2;    // the originating system
};

// Reads at most the first 16 lines of 512 bytes; all texts empty without a FILE_NAME entry.
tagSXFFILENAME ReadSxfFileName(const std::string& path);
// The same from the start of an open file (a memory buffer too).
tagSXFFILENAME ReadSxfFileName(CFileA& file);
