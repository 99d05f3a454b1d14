// Drawing faces to IPA families, and the pixel size and metrics of a sink font.
#include "display/ui/sinkfont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

struct tabFACEFAMILY {
    std::string_view face;
    const char* family;
};

constexpr tabFACEFAMILY kFaceFamilies[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
};
constexpr const char* kDefaultFamily = "IPAGothic";

// Metrics are measured once at a large size and scaled: the ratios do not depend on hinting.
constexpr int kReferencePixels = 1000;
// GDI's size when a font asks for none.
constexpr int kDefaultPixels = 12;
// A full-width character of every IPA face: its advance is the face's em.
const QString kFullWidthSample = QStringLiteral("\u4E00");

QFont::Weight ToQtWeight(int32_t weight)
{
    if (weight <= 0)
        return QFont::Normal;
    return static_cast<QFont::Weight>(std::clamp(weight, 1, 1000));
}

}  // namespace

QString GetFontFamily(std::string_view face)
{
    for (const tabFACEFAMILY& row : kFaceFamilies)
        if (row.face == face)
            return QString::fromLatin1(row.family);
    return QString::fromLatin1(kDefaultFamily);
}

CSinkFont::CSinkFont(const tagSINKFONT& font, bool antialias)
{
    std::string_view face = font.face;
    m_bVertical = face.starts_with('@');
    if (m_bVertical)
        face.remove_prefix(1);
    m_dEscapement = font.escapement / 10.0;

    m_font = QFont(GetFontFamily(face));
    m_font.setWeight(ToQtWeight(font.weight));
    m_font.setKerning(false);
    m_font.setStyleStrategy(antialias ? QFont::PreferAntialias : QFont::NoAntialias);
    m_font.setPixelSize(kReferencePixels);
    const QFontMetricsF reference(m_font);
    const double ascent = reference.ascent() / kReferencePixels;
    const double descent = reference.descent() / kReferencePixels;
    const double fullAdvance = reference.horizontalAdvance(kFullWidthSample) / kReferencePixels;

    // A positive height is the cell (ascent + descent), a negative one the em; GDI rounds the
    // em to whole pixels.
    int pixels = kDefaultPixels;
    if (font.height > 0 && ascent + descent > 0)
        pixels = static_cast<int>(std::lround(font.height / (ascent + descent)));
    else if (font.height < 0)
        pixels = -font.height;
    pixels = std::max(pixels, 1);
    m_font.setPixelSize(pixels);

    m_dAscent = ascent * pixels;
    m_dDescent = descent * pixels;
    m_dFullAdvance = fullAdvance > 0 ? fullAdvance * pixels : pixels;
    if (font.width > 0)
        m_dStretch = 2.0 * font.width / m_dFullAdvance;
    m_dColumnWidth = font.height > 0 ? font.height : m_dAscent + m_dDescent;
    m_dCharAdvance = font.width > 0 ? 2.0 * font.width : m_dFullAdvance;
}
