// SXF load throughput over the corpus, the SFC and the P21 form apart: every file read by the
// reader from the file system as the viewer reads it, median of several timed runs after a
// warm-up.
//   zum_bench_sxf [corpus-sxf-folder] [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/filea.h"
#include "bench/benchcommon.h"
#include "readers/sxf/sxfreader.h"

namespace {

constexpr int kPassesPerRun = 3;

size_t LoadOne(const tagBENCHFILE& f, ESxfMode mode)
{
    CFileA file;
    if (!file.Open(f.path))
        return 0;
    CDrawStore store;
    return ReadSxf(file, mode, store, nullptr) == ELoadStatus::Ok ? store.GetRecordCount() : 0;
}

// Prints the figures of one form; false when the folder holds none of its files.
bool MeasureForm(const std::filesystem::path& folder, const char* label, const char* ext, ESxfMode mode, int runs)
{
    const std::vector<tagBENCHFILE> files = LoadBenchFiles(folder, {ext});
    if (files.empty()) {
        std::fprintf(stderr, "no %s files in %s\n", ext, folder.string().c_str());
        return false;
    }
    std::printf("%s files: %zu, %.2f MB, %d runs of %d passes after a warm-up\n", label, files.size(),
                TotalBytes(files) / 1e6, runs, kPassesPerRun);
    const tagRATES rates =
        MeasureRates(files, runs, kPassesPerRun, [mode](const tagBENCHFILE& f) { return LoadOne(f, mode); });
    std::printf("%s: median %.0f MB/s (best %.0f), %.2f M records/s\n", label, rates.medianMBps, rates.bestMBps,
                rates.medianRecordsPerSecond / 1e6);
    std::printf("%s load: %.0f MB/s\n", label, rates.medianMBps);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::path(ZUM_CORPUS_DIR) / "sxf";
    const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 5;
    const bool sfc = MeasureForm(folder, "SFC", ".sfc", ESxfMode::Sfc, runs);
    const bool p21 = MeasureForm(folder, "P21", ".p21", ESxfMode::P21, runs);
    return sfc && p21 ? 0 : 1;
}
