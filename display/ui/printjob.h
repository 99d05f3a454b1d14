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
    // From the settings; the job sets the sizes to each cell's size in device dots. Icons are
    // not drawn: the job loads off the user-interface thread.
    tagDOCCONTEXT context;
    // When set, the pictures are decoded by this source, which the job keeps alive.
    std::shared_ptr<const CPictureSource> pictures;
};

enum class EPrintResult {
    Done,
    Cancelled,
    Failed,  // the device could not be painted on (a file that cannot be written, a printer gone)
};

// Called before each sheet with its number (from 0) and the count; false cancels the job.
using FPrintProgress = std::function<bool(int sheet, int sheets)>;

// Paints every sheet onto device, which has its page size, orientation and resolution set;
// starts a new page between two sheets. Safe on any thread (QPainter on a printer or PDF).
EPrintResult PrintDrawings(QPagedPaintDevice& device, const tagPRINTJOB& job, const FPrintProgress& progress);
