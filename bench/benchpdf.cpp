// The PDF cell: a corpus PDF loaded as a cell of 256 pixels loads it, through the plug-in path
// (the helper process started, the PDF plug-in loaded, the first page rendered, the picture read
// back); the median of 5 runs per file, then the median over the files.
//   zum_bench_pdf [corpus-folder] [runs]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/benchcommon.h"
#include "display/drawdoc.h"
#include "display/externaldecoders.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCellSize = 256;

}  // namespace

int main(int argc, char** argv)
{
    const fs::path corpus = argc > 1 ? fs::path(argv[1]) : fs::path(ZUM_CORPUS_DIR);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::vector<fs::path> files = ListBenchFiles(corpus / "other", {".pdf"});
    if (files.empty()) {
        std::printf("PDF cell: skipped, no PDF files under %s\n", (corpus / "other").c_str());
        return 0;
    }
    CExternalDecoders decoders;
    decoders.LoadPlugins("");
    std::vector<double> medians;
    double worst = 0;
    for (const fs::path& file : files) {
        std::vector<double> times;
        bool shown = false;
        for (int i = 0; i < runs; ++i) {
            tagDOCCONTEXT context;
            context.thumbSize = kCellSize;
            context.cellHeight = kCellSize;
            context.bDeferIcon = true;
            decoders.FillContext(context);
            CDrawDoc doc(context);
            const auto start = std::chrono::steady_clock::now();
            doc.Load(file.string());
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            shown = !doc.GetPicture().IsEmpty();
        }
        const double median = Median(times);
        medians.push_back(median);
        worst = std::max(worst, median);
        std::printf("  %-44s %7.1f ms %s\n", file.filename().c_str(), median, shown ? "picture" : "icon");
    }
    std::printf("PDF cell: %.1f ms per file (median of %zu files, %d runs each; slowest %.1f ms; goal 80 ms)\n",
                Median(medians), files.size(), runs, worst);
    return 0;
}
