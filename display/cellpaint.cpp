// The paint of a cell's drawing area, by what the document holds.
#include "display/cellpaint.h"

#include <algorithm>

#include "display/drawvectors.h"
#include "plugins/cadlibrary.h"

namespace {

// Paints one cell's drawing area through a sink, choosing the way by what the loaded document
// holds. PaintCell asks GetCellContent for the kind, fills the background and then calls the one
// painter for that kind. Pictures, icons and text go straight to the sink, while vectors and
// library drawings first need the renderer to map drawing units to pixels. The renderer is shared
// between cells, so each of those paints sets source and target anew before calling Fit.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kMarkColour = 0x0000FF;  // red, 0x00BBGGRR
constexpr int32_t kIconHalf = 16;
constexpr int32_t kPictureMargin = 2;
constexpr int32_t kTextMargin = 3;

void PaintPicture(const tagPICTURE& picture, CDrawSink& sink, const tagPIXRECT& rcDraw)
{
    sink.DrawPicture(picture, PlacePicture(picture.width, picture.height, rcDraw));
}

void PaintIcon(const tagPICTURE& icon, CDrawSink& sink, const tagPIXRECT& rcDraw)
{
    sink.DrawIcon(icon, rcDraw.right / 2 - kIconHalf, (rcDraw.top + rcDraw.bottom) / 2 - kIconHalf);
}

void PaintText(const std::string& text, CDrawSink& sink, const tagCELLPAINT& paint)
{
    const tagPIXRECT area{paint.rcDraw.left + kTextMargin, paint.rcDraw.top + kTextMargin,
                          paint.rcDraw.right - kTextMargin, paint.rcDraw.bottom - kTextMargin};
    // Works on a copy, so the caller's font keeps its weight and height.
    tagSINKFONT font = paint.appFont;
    font.weight = 400;
    // A negative height means character height, so both signs of the setting end up as the same
    // size.
    if (font.height > 0)
        font.height = -font.height;
    // XOR with white inverts each channel: a black background gives white text and a white one
    // black text.
    sink.DrawWrappedText(area, text, font, paint.clrBackground ^ kWhite);
}

}  // namespace

// The order of the tests decides when several could apply; viewer mode comes first.
ECellContent GetCellContent(const CDrawDoc& doc)
{
    // The mode is set even when the library could not open the file, so such a cell still counts
    // as a library drawing.
    if (doc.GetViewerMode() == 1)
        return ECellContent::CadDrawing;
    if (!doc.GetPicture().IsEmpty())
        return ECellContent::Picture;
    if (!doc.GetIcon().IsEmpty())
        return ECellContent::Icon;
    if (!doc.GetText().empty())
        return ECellContent::Text;
    // Also the result for a document with nothing loaded.
    return ECellContent::Vectors;
}

EFill BackgroundFill(uint32_t colour)
{
    if (colour == kBlack)
        return EFill::Blackness;
    if (colour == kWhite)
        return EFill::Whiteness;
    return EFill::Brush;
}

tagPIXRECT PlacePicture(int32_t width, int32_t height, const tagPIXRECT& rcDraw)
{
    // A cell narrower than the two margins gives 0 instead of a negative width.
    const int32_t areaWidth = std::max(0, rcDraw.Width() - 2 * kPictureMargin);
    const int32_t areaHeight = std::max(0, rcDraw.Height() - 2 * kPictureMargin);
    if (width > areaWidth || height > areaHeight) {
        // The smaller ratio keeps the proportions and fits both sides: 400 x 200 in a 104 x 104
        // cell has 100 x 100 to fill, takes 0.25 and becomes 100 x 50.
        const double ratio = std::min(static_cast<double>(areaWidth) / width, static_cast<double>(areaHeight) / height);
        width = static_cast<int32_t>(width * ratio);
        height = static_cast<int32_t>(height * ratio);
    }
    // Centres on the full rectangle: the 100 x 50 picture in a 104 x 104 cell at 0,0 lands at 2,
    // 27.
    const int32_t x = (rcDraw.left + rcDraw.right - width) / 2;
    const int32_t y = (rcDraw.top + rcDraw.bottom - height) / 2;
    return {x, y, x + width, y + height};
}

void PaintVectors(const CDrawDoc& doc, const tagDRECT& view, CDrawRenderer& renderer, CDrawSink& sink,
                  const tagPIXRECT& rcDraw)
{
    renderer.SetSource(view);
    renderer.SetTarget(rcDraw.left, rcDraw.top, rcDraw.right, rcDraw.bottom);
    // Fit comes after both rectangles are set, since it matches one to the other.
    renderer.Fit();
    renderer.PushDC(&sink);
    renderer.ResetDC();
    DrawVectors(doc.GetStore(), renderer);
    // Texts follow the vectors, so that lines do not cover them.
    DrawTexts(doc.GetStore(), renderer, false);
    if (doc.IsSymbolFile()) {
        renderer.SetPenNumber(kMarkColour, 0, 1);
        renderer.Mark(0, 0);
    }
    // Pairs with PushDC; the sink belongs to the caller, and the renderer must not go on drawing
    // to it.
    renderer.PopDC();
}

tagPICTURE PaintCadRaster(const CCadDrawing& drawing, CDrawRenderer& renderer, int32_t width, int32_t height)
{
    tagPICTURE raster;
    // The product is taken in 64 bits because two valid int32_t sides can overflow 32, and it is
    // checked before any memory is allocated.
    if (drawing.IsEmpty() || width <= 0 || height <= 0 || int64_t{width} * height > kMaxPicturePixels)
        return raster;
    const double boxWidth = drawing.GetBoxWidth();
    const double boxHeight = drawing.GetBoxHeight();
    renderer.SetSource({0, 0, boxWidth, boxHeight});
    renderer.SetTarget(0, 0, width, height);
    renderer.Fit();
    raster.width = width;
    raster.height = height;
    raster.format = EPixelFormat::Argb32;
    raster.stride = width * 4;
    // Every byte 0xFF makes each ARGB pixel opaque white, the ground the library paints on.
    raster.bits.assign(static_cast<size_t>(raster.stride) * static_cast<size_t>(height), 0xFF);
    // Drawing y runs upwards, so boxHeight gives the top edge in pixels and 0 the bottom one.
    if (!drawing.Paint(raster, renderer.ToDeviceX(0), renderer.ToDeviceY(boxHeight), renderer.ToDeviceX(boxWidth),
                       renderer.ToDeviceY(0)))
        raster = {};
    return raster;
}

void PaintCadDrawing(const CCadDrawing& drawing, CDrawRenderer& renderer, CDrawSink& sink, const tagPIXRECT& rcDraw)
{
    const tagPICTURE raster = PaintCadRaster(drawing, renderer, rcDraw.Width(), rcDraw.Height());
    // With an empty raster the cell just keeps the white that PaintCell filled in.
    if (!raster.IsEmpty())
        sink.DrawPicture(raster, rcDraw);
}

void PaintCell(const CDrawDoc& doc, CDrawRenderer& renderer, CDrawSink& sink, const tagCELLPAINT& paint)
{
    const ECellContent content = GetCellContent(doc);
    // The library paints on white, whatever the background of the other cells.
    const uint32_t background = content == ECellContent::CadDrawing ? kWhite : paint.clrBackground;
    // The fill precedes the content, which would otherwise be painted over.
    sink.Fill(paint.rcDraw, BackgroundFill(background), background);
    switch (content) {
    case ECellContent::CadDrawing:
        // Null when the library did not open the file.
        if (doc.GetCadDrawing())
            PaintCadDrawing(*doc.GetCadDrawing(), renderer, sink, paint.rcDraw);
        break;
    case ECellContent::Picture:
        PaintPicture(doc.GetPicture(), sink, paint.rcDraw);
        break;
    case ECellContent::Icon:
        PaintIcon(doc.GetIcon(), sink, paint.rcDraw);
        break;
    case ECellContent::Text:
        PaintText(doc.GetText(), sink, paint);
        break;
    case ECellContent::Vectors:
        PaintVectors(doc, doc.GetStore().m_rcView, renderer, sink, paint.rcDraw);
        break;
    }
}
