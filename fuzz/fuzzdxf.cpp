// Fuzz target: any bytes through the DXF reader (text or binary) must load or fail cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/filea.h"
#include "readers/dxf/dxfreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFileA file;
    file.OpenMemory(data, size);
    CDrawStore store;
    tagDXFRESULT result;
    const ELoadStatus status = ReadDxf(file, store, result, nullptr);
    // A failed load must leave no records behind.
    if (status != ELoadStatus::Ok && store.GetRecordCount() != 0)
        std::abort();
    return 0;
}
