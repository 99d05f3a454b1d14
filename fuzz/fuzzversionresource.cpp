// Fuzz target: any bytes through the PE version resource reader must end cleanly.
#include <cstddef>
#include <cstdint>

#include "base/filea.h"
#include "info/versionresource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFileA file;
    file.OpenMemory(data, size);
    ReadVersionResource(file);
    return 0;
}
