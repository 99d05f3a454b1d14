// What a zoom costs a one-cell view of the largest corpus drawings: on the user-interface thread,
// a wheel step (the zoom arithmetic and the scaled copy of the last paint, at 1920x1080); on a
// worker, the paint of the zoomed view at device pixel ratios 1 and 2. Medians of timed runs.
//   zum_bench_navigation [corpus-folder holding jww/ and dxf/] [runs]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/benchcommon.h"
#include "display/drawdoc.h"
#include "display/ui/viewpainter.h"
#include "display/viewnavigator.h"

namespace {

// Loads each chosen drawing and paints it once at full size, both untimed, then times a preview
// step that redraws that picture through a navigator and two real paints of a zoomed view. All
// three timings go through MedianMs and share the one loaded document. main prints a row per
// drawing as it goes, and an empty corpus still ends with status 0.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kLargest = 3;  // of each format, by file size

// Calls the work once untimed, so first-use costs stay out of the median; work with side effects
// thus happens runs + 1 times.
double MedianMs(int runs, const std::function<void()>& work)
{
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return Median(times);
}

size_t Records(const CDrawStore& store)
{
    return store.Lines().size() + store.Polys().size() + store.Arcs().size() + store.Texts().size();
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which picks its platform plug-in while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::filesystem::path corpus = argc > 1 ? argv[1] : ZUM_CORPUS_DIR;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    std::vector<std::filesystem::path> files;
    for (const auto& [folder, ext] : {std::pair{"jww", ".jww"}, std::pair{"dxf", ".dxf"}}) {
        auto found = ListBenchFiles(corpus / folder, {ext});
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return std::filesystem::file_size(a) > std::filesystem::file_size(b);
        });
        // Keeps the first three of the descending sort. Without the min, resizing a list of two
        // would append an empty path.
        found.resize(std::min<size_t>(found.size(), kLargest));
        files.insert(files.end(), found.begin(), found.end());
    }
    if (files.empty()) {
        std::printf("no drawings under %s: skipped\n", corpus.string().c_str());
        return 0;
    }
    std::printf("%-40s %9s %12s %12s %12s\n", "drawing", "records", "wheel ui ms", "paint 1x ms", "paint 2x ms");
    const tagPIXRECT area{0, 0, kWidth, kHeight};
    for (const auto& path : files) {
        CDrawDoc doc(tagDOCCONTEXT{});
        doc.Load(path.string());
        if (doc.IsLoadFailed())
            continue;
        const CDrawStore& store = doc.GetStore();
        tagVIEWPAINT paint;
        paint.view = store.m_rcView;
        paint.width = kWidth;
        paint.height = kHeight;
        const QImage shown = PaintViewImage(doc, paint);

        CViewNavigator navigator;
        navigator.SetArea(area);
        navigator.Reset(store.m_rcExtents, store.m_rcView);
        QImage screen(kWidth, kHeight, QImage::Format_RGB32);
        bool in = true;
        const double wheel = MedianMs(runs, [&] {
            // Alternating in and out keeps the view near the whole drawing.
            navigator.ZoomAt({kWidth / 3, kHeight / 3}, in);
            in = !in;
            // Maps the picture painted for paint.view onto the navigator's present view; without a
            // map the step is just the black fill.
            const auto map = PlanPreview(paint.view, area, navigator.GetView(), area);
            QPainter painter(&screen);
            painter.fillRect(screen.rect(), Qt::black);
            if (map) {
                // Translating before scaling leaves the offset unscaled: x lands at x * scale +
                // dx, so with scale 1.25 and dx -100, x = 400 stays at 400.
                painter.translate(map->dx, map->dy);
                painter.scale(map->scale, map->scale);
                painter.drawImage(QPoint(0, 0), shown);
            }
        });

        // A fresh navigator, because the one above can be left zoomed in: 6 runs make 7 calls with
        // the warm-up, and the seventh zooms in.
        CViewNavigator zoom;
        zoom.SetArea(area);
        zoom.Reset(store.m_rcExtents, store.m_rcView);
        zoom.ZoomAt({kWidth / 2, kHeight / 2}, true);
        tagVIEWPAINT zoomed = paint;
        zoomed.view = zoom.GetView();
        const double paint1 = MedianMs(runs, [&] { PaintViewImage(doc, zoomed); });
        // Just the ratio changes, so the view is the same in both paint columns.
        zoomed.ratio = 2;
        const double paint2 = MedianMs(runs, [&] { PaintViewImage(doc, zoomed); });
        std::printf("%-40s %9zu %12.2f %12.1f %12.1f\n", path.filename().string().substr(0, 40).c_str(),
                    Records(store), wheel, paint1, paint2);
    }
    return 0;
}
