// The look palettes: one row of colours per look family, spread over Qt's colour roles.
#include "app/ui/lookpalette.h"

#include <QColor>

namespace {

// The colours a look chooses; the bevel shades are derived from the button colour.
struct tabLOOKPALETTE {
    // The five rows below fill these members by position, so this order is the order of the
    // numbers in each row. A member added or moved here without the same change in the rows shifts
    // the colours after it, and the compiler doesn't notice because they all have one type. The
    // values are 0xRRGGBB; the top byte stays zero because QColor(QRgb) ignores alpha and gives an
    // opaque colour.
    QRgb window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText;
    QRgb toolTipBase, toolTipText, link, linkVisited, placeholderText;
    QRgb disabledWindowText;  // disabled window and button texts
    QRgb disabledText;        // disabled text on the base colour
    QRgb disabledHighlight, disabledHighlightedText;
};

// The highlight of Fusion's own light palette is too pale for white text, hence a deeper blue.
constexpr tabLOOKPALETTE kLight = {
    0xEFEFEF, 0x000000, 0xFFFFFF, 0xF6F6F6, 0x000000, 0xEFEFEF, 0x000000, 0x2A6DB0, 0xFFFFFF,
    0xFFFFDC, 0x000000, 0x0B57D0, 0x7B1FA2, 0x6E6E6E,
    0x7A7A7A, 0x767676, 0x7A7A7A, 0xFFFFFF,
};

// Office 2007 blue: pale blue chrome with the style's navy text.
constexpr tabLOOKPALETTE kBlue = {
    0xDCE8F7, 0x15428B, 0xFFFFFF, 0xF1F6FF, 0x000000, 0xD5E4F7, 0x15428B, 0x2A5CAA, 0xFFFFFF,
    0xF5F9FF, 0x15428B, 0x0B57D0, 0x7B1FA2, 0x5A6B85,
    0x5F6D85, 0x6A7890, 0x6A7890, 0xFFFFFF,
};

// Office 2007 black: dark chrome around light content, an amber selection.
constexpr tabLOOKPALETTE kBlack = {
    0x535353, 0xFFFFFF, 0xFFFFFF, 0xF6F6F6, 0x000000, 0x474747, 0xFFFFFF, 0xFFC74A, 0x000000,
    0x3A3A3A, 0xFFFFFF, 0x0B57D0, 0x7B1FA2, 0x6E6E6E,
    0xB0B0B0, 0x767676, 0xC8C8C8, 0x000000,
};

// Office 2007 silver: cool grey chrome, slate text and selection.
constexpr tabLOOKPALETTE kSilver = {
    0xDDE1E8, 0x4C535C, 0xFFFFFF, 0xF6F6F6, 0x000000, 0xE4E7EC, 0x4C535C, 0x5E7390, 0xFFFFFF,
    0xFFFFFF, 0x4C535C, 0x0B57D0, 0x7B1FA2, 0x6E6E6E,
    0x707680, 0x767676, 0x7A7F88, 0xFFFFFF,
};

// Office 2007 aqua: blue-grey chrome with a teal selection.
constexpr tabLOOKPALETTE kAqua = {
    0xDADDE8, 0x2E3C55, 0xFFFFFF, 0xF6F6F6, 0x000000, 0xE1E4EE, 0x2E3C55, 0x23707F, 0xFFFFFF,
    0xF7F8FC, 0x2E3C55, 0x0B57D0, 0x7B1FA2, 0x6E6E6E,
    0x636B80, 0x767676, 0x6B7388, 0xFFFFFF,
};

// The rows are constants that live as long as the program, so the returned reference stays valid.
const tabLOOKPALETTE& GetLookRow(int look)
{
    switch (look) {
    case 5:
        return kBlue;
    case 6:
        return kBlack;
    case 7:
        return kSilver;
    case 8:
        return kAqua;
    // Takes the looks 0 to 4 and also negative or too large numbers, so the lookup cannot fail.
    default:
        return kLight;
    }
}

// Calls setColor without a colour group, which writes the active, inactive and disabled groups at
// once.
void SetEnabledColours(QPalette& palette, const tabLOOKPALETTE& row)
{
    const QColor button(row.button);
    palette.setColor(QPalette::Window, QColor(row.window));
    palette.setColor(QPalette::WindowText, QColor(row.windowText));
    palette.setColor(QPalette::Base, QColor(row.base));
    palette.setColor(QPalette::AlternateBase, QColor(row.alternateBase));
    palette.setColor(QPalette::Text, QColor(row.text));
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, QColor(row.buttonText));
    palette.setColor(QPalette::BrightText, Qt::white);
    // The factors are percentages of the button's brightness. In the black look 0x474747 is 71 per
    // channel, which gives about 106 and 88 for the two light shades and about 54 and 44 for the
    // two dark ones. The light look's 239 would pass 255 and ends as plain white for both light
    // shades.
    palette.setColor(QPalette::Light, button.lighter(150));
    palette.setColor(QPalette::Midlight, button.lighter(125));
    palette.setColor(QPalette::Mid, button.darker(130));
    palette.setColor(QPalette::Dark, button.darker(160));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(row.highlight));
    palette.setColor(QPalette::HighlightedText, QColor(row.highlightedText));
    palette.setColor(QPalette::ToolTipBase, QColor(row.toolTipBase));
    palette.setColor(QPalette::ToolTipText, QColor(row.toolTipText));
    palette.setColor(QPalette::Link, QColor(row.link));
    palette.setColor(QPalette::LinkVisited, QColor(row.linkVisited));
    palette.setColor(QPalette::PlaceholderText, QColor(row.placeholderText));
}

// Only the texts and the highlight differ when disabled; window, base and button backgrounds keep
// the colours SetEnabledColours gave them.
void SetDisabledColours(QPalette& palette, const tabLOOKPALETTE& row)
{
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(row.disabledWindowText));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(row.disabledWindowText));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(row.disabledText));
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, QColor(row.disabledText));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(row.disabledHighlight));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, QColor(row.disabledHighlightedText));
}

// Packs red into the lowest byte and blue into the third, the reverse of QRgb: 0x2A6DB0 becomes
// 0xB06D2A.
uint32_t ToColourRef(const QColor& colour)
{
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8
           | static_cast<uint32_t>(colour.blue()) << 16;
}

// Averages each channel and rounds down; the result is opaque whatever the alpha of the two.
QColor MixColours(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

}  // namespace

QPalette BuildLookPalette(int look)
{
    const tabLOOKPALETTE& row = GetLookRow(look);
    QPalette palette;
    SetEnabledColours(palette, row);  // every colour group
    // Has to come second: the calls before it write the disabled group too and would overwrite
    // these colours.
    SetDisabledColours(palette, row);
    return palette;
}

tagSYSTEMCOLOURS SystemColoursFrom(const QPalette& palette, int /*look*/)
{
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    tagSYSTEMCOLOURS system;
    system.window = ToColourRef(base);
    system.windowText = ToColourRef(palette.color(QPalette::Active, QPalette::Text));
    system.activeCaption = ToColourRef(highlight);
    // In the black look the amber 0xFFC74A mixed with white gives 0xFFE3A4, stored as 0xA4E3FF.
    system.gradientActiveCaption = ToColourRef(MixColours(highlight, base));
    system.captionText = ToColourRef(palette.color(QPalette::Active, QPalette::HighlightedText));
    system.inactiveCaptionText = ToColourRef(palette.color(QPalette::Active, QPalette::Text));
    // Differs from windowText where chrome and content differ: in the black look this is white for
    // the dark chrome, while windowText is black for the white content. Exchanging the two roles
    // would make both unreadable.
    system.styleText = ToColourRef(palette.color(QPalette::Active, QPalette::WindowText));
    return system;
}
