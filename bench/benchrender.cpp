// Paint time of the corpus drawings through the window's document, renderer and Qt sink: each
// drawing at 1920x1080 and as one cell of a 5x5 grid (384x270), and a page of 25 cells loaded and
// painted; medians of several timed runs after a warm-up, on one thread.
//   zum_bench_render [corpus-jww-folder] [runs]
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/benchcommon.h"
#include "display/drawdoc.h"
#include "display/ui/cellimage.h"

namespace {

// Measures in two stages that share MedianMs and LoadDoc. First each drawing is loaded once,
// untimed, and painted at two sizes; then a page of cells is timed with the loading included. The
// file bytes read at the start serve for sizes and ordering, while the documents are loaded again
// from their paths.
constexpr int kCellWidth = 384;
constexpr int kCellHeight = 270;
constexpr int kPageCells = 25;

// Runs the work once untimed, then takes the middle of the sorted times: the third of 5, and for
// an even count the upper middle one, the fourth of 6. It needs at least one run; main passes 5 or
// more.
double MedianMs(int runs, const std::function<void()>& work)
{
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The thumbnail size is the shorter side, so 384x270 gives 270 and 1920x1080 gives 1080.
std::unique_ptr<CDrawDoc> LoadDoc(const std::string& path, int width, int height)
{
    tagDOCCONTEXT context;
    context.thumbSize = std::min(width, height);
    context.cellHeight = height;
    auto doc = std::make_unique<CDrawDoc>(std::move(context));
    doc->Load(path);
    return doc;
}

struct tagRENDERTIME {
    std::string name;
    size_t records = 0;
    double fullMs = 0;
    double cellMs = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    // A platform set by the caller is kept; the default has to be in place before QGuiApplication
    // is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::path(ZUM_CORPUS_DIR) / "jww";
    const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 5;
    const std::vector<tagBENCHFILE> files = LoadBenchFiles(folder, {".jww", ".jws"});
    if (files.empty()) {
        std::printf("no .jww or .jws files in %s\n", folder.string().c_str());
        return 1;
    }

    std::vector<tagRENDERTIME> times;
    for (const tagBENCHFILE& f : files) {
        // This one document, loaded for 1920x1080, also serves the small paint below, so neither
        // figure includes loading.
        const std::unique_ptr<CDrawDoc> doc = LoadDoc(f.path, 1920, 1080);
        tagRENDERTIME t;
        t.name = std::filesystem::path(f.path).filename().string();
        t.records = doc->GetStore().GetRecordCount();
        t.fullMs = MedianMs(runs, [&] { PaintCellImage(*doc, 1920, 1080, 0, true); });
        t.cellMs = MedianMs(runs, [&] { PaintCellImage(*doc, kCellWidth, kCellHeight, 0, true); });
        times.push_back(t);
    }
    std::printf("%-48s %8s %10s %10s %12s\n", "drawing", "records", "1920x1080", "384x270", "records/s");
    // Points into times, which must not grow from here on. Ties keep the earlier drawing.
    const tagRENDERTIME* largest = &times.front();
    for (const tagRENDERTIME& t : times) {
        // Records per millisecond divided by 1e3 gives millions per second: 50000 records in 10 ms
        // are 5000 per ms, or 5.00M.
        std::printf("%-48s %8zu %8.2fms %8.2fms %10.2fM\n", t.name.c_str(), t.records, t.fullMs, t.cellMs,
                    t.fullMs > 0 ? t.records / t.fullMs / 1e3 : 0.0);
        if (t.records > largest->records)
            largest = &t;
    }

    // A page: the 25 largest drawings (repeated when there are fewer) loaded and painted as cells.
    std::vector<const tagBENCHFILE*> page;
    std::vector<const tagBENCHFILE*> bySize;
    for (const tagBENCHFILE& f : files)
        bySize.push_back(&f);
    std::sort(bySize.begin(), bySize.end(),
              [](const tagBENCHFILE* a, const tagBENCHFILE* b) { return a->bytes.size() > b->bytes.size(); });
    // Wraps around when files run short: with 10 files, the five largest appear three times and
    // the others twice.
    for (int i = 0; i < kPageCells; ++i)
        page.push_back(bySize[i % bySize.size()]);
    size_t pageBytes = 0;
    for (const tagBENCHFILE* f : page)
        pageBytes += f->bytes.size();
    // Each document is freed before the next is loaded, so the time covers loading, painting and
    // destruction, with one document alive at a time.
    const double pageMs = MedianMs(runs, [&] {
        for (const tagBENCHFILE* f : page) {
            const std::unique_ptr<CDrawDoc> doc = LoadDoc(f->path, kCellWidth, kCellHeight);
            PaintCellImage(*doc, kCellWidth, kCellHeight, 0, true);
        }
    });
    std::printf("page: %d cells of %dx%d, %.2f MB of drawings, loaded from the file system and painted\n",
                kPageCells, kCellWidth, kCellHeight, pageBytes / 1e6);
    // The largest here is by record count, whereas the page above ranks drawings by file size.
    std::printf("Render: %.1f ms largest drawing at 1920x1080\n", largest->fullMs);
    std::printf("Page: %.0f ms for 25 cells\n", pageMs);
    return 0;
}
