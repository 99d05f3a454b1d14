// The page loop shared by the printer, the PDF file and the command line.
#include "display/ui/printpages.h"

#include "display/printpaper.h"

#include <algorithm>

// Measures paper and drives a print from the first page to the last. GetPageDevice gives the
// printable area either as a device reports it or computed from a layout at a chosen resolution.
// PrintPages takes that measure once, begins the painter, lets the job prepare, then paints page
// after page on the one painter.
QPageSize GetPaperPageSize(const tabPRINTPAPER& paper)
{
    return QPageSize(QSizeF(paper.width, paper.height), QPageSize::Millimeter, QString::fromLatin1(paper.name),
                     QPageSize::FuzzyMatch);
}

tagPAGEDEVICE GetPageDevice(const QPagedPaintDevice& device)
{
    const QPageLayout layout = device.pageLayout();
    return {static_cast<double>(device.logicalDpiX()), QSize(device.width(), device.height()),
            layout.paintRect(QPageLayout::Millimeter), layout.fullRect(QPageLayout::Millimeter).size()};
}

tagPAGEDEVICE GetPageDevice(const QPageLayout& layout, double dpi)
{
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    // Fractions of a dot are cut off: 210 mm at 96 dpi is 793.7, so 793 dots. A side is at least
    // 1, so the size is never empty.
    const QSize size(std::max(1, static_cast<int>(paint.width() / 25.4 * dpi)),
                     std::max(1, static_cast<int>(paint.height() / 25.4 * dpi)));
    return {dpi, size, paint, layout.fullRect(QPageLayout::Millimeter).size()};
}

EPrintResult PrintPages(QPagedPaintDevice& device, CPrintPages& pages, const FPrintProgress& progress,
                        const std::atomic<bool>* cancel)
{
    const tagPAGEDEVICE target = GetPageDevice(device);
    QPainter painter;
    if (!painter.begin(&device))
        return EPrintResult::Failed;
    const std::atomic<bool> never{false};
    // Without a caller's flag, Prepare reads a local one that stays false. The flag serves the
    // preparation only; the loop below is stopped by progress.
    const int count = pages.Prepare(target, cancel ? *cancel : never);
    if (count < 0) {
        painter.end();
        return EPrintResult::Cancelled;
    }
    for (int page = 0; page < count; ++page) {
        if (progress && !progress(page, count)) {
            painter.end();
            return EPrintResult::Cancelled;
        }
        // The painter's begin has already opened the first page, so 3 pages need two calls.
        if (page > 0 && !device.newPage()) {
            painter.end();
            return EPrintResult::Failed;
        }
        painter.save();
        pages.PaintPage(painter, target, page);
        painter.restore();
    }
    return painter.end() ? EPrintResult::Done : EPrintResult::Failed;
}
