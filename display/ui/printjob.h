// A print job of drawings: its sheets cut from the drawing list by the range, each sheet's
// documents loaded on the worker pool at the device's resolution, painted and dropped before
// the next, so that a folder of thousands of drawings prints in the memory of one sheet.
#pragma once

#include <QPagedPaintDevice>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/drawdoc.h"
#include "display/printlayout.h"
#include "display/ui/iconcache.h"
#include "display/ui/printpages.h"
#include "display/ui/printsheet.h"

struct tagPRINTENTRY {
    std::string path;
    std::string name;      // UTF-8, for the caption
    int64_t modified = 0;  // seconds since the epoch
};

struct tagPRINTJOB {
    // The drawing list (ranges 0 and 1) or the selected drawings in list order (range 2);
    // paging.count is their number.
    std::vector<tagPRINTENTRY> entries;
    tagPRINTPAGING paging;
    tagPRINTLOOK look;
    // From the settings; the job sets the sizes to each cell's size in device dots.
    tagDOCCONTEXT context;
    // When set, the file icons of cells that show no drawing come from here (documents are
    // loaded off the user-interface thread without their icon); else such cells show none.
    std::shared_ptr<CSharedIcons> icons;
    // When set, the pictures are decoded by this source, which the job keeps alive.
    std::shared_ptr<const CPictureSource> pictures;
};

// The sheets of a job as pages: each sheet's documents are loaded when it is painted, at the
// resolution it is painted at, and dropped after it. Holds nothing that a paint changes, so that
// two pages may paint at once.
class CDrawingPages final : public CPrintPages {
public:
    explicit CDrawingPages(tagPRINTJOB job) : m_job(std::move(job)) {}

    int Prepare(const tagPAGEDEVICE& device, const std::atomic<bool>& cancel) override;
    void PaintPage(QPainter& painter, const tagPAGEDEVICE& target, int page) override;

private:
    const tagPRINTJOB m_job;
};

// Paints every sheet of job onto device, which has its page size, orientation and resolution
// set. Safe on any thread (QPainter on a printer or PDF).
EPrintResult PrintDrawings(QPagedPaintDevice& device, const tagPRINTJOB& job, const FPrintProgress& progress);
