// GetFileInformation over a folder of 10,000 files made from corpus copies, as the file list
// probes a big folder: median files per second of several passes after a warm-up, on one thread;
// the EXIF and Office files also read by exiftool (Debian's libimage-exiftool-perl) in the same
// run when it is installed.
//   zum_bench_info [corpus-folder] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/benchcommon.h"
#include "info/fileinformation.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFileCount = 10000;
constexpr uintmax_t kMaxCopiedBytes = 64 * 1024;  // keeps the folder small; probes read headers only
constexpr const char* kFolders[] = {"jww", "jwc", "dxf", "dwg", "tiff", "jpeg", "other", "sxf"};
const std::vector<std::string> kTextExtensions = {"txt"};

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The bench folder: corpus files of at most kMaxCopiedBytes copied round robin, numbered.
std::vector<std::string> MakeFolder(const fs::path& corpus, const fs::path& folder)
{
    std::vector<fs::path> sources;
    for (const char* name : kFolders) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(corpus / name, ec))
            if (entry.is_regular_file() && entry.file_size() <= kMaxCopiedBytes &&
                entry.path().filename() != "MANIFEST.tsv")
                sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<std::string> files;
    for (int i = 0; i < kFileCount && !sources.empty(); ++i) {
        const fs::path& source = sources[i % sources.size()];
        const fs::path target = folder / (std::to_string(i) + "_" + source.filename().string());
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        files.push_back(target.string());
    }
    return files;
}

double MedianFilesPerSecond(const std::vector<std::string>& files, int runs)
{
    size_t sink = 0;
    for (const std::string& f : files)
        sink += GetFileInformation(f, kTextExtensions).version.size();
    std::vector<double> rates;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& f : files)
            sink += GetFileInformation(f, kTextExtensions).info1.size();
        rates.push_back(files.size() / Seconds(start));
    }
    std::sort(rates.begin(), rates.end());
    if (sink == 0)
        std::printf("(no texts)\n");
    return rates[rates.size() / 2];
}

// exiftool reading the same fields of the files, once; seconds, or a negative value when it
// cannot run (it exits 1 when a file holds none of the fields).
double TimeExiftool(const std::vector<std::string>& files)
{
    std::vector<std::string> args = {"exiftool", "-q", "-q", "-fast", "-ExifVersion", "-ImageSize",
                                     "-GPSPosition", "-Title", "-Subject"};
    args.insert(args.end(), files.begin(), files.end());
    const auto start = std::chrono::steady_clock::now();
    const int status = RunProgram(args, nullptr);
    if (status < 0 || status > 1)
        return -1;
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path corpus = argc > 1 ? argv[1] : fs::path(ZUM_CORPUS_DIR);
    const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 5;
    const fs::path folder = fs::temp_directory_path() / "zum-bench-info";
    const std::vector<std::string> files = MakeFolder(corpus, folder);
    if (files.empty()) {
        std::fprintf(stderr, "no corpus files in %s\n", corpus.string().c_str());
        return 1;
    }
    std::printf("folder: %zu files made from corpus copies of at most %ju KB, %d runs after a warm-up\n",
                files.size(), kMaxCopiedBytes / 1024, runs);
    const double rate = MedianFilesPerSecond(files, runs);

    std::vector<std::string> exifOffice;
    for (const std::string& f : files) {
        const int kind = GetInformationKind(GetFileExtension(f), false);
        if (kind == kInfoKindJpg || kind == kInfoKindJpeg || (kind >= kInfoKindDoc && kind <= kInfoKindPpt))
            exifOffice.push_back(f);
    }
    const double ours = exifOffice.empty() ? 0 : exifOffice.size() / MedianFilesPerSecond(exifOffice, runs);
    const double peer = exifOffice.empty() ? -1 : TimeExiftool(exifOffice);
    if (peer > 0)
        std::printf("EXIF and Office files: %zu; %.0f files/s here, %.0f files/s by exiftool (one process); ratio %.0fx\n",
                    exifOffice.size(), exifOffice.size() / ours, exifOffice.size() / peer, peer / ours);
    else
        std::printf("exiftool: skipped (libimage-exiftool-perl is not installed or failed)\n");
    fs::remove_all(folder);
    std::printf("Info: %.0f files/s\n", rate);
    return 0;
}
