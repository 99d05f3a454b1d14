// Printing the corpus JWW folder into a PDF as `zumira6-cli print` does, 16 cells a sheet on A3
// landscape: the median time of 5 runs per sheet, and the PDF's size per sheet. Then a folder of
// thirty copies of it printed once: the job streams, so its peak memory stays that of the small
// folder's.
//   zum_bench_print [corpus-jww-folder] [runs]
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/benchcommon.h"
#include "cli/printcommand.h"

namespace {

constexpr int kCells = 16;
constexpr int kCopies = 30;  // of the folder's drawings, for the big job

int PrintOnce(const std::string& folder, const std::string& out)
{
    std::vector<std::string> args = {folder, "-o", out, "--cells", "16", "--paper", "A3", "--orientation", "landscape"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return RunPrintCommand(static_cast<int>(argv.size()), argv.data(), stderr);
}

int CountPages(const std::string& pdf)
{
    std::string info;
    if (RunProgram({"pdfinfo", pdf}, &info, true) != 0)
        return -1;
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : ZUM_CORPUS_DIR "/jww";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    namespace fs = std::filesystem;
    if (!fs::is_directory(folder)) {
        std::printf("Print: skipped, no folder %s\n", folder.c_str());
        return 0;
    }
    // The defaults of fresh settings, whatever the user's say.
    const fs::path home = fs::temp_directory_path() / ("zum-bench-print-" + std::to_string(::getpid()));
    fs::create_directories(home);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    const std::string out = (home / "sheets.pdf").string();
    std::vector<double> times;
    for (int i = 0; i <= runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (PrintOnce(folder, out) != 0) {
            std::printf("Print: failed\n");
            fs::remove_all(home);
            return 1;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (i > 0)  // the first run warms the fonts and the file cache
            times.push_back(ms);
    }
    const int sheets = CountPages(out);
    const double size = static_cast<double>(fs::file_size(out));
    if (sheets > 0) {
        std::printf("Print: %.1f ms per sheet of %d cells (%d sheets, median of %d runs; goal 150 ms)\n",
                    Median(times) / sheets, kCells, sheets, runs);
        std::printf("Print PDF: %.1f KB per sheet\n", size / sheets / 1024);
    } else {
        std::printf("Print: %.1f ms for the folder (pdfinfo missing: sheets not counted)\n", Median(times));
    }
    const double smallPeak = ProcessMegabytes("VmHWM:");

    const fs::path big = home / "big";
    fs::create_directories(big);
    int drawings = 0;
    for (const fs::path& file : ListBenchFiles(folder, {".jww", ".jws"}))
        for (int copy = 0; copy < kCopies; ++copy, ++drawings)
            fs::copy_file(file, big / (std::to_string(copy) + "_" + file.filename().string()));
    const auto start = std::chrono::steady_clock::now();
    const int status = PrintOnce(big.string(), out);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const int bigSheets = status == 0 ? CountPages(out) : -1;
    if (bigSheets > 0)
        std::printf("Print memory: peak %.0f MB after the runs above, %.0f MB after %d sheets of %d drawings "
                    "(%.1f ms per sheet)\n",
                    smallPeak, ProcessMegabytes("VmHWM:"), bigSheets, drawings, ms / bigSheets);
    else
        std::printf("Print memory: the big folder could not be printed or counted\n");
    fs::remove_all(home);
    return 0;
}
