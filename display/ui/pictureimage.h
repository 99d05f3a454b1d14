// tagPICTURE and QImage: a picture seen as an image without copying, an image copied into a
// picture, and a picture drawn into a rectangle the way a cell shows it.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

#include "readers/raster/picture.h"

// An image over the picture's own bits (the picture must outlive it); mono pictures get the
// colour table 0 white, 1 black. Null when the picture's stride or bits do not fit its size.
QImage WrapPicture(const tagPICTURE& picture);
// The image in Argb32 premultiplied with rows of width * 4 bytes; empty for a null image.
tagPICTURE PictureFromImage(const QImage& image);
// The whole picture stretched into dest. A reduction averages areas first, to the size dest
// has on the device: mono pictures to grey straight from their bits, never at 32 bits per
// pixel. smooth: filter an enlargement instead of repeating pixels.
void DrawPictureInto(QPainter& painter, const tagPICTURE& picture, const QRectF& dest, bool smooth);
