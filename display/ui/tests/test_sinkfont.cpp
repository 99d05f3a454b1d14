// Sink fonts: drawing faces to IPA families, and the pixel size, stretch and column of a font.
#include "display/ui/sinkfont.h"

#include <gtest/gtest.h>

#include <QFontInfo>

namespace {

TEST(SinkFont, DrawingFacesMapToTheIpaFamilies)
{
    struct tabFACE {
        const char* face;
        const char* family;
    };
    // An unknown face and an empty name both end at IPAGothic.
    const tabFACE kFaces[] = {
        {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ 明朝", "IPAMincho"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"Arial", "IPAGothic"},         {"", "IPAGothic"},
    };
    for (const tabFACE& row : kFaces)
        EXPECT_EQ(GetFontFamily(row.face).toStdString(), row.family) << row.face;
}

TEST(SinkFont, VerticalFaceKeepsItsFamily)
{
    tagSINKFONT font;
    font.face = "@ＭＳ 明朝";
    const CSinkFont sinkFont(font, true);
    EXPECT_TRUE(sinkFont.IsVertical());
    // QFontInfo tells the font really matched, not the one requested, so the IPA fonts must be
    // installed.
    EXPECT_EQ(QFontInfo(sinkFont.GetFont()).family().toStdString(), "IPAMincho");
    font.face = "ＭＳ 明朝";
    EXPECT_FALSE(CSinkFont(font, true).IsVertical());
}

TEST(SinkFont, SizeComesFromTheCellOrTheCharacterHeight)
{
    // The IPA faces' cell is 1.0756 em: a cell of 43 pixels is an em of 40.
    struct tabSIZE {
        int32_t height;
        int pixels;
    };
    // A positive height is the cell: 43 / 1.0756 is 39.98, so 40 pixels. A negative one is the em
    // itself, so -43 gives 43. Zero selects 12, and a height of 1 either way still gives 1 pixel.
    const tabSIZE kSizes[] = {{43, 40}, {-43, 43}, {1, 1}, {-1, 1}, {0, 12}};
    for (const tabSIZE& row : kSizes) {
        tagSINKFONT font;
        font.face = "ＭＳ ゴシック";
        font.height = row.height;
        const CSinkFont sinkFont(font, true);
        EXPECT_EQ(sinkFont.GetFont().pixelSize(), row.pixels) << row.height;
        EXPECT_NEAR(sinkFont.GetAscent() + sinkFont.GetDescent(), row.pixels * 1.0756, 0.01) << row.height;
    }
}

TEST(SinkFont, WidthStretchesAHalfWidthCharacterToIt)
{
    tagSINKFONT font;
    font.face = "ＭＳ ゴシック";
    font.height = -40;
    // With no width set, the font is not stretched.
    EXPECT_DOUBLE_EQ(CSinkFont(font, true).GetStretch(), 1);
    font.width = 10;  // half of the em's 20
    const CSinkFont narrow(font, true);
    EXPECT_DOUBLE_EQ(narrow.GetStretch(), 0.5);
    // The full advance stays at the unstretched em of 40; the stretch of 10 / 20 is reported
    // separately.
    EXPECT_DOUBLE_EQ(narrow.GetFullAdvance(), 40);
}

TEST(SinkFont, VerticalColumnIsTheCellAndEveryCharacterTwiceTheWidth)
{
    tagSINKFONT font;
    font.face = "@ＭＳ ゴシック";
    font.height = 30;
    font.width = 12;
    const CSinkFont sinkFont(font, true);
    // The height is positive, so the column is the whole cell of 30, not the smaller em.
    EXPECT_DOUBLE_EQ(sinkFont.GetColumnWidth(), 30);
    // A width is that of a half-width character, so each one advances by 2 * 12.
    EXPECT_DOUBLE_EQ(sinkFont.GetCharAdvance(), 24);
    // Without a width, the advance falls back to the font's own full-width one.
    font.width = 0;
    EXPECT_DOUBLE_EQ(CSinkFont(font, true).GetCharAdvance(), CSinkFont(font, true).GetFullAdvance());
}

}  // namespace
