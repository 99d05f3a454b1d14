// JWW entity conversion: the walk, attribute mapping, lines, solids, dimensions and block inserts.
#include "readers/jww/jwwconvert.h"

#include <gtest/gtest.h>

#include "readers/jww/tests/jwwdocbuilder.h"

namespace {

using namespace jwwtest;

// Compares the ends in order, so a line with its ends swapped fails. The tolerance is there for
// the rounding that scaling and rotating bring in.
void ExpectLine(const tagDRAWLINE& line, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(line.x1, x1, kTol);
    EXPECT_NEAR(line.y1, y1, kTol);
    EXPECT_NEAR(line.x2, x2, kTol);
    EXPECT_NEAR(line.y2, y2, kTol);
}

TEST(JwwConvert, LineTypesAndColoursMapOrSkipTheEntity)
{
    struct tabCASE {
        uint8_t lineType;
        uint16_t colour;
        int lineStyle;  // -1: skipped
        int colourIndex;
    };
    // Types 1 to 8 give the style one below, as 2 gives 1 and 8 gives 7, and higher types fold
    // onto the same styles or 9 and 11. Colours 0 to 8 stay as they are, 9 and 99 skip the line,
    // and 100 and 356 are the two ends of the SXF range.
    const tabCASE kCases[] = {
        {0, 0, 0, 0},    {1, 1, 0, 1},    {2, 8, 1, 8},    {8, 1, 7, 1},    {9, 1, 1, 1},    {10, 1, 1, 1},
        {11, 1, 0, 1},   {15, 1, 0, 1},   {16, 1, 5, 1},   {17, 1, 7, 1},   {18, 1, 3, 1},   {19, 1, 3, 1},
        {20, 1, -1, 0},  {29, 1, -1, 0},  {30, 1, 9, 1},   {62, 1, 11, 1},  {63, 1, -1, 0},  {255, 1, -1, 0},
        {1, 9, -1, 0},   {1, 99, -1, 0},  {1, 100, 0, 42}, {1, 356, 0, 43},
    };
    for (const tabCASE& c : kCases) {
        CJwwDocBuilder b;
        b.Top(Sen(0, 0, 1, 1, Data(0x25, c.colour, c.lineType)));
        const tagCONVERTED out = Convert(b.Doc());
        ASSERT_EQ(out.status, ELoadStatus::Ok);
        // A skipped line is noted once and the conversion still ends with Ok, unlike a colour past
        // the end of the SXF map.
        if (c.lineStyle < 0) {
            EXPECT_TRUE(out.store.Lines().empty()) << int(c.lineType) << " " << c.colour;
            EXPECT_EQ(out.notes.Count("jww.unmapped-attribute"), 1);
            continue;
        }
        ASSERT_EQ(out.store.Lines().size(), 1u) << int(c.lineType) << " " << c.colour;
        EXPECT_EQ(out.store.Lines()[0].lineStyle, c.lineStyle) << int(c.lineType);
        EXPECT_EQ(out.store.Lines()[0].colour, c.colourIndex) << c.colour;
        EXPECT_EQ(out.store.Lines()[0].layer, 0x25);
    }
}

// The lines, texts and arcs here have colours above 356. That is an error for the whole
// conversion, whereas colours between 9 and 99 cost just the entity.
TEST(JwwConvert, ColourBeyondTheSxfMapFailsTheConversion)
{
    CJwwDocBuilder line;
    line.Top(Sen(0, 0, 1, 1, Data(0, 357)));
    CJwwDocBuilder text;
    text.Top(Moji(0, 0, 10, 0, 1, 2, 2, "A", Data(0, 1000)));
    CJwwDocBuilder inBlock;
    // Add stores the arc without listing it in the drawing, so it is reached through the insert
    // alone. Its failure must pass out of the block and stop the outer walk too.
    inBlock.Define(1, {inBlock.Add(Enko(0, 0, 5, 0, 1, 1, 0, 0, Data(0, 0xFFFF)))});
    inBlock.Top(Sen(0, 0, 1, 1));
    inBlock.Top(Insert(1, 0, 0));
    inBlock.Top(Sen(0, 0, 2, 2));
    for (CJwwDocBuilder* b : {&line, &text, &inBlock})
        EXPECT_EQ(Convert(b->Doc()).status, ELoadStatus::BadValue);
    // The entity after the failure is not converted.
    EXPECT_EQ(Convert(inBlock.Doc()).store.Lines().size(), 1u);
}

TEST(JwwConvert, WalkSkipsARepeatedEntryAndClassesWithoutRecords)
{
    CJwwDocBuilder b;
    // Top returns the reference it listed, so the test can list the same object again without
    // storing a second one.
    const tagJWWOBJREF line = b.Top(Sen(0, 0, 1, 0));
    b.Doc().entities.push_back(line);  // the same object again: skipped
    b.Top(tagJWWTEN{});
    b.Doc().entities.push_back(line);  // not right after itself: converted again
    b.Doc().entities.push_back({EJwwClass::Sen, 99});  // never decoded
    const tagCONVERTED out = Convert(b.Doc());
    ASSERT_EQ(out.status, ELoadStatus::Ok);
    // Of the three entries for the line, the second follows itself directly and is dropped. The
    // point in between produces no record but still ends the repetition, so the third entry is
    // converted.
    EXPECT_EQ(out.store.Lines().size(), 2u);
    EXPECT_EQ(out.notes.Count("jww.repeated-entry"), 1);
    EXPECT_EQ(out.notes.Count("jww.skipped-point"), 1);
    EXPECT_EQ(out.notes.Count("jww.bad-reference"), 1);
}

tagJWWSOLID Solid(uint16_t colour, uint32_t rgb = 0, double x0 = 0)
{
    tagJWWSOLID solid;
    solid.data = Data(0x25, colour, 0);  // line type 0 is no reason to skip a solid
    // A rectangle 4 wide and 2 high with its lower left corner at (x0, 0); the corners go round in
    // order, so corner 2 is the opposite one.
    solid.corners = {tagBPOINT{x0, 0}, {x0 + 4, 0}, {x0 + 4, 2}, {x0, 2}};
    solid.rgb = rgb;
    return solid;
}

// The pen colours 0 to 8, the SXF colours through their map, colour 10 by its own RGB value
// (found in the palette, else added); a colour no line could have skips only the solid.
TEST(JwwConvert, SolidsFillTheirCornersInThePenOrTheirOwnColour)
{
    constexpr uint32_t kBackground = 0x00FFFFFF;
    struct tabCASE {
        const char* name;
        uint16_t colour;
        uint32_t rgb;
        int colourIndex;  // -1: skipped
        bool added;       // a palette entry added, of this colour:
        uint32_t clrAdded;
    };
    // Colour 10 is looked up by its low three bytes. A value equal to the background is replaced
    // by 0, which then has to be added, since the palette below has no entry of that value.
    const tabCASE kCases[] = {
        {"pen colour", 3, 0, 3, false, 0},
        {"pen colour 0", 0, 0, 0, false, 0},
        {"SXF colour", 100, 0, 42, false, 0},
        {"own colour in the palette", 10, 0x00000080, 1, false, 0},
        {"own colour added", 10, 0x00336699, 10, true, 0x00336699},
        {"own colour's high byte ignored", 10, 0xFF336699, 10, true, 0x00336699},
        {"own colour of the background", 10, kBackground, 10, true, 0x00000000},
        {"colour 9", 9, 0, -1, false, 0},
        {"colour beyond the SXF map", 400, 0, -1, false, 0},
    };
    for (const tabCASE& c : kCases) {
        CJwwDocBuilder b;
        b.Top(Solid(c.colour, c.rgb));
        CDrawStore store = HeaderStore();
        store.m_options.clrBackground = kBackground;
        // The entries run from 0x70 to 0x100 in steps of 0x10. None of them is 0x00336699 or 0, so
        // both of these need a new entry, which gets index 10.
        for (int i = 0; i < 10; ++i)
            store.m_clrPalette[i] = 0x00000010u * (i + 1) + 0x60;  // entry 1 is 0x80
        store.m_nPaletteCount = 10;
        const tagCONVERTED out = Convert(b.Doc(), Xform(2, 2, 0, 100, 50), std::move(store));
        ASSERT_EQ(out.status, ELoadStatus::Ok) << c.name;
        if (c.colourIndex < 0) {
            // Solids have a note of their own, and colour 400 does not fail the conversion here as
            // it would for a line.
            EXPECT_TRUE(out.store.Fills().empty()) << c.name;
            EXPECT_EQ(out.notes.Count("jww.unmapped-solid"), 1) << c.name;
            continue;
        }
        ASSERT_EQ(out.store.Fills().size(), 1u) << c.name;
        const tagDRAWFILL& fill = out.store.Fills()[0];
        EXPECT_EQ(fill.colour, c.colourIndex) << c.name;
        EXPECT_EQ(fill.layer, 0x25) << c.name;
        EXPECT_EQ(out.store.m_nPaletteCount, c.added ? 11 : 10) << c.name;
        if (c.added)
            EXPECT_EQ(out.store.m_clrPalette[10], c.clrAdded) << c.name;
        const auto points = out.store.GetFillPoints(fill);
        ASSERT_EQ(points.size(), 4u) << c.name;
        // Corner 2 is (4, 2): doubled it is (8, 4), and moved by (100, 50) it is (108, 54).
        EXPECT_NEAR(points[2].x, 108, kTol) << c.name;
        EXPECT_NEAR(points[2].y, 54, kTol) << c.name;
    }
}

TEST(JwwConvert, SolidsInsideInsertsArePlacedAndBadCornersSkipped)
{
    CJwwDocBuilder b;
    b.Define(1, {b.Add(Solid(1))});
    b.Top(Insert(1, 10, 0, 1, 1, kPi / 2));
    tagJWWSOLID bad = Solid(1);
    // One corner that is not finite drops the whole solid with a single note; the solid in the
    // insert is still drawn.
    bad.corners[1].y = INFINITY;
    b.Top(bad);
    const tagCONVERTED out = Convert(b.Doc());
    ASSERT_EQ(out.store.Fills().size(), 1u);
    const auto points = out.store.GetFillPoints(out.store.Fills()[0]);
    EXPECT_NEAR(points[2].x, 8, kTol);  // (4, 2) turned a quarter and moved by (10, 0)
    EXPECT_NEAR(points[2].y, 4, kTol);
    EXPECT_EQ(out.notes.Count("jww.non-finite"), 1);
}

TEST(JwwConvert, LinesArePlacedByScaleRotationAndTranslation)
{
    CJwwDocBuilder b;
    b.Top(Sen(1, 0, 1, 2));
    b.Top(Sen(NAN, 0, 1, 2));
    const tagCONVERTED out = Convert(b.Doc(), Xform(2, 3, 90, 148.5, 105));
    ASSERT_EQ(out.store.Lines().size(), 1u);
    // Scaling comes before rotation. (1, 0) and (1, 2) become (2, 0) and (2, 6), a quarter turn
    // makes them (0, 2) and (-6, 2), and the move by (148.5, 105) gives the result. Xform takes
    // the angle in degrees, Insert in radians.
    ExpectLine(out.store.Lines()[0], 148.5, 107, 142.5, 107);
    EXPECT_EQ(out.notes.Count("jww.non-finite"), 1);
}

// A dimension on layers 7 (line), 8 (text), 9 and 10 (extension lines).
tagJWWSUNPOU Dimension(uint16_t lineFlags, uint16_t sxfMode)
{
    tagJWWSUNPOU d;
    // Layer 1 is expected in none of the tests, so a conversion that used the dimension's own
    // layer in place of those of its parts would be seen.
    d.data = Data(1);
    d.line = Sen(0, 0, 10, 0, Data(7, 1, 1, lineFlags));
    d.text = Moji(0, 1, 3, 1, 1, 2, 2, "10", Data(8));
    d.sxfMode = sxfMode;
    d.ext1 = Sen(0, 0, 0, -5, Data(9));
    d.ext2 = Sen(10, 0, 10, -5, Data(10));
    return d;
}

TEST(JwwConvert, DimensionTakesTheLayerCarriedFromTheLineBefore)
{
    struct tabCASE {
        const char* name;
        uint32_t version;
        uint16_t flagsBefore;  // of the line before the dimension
        uint16_t lineFlags;    // of the dimension line
        uint16_t sxfMode;
        std::vector<int> lineLayers;  // the line before, the dimension line, the extension lines
        int textLayer;
    };
    // With flag 0x2000 on the line before, its layer 5 replaces layers 7 and 8 of the dimension
    // line and text. The dimension line's own flag then decides for the extension lines: plain,
    // they keep 9 and 10; flagged, they take 5. They are drawn from version 420 on and with an SXF
    // mode other than 0.
    const tabCASE kCases[] = {
        {"no carry", 600, 0, 0, 0, {5, 7}, 8},
        {"carried", 600, 0x2000, 0, 0, {5, 5}, 5},
        {"extension lines after a plain dimension line", 420, 0x2000, 0, 1, {5, 5, 9, 10}, 5},
        {"extension lines after a flagged dimension line", 420, 0x2000, 0x2000, 1, {5, 5, 5, 5}, 5},
        {"no extension lines in SXF mode 0", 420, 0x2000, 0, 0, {5, 5}, 5},
        {"no extension lines before version 420", 351, 0x2000, 0, 1, {5, 5}, 5},
    };
    for (const tabCASE& c : kCases) {
        CJwwDocBuilder b;
        b.Doc().header.version = c.version;
        b.Top(Sen(0, 0, 1, 1, Data(5, 1, 1, c.flagsBefore)));
        b.Top(Dimension(c.lineFlags, c.sxfMode));
        const tagCONVERTED out = Convert(b.Doc());
        ASSERT_EQ(out.status, ELoadStatus::Ok) << c.name;
        ASSERT_EQ(out.store.Lines().size(), c.lineLayers.size()) << c.name;
        for (size_t i = 0; i < c.lineLayers.size(); ++i)
            EXPECT_EQ(out.store.Lines()[i].layer, c.lineLayers[i]) << c.name << " line " << i;
        ASSERT_EQ(out.store.Texts().size(), 1u) << c.name;
        EXPECT_EQ(out.store.Texts()[0].layer, c.textLayer) << c.name;
    }
}

TEST(JwwConvert, LayerCarryRunsThroughArcsAndInAndOutOfBlocks)
{
    CJwwDocBuilder b;
    // The flag 0x2000 makes this line hand its layer 12 on to whatever dimension comes next, even
    // one outside the block.
    b.Define(1, {b.Add(Sen(0, 0, 1, 0, Data(12, 1, 1, 0x2000)))});
    b.Define(2, {b.Add(Dimension(0, 0))});
    b.Top(Enko(0, 0, 5, 0, 1, 1, 0, 0x80, Data(3)));
    b.Top(Insert(2, 0, 0));  // the arc's layer carries into the block
    b.Top(Insert(1, 0, 0));
    b.Top(Dimension(0, 0));  // the block's last line carries out of it
    const tagCONVERTED out = Convert(b.Doc());
    // The first text comes from the dimension in block 2 and takes layer 3 from the arc, the
    // second from the dimension after block 1. The carried layer belongs to the walk as a whole,
    // so entering or leaving a block must not reset it.
    ASSERT_EQ(out.store.Texts().size(), 2u);
    EXPECT_EQ(out.store.Texts()[0].layer, 3);
    EXPECT_EQ(out.store.Texts()[1].layer, 12);
}

TEST(JwwConvert, InsertUsesTheFirstDefinitionWithItsNumber)
{
    CJwwDocBuilder b;
    b.Define(7, {b.Add(Sen(0, 0, 1, 0))});
    b.Define(7, {b.Add(Sen(0, 0, 0, 1))});
    b.Doc().blockDefs.insert(b.Doc().blockDefs.begin(), b.Add(Sen(0, 0, 5, 5)));  // not a definition
    b.Top(Insert(7, 10, 20, 2, 2));
    b.Top(Insert(8, 0, 0));  // no such block: nothing, and no error
    const tagCONVERTED out = Convert(b.Doc());
    ASSERT_EQ(out.status, ELoadStatus::Ok);
    ASSERT_EQ(out.store.Lines().size(), 1u);
    // The first definition 7 is the line from (0, 0) to (1, 0); doubled and moved to (10, 20) it
    // ends at (12, 20). The second one would have given a vertical line.
    ExpectLine(out.store.Lines()[0], 10, 20, 12, 20);
    EXPECT_EQ(out.notes.Count("jww.missing-block"), 1);
}

TEST(JwwConvert, NestedInsertComposesTranslationRotationAndScale)
{
    // A symbol with origin (0, 0): block 2 at (10, 0), stretched 3 times in x, inside block 1,
    // which is inserted at (100, 0) with a quarter turn.
    CJwwDocBuilder b;
    b.Define(2, {b.Add(Sen(0, 0, 1, 0))});
    b.Define(1, {b.Add(Insert(2, 10, 0, 3, 1))});
    b.Top(Insert(1, 100, 0, 1, 1, kPi / 2));
    b.Top(Insert(1, 0, 0, 2, 2));
    const tagCONVERTED out = Convert(b.Doc());
    ASSERT_EQ(out.store.Lines().size(), 2u);
    // The inner insert turns (0, 0) and (1, 0) into (10, 0) and (13, 0). The quarter turn gives
    // (0, 10) and (0, 13), and the move adds 100 to x. In the second insert the same points are
    // simply doubled.
    ExpectLine(out.store.Lines()[0], 100, 10, 100, 13);
    ExpectLine(out.store.Lines()[1], 20, 0, 26, 0);
}

TEST(JwwConvert, RecursiveBlocksAreNotExpandedInsideThemselves)
{
    struct tabCASE {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> inserts;  // definition number, block inserted
        size_t lines;
        long recursive;
    };
    // Every definition holds one line and then its inserts; the drawing inserts block 1 twice.
    const tabCASE kCases[] = {
        {"itself", {{1, 1}}, 2, 2},
        {"through another", {{1, 2}, {2, 1}}, 4, 2},
        {"a shared child is not recursion", {{1, 2}, {1, 2}}, 6, 0},
    };
    for (const tabCASE& c : kCases) {
        CJwwDocBuilder b;
        // Both definitions are put together by hand because their inserts are picked from the case
        // by owner; the line comes first in each.
        for (uint32_t number : {1u, 2u}) {
            tagJWWLIST list;
            list.number = number;
            list.entities.push_back(b.Add(Sen(0, 0, number, 0)));
            for (const auto& [owner, inserted] : c.inserts)
                if (owner == number)
                    list.entities.push_back(b.Add(Insert(inserted, 0, 0)));
            b.Doc().blockDefs.push_back(Push(b.Doc().lists, list, EJwwClass::List));
        }
        b.Top(Insert(1, 0, 0));
        b.Top(Insert(1, 5, 0));
        const tagCONVERTED out = Convert(b.Doc());
        ASSERT_EQ(out.status, ELoadStatus::Ok) << c.name;
        EXPECT_EQ(out.store.Lines().size(), c.lines) << c.name;
        EXPECT_EQ(out.notes.Count("jww.recursive-block"), c.recursive) << c.name;
    }
}

TEST(JwwConvert, NestingStopsAtItsDepthBound)
{
    CJwwDocBuilder b;
    constexpr uint32_t kChain = 70;
    for (uint32_t i = 0; i < kChain; ++i)
        b.Define(i, {b.Add(Sen(0, 0, 1, 0)), b.Add(Insert(i + 1, 0, 0))});
    b.Top(Insert(0, 0, 0));
    const tagCONVERTED out = Convert(b.Doc());
    ASSERT_EQ(out.status, ELoadStatus::Ok);
    // Blocks 0 to 63 draw one line each, and the insert of block 64 is refused with one note. The
    // chain of 70 is long enough to pass the bound.
    EXPECT_EQ(out.store.Lines().size(), 64u);
    EXPECT_EQ(out.notes.Count("jww.block-depth"), 1);
}

TEST(JwwConvert, DoublingBlocksStopAtTheExpansionBound)
{
    // Each of 40 levels inserts the next twice: 2^40 points unless the expansion is bounded.
    CJwwDocBuilder b;
    // 40 levels stay below the depth bound of 64, so it has to be the count of expansions that
    // stops this drawing.
    constexpr uint32_t kLevels = 40;
    for (uint32_t i = 0; i < kLevels; ++i)
        b.Define(i, {b.Add(Insert(i + 1, 0, 0)), b.Add(Insert(i + 1, 1, 0))});
    // The innermost block holds a point, which draws nothing but leaves a note, so the notes count
    // how many times that block was reached.
    b.Define(kLevels, {b.Add(tagJWWTEN{})});
    b.Top(Insert(0, 0, 0));
    b.Top(Sen(0, 0, 0, 1));
    const tagCONVERTED out = Convert(b.Doc());
    ASSERT_EQ(out.status, ELoadStatus::Ok);
    EXPECT_GT(out.notes.Count("jww.expansion-limit"), 0);
    // The limit of 2^24, about 16.8 million, is an upper bound for the test and not the exact
    // number of expansions.
    EXPECT_LT(out.notes.Count("jww.skipped-point"), 1L << 24);
    ASSERT_EQ(out.store.Lines().size(), 1u);  // the drawing goes on after the block
}

TEST(JwwConvert, InsertWithUnmappedAttributesOrNonFiniteScaleDrawsNothing)
{
    CJwwDocBuilder b;
    b.Define(1, {b.Add(Sen(0, 0, 1, 0))});
    tagJWWBLOCK unmapped = Insert(1, 0, 0);
    // The insert's own colour has no mapping, so the whole block is left out although the line in
    // it could be drawn.
    unmapped.data.colour = 50;
    b.Top(unmapped);
    // The infinite scale is found on the insert itself, giving one note and no lines with unusable
    // coordinates.
    b.Top(Insert(1, 0, 0, INFINITY, 1));
    const tagCONVERTED out = Convert(b.Doc());
    EXPECT_TRUE(out.store.Lines().empty());
    EXPECT_EQ(out.notes.Count("jww.unmapped-attribute"), 1);
    EXPECT_EQ(out.notes.Count("jww.non-finite"), 1);
}

}  // namespace
