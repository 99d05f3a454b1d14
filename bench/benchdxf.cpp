// DXF load throughput over the corpus: every file read by the reader from the file system as the
// viewer reads it, median of several timed runs after a warm-up, and the same files read by the
// ezdxf Python package in the same run when Debian's python3-ezdxf is installed.
//   zum_bench_dxf [corpus-dxf-folder] [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/filea.h"
#include "bench/benchcommon.h"
#include "readers/dxf/dxfreader.h"

namespace {

constexpr int kPassesPerRun = 3;
constexpr const char kPython[] = "/usr/bin/python3";

size_t LoadOne(const tagBENCHFILE& f)
{
    CFileA file;
    if (!file.Open(f.path))
        return 0;
    CDrawStore store;
    tagDXFRESULT result;
    return ReadDxf(file, store, result, nullptr) == ELoadStatus::Ok ? store.GetRecordCount() : 0;
}

// The peer's output line ("files bytes MB/s"), or empty when it cannot run.
std::string RunPeer(const std::filesystem::path& folder, int runs)
{
    std::string out;
    const std::string script = (std::filesystem::path(ZUM_BENCH_DIR) / "ezdxfpeer.py").string();
    if (RunProgram({kPython, script, folder.string(), std::to_string(runs)}, &out) != 0)
        return {};
    return out;
}

bool IsBinaryDxf(const tagBENCHFILE& f)
{
    static constexpr char kSentinel[] = "AutoCAD Binary DXF";
    return f.bytes.compare(0, sizeof kSentinel - 1, kSentinel) == 0;
}

// The files of one form, with their rates; zero rates when there are none.
tagRATES MeasureForm(const std::vector<tagBENCHFILE>& files, bool binary, int runs, const char* label)
{
    std::vector<tagBENCHFILE> form;
    for (const tagBENCHFILE& f : files)
        if (IsBinaryDxf(f) == binary)
            form.push_back(f);
    if (form.empty()) {
        std::printf("%s: no files\n", label);
        return {};
    }
    const tagRATES rates = MeasureRates(form, runs, kPassesPerRun, LoadOne);
    std::printf("%s: %zu files, %.2f MB, median %.0f MB/s (best %.0f), %.1f M records/s\n", label, form.size(),
                TotalBytes(form) / 1e6, rates.medianMBps, rates.bestMBps, rates.medianRecordsPerSecond / 1e6);
    return rates;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::path(ZUM_CORPUS_DIR) / "dxf";
    const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 5;
    const std::vector<tagBENCHFILE> files = LoadBenchFiles(folder, {".dxf"});
    if (files.empty()) {
        std::fprintf(stderr, "no .dxf files in %s\n", folder.string().c_str());
        return 1;
    }
    std::printf("DXF files: %zu, %.2f MB, %d runs of %d passes after a warm-up\n", files.size(),
                TotalBytes(files) / 1e6, runs, kPassesPerRun);
    const tagRATES text = MeasureForm(files, false, runs, "text");
    const tagRATES binary = MeasureForm(files, true, runs, "binary");
    const tagRATES all = MeasureRates(files, runs, kPassesPerRun, LoadOne);
    std::printf("all files: median %.0f MB/s (best %.0f)\n", all.medianMBps, all.bestMBps);

    const std::string peer = RunPeer(folder, runs);
    size_t peerFiles = 0;
    size_t peerBytes = 0;
    double peerRate = 0;
    char ratio[32] = "n/a";
    if (std::sscanf(peer.c_str(), "%zu %zu %lf", &peerFiles, &peerBytes, &peerRate) == 3 && peerRate > 0) {
        std::printf("ezdxf (python3-ezdxf): %.1f MB/s over the %zu files it reads (%.2f MB)\n", peerRate, peerFiles,
                    peerBytes / 1e6);
        std::snprintf(ratio, sizeof ratio, "%.0f", all.medianMBps / peerRate);
    } else {
        std::printf("ezdxf: skipped (python3-ezdxf is not installed or failed)\n");
    }
    std::printf("DXF load: %.0f MB/s (text), %.0f MB/s (binary), %s x ezdxf\n", text.medianMBps, binary.medianMBps,
                ratio);
    return 0;
}
