// A cell's drawing area painted with the window's renderer and sink onto any QPainter (an
// image, a PDF page); what the command line, the thumbnailer and the golden tests draw.
#pragma once

#include <QImage>
#include <QPainter>

#include "display/cellpaint.h"
#include "display/drawdoc.h"

// The application font: 9 points at the given dots per inch in the gothic face.
tagSINKFONT GetApplicationFont(int dotsPerInch);

// Paints the drawing area rc of a cell showing doc.
void PaintCellOn(QPainter& painter, const CDrawDoc& doc, const tagPIXRECT& rc, uint32_t background, bool antialias);
// Paints a vector drawing's drawing area rc with the given view rectangle instead of the
// document's own, as a zoomed cell shows it.
void PaintViewOn(QPainter& painter, const CDrawDoc& doc, const tagDRECT& view, const tagPIXRECT& rc,
                 uint32_t background, bool antialias);
// The same into a new image of width x height pixels.
QImage PaintCellImage(const CDrawDoc& doc, int width, int height, uint32_t background, bool antialias);
