// One cell's drawing area onto a QPainter.
#include "display/ui/cellimage.h"

#include "display/drawrenderer.h"
#include "display/ui/painterdrawsink.h"

namespace {

// Paints a document through a CPainterDrawSink and a CDrawRenderer made anew for each call, so no
// drawing state carries over between calls. PaintCellImage wraps PaintCellOn, which sizes the
// application font by the painter's device; PaintViewOn fills the background itself and draws the
// vectors with the caller's view.
constexpr int kApplicationPoints = 9;
constexpr int kPointsPerInch = 72;

}  // namespace

tagSINKFONT GetApplicationFont(int dotsPerInch)
{
    tagSINKFONT font;
    font.face = "ＭＳ Ｐゴシック";
    // Adding half the divisor rounds to the nearest pixel: 96 dpi gives -12, and 100 dpi gives
    // 12.5, rounded to -13.
    font.height = -(kApplicationPoints * dotsPerInch + kPointsPerInch / 2) / kPointsPerInch;
    return font;
}

void PaintCellOn(QPainter& painter, const CDrawDoc& doc, const tagPIXRECT& rc, uint32_t background, bool antialias)
{
    CPainterDrawSink sink(painter, antialias);
    CDrawRenderer renderer;
    tagCELLPAINT paint;
    paint.rcDraw = rc;
    paint.clrBackground = background;
    paint.appFont = GetApplicationFont(painter.device()->logicalDpiY());
    PaintCell(doc, renderer, sink, paint);
}

void PaintViewOn(QPainter& painter, const CDrawDoc& doc, const tagDRECT& view, const tagPIXRECT& rc,
                 uint32_t background, bool antialias)
{
    CPainterDrawSink sink(painter, antialias);
    CDrawRenderer renderer;
    // The fill comes first, as it would cover the vectors.
    sink.Fill(rc, BackgroundFill(background), background);
    PaintVectors(doc, view, renderer, sink, rc);
}

QImage PaintCellImage(const CDrawDoc& doc, int width, int height, uint32_t background, bool antialias)
{
    // A new QImage has uninitialised pixels, so the paint has to cover the whole rectangle.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintCellOn(painter, doc, {0, 0, width, height}, background, antialias);
    painter.end();
    return image;
}
