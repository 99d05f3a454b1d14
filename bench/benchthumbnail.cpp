// The file manager's thumbnail as it runs it: one `zumira6-cli thumbnail -s 256 FILE OUT.png`
// process per corpus drawing, start-up included, pinned to one core; the median of several runs
// per file, and the start-up of the bare program (`--help`) for reference.
//   zum_bench_thumbnail [corpus-folder] [runs]
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/benchcommon.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSize = "256";

struct tagRUNTIME {
    double medianMs = 0;
    int status = 0;
};

tagRUNTIME MedianRun(const std::vector<std::string>& args, int runs)
{
    std::vector<double> times;
    tagRUNTIME result;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        result.status = RunProgram(args, nullptr, true);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    result.medianMs = Median(std::move(times));
    return result;
}

// Every drawing kind a file manager asks for.
std::vector<fs::path> DrawingFiles(const fs::path& corpus)
{
    std::vector<fs::path> files;
    for (auto&& part : {ListBenchFiles(corpus / "jww", {".jww", ".jws"}), ListBenchFiles(corpus / "jwc", {".jwc", ".jwk"}),
                        ListBenchFiles(corpus / "dxf", {".dxf"}), ListBenchFiles(corpus / "sxf", {".sfc", ".p21"}),
                        ListBenchFiles(corpus / "dwg", {".dwg"})})
        files.insert(files.end(), part.begin(), part.end());
    std::sort(files.begin(), files.end());
    return files;
}

// One core, the one the benchmark starts on: what a file manager's single thumbnailer gets.
void PinToOneCore()
{
    const int cpu = sched_getcpu();
    if (cpu < 0)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) == 0)
        std::printf("pinned to cpu %d\n", cpu);
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path corpus = argc > 1 ? argv[1] : fs::path(ZUM_CORPUS_DIR);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::vector<fs::path> files = DrawingFiles(corpus);
    if (files.empty()) {
        std::printf("no drawings in %s\n", corpus.string().c_str());
        return 1;
    }
    PinToOneCore();
    const fs::path out = fs::temp_directory_path() / ("zum-bench-thumb-" + std::to_string(getpid()) + ".png");
    const std::string cli = ZUM_CLI_PATH;
    // Warm the page cache and the font cache once.
    RunProgram({cli, "thumbnail", "-s", kSize, files.front().string(), out.string()}, nullptr, true);

    std::vector<double> medians;
    int shown = 0;
    for (const fs::path& file : files) {
        const tagRUNTIME t = MedianRun({cli, "thumbnail", "-s", kSize, file.string(), out.string()}, runs);
        std::printf("%-48s %7.1f ms  %s\n", file.filename().string().c_str(), t.medianMs,
                    t.status == 0 ? "written" : "not shown");
        medians.push_back(t.medianMs);
        shown += t.status == 0;
    }
    fs::remove(out);
    const tagRUNTIME bare = MedianRun({cli, "--help"}, runs * 3);
    std::printf("%d of %zu files written; medians of %d runs at %s px\n", shown, files.size(), runs, kSize);
    std::printf("Start-up of zumira6-cli --help (libraries, no Qt): %.1f ms\n", bare.medianMs);
    std::printf("Thumbnail: %.1f ms per file\n", Median(std::move(medians)));
    return 0;
}
