// The drawing sink on a QPainter. Aliased one-pixel lines are walked pixel by pixel, because
// Qt's aliased lines fall half a pixel off GDI's on the minor axis; everything else is Qt's.
#include "display/ui/painterdrawsink.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/ui/pictureimage.h"
#include "display/ui/textline.h"

namespace {

QColor ToQColor(uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

bool HasArea(const tagPIXRECT& rect)
{
    return int64_t{rect.right} - rect.left > 0 && int64_t{rect.bottom} - rect.top > 0;
}

// The right and bottom edges are outside, as in GDI.
QRectF ToRectF(const tagPIXRECT& rect)
{
    return QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom));
}

bool IsMirrored(const QPainter& painter)
{
    return painter.combinedTransform().determinant() < 0;
}

// The angle Qt's arcs use for the point where the ray from the centre through p meets the
// ellipse: Qt measures parametric angles, GDI takes the ray's.
double ParametricAngle(const QRectF& ellipse, QPointF p)
{
    const QPointF centre = ellipse.center();
    const double across = (p.x() - centre.x()) * ellipse.height() / 2;
    const double up = (centre.y() - p.y()) * ellipse.width() / 2;
    return std::atan2(up, across) * 180 / std::numbers::pi;
}

// The user-space area the device shows, for a painter that only translates.
QRect VisibleArea(const QPainter& painter)
{
    const QTransform transform = painter.combinedTransform();
    QRect area(0, 0, painter.device()->width(), painter.device()->height());
    area.translate(-static_cast<int>(transform.dx()), -static_cast<int>(transform.dy()));
    if (painter.hasClipping())
        area &= painter.clipBoundingRect().toAlignedRect();
    return area;
}

constexpr qsizetype kLineBatch = 4096;

}  // namespace

CPainterDrawSink::~CPainterDrawSink()
{
    FlushLines();
}

CPainterDrawSink::CPainterDrawSink(QPainter& painter, bool antialias)
    : m_painter(painter), m_bAntialias(antialias)
{
    m_painter.setRenderHint(QPainter::Antialiasing, antialias);
    m_painter.setRenderHint(QPainter::TextAntialiasing, antialias);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setBrush(Qt::NoBrush);
    SelectPen({});
}

void CPainterDrawSink::SelectPen(const tagSINKPEN& pen)
{
    FlushLines();
    m_nPenWidth = pen.width;
    m_pen = QPen(ToQColor(pen.colour));
    m_pen.setWidth(std::max(pen.width, 0));
    // A one-pixel pen in device pixels is Qt's cosmetic pen, which its rasteriser draws without
    // stroking each line into a polygon first: several times faster for the same pixels.
    m_pen.setCosmetic(pen.width <= 1 && !m_painter.combinedTransform().isScaling());
    // GDI ends wide solid pens round; a one-pixel line simply stops.
    m_pen.setCapStyle(pen.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    m_pen.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(m_pen);
}

void CPainterDrawSink::MoveTo(int32_t x, int32_t y)
{
    m_ptCurrent = {x, y};
}

void CPainterDrawSink::LineTo(int32_t x, int32_t y)
{
    const tagPIXPOINT from = m_ptCurrent;
    m_ptCurrent = {x, y};
    if (from == m_ptCurrent)
        return;
    if (IsPixelExact()) {
        DrawPixelLine(from, m_ptCurrent);
        return;
    }
    const double offset = PixelOffset();
    m_vecLines.append(QLineF(from.x + offset, from.y + offset, x + offset, y + offset));
    if (m_vecLines.size() >= kLineBatch)
        FlushLines();
}

// Lines of one pen go to the painter together: one call per line costs more than the drawing.
void CPainterDrawSink::FlushLines()
{
    if (m_vecLines.isEmpty())
        return;
    m_painter.drawLines(m_vecLines);
    m_vecLines.clear();
}

// Pixels are walked only on raster devices (images, widgets) in their own pixels: a PDF page
// or a scaled printer gets Qt's own lines.
bool CPainterDrawSink::IsPixelExact() const
{
    if (m_bAntialias || m_nPenWidth > 1 || !m_painter.paintEngine() ||
        m_painter.paintEngine()->type() != QPaintEngine::Raster)
        return false;
    const QTransform transform = m_painter.combinedTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::trunc(transform.dx()) &&
           transform.dy() == std::trunc(transform.dy());
}

// GDI's one-pixel line: every pixel from `from` up to but not including `to`, on the minor
// axis the pixel nearest the true line. Only the steps inside the visible area are walked, so
// a line far off the device costs nothing; the pixels of a row (or column) go in one fill.
void CPainterDrawSink::DrawPixelLine(tagPIXPOINT from, tagPIXPOINT to)
{
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = std::llabs(xMajor ? dx : dy);
    const int64_t minor = std::llabs(xMajor ? dy : dx);
    const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t majorStart = xMajor ? from.x : from.y;
    const int64_t minorStart = xMajor ? from.y : from.x;

    const QRect visible = VisibleArea(m_painter);
    if (visible.isEmpty())
        return;
    const int64_t low = xMajor ? visible.left() : visible.top();
    const int64_t high = xMajor ? visible.right() : visible.bottom();
    const int64_t first = std::max<int64_t>(0, majorStep > 0 ? low - majorStart : majorStart - high);
    const int64_t last = std::min<int64_t>(major - 1, majorStep > 0 ? high - majorStart : majorStart - low);

    const QColor colour = m_pen.color();
    auto fillRun = [&](int64_t runFirst, int64_t runLast, int64_t across) {
        const int64_t a = majorStart + majorStep * runFirst;
        const int64_t b = majorStart + majorStep * runLast;
        const QPoint p(static_cast<int>(std::min(a, b)), static_cast<int>(across));
        const QPoint q(static_cast<int>(std::max(a, b)), static_cast<int>(across));
        m_painter.fillRect(xMajor ? QRect(p, q) : QRect(p.transposed(), q.transposed()), colour);
    };
    int64_t runFirst = first;
    int64_t runAcross = 0;
    for (int64_t t = first; t <= last; ++t) {
        // Rounds t * minor / major to the nearest whole step, exactly for any int32 ends.
        const auto rounded = (2 * static_cast<__int128>(t) * minor + major) / (2 * static_cast<__int128>(major));
        const int64_t across = minorStart + minorStep * static_cast<int64_t>(rounded);
        if (t == first) {
            runAcross = across;
        } else if (across != runAcross) {
            fillRun(runFirst, t - 1, runAcross);
            runFirst = t;
            runAcross = across;
        }
    }
    if (first <= last)
        fillRun(runFirst, last, runAcross);
}

bool CPainterDrawSink::Ellipse(const tagPIXRECT& box)
{
    FlushLines();
    if (!HasArea(box))
        return false;
    const double offset = PixelOffset();
    m_painter.drawEllipse(QRectF(QPointF(box.left + offset, box.top + offset),
                                 QPointF(box.right - 1 + offset, box.bottom - 1 + offset)));
    return true;
}

bool CPainterDrawSink::Arc(const tagPIXRECT& box, tagPIXPOINT start, tagPIXPOINT end)
{
    FlushLines();
    if (!HasArea(box))
        return false;
    const double offset = PixelOffset();
    const QRectF ellipse(QPointF(box.left + offset, box.top + offset),
                         QPointF(box.right - 1 + offset, box.bottom - 1 + offset));
    const double startAngle = ParametricAngle(ellipse, QPointF(start.x + offset, start.y + offset));
    const double endAngle = ParametricAngle(ellipse, QPointF(end.x + offset, end.y + offset));
    // Counterclockwise as seen; the same ray twice is the whole ellipse.
    double sweep = std::fmod(endAngle - startAngle, 360.0);
    if (sweep <= 0)
        sweep += 360;
    if (IsMirrored(m_painter))
        sweep -= 360;
    if (sweep == 0)
        sweep = -360;
    QPainterPath path;
    path.arcMoveTo(ellipse, startAngle);
    path.arcTo(ellipse, startAngle, sweep);
    m_painter.drawPath(path);
    return true;
}

void CPainterDrawSink::Fill(const tagPIXRECT& rect, EFill kind, uint32_t colour)
{
    FlushLines();
    if (!HasArea(rect))
        return;
    QColor fill = ToQColor(colour);
    if (kind == EFill::Blackness)
        fill = Qt::black;
    else if (kind == EFill::Whiteness)
        fill = Qt::white;
    m_painter.fillRect(ToRectF(rect), fill);
}

// The pixel centre offset of the lines applies to the corners too, so that a fill and the
// lines along its edges cover the same pixels.
void CPainterDrawSink::FillPolygon(std::span<const tagPIXPOINT> points, std::span<const uint32_t> ringSizes,
                                   uint32_t colour)
{
    FlushLines();
    const double offset = PixelOffset();
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    size_t at = 0;
    for (uint32_t size : ringSizes) {
        if (size > points.size() - at)
            break;
        QPolygonF ring;
        ring.reserve(static_cast<qsizetype>(size));
        for (uint32_t i = 0; i < size; ++i, ++at)
            ring.append(QPointF(points[at].x + offset, points[at].y + offset));
        if (size >= 3) {
            path.addPolygon(ring);
            path.closeSubpath();
        }
    }
    if (!path.isEmpty())
        m_painter.fillPath(path, ToQColor(colour));
}

void CPainterDrawSink::SelectFont(const tagSINKFONT& font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_sinkFont.reset();
}

void CPainterDrawSink::SetTextColour(uint32_t colour)
{
    m_clrText = colour;
}

void CPainterDrawSink::SetTextAlign(uint32_t flags)
{
    m_nTextAlign = flags;
}

void CPainterDrawSink::SetCharacterExtra(int32_t extra)
{
    m_nCharExtra = extra;
}

void CPainterDrawSink::TextOut(int32_t x, int32_t y, std::string_view text)
{
    FlushLines();
    if (!m_sinkFont)
        m_sinkFont.emplace(m_font, m_bAntialias);
    DrawTextLine(m_painter, *m_sinkFont, x, y, m_nTextAlign, m_nCharExtra,
                 QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), ToQColor(m_clrText));
}

// As DrawText with word breaks in an edit control: lines break at words, or anywhere inside a
// word too long for a line, and a last line that would show only in part is left out.
void CPainterDrawSink::DrawWrappedText(const tagPIXRECT& rect, std::string_view text, const tagSINKFONT& font,
                                       uint32_t colour)
{
    FlushLines();
    if (!HasArea(rect) || text.empty())
        return;
    const QRectF area = ToRectF(rect);
    const CSinkFont sinkFont(font, m_bAntialias);
    QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    string.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    string.replace(QLatin1Char('\r'), QChar::LineSeparator);
    string.replace(QLatin1Char('\n'), QChar::LineSeparator);

    const double stretch = sinkFont.GetStretch();
    QTextLayout layout(string, sinkFont.GetFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width() / stretch);
        if (y + line.height() > area.height())
            break;
        line.setPosition(QPointF(0, y));
        y += line.height();
        ++lines;
    }
    layout.endLayout();

    m_painter.save();
    m_painter.setClipRect(area, Qt::IntersectClip);
    m_painter.translate(area.topLeft());
    m_painter.scale(stretch, 1);
    m_painter.setPen(ToQColor(colour));
    for (int i = 0; i < lines; ++i)
        layout.lineAt(i).draw(&m_painter, QPointF(0, 0));
    m_painter.restore();
}

void CPainterDrawSink::DrawPicture(const tagPICTURE& picture, const tagPIXRECT& dest)
{
    FlushLines();
    if (HasArea(dest))
        DrawPictureInto(m_painter, picture, ToRectF(dest), m_bAntialias);
}

void CPainterDrawSink::DrawIcon(const tagPICTURE& icon, int32_t x, int32_t y)
{
    FlushLines();
    const QImage image = WrapPicture(icon);
    if (!image.isNull())
        m_painter.drawImage(QPointF(x, y), image);
}
