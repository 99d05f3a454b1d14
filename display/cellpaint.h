// The paint of one cell's drawing area: a vector drawing on its background, a picture, the
// file's icon or the first lines of a text file.
#pragma once

#include <cstdint>

#include "display/drawdoc.h"
#include "display/drawrenderer.h"
#include "display/drawsink.h"

struct tagCELLPAINT {
    tagPIXRECT rcDraw;           // the cell's drawing rectangle
    uint32_t clrBackground = 0;  // "Back_Color", 0x00BBGGRR
    tagSINKFONT appFont;         // the application font, for text files
};

// What the drawing rectangle shows.
enum class ECellContent {
    Vectors,
    Picture,
    Icon,
    Text,
    CadDrawing,  // viewer mode 1: the DWG library paints it on white
};

ECellContent GetCellContent(const CDrawDoc& doc);

// The fill of a background colour: black and white by their own operations, others by a brush.
EFill BackgroundFill(uint32_t colour);

// Fills the drawing rectangle with the background and draws the document's content into it.
void PaintCell(const CDrawDoc& doc, CDrawRenderer& renderer, CDrawSink& sink, const tagCELLPAINT& paint);

// The vector paint alone, as a zoomed view calls it with its own view rectangle: the source
// mapped into rcDraw, vectors, texts and the symbol origin mark.
void PaintVectors(const CDrawDoc& doc, const tagDRECT& view, CDrawRenderer& renderer, CDrawSink& sink,
                  const tagPIXRECT& rcDraw);

// The DWG library's paint into a white raster of width x height pixels: its box fitted as a
// vector drawing of the same extents would be. Empty when the drawing has nothing to paint.
tagPICTURE PaintCadRaster(const CCadDrawing& drawing, CDrawRenderer& renderer, int32_t width, int32_t height);
// PaintCadRaster at rcDraw's size, drawn at rcDraw.
void PaintCadDrawing(const CCadDrawing& drawing, CDrawRenderer& renderer, CDrawSink& sink, const tagPIXRECT& rcDraw);

// Where a picture of the given size is drawn: inside rcDraw less 2 pixels on each side, reduced
// (never enlarged) to fit and centred.
tagPIXRECT PlacePicture(int32_t width, int32_t height, const tagPIXRECT& rcDraw);
