// The page loop of a drawing print.
#include "display/ui/printjob.h"

#include <QPainter>
#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <memory>

#include "display/workerpool.h"

namespace {

constexpr double kUnitsPerInch = 254;
constexpr int32_t kTextLineUnits = 40;  // a text file's line on paper, for how many lines it reads

using FDocs = std::vector<std::unique_ptr<CDrawDoc>>;

// The sheet's documents, read side by side on the workers. The caller reads too, and waits only
// for documents that a worker has begun: two jobs on a pool of two threads, each waiting in
// here, would otherwise wait for each other's reads forever.
FDocs LoadSheet(const tagPRINTJOB& job, int first, int count, const tagDOCCONTEXT& context)
{
    FDocs docs(static_cast<size_t>(count));
    struct tagSHARED {
        std::atomic<int> next{0};
        std::mutex lock;
        std::condition_variable changed;
        int done = 0;
    };
    const auto shared = std::make_shared<tagSHARED>();
    // Reads documents until none is left; a worker that starts after the last one touches only
    // the shared counter.
    auto read = [shared, count, first, &job, &docs, &context] {
        for (int i = shared->next++; i < count; i = shared->next++) {
            auto doc = std::make_unique<CDrawDoc>(context);
            doc->Load(job.entries[static_cast<size_t>(first + i)].path);
            docs[static_cast<size_t>(i)] = std::move(doc);
            const std::lock_guard hold(shared->lock);
            ++shared->done;
            shared->changed.notify_all();
        }
    };
    const int helpers = std::min(count, GetWorkerPool().maxThreadCount()) - 1;
    for (int i = 0; i < helpers; ++i)
        StartOnWorkers(read);
    read();
    std::unique_lock hold(shared->lock);
    shared->changed.wait(hold, [&] { return shared->done == count; });
    return docs;
}

tagDOCCONTEXT CellContext(const tagPRINTJOB& job, const tagPRINTFRAME& frame, double dpi)
{
    tagDOCCONTEXT context = job.context;
    const double dots = dpi / kUnitsPerInch;
    const tagLORECT area = GetPrintDrawArea(GetPrintCellRect(frame, 0));
    context.thumbSize = std::max(1, static_cast<int>(std::min(area.Width(), area.Height()) * dots));
    context.cellHeight = std::max(14, area.Height() * 14 / kTextLineUnits);
    context.cellsPerPage = job.paging.cellsPerPage;
    context.bDeferIcon = true;
    context.bPrinting = true;
    if (job.pictures)
        context.pictures = job.pictures.get();
    context.painter = nullptr;
    context.onLoading = nullptr;
    return context;
}

}  // namespace

int CDrawingPages::Prepare(const tagPAGEDEVICE&, const std::atomic<bool>& cancel)
{
    return cancel.load() ? -1 : std::max(CountPrintSheets(m_job.paging), 1);
}

void CDrawingPages::PaintPage(QPainter& painter, const tagPAGEDEVICE& target, int page)
{
    const auto offsetX = static_cast<int32_t>(target.paintMm.left() * 10);
    const auto offsetY = static_cast<int32_t>(target.paintMm.top() * 10);
    const tagLORECT area = BeginLoMetric(painter, target.dpi, target.size.width(), target.size.height());
    const tagPRINTFRAME frame = ComputePrintFrame(area, offsetX, offsetY, m_job.look.columns, m_job.look.rows);
    const tagDOCCONTEXT context = CellContext(m_job, frame, target.dpi);
    const int first = std::max(GetSheetFirstEntry(m_job.paging, page), 0);
    const int count = GetSheetCellCount(m_job.paging, page);
    const FDocs docs = LoadSheet(m_job, first, count, context);
    std::vector<tagPRINTCELL> cells;
    for (int i = 0; i < count; ++i) {
        if (m_job.icons)
            m_job.icons->Supply(*docs[static_cast<size_t>(i)]);
        const tagPRINTENTRY& entry = m_job.entries[static_cast<size_t>(first + i)];
        cells.push_back({docs[static_cast<size_t>(i)].get(), entry.name, entry.modified});
    }
    PaintPrintSheet(painter, area, offsetX, offsetY, m_job.look, cells);
}

EPrintResult PrintDrawings(QPagedPaintDevice& device, const tagPRINTJOB& job, const FPrintProgress& progress)
{
    CDrawingPages pages(job);
    return PrintPages(device, pages, progress);
}
