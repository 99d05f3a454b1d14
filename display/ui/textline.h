// One line of text at a reference point as GDI's TextOut places it: alignment flags, escapement,
// character extra, stretched width, and the vertical form written upright down a column.
#pragma once

#include <QColor>
#include <QPainter>
#include <QString>

#include "display/ui/sinkfont.h"

// (x, y) is the reference point in the painter's coordinates; align holds the kTextAlign*
// flags, extra the pixels added after every character. On a painter whose transform mirrors
// (y up on paper) the text stays upright and its escapement counterclockwise as seen.
void DrawTextLine(QPainter& painter, const CSinkFont& font, double x, double y, uint32_t align, int32_t extra,
                  const QString& text, const QColor& colour);
