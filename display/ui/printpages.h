// The pages of a print job, painted one at a time and in any order, so that the printer takes
// them one after the other and the preview paints only the page it shows, each on a worker.
#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <atomic>
#include <functional>

// Where a page is painted: the printable area of the paper in dots, its origin the area's top
// left, and where that area lies on the paper.
struct tagPAGEDEVICE {
    double dpi = 0;   // dots per inch, the same both ways
    QSize size;       // the printable area in dots
    QRectF paintMm;   // the printable area on the paper, in millimetres
    QSizeF paperMm;   // the whole paper, in millimetres

    bool operator==(const tagPAGEDEVICE& other) const = default;
};

struct tabPRINTPAPER;

// The page size of a row of the paper table, under its name.
QPageSize GetPaperPageSize(const tabPRINTPAPER& paper);

// The page device of a printer or PDF writer, and that of its paper at another resolution.
tagPAGEDEVICE GetPageDevice(const QPagedPaintDevice& device);
tagPAGEDEVICE GetPageDevice(const QPageLayout& layout, double dpi);

enum class EPrintResult {
    Done,
    Cancelled,
    Failed,  // the device could not be painted on (a file that cannot be written, a printer gone)
};

// Called before each page with its number (from 0) and the count; false cancels the job.
using FPrintProgress = std::function<bool(int page, int pages)>;

// The job's pages. Prepare and PaintPage run on a worker, and may run on two workers at once
// (a preview still painting while its print starts): a job guards what they share.
class CPrintPages {
public:
    virtual ~CPrintPages() = default;

    // Makes ready for paper of device (reads, lays out) and gives the number of pages, at least
    // 1 (a device has no zero pages); -1 when cancel became true first.
    virtual int Prepare(const tagPAGEDEVICE& device, const std::atomic<bool>& cancel) = 0;
    // Paints page (from 0) of the last Prepare's paper onto painter, whose origin is the top left
    // of target's printable area; target is that paper at the resolution painted at.
    virtual void PaintPage(QPainter& painter, const tagPAGEDEVICE& target, int page) = 0;
};

// Prepares pages for device and paints every page onto it, a new page between two; cancel, when
// given, also ends the preparation.
EPrintResult PrintPages(QPagedPaintDevice& device, CPrintPages& pages, const FPrintProgress& progress,
                        const std::atomic<bool>* cancel = nullptr);
