// JWW and JWS load throughput over the corpus: every file read by the reader as the viewer
// reads it (from the file, through the 4096-byte buffer) and from memory; median of several
// timed runs after a warm-up; peak heap beyond the finished store per MB of input.
//   zum_bench_jww [corpus-jww-folder] [runs]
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
#include "bench/benchalloc.h"
#include "readers/jww/jwwreader.h"

namespace {

struct tagBENCHFILE {
    std::string path;
    std::string bytes;
};

std::vector<tagBENCHFILE> LoadCorpus(const std::filesystem::path& folder)
{
    std::vector<tagBENCHFILE> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext != ".jww" && ext != ".jws")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back({entry.path().string(), {std::istreambuf_iterator<char>(in), {}}});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

// Approximate heap bytes of a finished store (tables and strings).
size_t StoreBytes(const CDrawStore& s)
{
    size_t bytes = s.TextStyles().capacity() * sizeof(tagTEXTSTYLE) + s.Lines().capacity() * sizeof(tagDRAWLINE) +
                   s.Polys().capacity() * sizeof(tagDRAWPOLY) + s.Arcs().capacity() * sizeof(tagDRAWARC) +
                   s.Texts().capacity() * sizeof(tagDRAWTEXT);
    for (const tagDRAWPOLY& p : s.Polys())
        bytes += p.pointCount * sizeof(tagBPOINT);
    for (const tagDRAWTEXT& t : s.Texts())
        if (t.text.capacity() > 15)
            bytes += t.text.capacity() + 1;
    return bytes;
}

struct tagPASS {
    double seconds = 0;
    size_t records = 0;
};

tagPASS RunPass(const std::vector<tagBENCHFILE>& files, bool fromFile)
{
    tagPASS pass;
    const auto t0 = std::chrono::steady_clock::now();
    for (const tagBENCHFILE& f : files) {
        CFileA file;
        if (fromFile) {
            if (!file.Open(f.path))
                continue;
        } else {
            file.OpenMemory(f.bytes.data(), f.bytes.size());
        }
        CDrawStore store;
        if (ReadJww(file, store, nullptr) == ELoadStatus::Ok)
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
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::path(ZUM_CORPUS_DIR) / "jww";
    const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 15;
    const std::vector<tagBENCHFILE> files = LoadCorpus(folder);
    if (files.empty()) {
        std::fprintf(stderr, "no .jww or .jws files in %s\n", folder.string().c_str());
        return 1;
    }
    size_t total = 0;
    for (const tagBENCHFILE& f : files)
        total += f.bytes.size();
    const double mb = total / 1e6;
    std::printf("files: %zu, %.2f MB, %d runs of 20 passes each after a warm-up\n", files.size(), mb, runs);

    double fileRate = 0;
    for (const bool fromFile : {false, true}) {
        RunPass(files, fromFile);
        std::vector<double> rates, recordRates;
        double best = 0;
        for (int r = 0; r < runs; ++r) {
            double seconds = 0;
            size_t records = 0;
            for (int k = 0; k < 20; ++k) {
                const tagPASS pass = RunPass(files, fromFile);
                seconds += pass.seconds;
                records += pass.records;
            }
            rates.push_back(20 * mb / seconds);
            recordRates.push_back(records / seconds);
            best = std::max(best, rates.back());
        }
        std::printf("%-7s median %.0f MB/s (best %.0f), %.1f M records/s\n", fromFile ? "file:" : "memory:",
                    Median(rates), best, Median(recordRates) / 1e6);
        if (fromFile)
            fileRate = Median(rates);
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
