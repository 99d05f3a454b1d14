// What the load benchmarks share: the input files held in memory and the timed runs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct tagBENCHFILE {
    std::string path;   // or a label for bytes made in the benchmark
    std::string bytes;
};

// The paths of the files of folder whose lower-case extension is one of exts, sorted.
std::vector<std::filesystem::path> ListBenchFiles(const std::filesystem::path& folder,
                                                  std::initializer_list<const char*> exts);
// The same files held in memory.
std::vector<tagBENCHFILE> LoadBenchFiles(const std::filesystem::path& folder, std::initializer_list<const char*> exts);
size_t TotalBytes(const std::vector<tagBENCHFILE>& files);

struct tagRATES {
    double medianMBps = 0;
    double bestMBps = 0;
    double medianRecordsPerSecond = 0;
};

// One warm-up pass over the files, then runs of passes timed each as a whole; loadOne loads one
// file and answers its record count (0 when it failed).
tagRATES MeasureRates(const std::vector<tagBENCHFILE>& files, int runs, int passes,
                      const std::function<size_t(const tagBENCHFILE&)>& loadOne);

// Runs a program found on PATH with an argument list (no shell), its standard output kept in out
// when out is given, else discarded; its standard error too when quietErrors. Its exit status,
// or -1 when it cannot run or is killed.
int RunProgram(const std::vector<std::string>& args, std::string* out, bool quietErrors = false);

// The middle value (the upper one of an even count); v must not be empty.
double Median(std::vector<double> v);

// A memory line of /proc/self/status in MB: "VmRSS:" now, "VmHWM:" the peak so far; 0 without it.
double ProcessMegabytes(const char* field);
