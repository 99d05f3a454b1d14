// Counting replacements of the global operator new and delete (single-threaded benchmarks).
#include "benchalloc.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Routes the global new and delete through Allocate and Release, which keep a live total and its
// peak while counting is on. BenchCountHeap zeroes both on either switch, so the peak must be read
// before switching off.
bool g_bCounting = false;
size_t g_nLive = 0;
size_t g_nPeak = 0;

void* Allocate(size_t n)
{
    // malloc(0) may return null, which the test below would take for exhausted memory.
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    if (!g_bCounting)
        return p;
    // Both sides count the usable size, since Release is given only the pointer.
    g_nLive += malloc_usable_size(p);
    if (g_nLive > g_nPeak)
        g_nPeak = g_nLive;
    return p;
}

void Release(void* p)
{
    if (!p)
        return;
    if (g_bCounting)
        g_nLive -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

size_t BenchPeakBytes() { return g_nPeak; }
void BenchCountHeap(bool on)
{
    g_bCounting = on;
    g_nLive = g_nPeak = 0;
}
