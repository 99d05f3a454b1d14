// JWW and JWS load throughput over the corpus: every file read by the reader as the viewer
// reads it (from the file, through CFileA's buffer) and from memory; median of several timed
// runs after a warm-up; peak heap beyond the finished store per MB of input.
//   zum_bench_jww [corpus-jww-folder] [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/filea.h"
#include "bench/benchalloc.h"
#include "bench/benchcommon.h"
#include "readers/jww/jwwreader.h"

namespace {

constexpr int kPassesPerRun = 20;

// Approximate heap bytes of a finished store (tables and strings).
size_t StoreBytes(const CDrawStore& s)
{
    size_t bytes = s.TextStyles().capacity() * sizeof(tagTEXTSTYLE) + s.Lines().capacity() * sizeof(tagDRAWLINE) +
                   s.Polys().capacity() * sizeof(tagDRAWPOLY) + s.Arcs().capacity() * sizeof(tagDRAWARC) +
                   s.Texts().capacity() * sizeof(tagDRAWTEXT) + s.Fills().capacity() * sizeof(tagDRAWFILL);
    for (const tagDRAWPOLY& p : s.Polys())
        bytes += p.pointCount * sizeof(tagBPOINT);
    for (const tagDRAWFILL& f : s.Fills())
        bytes += f.pointCount * sizeof(tagBPOINT) + f.ringCount * sizeof(uint32_t);
    for (const tagDRAWTEXT& t : s.Texts())
        if (t.text.capacity() > 15)
            bytes += t.text.capacity() + 1;
    return bytes;
}

// Loads one file from its bytes or, as the viewer does, from its path; its record count.
size_t LoadOne(const tagBENCHFILE& f, bool fromFile)
{
    CFileA file;
    if (fromFile) {
        if (!file.Open(f.path))
            return 0;
    } else {
        file.OpenMemory(f.bytes.data(), f.bytes.size());
    }
    CDrawStore store;
    return ReadJww(file, store, nullptr) == ELoadStatus::Ok ? store.GetRecordCount() : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::path(ZUM_CORPUS_DIR) / "jww";
    const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 15;
    const std::vector<tagBENCHFILE> files = LoadBenchFiles(folder, {".jww", ".jws"});
    if (files.empty()) {
        std::fprintf(stderr, "no .jww or .jws files in %s\n", folder.string().c_str());
        return 1;
    }
    std::printf("files: %zu, %.2f MB, %d runs of %d passes each after a warm-up\n", files.size(),
                TotalBytes(files) / 1e6, runs, kPassesPerRun);

    double fileRate = 0;
    for (const bool fromFile : {false, true}) {
        const tagRATES rates =
            MeasureRates(files, runs, kPassesPerRun, [fromFile](const tagBENCHFILE& f) { return LoadOne(f, fromFile); });
        std::printf("%-7s median %.0f MB/s (best %.0f), %.1f M records/s\n", fromFile ? "file:" : "memory:",
                    rates.medianMBps, rates.bestMBps, rates.medianRecordsPerSecond / 1e6);
        if (fromFile)
            fileRate = rates.medianMBps;
    }

    // Peak heap while loading, beyond the store that remains: the largest excess of any file,
    // and the excess per MB of input over the files of 100 KB and more.
    double worst = 0;
    std::string worstFile;
    double bigExtra = 0;
    double bigBytes = 0;
    for (const tagBENCHFILE& f : files) {
        CFileA file;
        file.OpenMemory(f.bytes.data(), f.bytes.size());
        BenchCountHeap(true);
        double extra;
        {
            CDrawStore store;
            ReadJww(file, store, nullptr);
            extra = double(BenchPeakBytes()) - double(StoreBytes(store));
        }
        BenchCountHeap(false);
        if (extra > worst) {
            worst = extra;
            worstFile = std::filesystem::path(f.path).filename().string();
        }
        if (f.bytes.size() >= 100000) {
            bigExtra += extra;
            bigBytes += f.bytes.size();
        }
    }
    std::printf("peak heap beyond the store: at most %.0f KB (%s); %.2f MB per MB of input over the files of 100 KB and more\n",
                worst / 1e3, worstFile.c_str(), bigBytes > 0 ? bigExtra / bigBytes : 0.0);
    std::printf("JWW load: %.0f MB/s\n", fileRate);
    return 0;
}
