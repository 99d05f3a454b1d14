// The file list of a folder of 10,000 copies of the corpus's files, offscreen: the time from
// choosing the folder to the first screen of rows shown, and to the last information column
// filled; then a sort and a select-all of every row.
#include <QApplication>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <filesystem>

#include "bench/benchcommon.h"
#include "browse/ui/filelistview.h"
#include "display/workerpool.h"
#include "info/fileinformation.h"

namespace fs = std::filesystem;

namespace {

// Measures how long the file list takes to show a big folder, to receive its probe results, and to
// sort and select all rows. main copies the corpus into a temporary folder, discards one
// MeasureOnce as the warm-up and reports medians of the others. Each MeasureOnce builds a fresh
// list, selection and view, then runs the event loop until the results counted match the rows. The
// JWW probes are timed after that, in a plain loop on the main thread, and WaitForWorkers comes
// before the application and the folder are destroyed.
constexpr int kFiles = 10000;
constexpr int kRuns = 5;

// Copies of every corpus file, round-robin, named so that the extension stays the probe's.
bool MakeFolder(const fs::path& folder)
{
    std::vector<fs::path> sources;
    for (const auto& item : fs::recursive_directory_iterator(ZUM_CORPUS_DIR))
        if (item.is_regular_file() && item.path().extension() != ".md" && item.path().extension() != ".tsv")
            sources.push_back(item.path());
    std::sort(sources.begin(), sources.end());
    if (sources.empty())
        return false;
    std::error_code error;
    for (int i = 0; i < kFiles; ++i) {
        const fs::path& source = sources[i % sources.size()];
        char prefix[16];
        // The number keeps sources of the same name from different corpus folders apart: the
        // eighth copy, of plan.jww, becomes 00007_plan.jww.
        std::snprintf(prefix, sizeof prefix, "%05d_", i);
        fs::copy_file(source, folder / (prefix + source.filename().string()), fs::copy_options::overwrite_existing,
                      error);
        if (error)
            return false;
    }
    return true;
}

struct tagFOLDERTIMES {
    double usableMs = 0;
    double filledMs = 0;
    double sortSelectMs = 0;
};

tagFOLDERTIMES MeasureOnce(const std::string& folder)
{
    tagFOLDERTIMES times;
    // The selection is built on the list and the view on both, so this order also makes
    // destruction run from the view back to the list.
    CDrawingList list;
    CDrawingSelection selection(list);
    CFileListView view(list, selection);
    view.resize(1000, 700);
    view.show();
    // Handles the events of showing the still empty window before the timer starts, to keep them
    // out of the measurement.
    QApplication::processEvents();
    int arrived = 0;
    // Connected before Fill, so that early results are counted too. A signal carries a batch,
    // hence the step by its size.
    QObject::connect(&view.GetProber(), &CInfoProber::infoReady,
                     [&](uint64_t, const std::vector<tagPROBERESULT>& results) { arrived += static_cast<int>(results.size()); });
    tagLISTSETTINGS settings;
    QElapsedTimer timer;
    timer.start();
    list.Build(folder, {"*"}, false, 1, {});
    selection.Reset();
    view.Fill(settings);
    // repaint draws at once, where update would only queue the drawing and leave it out of the
    // time.
    view.GetListCtrl()->GetTableView()->viewport()->repaint();  // the first screen of rows
    times.usableMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // Needs one result for each row; with fewer, the loop would not end. Results are counted as
    // they come, in whatever order.
    while (arrived < list.GetCount())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    view.GetListCtrl()->GetTableView()->viewport()->repaint();
    // The timer has run on since before Build, so this time includes usableMs.
    times.filledMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;

    QElapsedTimer sortTimer;
    sortTimer.start();
    // Emitting the header's own signal takes the path of a click on column 1, so whatever is
    // connected to it is timed as well.
    emit view.GetListCtrl()->headerClicked(1);
    view.SelectAll();
    view.GetListCtrl()->GetTableView()->viewport()->repaint();
    times.sortSelectMs = static_cast<double>(sortTimer.nsecsElapsed()) / 1e6;
    // A mismatch is only printed; the times still go into the medians.
    if (selection.GetSelectedCount() != list.GetCount())
        std::printf("Folder: select all selected %d of %d\n", selection.GetSelectedCount(), list.GetCount());
    return times;
}

// The JWW probe alone over the folder's JWW copies, one core, as a yardstick of the header reads.
double MeasureJwwProbes(const std::string& folder)
{
    std::vector<std::string> paths;
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().extension() == ".jww")
            paths.push_back(item.path().string());
    // The paths are gathered before the timer starts, so listing the folder is not counted.
    QElapsedTimer timer;
    timer.start();
    for (const std::string& path : paths)
        GetFileInformation(path, {});
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // Milliseconds become microseconds per file: 200 ms for 500 files is 400. Without JWW copies
    // the answer is 0, which avoids dividing by zero.
    return paths.empty() ? 0 : ms * 1000.0 / static_cast<double>(paths.size());
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which chooses its platform plugin when constructed. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    if (!dir.isValid() || !MakeFolder(folder)) {
        std::printf("Folder: skipped, the corpus cannot be copied into %s\n", folder.c_str());
        return 0;
    }
    std::printf("Folder: %d copies of the corpus, %d cores, median of %d after a warm-up\n", kFiles,
                QThread::idealThreadCount(), kRuns);
    MeasureOnce(folder);
    std::vector<double> usable, filled, sortSelect;
    for (int run = 0; run < kRuns; ++run) {
        const tagFOLDERTIMES t = MeasureOnce(folder);
        usable.push_back(t.usableMs);
        filled.push_back(t.filledMs);
        sortSelect.push_back(t.sortSelectMs);
    }
    std::printf("Folder: %.0f ms to a usable list, %.0f ms to every information column (goals 150 and 500)\n",
                Median(usable), Median(filled));
    std::printf("Folder sort and select all: %.1f ms for %d rows\n", Median(sortSelect), kFiles);
    std::printf("Folder yardstick: %.1f us per JWW header probe on one core\n", MeasureJwwProbes(folder));
    WaitForWorkers(5000);
    return 0;
}
