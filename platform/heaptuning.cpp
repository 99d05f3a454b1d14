// glibc allocator thresholds (other C libraries keep their defaults).
#include "heaptuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void TuneHeapForLoading()
{
#if defined(__GLIBC__)
    // Blocks below 32 MiB come from the heap and are reused; up to 64 MiB of free heap is kept.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}
