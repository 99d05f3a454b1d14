// Every look's palette is readable: text against its background in each role and colour group
// (WCAG contrast), and the look colour table over the palette's platform colours too.
#include "app/ui/lookpalette.h"

#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <cmath>

namespace {

double ChannelLuminance(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    return 0.2126 * ChannelLuminance(colour.red()) + 0.7152 * ChannelLuminance(colour.green())
           + 0.0722 * ChannelLuminance(colour.blue());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FromColourRef(uint32_t clr)
{
    return QColor(clr & 0xFF, (clr >> 8) & 0xFF, (clr >> 16) & 0xFF);
}

struct tabROLEPAIR {
    QPalette::ColorRole foreground;
    QPalette::ColorRole background;
};

constexpr tabROLEPAIR kPairs[] = {
    {QPalette::Text, QPalette::Base},
    {QPalette::ButtonText, QPalette::Button},
    {QPalette::WindowText, QPalette::Window},
    {QPalette::HighlightedText, QPalette::Highlight},
    {QPalette::PlaceholderText, QPalette::Base},
    {QPalette::Text, QPalette::AlternateBase},
};

constexpr double kReadable = 4.5;
// Disabled texts are meant to recede, yet must stay legible (the large-text minimum).
constexpr double kDisabledReadable = 3.0;

class LookPaletteTest : public testing::TestWithParam<int> {};

TEST_P(LookPaletteTest, TextRolesAreReadableInEveryGroup)
{
    const QPalette palette = BuildLookPalette(GetParam());
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    for (const QPalette::ColorGroup group : groups) {
        const double minimum = group == QPalette::Disabled ? kDisabledReadable : kReadable;
        for (const tabROLEPAIR& pair : kPairs) {
            const QColor fg = palette.color(group, pair.foreground);
            const QColor bg = palette.color(group, pair.background);
            EXPECT_GE(Contrast(fg, bg), minimum)
                << "group " << group << " role " << pair.foreground << " on " << pair.background << ": "
                << fg.name().toStdString() << " on " << bg.name().toStdString();
        }
    }
    EXPECT_GE(Contrast(palette.color(QPalette::ToolTipText), palette.color(QPalette::ToolTipBase)), kReadable);
    EXPECT_GE(Contrast(palette.color(QPalette::Link), palette.color(QPalette::Base)), kReadable);
}

// The cell captions, the folder caption, the tree and the file list rows take their colours from
// the look table, partly through the palette's platform colours: those texts must read as well.
TEST_P(LookPaletteTest, LookColoursOverThePaletteAreReadable)
{
    const int look = GetParam();
    const QPalette palette = BuildLookPalette(look);
    const tabLOOKCOLOURS colours = GetLookColours(look, SystemColoursFrom(palette, look));
    const struct {
        uint32_t foreground;
        uint32_t background;
        const char* what;
    } pairs[] = {
        {colours.captionText, colours.captionFrom, "caption"},
        {colours.captionText2, colours.captionTo, "focused caption"},
        {colours.treeText, colours.treeBack, "tree"},
    };
    for (const auto& pair : pairs)
        EXPECT_GE(Contrast(FromColourRef(pair.foreground), FromColourRef(pair.background)), kReadable) << pair.what;
    // The list paints even rows white (0xEBEBEB in the sorted column) and odd rows in the look's
    // alternate colours, all with the palette's text colour.
    const QColor text = palette.color(QPalette::Text);
    for (const uint32_t row : {0xFFFFFFu, 0xEBEBEBu, colours.altRow, colours.altSortedRow})
        EXPECT_GE(Contrast(text, FromColourRef(row)), kReadable) << std::hex << row;
}

INSTANTIATE_TEST_SUITE_P(EveryLook, LookPaletteTest, testing::Range(0, 9));

TEST(LookPaletteFamilyTest, PalettesFollowTheirNames)
{
    // The classic looks share one light palette; the black look's chrome is dark around light
    // content; blue is bluer than it is red, aqua's selection greener than it is red.
    EXPECT_EQ(BuildLookPalette(0), BuildLookPalette(4));
    EXPECT_EQ(BuildLookPalette(-1), BuildLookPalette(0));
    EXPECT_EQ(BuildLookPalette(9), BuildLookPalette(0));
    const QPalette black = BuildLookPalette(6);
    EXPECT_LT(Luminance(black.color(QPalette::Window)), 0.2);
    EXPECT_LT(Luminance(black.color(QPalette::Button)), 0.2);
    EXPECT_GT(Luminance(black.color(QPalette::Base)), 0.8);
    const QColor blue = BuildLookPalette(5).color(QPalette::Window);
    EXPECT_GT(blue.blue(), blue.red() + 16);
    const QColor aqua = BuildLookPalette(8).color(QPalette::Highlight);
    EXPECT_GT(aqua.green(), aqua.red() + 32);
}

TEST(LookPaletteFamilyTest, SystemColoursComeFromTheContentAndSelectionRoles)
{
    const QPalette palette = BuildLookPalette(0);
    const tagSYSTEMCOLOURS system = SystemColoursFrom(palette, 0);
    EXPECT_EQ(system.window, 0xFFFFFFu);
    EXPECT_EQ(system.windowText, 0x000000u);
    EXPECT_EQ(FromColourRef(system.activeCaption), palette.color(QPalette::Highlight));
    EXPECT_EQ(FromColourRef(system.captionText), palette.color(QPalette::HighlightedText));
    // 0x00BBGGRR: the Office blue look's navy text keeps its blue in the high byte.
    EXPECT_EQ(SystemColoursFrom(BuildLookPalette(5), 5).styleText, 0x8B4215u);
}

}  // namespace
