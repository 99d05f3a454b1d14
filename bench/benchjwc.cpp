// JWC and JWK load throughput: the corpus symbols and a written drawing of many records, read
// from memory by the reader; median of several timed runs after a warm-up.
//   zum_bench_jwc [corpus-jwc-folder] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/filea.h"
#include "readers/jwc/jwcreader.h"
#include "readers/jwc/tests/jwcwriter.h"

namespace {

constexpr int kPassesPerRun = 20;

struct tagBENCHFILE {
    std::string name;
    std::string bytes;
};

std::vector<tagBENCHFILE> LoadCorpus(const std::filesystem::path& folder)
{
    std::vector<tagBENCHFILE> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext != ".jwc" && ext != ".jwk")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back({entry.path().filename().string(), {std::istreambuf_iterator<char>(in), {}}});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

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

struct tagPASS {
    double seconds = 0;
    size_t records = 0;
};

tagPASS RunPass(const std::vector<tagBENCHFILE>& files)
{
    tagPASS pass;
    const auto t0 = std::chrono::steady_clock::now();
    for (const tagBENCHFILE& f : files) {
        CFileA file;
        file.OpenMemory(f.bytes.data(), f.bytes.size());
        CDrawStore store;
        if (ReadJwc(file, store, nullptr) == ELoadStatus::Ok)
            pass.records += store.GetRecordCount();
    }
    pass.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return pass;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::path(ZUM_CORPUS_DIR) / "jwc";
    const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 9;
    std::vector<tagBENCHFILE> files = LoadCorpus(folder);
    if (files.empty())
        std::printf("no .jwc or .jwk files in %s: the written drawing alone is measured\n", folder.string().c_str());
    files.push_back(WrittenDrawing());
    size_t total = 0;
    for (const tagBENCHFILE& f : files)
        total += f.bytes.size();
    const double mb = total / 1e6;
    std::printf("JWC files: %zu (the last written by the test writer), %.2f MB, %d runs of %d passes after a warm-up\n",
                files.size(), mb, runs, kPassesPerRun);

    RunPass(files);
    std::vector<double> rates, recordRates;
    for (int r = 0; r < runs; ++r) {
        double seconds = 0;
        size_t records = 0;
        for (int k = 0; k < kPassesPerRun; ++k) {
            const tagPASS pass = RunPass(files);
            seconds += pass.seconds;
            records += pass.records;
        }
        rates.push_back(kPassesPerRun * mb / seconds);
        recordRates.push_back(records / seconds);
    }
    std::printf("memory: median %.1f M records/s\n", Median(recordRates) / 1e6);
    std::printf("JWC load: %.0f MB/s\n", Median(rates));
    return 0;
}
