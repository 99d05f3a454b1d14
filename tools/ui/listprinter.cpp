// Pages of the list text in device pixels: the header of every page, then the lines laid out
// with breaks anywhere, since a table row has no words to break at.
#include "tools/ui/listprinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "display/ui/sinkfont.h"

namespace {

constexpr double kScreenDpi = 96;
constexpr double kLeftMarginMm = 14;

struct tagLISTPAGE {
    QRectF text;     // where the lines go
    double header = 0;  // the title line's top
    double left = 0;
    double right = 0;
    double line = 0;    // line height
};

tagLISTPAGE LayOutPage(const QPagedPaintDevice& device, const QFont& font)
{
    const double dpi = device.logicalDpiX();
    const double h = QFontMetricsF(font, &device).lineSpacing();
    const QRectF paint = device.pageLayout().paintRect(QPageLayout::Millimeter);
    const double offset = paint.left() / 25.4 * dpi;
    tagLISTPAGE page;
    page.line = h;
    page.left = kLeftMarginMm / 25.4 * dpi;
    page.right = device.width() - (offset < h ? h - offset : 0);
    page.header = h;
    const double rule = page.header + h + h / 4;
    page.text = QRectF(QPointF(page.left, rule + h / 4), QPointF(page.right, device.height() - h));
    return page;
}

void PaintHeader(QPainter& painter, const tagLISTPAGE& page, const tagLISTSECTION& section)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double baseline = page.header + metrics.ascent();
    painter.drawText(QPointF(page.left, baseline), QString::fromStdString(section.title));
    if (!section.date.empty()) {
        const QString date = QString::fromStdString(section.date);
        painter.drawText(QPointF(page.right - metrics.horizontalAdvance(date), baseline), date);
    }
    const double rule = page.header + page.line + page.line / 4;
    painter.drawLine(QPointF(page.left, rule), QPointF(page.right, rule));
}

// One line of the text broken into rows of the page's width.
std::vector<QTextLine> BreakLine(QTextLayout& layout, double width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    std::vector<QTextLine> rows;
    layout.beginLayout();
    double y = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        row.setPosition(QPointF(0, y));
        y += row.height();
        rows.push_back(row);
    }
    layout.endLayout();
    return rows;
}

}  // namespace

const char* GetListFace(const tagLISTFONT& font)
{
    return font.bGothic ? "ＭＳ ゴシック" : "ＭＳ 明朝";
}

EPrintResult PrintListText(QPagedPaintDevice& device, const std::vector<tagLISTSECTION>& sections,
                           const tagLISTFONT& listFont, const FPrintProgress& progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        return EPrintResult::Failed;
    QFont font(GetFontFamily(GetListFace(listFont)));
    font.setPixelSize(std::max(1, static_cast<int>(listFont.size * device.logicalDpiY() / kScreenDpi + 0.5)));
    font.setStyleHint(QFont::Monospace);
    font.setKerning(false);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, std::max(1.0, device.logicalDpiY() / 254.0)));
    const tagLISTPAGE page = LayOutPage(device, font);
    int pages = 0;
    // Done when the page was started; a cancel or a device that takes no new page ends the job.
    auto startPage = [&](const tagLISTSECTION& section) {
        if (progress && !progress(pages, -1))
            return EPrintResult::Cancelled;
        if (pages > 0 && !device.newPage())
            return EPrintResult::Failed;
        ++pages;
        PaintHeader(painter, page, section);
        return EPrintResult::Done;
    };
    for (const tagLISTSECTION& section : sections) {
        EPrintResult started = startPage(section);
        QStringList lines = QString::fromStdString(section.text).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        double y = page.text.top();
        for (qsizetype i = 0; i < lines.size() && started == EPrintResult::Done; ++i) {
            QTextLayout layout(lines[i], font, &device);
            for (const QTextLine& row : BreakLine(layout, page.text.width())) {
                if (y + row.height() > page.text.bottom()) {
                    started = startPage(section);
                    if (started != EPrintResult::Done)
                        break;
                    y = page.text.top();
                }
                row.draw(&painter, QPointF(page.text.left(), y - row.y()));
                y += row.height();
            }
        }
        if (started != EPrintResult::Done) {
            painter.end();
            return started;
        }
    }
    return painter.end() ? EPrintResult::Done : EPrintResult::Failed;
}
