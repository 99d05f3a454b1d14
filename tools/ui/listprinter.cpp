// Pages of the list text in device dots: the header of every page, then the lines laid out with
// breaks anywhere, since a table row has no words to break at. One walk of the lines finds
// where the pages start and paints a page from its start.
#include "tools/ui/listprinter.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <functional>

#include "display/ui/sinkfont.h"

namespace {

constexpr double kScreenDpi = 96;
constexpr double kLeftMarginMm = 14;

// Design metrics, so that glyph positions do not follow the hinting of the device painted on.
QTextOption ListTextOption(QTextOption::WrapMode wrap)
{
    QTextOption option;
    option.setWrapMode(wrap);
    option.setUseDesignMetrics(true);
    return option;
}

}  // namespace

// Where a page's parts go, in the prepared device's dots.
struct tagLISTPAGE {
    QFont font;
    double dpi = 0;
    QRectF text;        // where the lines go
    double header = 0;  // the title line's top
    double left = 0;
    double right = 0;
    double line = 0;    // line height
};

namespace {

tagLISTPAGE LayOutPage(const tagPAGEDEVICE& device, const tagLISTFONT& listFont)
{
    tagLISTPAGE page;
    page.dpi = device.dpi;
    page.font = QFont(GetFontFamily(GetListFace(listFont)));
    page.font.setPixelSize(std::max(1, static_cast<int>(listFont.size * device.dpi / kScreenDpi + 0.5)));
    page.font.setStyleHint(QFont::Monospace);
    page.font.setKerning(false);
    const double h = QFontMetricsF(page.font).lineSpacing();
    // The right edge keeps a line's height from the paper's edge, counting the unprintable margin.
    const double offset = device.paintMm.left() / 25.4 * device.dpi;
    page.line = h;
    page.left = kLeftMarginMm / 25.4 * device.dpi;
    page.right = device.size.width() - (offset < h ? h - offset : 0);
    page.header = h;
    const double rule = page.header + h + h / 4;
    page.text = QRectF(QPointF(page.left, rule + h / 4), QPointF(page.right, device.size.height() - h));
    return page;
}

// One line of text: at x, or ending at x; its top at top.
void PaintRun(QPainter& painter, const QFont& font, const std::string& text, double x, double top, bool endsAtX)
{
    QTextLayout layout(QString::fromStdString(text), font);
    layout.setTextOption(ListTextOption(QTextOption::NoWrap));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (line.isValid())
        line.draw(&painter, QPointF(endsAtX ? x - line.naturalTextWidth() : x, top));
}

void PaintHeader(QPainter& painter, const tagLISTPAGE& page, const tagLISTSECTION& section)
{
    PaintRun(painter, page.font, section.title, page.left, page.header, false);
    if (!section.date.empty())
        PaintRun(painter, page.font, section.date, page.right, page.header, true);
    const double rule = page.header + page.line + page.line / 4;
    painter.drawLine(QPointF(page.left, rule), QPointF(page.right, rule));
}

// One line of the text broken into rows of the page's width.
std::vector<QTextLine> BreakLine(QTextLayout& layout, double width)
{
    layout.setTextOption(ListTextOption(QTextOption::WrapAnywhere));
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

using FStartPage = std::function<bool(const tagLISTMARK& mark)>;
using FPlaceRow = std::function<void(const QTextLine& row, double top)>;

// Lays the rows out from mark on, page after page: startPage before every page, the first
// included (false ends the walk), then placeRow for each row of that page with its top.
void WalkRows(const CFileEditDoc& doc, const tagLISTPAGE& page, const tagLISTMARK& from, const FStartPage& startPage,
              const FPlaceRow& placeRow)
{
    const std::vector<tagLISTSECTION>& sections = doc.GetSections();
    const int count = static_cast<int>(sections.size());
    for (tagLISTMARK mark = from; mark.section < count; mark = {mark.section + 1, 0, 0, 0}) {
        if (!startPage(mark))
            return;
        const std::string& text = sections[static_cast<size_t>(mark.section)].text;
        double y = page.text.top();
        for (; mark.offset < text.size(); ++mark.line, mark.row = 0) {
            const size_t end = std::min(text.find('\n', mark.offset), text.size());
            QTextLayout layout(QString::fromUtf8(text.data() + mark.offset, static_cast<qsizetype>(end - mark.offset)),
                               page.font);
            const std::vector<QTextLine> rows = BreakLine(layout, page.text.width());
            for (; mark.row < static_cast<int>(rows.size()); ++mark.row) {
                const QTextLine& row = rows[static_cast<size_t>(mark.row)];
                // A row taller than the page still goes onto a page of its own.
                if (y + row.height() > page.text.bottom() && y > page.text.top()) {
                    if (!startPage(mark))
                        return;
                    y = page.text.top();
                }
                placeRow(row, y);
                y += row.height();
            }
            mark.offset = end + 1;
        }
    }
}

}  // namespace

const char* GetListFace(const tagLISTFONT& font)
{
    return font.bGothic ? "ＭＳ ゴシック" : "ＭＳ 明朝";
}

CListPages::CListPages(tagLISTREAD read, const tagLISTFONT& font) : m_font(font), m_read(std::move(read)) {}

CListPages::CListPages(CFileEditDoc doc, const tagLISTFONT& font)
    : m_font(font), m_pDoc(std::make_shared<const CFileEditDoc>(std::move(doc)))
{
}

CListPages::~CListPages() = default;

std::shared_ptr<const CFileEditDoc> CListPages::GetDocument() const
{
    const std::lock_guard lock(m_mutex);
    return m_pDoc;
}

tagLISTMARK CListPages::GetPageStart(int page) const
{
    const std::lock_guard lock(m_mutex);
    if (page < 0 || page >= static_cast<int>(m_vecMarks.size()))
        return {-1, 0, 0, 0};
    return m_vecMarks[static_cast<size_t>(page)];
}

std::shared_ptr<const CFileEditDoc> CListPages::ReadDocument(const std::atomic<bool>& cancel)
{
    const std::lock_guard reading(m_mutexRead);
    if (std::shared_ptr<const CFileEditDoc> doc = GetDocument())
        return doc;
    auto doc = std::make_shared<CFileEditDoc>();
    if (!ReadListSections(*m_read, *doc, cancel))
        return nullptr;
    m_read.reset();
    const std::lock_guard lock(m_mutex);
    m_pDoc = doc;
    return doc;
}

int CListPages::Prepare(const tagPAGEDEVICE& device, const std::atomic<bool>& cancel)
{
    const std::shared_ptr<const CFileEditDoc> doc = ReadDocument(cancel);
    if (!doc)
        return -1;
    auto page = std::make_shared<const tagLISTPAGE>(LayOutPage(device, m_font));
    std::vector<tagLISTMARK> marks;
    WalkRows(*doc, *page, {},
             [&](const tagLISTMARK& mark) {
                 marks.push_back(mark);
                 return !cancel.load();
             },
             [](const QTextLine&, double) {});
    if (cancel.load())
        return -1;
    if (marks.empty())
        marks.emplace_back();  // nothing to list: one empty page
    const std::lock_guard lock(m_mutex);
    m_pPage = std::move(page);
    m_vecMarks = std::move(marks);
    return static_cast<int>(m_vecMarks.size());
}

void CListPages::PaintPage(QPainter& painter, const tagPAGEDEVICE& target, int page)
{
    std::shared_ptr<const CFileEditDoc> doc;
    std::shared_ptr<const tagLISTPAGE> layout;
    tagLISTMARK from;
    {
        const std::lock_guard lock(m_mutex);
        if (page < 0 || page >= static_cast<int>(m_vecMarks.size()) || !m_pPage || !m_pDoc)
            return;
        doc = m_pDoc;
        layout = m_pPage;
        from = m_vecMarks[static_cast<size_t>(page)];
    }
    painter.save();
    const double scale = target.dpi / layout->dpi;
    painter.scale(scale, scale);
    painter.setFont(layout->font);
    painter.setPen(QPen(Qt::black, std::max(1.0, layout->dpi / 254.0)));
    bool started = false;
    WalkRows(*doc, *layout, from,
             [&](const tagLISTMARK& mark) {
                 if (started)
                     return false;
                 started = true;
                 PaintHeader(painter, *layout, doc->GetSections()[static_cast<size_t>(mark.section)]);
                 return true;
             },
             [&](const QTextLine& row, double top) { row.draw(&painter, QPointF(layout->text.left(), top - row.y())); });
    painter.restore();
}
