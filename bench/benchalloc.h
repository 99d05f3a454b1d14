// Heap accounting for benchmarks: the global allocation functions of the benchmark program
// count live and peak bytes.
#pragma once

#include <cstddef>

// Counting costs time: it is off until switched on (and restarts from 0 then), so throughput is
// measured without it. What was allocated before counting must be freed after it stops.
void BenchCountHeap(bool on);
size_t BenchPeakBytes();  // since counting was switched on
