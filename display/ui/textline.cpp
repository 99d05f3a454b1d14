// TextOut in Qt: the line is laid out in a frame whose x runs along the text and whose y points
// from the text's top to its bottom, turned by the escapement about the reference point.
#include "display/ui/textline.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <vector>

namespace {

// Where the line starts along its run, for a run of the given length.
double RunStart(uint32_t align, double length)
{
    switch (align & kTextAlignCentre) {
    case kTextAlignCentre:
        return -length / 2;
    case kTextAlignRight:
        return -length;
    default:
        return 0;
    }
}

enum class EVertical {
    Top,
    Bottom,
    Baseline,
};

EVertical VerticalAlign(uint32_t align)
{
    switch (align & kTextAlignBaseline) {
    case kTextAlignBaseline:
        return EVertical::Baseline;
    case kTextAlignBottom:
        return EVertical::Bottom;
    default:
        return EVertical::Top;
    }
}

// What the device makes of one unit of absolute letter spacing: a PDF page or a printer widens
// it by its resolution over the screen's, though the painter's units are already its own.
double SpacingScale(const QFont& font, const QPaintDevice* device)
{
    if (!device)
        return 1;
    constexpr double kProbe = 100;
    const QString probe = QStringLiteral("xx");
    QFont spaced = font;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, kProbe);
    const double onDevice =
        QFontMetricsF(spaced, device).horizontalAdvance(probe) - QFontMetricsF(font, device).horizontalAdvance(probe);
    const double asGiven = QFontMetricsF(spaced).horizontalAdvance(probe) - QFontMetricsF(font).horizontalAdvance(probe);
    return onDevice > 0 && asGiven > 0 ? onDevice / asGiven : 1;
}

void DrawHorizontal(QPainter& painter, const CSinkFont& font, uint32_t align, int32_t extra, const QString& text)
{
    const double stretch = font.GetStretch();
    QFont spaced = font.GetFont();
    // The spacing is given before the stretch, which would widen it too.
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, extra / stretch);
    const double length = QFontMetricsF(spaced).horizontalAdvance(text) * stretch;
    if (extra != 0)
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, extra / stretch / SpacingScale(font.GetFont(), painter.device()));
    double baseline = 0;
    switch (VerticalAlign(align)) {
    case EVertical::Top:
        baseline = font.GetAscent();
        break;
    case EVertical::Bottom:
        baseline = -font.GetDescent();
        break;
    case EVertical::Baseline:
        break;
    }
    painter.setFont(spaced);
    painter.scale(stretch, 1);
    painter.drawText(QPointF(RunStart(align, length) / stretch, baseline), text);
}

std::vector<QString> SplitCharacters(const QString& text)
{
    std::vector<QString> characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype begin = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        characters.push_back(text.mid(begin, end - begin));
        begin = end;
    }
    return characters;
}

// Each character sits upright in its own cell of the column: the cell is the character advance
// long and the column wide; the glyph's em box is stretched to the cell's length and centred.
void DrawVertical(QPainter& painter, const CSinkFont& font, uint32_t align, int32_t extra, const QString& text)
{
    const std::vector<QString> characters = SplitCharacters(text);
    const double advance = font.GetCharAdvance();
    const double step = advance + extra;
    const double start = RunStart(align, step * static_cast<double>(characters.size()));
    const double column = font.GetColumnWidth();
    double across = column / 2;
    switch (VerticalAlign(align)) {
    case EVertical::Top:
        break;
    case EVertical::Bottom:
        across -= column;
        break;
    case EVertical::Baseline:
        across -= column / 2;
        break;
    }
    const double em = font.GetFullAdvance();
    const double baseline = font.GetAscent() - em / 2;
    const QFontMetricsF metrics(font.GetFont());
    painter.setFont(font.GetFont());
    for (size_t i = 0; i < characters.size(); ++i) {
        painter.save();
        painter.translate(start + static_cast<double>(i) * step + advance / 2, across);
        painter.rotate(-90);
        painter.scale(1, advance / em);
        painter.drawText(QPointF(-metrics.horizontalAdvance(characters[i]) / 2, baseline), characters[i]);
        painter.restore();
    }
}

}  // namespace

void DrawTextLine(QPainter& painter, const CSinkFont& font, double x, double y, uint32_t align, int32_t extra,
                  const QString& text, const QColor& colour)
{
    if (text.isEmpty())
        return;
    painter.save();
    const bool mirrored = painter.combinedTransform().determinant() < 0;
    painter.translate(x, y);
    painter.rotate(mirrored ? font.GetEscapement() : -font.GetEscapement());
    if (mirrored)
        painter.scale(1, -1);
    painter.setPen(colour);
    if (font.IsVertical())
        DrawVertical(painter, font, align, extra, text);
    else
        DrawHorizontal(painter, font, align, extra, text);
    painter.restore();
}
