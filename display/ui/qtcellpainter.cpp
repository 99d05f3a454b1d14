// A drawing area painted into an image at the device's pixel ratio.
#include "display/ui/qtcellpainter.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "display/ui/cellimage.h"
#include "display/ui/pictureimage.h"

// Renders a document's cell into an off-screen image, sized in logical pixels times the ratio, and
// returns it as a picture.
tagPICTURE CQtCellPainter::PaintContent(const CDrawDoc& doc, int width, int height, double ratio, uint32_t background,
                                        bool antialias) const
{
    // Written as a negated comparison so that a NaN ratio is turned away too, which ratio <= 0
    // would let through.
    if (width < 1 || height < 1 || !(ratio > 0))
        return {};
    QImage image(static_cast<int>(std::lround(width * ratio)), static_cast<int>(std::lround(height * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    PaintCellOn(painter, doc, {0, 0, width, height}, background, antialias);
    painter.end();
    return PictureFromImage(image);
}
