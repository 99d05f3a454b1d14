// Heap accounting for benchmarks: the global allocation functions of the benchmark program
// count live and peak bytes.
#pragma once

#include <cstddef>

size_t BenchLiveBytes();
size_t BenchPeakBytes();
void BenchResetPeak();  // the peak restarts at the live bytes
