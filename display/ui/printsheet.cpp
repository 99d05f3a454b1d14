// The paint of a printed sheet. Lines and texts go through the sink on the painter's y-up
// transform; pictures and text files are drawn in device pixels, upright, at the device's own
// resolution.
#include "display/ui/printsheet.h"

#include <algorithm>
#include <array>

#include "display/cellpaint.h"
#include "display/drawvectors.h"
#include "display/printcoloursink.h"
#include "display/ui/painterdrawsink.h"
#include "display/ui/pictureimage.h"

namespace {

// Paints one page: PaintPrintSheet works out the frame, draws its rules and header, then hands the
// documents one by one to PaintCell, which clips to the cell, draws the caption and picks a
// content painter by kind. The code expects the scale BeginLoMetric sets, where a rectangle's top
// is the larger number. Vectors and texts pass through a sink that carries pen and font state,
// while pictures leave the transform for the time of one draw.
constexpr const char* kHeaderFace = "ＭＳ Ｐゴシック";
constexpr const char* kTextFace = "ＭＳ ゴシック";
constexpr int32_t kTextFileHeight = 35;  // 3.5 mm characters for a text file's lines
constexpr int32_t kIconSize = 120;      // a file's icon is printed 12 mm square at most
constexpr int32_t kHeaderRaise = 5;
constexpr int32_t kTextInset = 10;
constexpr int32_t kCaptionDrop = 45;
constexpr double kUnitsPerInch = 254;
constexpr double kCadPrintDpi = 300;  // the DWG library's raster on paper

void Line(CDrawSink& sink, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    sink.MoveTo(x1, y1);
    sink.LineTo(x2, y2);
}

void PaintFrame(CDrawSink& sink, const tagPRINTFRAME& frame)
{
    const tagLORECT& r = frame.frame;
    sink.SelectPen({0, kPrintFramePen, 0});
    Line(sink, r.left, r.top, r.right, r.top);
    Line(sink, r.right, r.top, r.right, r.bottom);
    Line(sink, r.right, r.bottom, r.left, r.bottom);
    Line(sink, r.left, r.bottom, r.left, r.top);
    for (int column = 1; column < frame.columns; ++column) {
        const int32_t x = r.left + column * frame.cellWidth;
        Line(sink, x, r.top, x, r.bottom);
    }
    // Starts at 0, unlike the columns, since the top row also needs the rule under its caption
    // band. With r.top at 0 and cells 500 high, row 1 has its rules at -500 and kPrintCaptionBand
    // below that.
    for (int row = 0; row < frame.rows; ++row) {
        const int32_t y = r.top - row * frame.cellHeight;
        if (row > 0)
            Line(sink, r.left, y, r.right, y);
        Line(sink, r.left, y - kPrintCaptionBand, r.right, y - kPrintCaptionBand);
    }
}

// Sets the whole text state at once, because the sink keeps it from one text to the next. A second
// text with another alignment comes through here again before its TextOut.
void SelectLabelFont(CDrawSink& sink, uint32_t align)
{
    tagSINKFONT font;
    font.face = kHeaderFace;
    font.height = kPrintTextHeight;
    sink.SelectFont(font);
    sink.SetTextColour(0);
    sink.SetCharacterExtra(0);
    sink.SetTextAlign(align);
}

void PaintHeader(CDrawSink& sink, const tagPRINTFRAME& frame, const tagPRINTLOOK& look)
{
    const tagLORECT& r = frame.frame;
    SelectLabelFont(sink, kTextAlignLeft | kTextAlignBottom);
    sink.TextOut(r.left + kTextInset, r.top + kHeaderRaise, look.folder);
    if (look.bPrintDate && !look.date.empty()) {
        SelectLabelFont(sink, kTextAlignRight | kTextAlignBottom);
        sink.TextOut(r.right - kTextInset, r.top + kHeaderRaise, look.date);
    }
}

void PaintCaption(CDrawSink& sink, const tagLORECT& cell, const tagPRINTCELL& c, bool fileDate)
{
    std::string text = c.name;
    const std::string& size = c.doc->GetStore().m_strTitle;
    if (GetCellContent(*c.doc) == ECellContent::Picture && cell.Width() > kPrintWideCell && !size.empty())
        text += " " + size;
    SelectLabelFont(sink, kTextAlignLeft | kTextAlignBottom);
    sink.TextOut(cell.left + kTextInset, cell.top - kCaptionDrop, text);
    if (fileDate) {
        SelectLabelFont(sink, kTextAlignRight | kTextAlignBottom);
        sink.TextOut(cell.right - kTextInset, cell.top - kCaptionDrop, FormatPrintDate(c.modified));
    }
}

QRectF ToDevice(const QPainter& painter, const tagLORECT& r)
{
    // The corners go in as bottom then top, which gives QRectF a positive height while y points
    // up. At a scale of 2, an area from -100 down to -200 maps to device rows 200 to 400.
    return painter.transform().mapRect(QRectF(QPointF(r.left, r.bottom), QPointF(r.right, r.top)));
}

// In device pixels, so that a scan is neither mirrored nor resampled to a screen's size first.
void PaintPicture(QPainter& painter, const tagPICTURE& picture, const tagLORECT& placed)
{
    // Mapped before resetTransform, after which the sheet's units could no longer be converted.
    // The clip set in PaintCell stays in force, as Qt keeps it where it was set.
    const QRectF device = ToDevice(painter, placed);
    painter.save();
    painter.resetTransform();
    DrawPictureInto(painter, picture, device, true);
    painter.restore();
}

tagLORECT IconArea(const tagLORECT& area)
{
    // The smallest of the three keeps the icon square and inside the area. An area 400 wide and
    // 300 high gives side 120, set in by 140 from the left and 90 from the top.
    const int32_t side = std::min({area.Width(), area.Height(), kIconSize});
    const int32_t left = area.left + (area.Width() - side) / 2;
    const int32_t top = area.top - (area.Height() - side) / 2;
    return {left, top, left + side, top - side};
}

void PaintTextFile(QPainter& painter, CDrawSink& sink, const std::string& text, const tagLORECT& area)
{
    tagSINKFONT font;
    font.face = kTextFace;
    font.height = -kTextFileHeight;
    painter.save();
    painter.scale(1, -1);  // y down, still 0.1 mm: lines run down the page
    // The second flip cancels the first, so the y values change sign: an area from -100 down to
    // -400 becomes 100 to 400, its top still the first line's edge.
    sink.DrawWrappedText({area.left, -area.top, area.right, -area.bottom}, text, font, 0);
    painter.restore();
}

void PaintVectorCell(CDrawSink& sink, const CDrawDoc& doc, const tagLORECT& area)
{
    std::array<int32_t, kPenNumbers> widths{};
    widths.fill(1);
    CDrawRenderer renderer;
    renderer.SetSource(GetPrintSource(doc.GetStore().m_rcExtents));
    renderer.FitPrint(area.left, area.top, area.right, area.bottom);
    renderer.PushDC(&sink);
    renderer.ResetDC();
    renderer.SetPenWidths(widths);
    DrawVectors(doc.GetStore(), renderer);
    DrawTexts(doc.GetStore(), renderer, true);
    renderer.PopDC();
}

// The DWG library paints into a raster of the cell's size at kCadPrintDpi, printed as a picture.
void PaintCadCell(QPainter& painter, const CDrawDoc& doc, const tagLORECT& inset)
{
    if (!doc.GetCadDrawing())
        return;
    const double pixelsPerUnit = kCadPrintDpi / kUnitsPerInch;
    // At 300 / 254, about 1.18 pixels per 0.1 mm, an inset 1000 wide gives 1181 pixels; the
    // fraction is cut off.
    const auto width = static_cast<int32_t>(inset.Width() * pixelsPerUnit);
    const auto height = static_cast<int32_t>(inset.Height() * pixelsPerUnit);
    CDrawRenderer renderer;
    const tagPICTURE raster = PaintCadRaster(*doc.GetCadDrawing(), renderer, width, height);
    if (!raster.IsEmpty())
        PaintPicture(painter, raster, inset);
}

// Each cell has a sink of its own, so that the lines it holds back are drawn before the
// painter's clip and pen are restored.
void PaintCell(QPainter& painter, const tagLORECT& cell, const tagPRINTCELL& c, const tagPRINTLOOK& look)
{
    // Returns before save(), so the save and restore below stay paired. Neither caption nor
    // content is drawn.
    if (!c.doc || c.doc->IsFileMissing())
        return;
    painter.save();
    painter.setClipRect(QRectF(QPointF(cell.left, cell.bottom), QPointF(cell.right, cell.top)), Qt::IntersectClip);
    {
        CPainterDrawSink painted(painter, true);
        // Declared after the sink it wraps, so it is destroyed first, while painted can still take
        // its calls.
        CPrintColourSink sink(painted, look.bColour);
        PaintCaption(sink, cell, c, look.bFileDate);
        const tagLORECT area = GetPrintDrawArea(cell);
        const tagLORECT inset = ShrinkPrintRect(area, kPrintPictureMargin);
        const CDrawDoc& doc = *c.doc;
        const tagPICTURE& picture = doc.GetPicture();
        const tagPICTURE& icon = doc.GetIcon();
        switch (GetCellContent(doc)) {
        case ECellContent::Picture:
            PaintPicture(painter, picture, PlacePrintedPicture(picture.width, picture.height, inset));
            break;
        case ECellContent::Icon:
            PaintPicture(painter, icon, PlacePrintedPicture(icon.width, icon.height, IconArea(inset)));
            break;
        case ECellContent::Text:
            PaintTextFile(painter, sink, doc.GetText(), inset);
            break;
        case ECellContent::Vectors:
            // Vectors are fitted to the whole drawing area; the other kinds keep the
            // kPrintPictureMargin inset.
            PaintVectorCell(sink, doc, area);
            break;
        case ECellContent::CadDrawing:
            PaintCadCell(painter, doc, inset);
            break;
        }
    }
    painter.restore();
}

}  // namespace

tagLORECT BeginLoMetric(QPainter& painter, double dpi, int deviceWidth, int deviceHeight)
{
    // At 508 dpi the scale is 2 dots per unit, so a device of 4000 x 6000 dots returns {0, 0,
    // 2000, -3000}.
    const double scale = dpi / kUnitsPerInch;
    painter.scale(scale, -scale);
    return {0, 0, static_cast<int32_t>(deviceWidth / scale), -static_cast<int32_t>(deviceHeight / scale)};
}

void PaintPrintSheet(QPainter& painter, const tagLORECT& area, int32_t offsetX, int32_t offsetY,
                     const tagPRINTLOOK& look, const std::vector<tagPRINTCELL>& cells)
{
    const tagPRINTFRAME frame = ComputePrintFrame(area, offsetX, offsetY, look.columns, look.rows);
    {
        CPainterDrawSink painted(painter, true);
        CPrintColourSink sink(painted, look.bColour);
        PaintFrame(sink, frame);
        PaintHeader(sink, frame, look);
    }
    // Entries beyond the grid are dropped and a short list leaves the last places empty: on 3
    // columns by 2 rows, eight entries paint six.
    const int used = std::min<int>(static_cast<int>(cells.size()), frame.columns * frame.rows);
    for (int i = 0; i < used; ++i)
        PaintCell(painter, GetPrintCellRect(frame, i), cells[static_cast<size_t>(i)], look);
}
