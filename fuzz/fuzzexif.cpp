// Fuzz target: any bytes through the EXIF probe in both modes; the dialog rows stay paired.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/filea.h"
#include "info/exif.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const EExifMode mode : {EExifMode::List, EExifMode::Dialog}) {
        CFileA file;
        file.OpenMemory(data, size);
        std::vector<std::string> first;
        std::vector<std::string> second;
        ReadExif(file, first, second, mode);
        if (mode == EExifMode::Dialog && first.size() != second.size())
            std::abort();
    }
    return 0;
}
