// The drawing search over a tree of 10,000 copies of the corpus's vector drawings: reading every
// file on all cores, answering from the text index, and bringing the index up to date after 100
// files changed.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "bench/benchcommon.h"
#include "browse/filesearch.h"
#include "browse/findrules.h"
#include "browse/textfold.h"
#include "browse/textindex.h"
#include "display/workerpool.h"

namespace fs = std::filesystem;

namespace {

// Times one text query over a generated tree: a full scan by SearchFiles, a search in CTextIndex,
// and index updates with and without changed files. main builds the tree, shares a single query
// among the steps and collects milliseconds per run for Median. The order matters: the index is
// built before it is searched, and file times are touched only after the checks of the unchanged
// tree. Scan and index report matches through the same counter, so their results can be compared.
constexpr int kFiles = 10000;
constexpr int kFolders = 100;
constexpr int kChanged = 100;
constexpr int kRuns = 5;
constexpr char kText[] = "クローゼット";

// Round-robin copies of every vector drawing of the corpus in kFolders folders; the bytes copied.
uint64_t MakeTree(const fs::path& root, std::vector<fs::path>& copies)
{
    std::vector<fs::path> sources;
    for (const auto& item : fs::recursive_directory_iterator(ZUM_CORPUS_DIR))
        if (item.is_regular_file() && MatchesExtension(item.path().filename().string(), GetDrawingExtensions()))
            sources.push_back(item.path());
    // Directory order is unspecified; sorting ties each copy number to the same source on every
    // run over the same corpus.
    std::sort(sources.begin(), sources.end());
    if (sources.empty())
        return 0;
    uint64_t bytes = 0;
    std::error_code error;
    for (int i = 0; i < kFiles; ++i) {
        // With 30 sources, copy 131 is made from source 11 and lands in folder f031 with the
        // prefix 00131_. The number keeps equal source names apart.
        const fs::path& source = sources[static_cast<size_t>(i) % sources.size()];
        char folder[16];
        char prefix[16];
        std::snprintf(folder, sizeof folder, "f%03d", i % kFolders);
        std::snprintf(prefix, sizeof prefix, "%05d_", i);
        fs::create_directories(root / folder, error);
        const fs::path target = root / folder / (prefix + source.filename().string());
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
        // A folder that could not be created also shows up here, as a failed copy. The 0 tells
        // main to skip the benchmark, whatever was copied before.
        if (error)
            return 0;
        bytes += fs::file_size(target);
        copies.push_back(target);
    }
    return bytes;
}

tagFINDQUERY MakeQuery(const std::string& root)
{
    tagFINDQUERY query;
    query.folder = root;
    query.extensions = GetDrawingExtensions();
    query.bSubFolders = true;
    query.textFilter = FoldText(kText);
    query.bDrawingTexts = true;
    return query;
}

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main()
{
    // Declared before the index, so it is destroyed after it and the database is closed by the
    // time the folder is removed.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zum-bench-find-XXXXXX"));
    // The tree has its own subfolder, which keeps the index database under /cache out of the
    // searched files.
    const fs::path root = dir.path().toStdString() + "/tree";
    std::vector<fs::path> copies;
    const uint64_t bytes = dir.isValid() ? MakeTree(root, copies) : 0;
    // Zero bytes stands for an invalid temporary folder, an empty corpus or a failed copy. The
    // exit status stays 0, so a skipped benchmark is not a failure.
    if (bytes == 0) {
        std::printf("Find: skipped, the corpus cannot be copied into %s\n", root.c_str());
        return 0;
    }
    const tagFINDQUERY query = MakeQuery(root.string());
    const std::atomic<bool> cancel = false;
    std::mutex mutex;
    size_t found = 0;
    const FFoundFile count = [&](tagFINDRESULT&&) {
        // The search is given a worker pool; the lock lets several threads report matches at once.
        const std::lock_guard lock(mutex);
        ++found;
    };

    std::vector<double> scans;
    for (int run = 0; run <= kRuns; ++run) {
        found = 0;
        QElapsedTimer timer;
        timer.start();
        SearchFiles(query, cancel, count, {}, GetWorkerPool());
        if (run > 0)  // the first run warms the page cache
            scans.push_back(Milliseconds(timer));
    }
    // found restarts at 0 in each run, so this is the last run's count, not a sum.
    const size_t scanFound = found;

    CTextIndex index(dir.path().toStdString() + "/cache/textindex.db");
    tagINDEXCOUNTS counts;
    QElapsedTimer build;
    build.start();
    // The temporary folder is new and holds no earlier database, so this first Update is the
    // build.
    index.Update(query, cancel, GetWorkerPool(), counts);
    const double buildMs = Milliseconds(build);
    std::vector<double> queries;
    std::vector<double> checked;
    for (int run = 0; run <= kRuns; ++run) {
        found = 0;
        QElapsedTimer timer;
        timer.start();
        index.Search(query, cancel, count);
        if (run > 0)
            queries.push_back(Milliseconds(timer));
        timer.restart();
        // No file has changed since the build, so this times only finding that out.
        index.Update(query, cancel, GetWorkerPool(), counts);
        if (run > 0)
            checked.push_back(Milliseconds(timer));
    }
    const size_t indexFound = found;

    std::vector<double> updates;
    for (int run = 0; run < kRuns; ++run) {
        // Each run moves the time a further minute ahead, so files touched in the previous run
        // count as changed again: one minute in run 0, two in run 1.
        const auto later = fs::file_time_type::clock::now() + std::chrono::minutes(run + 1);
        // The step is 10000 / 100 = 100, so copies 0, 100, up to 9900 are touched. Folders go by
        // the number modulo 100, which puts them all in f000.
        for (int i = 0; i < kChanged; ++i)
            fs::last_write_time(copies[static_cast<size_t>(i * (kFiles / kChanged))], later);
        QElapsedTimer timer;
        timer.start();
        index.Update(query, cancel, GetWorkerPool(), counts);
        updates.push_back(Milliseconds(timer));
    }

    const double scanMs = Median(scans);
    std::printf("Find: %d drawings (%.1f MB) in %d folders, %d cores, median of %d after a warm-up\n", kFiles,
                static_cast<double>(bytes) / 1e6, kFolders, QThreadPool::globalInstance()->maxThreadCount(), kRuns);
    std::printf("Find: %.0f ms scanning (all cores), %.1f ms with the index, %.0f ms to update the index after %d changed files\n",
                scanMs, Median(queries), Median(updates), kChanged);
    // Bytes become MB and milliseconds become seconds: 50 MB scanned in 200 ms is 250 MB/s.
    std::printf("Find scanning: %.0f MB/s (goal 500), %zu matches; index: %zu matches\n",
                static_cast<double>(bytes) / 1e6 / (scanMs / 1000), scanFound, indexFound);
    std::printf("Find index: %.0f ms to build, %.1f ms to check a tree that did not change (goals: query 50, update 1000)\n",
                buildMs, Median(checked));
    return 0;
}
