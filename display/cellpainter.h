// Painting a cell's drawing area ahead, on the worker that loaded its document, so that a page
// read ahead is on screen without drawing 25 cells on the user-interface thread. The Qt painter
// lives in display/ui; the document and the loader only hold it.
#pragma once

#include <cstdint>

#include "readers/raster/picture.h"

class CDrawDoc;

// A drawing area painted ahead: width x height pixels of the cell at ratio device pixels each.
struct tagPAINTEDCONTENT {
    tagPICTURE picture;  // width * ratio x height * ratio device pixels; empty when not painted
    int width = 0;
    int height = 0;
    double ratio = 1;
};

class CCellPainter {
public:
    virtual ~CCellPainter() = default;

    // Safe on any thread. Empty for a size below one pixel.
    virtual tagPICTURE PaintContent(const CDrawDoc& doc, int width, int height, double ratio, uint32_t background,
                                    bool antialias) const = 0;
};
