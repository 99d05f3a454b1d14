// JWC and JWK load throughput: the corpus symbols and a written drawing of many records, read
// from memory by the reader; median of several timed runs after a warm-up.
//   zum_bench_jwc [corpus-jwc-folder] [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/filea.h"
#include "bench/benchcommon.h"
#include "readers/jwc/jwcreader.h"
#include "readers/jwc/tests/jwcwriter.h"

namespace {

constexpr int kPassesPerRun = 20;

// A drawing of the size a real one reaches: lines, circles, ellipses and texts.
tagBENCHFILE WrittenDrawing()
{
    tagTESTDRAWING d;
    for (int i = 0; i < 40000; ++i) {
        const float f = static_cast<float>(i % 500);
        d.lines.push_back({f, f * 0.5f, f + 10, f * 0.5f + 3, static_cast<uint8_t>(1 + i % 8), 1, 0});
    }
    for (int i = 0; i < 4000; ++i)
        d.arcs.push_back({static_cast<float>(i % 300), 50, 5, static_cast<uint16_t>(i % 4 ? 10000 : 6000), 10, 200});
    for (int i = 0; i < 4000; ++i)
        d.texts.push_back({static_cast<float>(i % 300), 20, static_cast<float>(i % 300 + 10), 20, 3, 0, 0,
                           "\x90\x7d\x96\xca\x94\xd4\x8d\x86 A-12"});
    return {"written drawing", WriteDrawing(d)};
}

size_t LoadOne(const tagBENCHFILE& f)
{
    CFileA file;
    file.OpenMemory(f.bytes.data(), f.bytes.size());
    CDrawStore store;
    return ReadJwc(file, store, nullptr) == ELoadStatus::Ok ? store.GetRecordCount() : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::path(ZUM_CORPUS_DIR) / "jwc";
    const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 9;
    std::vector<tagBENCHFILE> files = LoadBenchFiles(folder, {".jwc", ".jwk"});
    if (files.empty())
        std::printf("no .jwc or .jwk files in %s: the written drawing alone is measured\n", folder.string().c_str());
    files.push_back(WrittenDrawing());
    std::printf("JWC files: %zu (the last written by the test writer), %.2f MB, %d runs of %d passes after a warm-up\n",
                files.size(), TotalBytes(files) / 1e6, runs, kPassesPerRun);
    const tagRATES rates = MeasureRates(files, runs, kPassesPerRun, LoadOne);
    std::printf("memory: median %.1f M records/s\n", rates.medianRecordsPerSecond / 1e6);
    std::printf("JWC load: %.0f MB/s\n", rates.medianMBps);
    return 0;
}
