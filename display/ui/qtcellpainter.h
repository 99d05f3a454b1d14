// The cell painter on QImages: the drawing area painted on a worker exactly as the cell paints
// it on screen.
#pragma once

#include "display/cellpainter.h"

class CQtCellPainter final : public CCellPainter {
public:
    tagPICTURE PaintContent(const CDrawDoc& doc, int width, int height, double ratio, uint32_t background,
                            bool antialias) const override;
};
