// The window's classes driven offscreen on the corpus's JWW folder (its copies for the flips): the time from the application
// object to the first page of 16 cells painted, F6 to the next page of 25 cells painted (all
// cores, one core, prefetched), and the resident memory with the 25 largest drawings on a page.
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/mainframe.h"
#include "app/ui/viewerapp.h"
#include "bench/benchcommon.h"
#include "display/workerpool.h"
#include "resources/commandids.h"

namespace {

constexpr int kRuns = 5;
constexpr int kLargest = 25;
constexpr int kCopies = 6;  // 6 x 34 drawings: 8 pages of 25 cells
constexpr int kPrefetchWaitMs = 500;

namespace fs = std::filesystem;

struct tagBENCHSETUP {
    std::string folder;
    std::string settings;  // the INI file's text
    bool bPrefetch = false;
};

// Runs the paints the window asked for (what changed, as the screen would get it).
void PaintPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class CBenchWindow {
public:
    explicit CBenchWindow(const tagBENCHSETUP& setup)
    {
        std::ofstream(m_dir.path().toStdString() + "/Zumira6.conf") << setup.settings;
        m_start.strSettingsPath = m_dir.path().toStdString() + "/Zumira6.conf";
        m_start.strCommandLine = setup.folder;
        m_start.strTempRoot = m_dir.path().toStdString();
        m_start.bPrefetch = setup.bPrefetch;
    }

    // From the application object to its first page painted; milliseconds.
    double Start()
    {
        QElapsedTimer timer;
        timer.start();
        m_app = std::make_unique<CViewerApp>(m_start);
        QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
        m_app->InitInstance();
        if (loaded.isEmpty())
            loaded.wait(60000);
        PaintPending();
        return timer.nsecsElapsed() / 1e6;
    }

    // The command to its page painted; milliseconds.
    double Flip(int command)
    {
        QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
        QElapsedTimer timer;
        timer.start();
        m_app->GetMainFrame()->ExecuteCommand(command);
        if (loaded.isEmpty())
            loaded.wait(60000);
        PaintPending();
        return timer.nsecsElapsed() / 1e6;
    }

    void Stop()
    {
        m_app->ExitInstance();
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QTemporaryDir m_dir;
    tagAPPSTART m_start;
    std::unique_ptr<CViewerApp> m_app;
};

const char* kSixteen = "[Settings]\nDivide_Mode=32778\n";
const char* kTwentyFive = "[Settings]\nDivide_Mode=32779\n";

double MedianStart(const std::string& folder)
{
    std::vector<double> times;
    for (int run = 0; run <= kRuns; ++run) {
        CBenchWindow window({folder, kSixteen, false});
        const double ms = window.Start();
        window.Stop();
        if (run > 0)  // the first run warms the caches
            times.push_back(ms);
    }
    return Median(times);
}

// F6 page after page; with prefetch the next page has time to be read ahead first.
double MedianFlip(const std::string& folder, bool prefetch)
{
    CBenchWindow window({folder, kTwentyFive, prefetch});
    window.Start();
    std::vector<double> times;
    for (int run = 0; run <= kRuns; ++run) {
        if (prefetch)
            QTest::qWait(kPrefetchWaitMs);
        const double ms = window.Flip(kCmdNextPage);
        if (run > 0)
            times.push_back(ms);
    }
    window.Stop();
    return Median(times);
}

// Enough pages of 25 cells for every flip to go forward: copies of the corpus drawings.
void CopyPages(const std::vector<fs::path>& files, const fs::path& to)
{
    for (int copy = 0; copy < kCopies; ++copy)
        for (const fs::path& file : files)
            fs::copy_file(file, to / (std::to_string(copy) + "_" + file.filename().string()));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const fs::path corpus = fs::path(ZUM_CORPUS_DIR) / "jww";
    const auto files = ListBenchFiles(corpus, {".jww", ".jws"});
    if (files.empty()) {
        std::printf("Window: skipped, no corpus drawings in %s\n", corpus.string().c_str());
        return 0;
    }
    const std::string folder = corpus.string();
    std::printf("Window: %zu drawings of %s, %d cores, median of %d after a warm-up\n", files.size(),
                folder.c_str(), QThread::idealThreadCount(), kRuns);
    // Memory first, before the other runs leave their caches behind.
    // The largest drawings, alone in a folder, on one page of 25 cells.
    std::vector<fs::path> largest(files.begin(), files.end());
    std::sort(largest.begin(), largest.end(),
              [](const fs::path& a, const fs::path& b) { return fs::file_size(a) > fs::file_size(b); });
    largest.resize(std::min<size_t>(largest.size(), kLargest));
    QTemporaryDir big;
    for (const fs::path& file : largest)
        fs::copy_file(file, fs::path(big.path().toStdString()) / file.filename());
    const double before = ProcessMegabytes("VmRSS:");
    CBenchWindow window({big.path().toStdString(), kTwentyFive, false});
    window.Start();
    std::printf("Window memory: %.0f MB for 25 cells (%.0f MB before the window)\n", ProcessMegabytes("VmRSS:"), before);
    window.Stop();
    std::printf("Start: %.0f ms to the first page\n", MedianStart(folder));

    QTemporaryDir pages;
    CopyPages(files, pages.path().toStdString());
    const std::string paged = pages.path().toStdString();
    const double allCores = MedianFlip(paged, false);
    const double prefetched = MedianFlip(paged, true);
    const int cores = GetWorkerPool().maxThreadCount();
    GetWorkerPool().setMaxThreadCount(1);
    const double oneCore = MedianFlip(paged, false);
    GetWorkerPool().setMaxThreadCount(cores);
    std::printf("Page flip: %.0f ms for 25 cells (all cores), %.0f ms (one core), %.0f ms (prefetched)\n", allCores,
                oneCore, prefetched);

    return 0;
}
