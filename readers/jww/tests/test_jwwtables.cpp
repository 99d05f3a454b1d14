// The store's tables from a JWW or JWS header: paper, palette and SXF colour map, the SXF line
// type map, text styles, layer flags and scale.
#include <gtest/gtest.h>

#include "model/linestyles.h"
#include "readers/jww/jwwtables.h"
#include "readers/jww/tests/jwwwriter.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;

struct tagTABLES {
    CDrawStore store;
    tagJWWMAPS maps;
};

tagTABLES Build(const tagJWWHEADER& header, uint32_t background = kWhite)
{
    tagTABLES t;
    t.store.m_options.clrBackground = background;
    BuildJwwTables(header, t.store, t.maps);
    return t;
}

// Ten pens that are none of the standard SXF colours: blue 0xF0 and up.
tagJWWHEADER HeaderWithOwnPens(uint32_t version)
{
    tagJWWHEADER h = CJwwWriter::MakeDrawingHeader(version);
    for (uint32_t i = 0; i < 10; ++i)
        h.penColours[i] = 0x00F00000 + (i << 16);
    return h;
}

TEST(JwwTables, PaperCodesFromEightAreRaisedByTwelve)
{
    const struct {
        uint32_t stored;
        int code;
        double width, height;
    } cases[] = {
        {0, 0, 1189, 841},  {3, 3, 420, 297},     {7, 7, 420, 594},
        {8, 20, 1682, 1188}, {11, 23, 4756, 3364}, {16, 28, 100, 148},
    };
    for (const auto& c : cases) {
        tagJWWHEADER h = CJwwWriter::MakeDrawingHeader(600);
        h.paperCode = c.stored;
        const tagTABLES t = Build(h);
        EXPECT_EQ(t.store.m_nPaperCode, c.code) << c.stored;
        EXPECT_EQ(t.store.m_rcExtents.x1, 0) << c.stored;
        EXPECT_EQ(t.store.m_rcExtents.y1, 0) << c.stored;
        EXPECT_EQ(t.store.m_rcExtents.x2, c.width) << c.stored;
        EXPECT_EQ(t.store.m_rcExtents.y2, c.height) << c.stored;
    }
}

TEST(JwwTables, UnknownPaperCodeGivesTheDefaultPaper)
{
    tagJWWHEADER h = CJwwWriter::MakeDrawingHeader(600);
    h.paperCode = 0xFFFFFFF9;
    const tagTABLES t = Build(h);
    EXPECT_EQ(t.store.m_rcExtents.x2, 297);
    EXPECT_EQ(t.store.m_rcExtents.y2, 210);
}

// Below 420: the pens, then the 17 standard colours and the background's complement, each
// appended only when no entry has it yet; the rest of the map repeats the eighteenth.
TEST(JwwTables, StandardSxfColoursBelowVersion420)
{
    const tagTABLES t = Build(HeaderWithOwnPens(351), 0x00336699);
    EXPECT_EQ(t.store.m_nPaletteCount, 10 + 16 + 1);
    EXPECT_EQ(t.maps.sxfColour[0], 10);  // black, appended once
    EXPECT_EQ(t.maps.sxfColour[1], 10);
    EXPECT_EQ(t.maps.sxfColour[2], 11);
    EXPECT_EQ(t.store.m_clrPalette[11], 0x000000FFu);
    EXPECT_EQ(t.maps.sxfColour[16], 25);
    EXPECT_EQ(t.store.m_clrPalette[25], 0x00808080u);
    EXPECT_EQ(t.maps.sxfColour[17], 26);
    EXPECT_EQ(t.store.m_clrPalette[26], 0x00336699u ^ kWhite);
    for (int i = 18; i < 257; ++i)
        EXPECT_EQ(t.maps.sxfColour[i], 26) << i;
}

TEST(JwwTables, SymbolsUseTheDefaultPensAndStandardColours)
{
    const tagTABLES t = Build(CJwwWriter::MakeSymbolHeader(700), kBlack);
    EXPECT_EQ(t.store.m_clrPalette[1], 0x00C0C000u);
    EXPECT_EQ(t.store.m_clrPalette[9], 0x00C0C0C0u);
    // The default pens hold black (2), white (0) and grey (9): the search from the last entry
    // finds them. Black is also the background: FixBackgroundColours turns entry 2 white.
    EXPECT_EQ(t.maps.sxfColour[0], 2);
    EXPECT_EQ(t.store.m_clrPalette[2], kWhite);
    EXPECT_EQ(t.maps.sxfColour[8], 0);
    EXPECT_EQ(t.maps.sxfColour[15], 9);
    EXPECT_EQ(t.maps.sxfColour[17], 0);  // white, the complement of the black background
}

// The search runs from the last entry down: of two equal pens the later one is found.
TEST(JwwTables, StoredSxfColourFindsTheLastEqualEntry)
{
    tagJWWHEADER h = HeaderWithOwnPens(420);
    h.penColours[3] = h.penColours[7];
    h.sxfColours.fill(h.penColours[7]);
    const tagTABLES t = Build(h);
    EXPECT_EQ(t.store.m_nPaletteCount, 10);
    EXPECT_EQ(t.maps.sxfColour[0], 7);
    EXPECT_EQ(t.maps.sxfColour[256], 7);
}

// 257 new colours (red 0 to 255, then green 1) fill the palette to 256; the eleven left over
// take their nearest entries.
TEST(JwwTables, NewSxfColoursFillThePaletteThenTakeTheNearest)
{
    tagJWWHEADER h = HeaderWithOwnPens(700);
    for (uint32_t i = 0; i < 257; ++i)
        h.sxfColours[i] = i;
    const tagTABLES t = Build(h);
    EXPECT_EQ(t.store.m_nPaletteCount, 256);
    for (int i = 0; i < 246; ++i) {
        EXPECT_EQ(t.maps.sxfColour[i], 10 + i) << i;
        EXPECT_EQ(t.store.m_clrPalette[10 + i], static_cast<uint32_t>(i)) << i;
    }
    for (int i = 246; i < 256; ++i)
        EXPECT_EQ(t.maps.sxfColour[i], 255) << i;  // red 245 is the nearest red
    EXPECT_EQ(t.maps.sxfColour[256], 10);  // green 1 is nearest to black
}

TEST(JwwTables, DefaultLineTypeMap)
{
    const uint8_t expected[33] = {0, 0, 2, 3, 5, 7, 12, 1, 4, 6, 8, 9, 10, 11, 13, 14};
    for (const tagJWWHEADER& h : {CJwwWriter::MakeDrawingHeader(351), CJwwWriter::MakeSymbolHeader(700)}) {
        const tagTABLES t = Build(h);
        for (int i = 0; i < 33; ++i)
            EXPECT_EQ(t.maps.sxfLineType[i], expected[i]) << i;
    }
}

TEST(JwwTables, StoredLineTypesMatchBySegmentCountAndFirstLength)
{
    const struct {
        int type;
        uint32_t segments;
        double first;
        uint8_t style;
    } cases[] = {
        {2, 0, 6, 0},     // no segments: solid
        {2, 2, 60, 2},    // the standard style has the same count: kept, whatever the length
        {4, 4, 1, 5},
        {7, 2, 6, 1},
        {4, 6, 58, 7},    // count 6: lengths 40, 60, 20, 20; 60 is nearest
        {20, 2, 5, 3},    // beyond the standard types: count 2 with lengths 1, 2, 6
        {20, 4, 30, 4},   // 40 and 20 are as near: the first style wins
        {32, 10, 0, 14},
        {20, 3, 1, 0},    // no style has 3 segments
    };
    tagJWWHEADER h = CJwwWriter::MakeDrawingHeader(600);
    for (const auto& c : cases) {
        h.sxfLineTypes[c.type] = {c.segments, c.first};
        const tagTABLES t = Build(h);
        EXPECT_EQ(t.maps.sxfLineType[c.type], c.style) << c.type << " " << c.segments << " " << c.first;
    }
}

TEST(JwwTables, DrawingTextStylesComeFromTheTextSizes)
{
    tagJWWHEADER h = CJwwWriter::MakeDrawingHeader(600);
    for (int i = 0; i < 10; ++i)
        h.textSizes[i] = {1.0 + i, 2.0 + i, 0.5, 3};
    const tagTABLES t = Build(h);
    ASSERT_EQ(t.store.TextStyles().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const tagTEXTSTYLE& s = t.store.TextStyles()[i];
        EXPECT_EQ(s.width, 1.0 + i);
        EXPECT_EQ(s.height, 2.0 + i);
        EXPECT_EQ(s.spacing, 0.5);
        EXPECT_EQ(s.kind, kTextKindHorizontal);
    }
}

TEST(JwwTables, SymbolTextStylesAreTheStandardSizesTwice)
{
    const double sizes[] = {2.0, 2.5, 3.2, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};
    const tagTABLES t = Build(CJwwWriter::MakeSymbolHeader(600));
    ASSERT_EQ(t.store.TextStyles().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        const tagTEXTSTYLE& s = t.store.TextStyles()[i];
        EXPECT_EQ(s.height, sizes[i % 10]) << i;
        EXPECT_EQ(s.width, sizes[i % 10]) << i;
        EXPECT_EQ(s.spacing, 0) << i;
        EXPECT_EQ(s.kind, i < 10 ? kTextKindHorizontal : kTextKindVertical) << i;
    }
}

TEST(JwwTables, DrawingLayerFlagsAndScaleOfTheWriteGroup)
{
    tagJWWHEADER h = CJwwWriter::MakeDrawingHeader(700);
    h.groups[2].state = 0;
    h.groups[3].layerState[4] = 0;
    h.groups[5].scale = 50;
    h.writeGroup = 5;
    const tagTABLES t = Build(h);
    EXPECT_EQ(t.store.m_groupVisible[2], 0);
    EXPECT_NE(t.store.m_groupVisible[3], 0);
    EXPECT_EQ(t.store.m_layerVisible[3 * 16 + 4], 0);
    EXPECT_NE(t.store.m_layerVisible[3 * 16 + 5], 0);
    EXPECT_NE(t.store.m_layerVisible[2 * 16 + 4], 0);  // a layer keeps its own flag
    EXPECT_EQ(t.store.m_dScale, 50);
    EXPECT_EQ(t.store.m_nFormatVersion, 700u);
}

TEST(JwwTables, WriteGroupOutOfRangeKeepsFullScale)
{
    tagJWWHEADER h = CJwwWriter::MakeDrawingHeader(700);
    for (tagJWWLAYERGROUP& g : h.groups)
        g.scale = 20;
    h.writeGroup = 16;
    EXPECT_EQ(Build(h).store.m_dScale, 1);
}

TEST(JwwTables, SymbolExtentsLoseTheOriginAndEveryLayerIsShown)
{
    tagJWWHEADER h = CJwwWriter::MakeSymbolHeader(600);
    h.origin = {10, 20};
    h.symbolExtents = {5, 15, 40, 60};
    const tagTABLES t = Build(h);
    EXPECT_EQ(t.store.m_rcExtents.x1, -5);
    EXPECT_EQ(t.store.m_rcExtents.y1, -5);
    EXPECT_EQ(t.store.m_rcExtents.x2, 30);
    EXPECT_EQ(t.store.m_rcExtents.y2, 40);
    EXPECT_EQ(t.store.m_nPaperCode, 4);
    for (int i = 0; i < CDrawStore::kLayerCount; ++i)
        EXPECT_NE(t.store.m_layerVisible[i], 0) << i;
    for (int g = 0; g < CDrawStore::kGroupCount; ++g)
        EXPECT_NE(t.store.m_groupVisible[g], 0) << g;
}

TEST(JwwTables, PenOfTheBackgroundColourIsComplemented)
{
    tagJWWHEADER h = HeaderWithOwnPens(600);
    h.penColours[4] = kWhite;
    const tagTABLES t = Build(h, kWhite);
    EXPECT_EQ(t.store.m_clrPalette[4], kBlack);
}

// A colour's high byte means nothing: a pen 0xFF00FF00 is green and matches a green SXF colour.
TEST(JwwTables, HighByteOfStoredColoursIsDropped)
{
    tagJWWHEADER h = HeaderWithOwnPens(420);
    h.penColours[5] = 0xFF00FF00;
    h.sxfColours.fill(0x0000FF00);
    const tagTABLES t = Build(h);
    EXPECT_EQ(t.store.m_clrPalette[5], 0x0000FF00u);
    EXPECT_EQ(t.maps.sxfColour[0], 5);
}

}  // namespace
