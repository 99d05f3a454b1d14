// Fuzz target: any bytes through the SXF reader in the SFC form must load or fail cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/filea.h"
#include "readers/sxf/sxfreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFileA file;
    file.OpenMemory(data, size);
    CDrawStore store;
    const ELoadStatus status = ReadSxf(file, ESxfMode::Sfc, store, nullptr);
    // A failed load must leave no records behind.
    if (status != ELoadStatus::Ok && store.GetRecordCount() != 0)
        std::abort();
    return 0;
}
