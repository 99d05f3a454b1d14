// The JWC and JWK reader end to end on written files: scaling, paper, line types, arcs, texts,
// strings, text sizes, symbols and the faults that fail a load.
#include <gtest/gtest.h>

#include <cmath>

#include "model/paper.h"
#include "readers/jwc/jwcconvert.h"
#include "readers/jwc/jwcreader.h"
#include "readers/jwc/tests/jwcwriter.h"

namespace {

// Writes a file from a description, loads it with Load and looks at the resulting store, so that
// header parsing, record decoding and conversion are tested together. Symbols serve where exact
// coordinates matter, since with a scale of 1 their values come back unchanged, while a drawing is
// scaled by the factor that Unit computes. The last tests damage a valid file and expect a failed
// load without records.
struct tagLOADED {
    ELoadStatus status;
    CDrawStore store;
    bool bLoadFailed;
};

tagLOADED Load(const std::string& bytes)
{
    // file ends with this function, so its failure flag is copied out beside the store.
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    tagLOADED r{ELoadStatus::Ok, {}, false};
    r.status = ReadJwc(file, r.store, nullptr);
    r.bLoadFailed = file.m_bLoadFailed;
    return r;
}

float Unit(int paperCode, double divisor)
{
    // The unit comes from the paper's width alone and serves y as well as x, as the y2 check in
    // the next test shows.
    return static_cast<float>(PaperRect(paperCode).x2 / divisor);
}

TEST(JwcReader, CoordinatesScaleByPaperWidthOverDivisor)
{
    const struct {
        const char* field;
        double divisor;
    } cases[] = {{"", 518}, {"100", 100}, {"0", 518}, {"-5", 518}, {"7.9", 7}};  // "%d" stops at the point
    tagTESTDRAWING d;
    d.lines.push_back({1, 2, 30, 40});
    for (const auto& c : cases) {
        d.divisor = c.field;
        const tagLOADED r = Load(WriteDrawing(d));
        ASSERT_EQ(r.status, ELoadStatus::Ok) << c.field;
        ASSERT_EQ(r.store.Lines().size(), 1u) << c.field;
        const float unit = Unit(3, c.divisor);
        EXPECT_FLOAT_EQ(static_cast<float>(r.store.Lines()[0].x1), unit * 1) << c.field;
        EXPECT_FLOAT_EQ(static_cast<float>(r.store.Lines()[0].y2), unit * 40) << c.field;
    }
}

TEST(JwcReader, PaperCodesFromEightOnAreRaisedByTwelve)
{
    // Code 7 is kept, while 8 becomes 8 + 12 = 20. The drawings are empty, so the extents are the
    // paper itself.
    const struct {
        int code, stored;
        double width, height;
    } cases[] = {{7, 7, 420, 594}, {8, 20, 1682, 1188}, {9, 21, 2378, 1682}, {10, 22, 3364, 2376}};
    for (const auto& c : cases) {
        tagTESTDRAWING d;
        d.paperCode = c.code;
        const tagLOADED r = Load(WriteDrawing(d));
        ASSERT_EQ(r.status, ELoadStatus::Ok);
        EXPECT_EQ(r.store.m_nPaperCode, c.stored);
        EXPECT_DOUBLE_EQ(r.store.m_rcExtents.x2, c.width) << c.code;
        EXPECT_DOUBLE_EQ(r.store.m_rcExtents.y2, c.height) << c.code;
        EXPECT_DOUBLE_EQ(r.store.m_dScale, 50);
    }
}

TEST(JwcReader, LineTypesMapToStylesAndSomeAreSkipped)
{
    const struct {
        uint8_t type;
        int drawing, symbol;  // -1: skipped
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {8, 7, 7}, {9, 0, 1}, {10, 0, 1}, {11, 0, 0}, {15, 0, 0},
                 {16, 5, 5}, {17, 7, 7}, {18, 3, 3}, {19, 3, 3}, {20, -1, -1}, {255, -1, -1}};
    for (const auto& c : cases) {
        // Types 9 and 10 are skipped in a drawing but give style 1 in a symbol, so this line
        // replaces the table's drawing value for them.
        const int drawing = c.type == 9 || c.type == 10 ? -1 : c.drawing;
        tagTESTDRAWING d;
        d.lines.push_back({0, 0, 10, 10, c.type});
        tagTESTSYMBOL s;
        s.lines.push_back({0, 0, 10, 10, c.type});
        const tagLOADED rd = Load(WriteDrawing(d));
        const tagLOADED rs = Load(WriteSymbol(s));
        ASSERT_EQ(rd.store.Lines().size(), drawing < 0 ? 0u : 1u) << int(c.type);
        ASSERT_EQ(rs.store.Lines().size(), c.symbol < 0 ? 0u : 1u) << int(c.type);
        if (drawing >= 0) {
            EXPECT_EQ(rd.store.Lines()[0].lineStyle, drawing) << int(c.type);
        }
        if (c.symbol >= 0) {
            EXPECT_EQ(rs.store.Lines()[0].lineStyle, c.symbol) << int(c.type);
        }
    }
}

TEST(JwcReader, ZeroLengthAndNonFiniteLinesAreSkipped)
{
    tagTESTSYMBOL s;
    // The first line is 0.0005 long and the second has a NaN coordinate, so both are dropped. The
    // third is kept, and its type 3 becomes style 2.
    s.lines = {{5, 5, 5.0005f, 5}, {0, 0, NAN, 1}, {0, 0, 1, 1, 3, 4, 37}};
    const tagLOADED r = Load(WriteSymbol(s));
    ASSERT_EQ(r.store.Lines().size(), 1u);
    const tagDRAWLINE& l = r.store.Lines()[0];
    EXPECT_EQ(l.lineStyle, 2);
    EXPECT_EQ(l.colour, 4);
    EXPECT_EQ(l.layer, 37);
}

struct tabARCCASE {
    const char* name;
    tagTESTARC arc;
    double start, sweep;  // -1: dropped
};

const tabARCCASE tabArcCases[] = {
    {"quarter", {0, 0, 10, 10000, 90, 180}, 90, 90},
    {"across zero", {0, 0, 10, 10000, 270, 90}, 270, 180},
    {"tilt turns the start", {0, 0, 10, 10000, 90, 180, 30}, 120, 90},
    {"equal angles are a circle", {0, 0, 10, 10000, 45, 45}, 0, 360},
    {"a whole turn is a circle", {0, 0, 10, 10000, 10, 370}, 0, 360},
    {"almost a whole turn is a circle", {0, 0, 10, 10000, 0, 359.9995}, 0, 360},
    {"start beyond a turn", {0, 0, 10, 10000, 450, 540}, 90, 90},
    {"tiny radius dropped", {0, 0, 0.0005f, 10000, 0, 90}, -1, -1},
};

TEST(JwcReader, CircularArcsUseFixedPointAngles)
{
    for (const tabARCCASE& c : tabArcCases) {
        tagTESTSYMBOL s;
        s.arcs.push_back(c.arc);
        const tagLOADED r = Load(WriteSymbol(s));
        ASSERT_EQ(r.status, ELoadStatus::Ok) << c.name;
        if (c.start < 0) {
            EXPECT_TRUE(r.store.Arcs().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(r.store.Arcs().size(), 1u) << c.name;
        EXPECT_NEAR(r.store.Arcs()[0].start, c.start, 1e-4) << c.name;
        EXPECT_NEAR(r.store.Arcs()[0].sweep, c.sweep, 1e-4) << c.name;
        EXPECT_DOUBLE_EQ(r.store.Arcs()[0].radius, 10) << c.name;
    }
}

TEST(JwcReader, DrawingArcRadiusAndCentreAreScaled)
{
    tagTESTDRAWING d;
    d.arcs.push_back({100, 50, 20, 10000, 0, 0});
    const tagLOADED r = Load(WriteDrawing(d));
    ASSERT_EQ(r.store.Arcs().size(), 1u);
    const float unit = Unit(3, 518);
    EXPECT_FLOAT_EQ(static_cast<float>(r.store.Arcs()[0].radius), unit * 20);
    EXPECT_FLOAT_EQ(static_cast<float>(r.store.Arcs()[0].cx), unit * 100);
}

TEST(JwcReader, EllipsesBecomeTessellatedPolylines)
{
    tagTESTSYMBOL s;
    // Flatness 5000 means a height of 0.5 times the radius, so the quarter runs from (10, 0) to
    // (0, 5). The tilt of 90 degrees moves its first point from (10, 0) to (0, 10).
    s.arcs = {
        {0, 0, 10, 5000, 30, 30},             // equal angles: the whole ellipse
        {0, 0, 10, 5000, 0, 90},              // a quarter: 20 segments
        {0, 0, 10, 5000, 0, 90, 90, 1, 2, 3}, // the same, tilted a quarter turn
    };
    const tagLOADED r = Load(WriteSymbol(s));
    ASSERT_EQ(r.store.Polys().size(), 3u);
    EXPECT_TRUE(r.store.Arcs().empty());
    const auto whole = r.store.GetPolyPoints(r.store.Polys()[0]);
    // A whole ellipse repeats its first point at the end, which closes the polyline.
    EXPECT_NEAR(whole.front().x, whole.back().x, 1e-9);
    EXPECT_NEAR(whole.front().y, whole.back().y, 1e-9);
    double top = 0;
    // The points need not hit the top itself: with even steps of 360 / 30 = 12 degrees the nearest
    // is at most 6 away, and 5 x cos 6 = 4.97 lies within the tolerance.
    for (const tagBPOINT& p : whole)
        top = std::max(top, p.y);
    EXPECT_NEAR(top, 5, 0.05);  // flatness 0.5 of radius 10, 30 segments

    const auto quarter = r.store.GetPolyPoints(r.store.Polys()[1]);
    ASSERT_EQ(quarter.size(), 21u);
    EXPECT_NEAR(quarter.back().x, 0, 1e-9);
    EXPECT_NEAR(quarter.back().y, 5, 1e-9);
    const auto tilted = r.store.GetPolyPoints(r.store.Polys()[2]);
    EXPECT_NEAR(tilted.front().x, 0, 1e-9);
    EXPECT_NEAR(tilted.front().y, 10, 1e-9);
    EXPECT_EQ(r.store.Polys()[2].lineStyle, 0);
    EXPECT_EQ(r.store.Polys()[2].colour, 2);
    EXPECT_EQ(r.store.Polys()[2].layer, 3);
}

TEST(JwcReader, TextsTakeStylePenAngleAndAlignment)
{
    tagTESTDRAWING d;
    d.pens[3] = 5;
    d.pens[4] = 7;  // pen 7 hides its texts
    // Pen 7 and the sizes 0 and 11 drop their texts, so three of six remain. The dropped strings
    // still take up bytes in the file, and "left" comes out right only if the walk steps over
    // them.
    d.texts = {
        {0, 0, 10, 10, 3, 17, 0, "\x82\xa0\x82\xa2"},  // あい
        {0, 0, 10, 0, 3, 0, kJwcVerticalFlag, "V"},
        {0, 0, 10, 0, 4, 0, 0, "hidden"},
        {0, 0, 10, 0, 0, 0, 0, "size 0"},
        {0, 0, 10, 0, 11, 0, 0, "size 11"},
        {100, 0, 0, 0, 1, 0, 0, "left"},
    };
    const tagLOADED r = Load(WriteDrawing(d));
    ASSERT_EQ(r.status, ELoadStatus::Ok);
    const auto& texts = r.store.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "あい");
    // Style is size - 1, and the vertical flag adds 10: size 3 gives 2, or 12 when vertical.
    EXPECT_EQ(texts[0].textStyle, 2);
    EXPECT_EQ(texts[0].colour, 5);
    EXPECT_EQ(texts[0].layer, 17);
    EXPECT_NEAR(texts[0].angle, 45, 1e-6);
    EXPECT_EQ(texts[0].hAlign, kAlignLeft);
    EXPECT_EQ(texts[0].vAlign, kAlignBottom);
    EXPECT_DOUBLE_EQ(texts[0].linePitch, -1);
    EXPECT_EQ(texts[1].text, "V");
    EXPECT_EQ(texts[1].textStyle, 12);
    EXPECT_EQ(texts[2].text, "left");
    EXPECT_NEAR(texts[2].angle, 180, 1e-6);  // AngleDeg, not normalised
}

TEST(JwcReader, TextSizesWithoutHeightBorrowTheNearestSmallerSize)
{
    tagTESTDRAWING d;
    // Sizes 1, 3 and 4 have height 0. Sizes 3 and 4 take height, width and spacing from size 2, 30
    // tenths becoming 3.0; size 1 has no smaller size with a height and gets 2.0 by 2.0.
    d.heights = {0, 0, 30, 0, 0, 50, 60, 70, 80, 90, 100};
    d.widths = {0, 0, 28, 0, 0, 45, 60, 70, 80, 90, 100};
    d.spacings = {0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    const tagLOADED r = Load(WriteDrawing(d));
    const auto& styles = r.store.TextStyles();
    ASSERT_EQ(styles.size(), 20u);
    // Index is size - 1, and the ten styles from 10 on repeat the sizes as kind 3: index 13 is
    // size 4, with the values of size 2.
    const struct {
        size_t index;
        double height, width, spacing;
        uint8_t kind;
    } cases[] = {{0, 2.0, 2.0, 0, 0},  {1, 3.0, 2.8, 0.5, 0},  {2, 3.0, 2.8, 0.5, 0},
                 {3, 3.0, 2.8, 0.5, 0}, {4, 5.0, 4.5, 0, 0},    {9, 10, 10, 0, 0},
                 {10, 2.0, 2.0, 0, 3}, {13, 3.0, 2.8, 0.5, 3}, {19, 10, 10, 0, 3}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(styles[c.index].height, c.height) << c.index;
        EXPECT_DOUBLE_EQ(styles[c.index].width, c.width) << c.index;
        EXPECT_DOUBLE_EQ(styles[c.index].spacing, c.spacing) << c.index;
        EXPECT_EQ(styles[c.index].kind, c.kind) << c.index;
    }
}

TEST(JwcReader, DrawingStringsFollowTheTextAddresses)
{
    tagTESTDRAWING d;
    // With their terminators the strings take 4, 1 and 6 bytes, at offsets 0, 4 and 5. The empty
    // one still moves the position on by its zero byte.
    d.texts = {{0, 0, 1, 0, 1, 0, 0, "one"}, {0, 0, 1, 0, 1, 0, 0, ""}, {0, 0, 1, 0, 1, 0, 0, "three"}};
    const tagLOADED r = Load(WriteDrawing(d));
    ASSERT_EQ(r.status, ELoadStatus::Ok);
    ASSERT_EQ(r.store.Texts().size(), 2u);  // a 1-byte string is no string
    EXPECT_EQ(r.store.Texts()[0].text, "one");
    EXPECT_EQ(r.store.Texts()[1].text, "three");
}

TEST(JwcReader, EqualStringAddressesMeanNoStrings)
{
    tagTESTDRAWING d;
    d.lines.push_back({0, 0, 1, 1});
    d.texts.push_back({});
    // The strings are in the file, but equal base and end make the reader leave them; a text
    // without a string does not reach the store, and the load still succeeds.
    const tagLOADED r = Load(WriteDrawing(d, "1:0,1:0"));
    ASSERT_EQ(r.status, ELoadStatus::Ok);
    EXPECT_TRUE(r.store.Texts().empty());
    EXPECT_EQ(r.store.Lines().size(), 1u);
}

TEST(JwcReader, DrawingHeaderAndLayersReachTheStore)
{
    tagTESTDRAWING d;
    d.title = "\x90\x7d\x96\xca";  // 図面
    d.comment = "c";
    d.layerState = 0;
    // The wide block moves the state bytes and the records by 32, so the line below comes out
    // right only when the flag is honoured.
    d.bWide = true;
    d.lines.push_back({0, 0, 1, 1});
    const tagLOADED r = Load(WriteDrawing(d));
    ASSERT_EQ(r.status, ELoadStatus::Ok);
    EXPECT_EQ(r.store.m_strTitle, "図面");
    EXPECT_EQ(r.store.m_strComment, "c");
    EXPECT_EQ(r.store.m_groupVisible[3], 0);
    EXPECT_EQ(r.store.m_layerVisible[200], 0);
    EXPECT_EQ(r.store.Lines().size(), 1u);
    EXPECT_EQ(r.store.m_nPaletteCount, 7);
}

TEST(JwcReader, SymbolsGetStandardStylesPensAndExtentsWithTheOrigin)
{
    tagTESTSYMBOL s;
    s.scale = "2.";
    // 24 bytes of point records stand between the line and the texts; unless they are skipped, the
    // text records are read from the wrong place.
    s.points = 2;
    s.lines.push_back({10, 20, 30, 40});
    s.texts = {{0, 0, 1, 0, 3, 0, 0, "x"}, {0, 0, 1, 0, 9, 0, 0, "y"}};
    const tagLOADED r = Load(WriteSymbol(s));
    ASSERT_EQ(r.status, ELoadStatus::Ok);
    ASSERT_EQ(r.store.TextStyles().size(), 20u);
    EXPECT_DOUBLE_EQ(r.store.TextStyles()[0].height, 4.0);
    EXPECT_DOUBLE_EQ(r.store.TextStyles()[19].width, 20.0);
    ASSERT_EQ(r.store.Texts().size(), 2u);
    // A symbol has no pens block, so the colour follows from the size: 3 gives 2 and 9 gives 5.
    EXPECT_EQ(r.store.Texts()[0].colour, 2);
    EXPECT_EQ(r.store.Texts()[1].colour, 5);
    EXPECT_DOUBLE_EQ(r.store.m_rcExtents.x1, 0);
    EXPECT_DOUBLE_EQ(r.store.m_rcExtents.y1, 0);
    EXPECT_GE(r.store.m_rcExtents.x2, 30);
    EXPECT_GE(r.store.m_rcExtents.y2, 40);
    EXPECT_EQ(r.store.m_layerVisible[255], 1);
}

TEST(JwcReader, SymbolStringsAreReadWholeUpToTheirZeroByte)
{
    tagTESTSYMBOL s;
    s.texts = {{0, 0, 1, 0, 1, 0, 0, std::string(300, 'a')}, {0, 0, 1, 0, 1, 0, 0, "b"}};
    std::string bytes = WriteSymbol(s);
    // A symbol accepts this, whereas the same cut in a drawing is a BadValue.
    bytes.pop_back();  // the last string ends with the file, not with a zero byte
    const tagLOADED r = Load(bytes);
    ASSERT_EQ(r.status, ELoadStatus::Ok);
    ASSERT_EQ(r.store.Texts().size(), 2u);
    EXPECT_EQ(r.store.Texts()[0].text, std::string(300, 'a'));
    EXPECT_EQ(r.store.Texts()[1].text, "b");
}

TEST(JwcReader, FaultsFailTheLoadAndLeaveNoRecords)
{
    tagTESTDRAWING base;
    base.lines.push_back({0, 0, 1, 1});
    base.texts = {{0, 0, 1, 0, 1, 0, 0, "ab"}, {0, 0, 1, 0, 1, 0, 0, "cd"}};
    const std::string good = WriteDrawing(base);
    // Counted back from the end: 6 bytes of strings ("ab" and "cd" with their zeros) and two text
    // records of 24. The address field is at byte 16 of a record, so adding 24 + 16 reaches that
    // of the second text.
    const size_t textRecords = good.size() - 6 - 2 * kJwcTextRecordSize;

    std::string sameAddress = good;  // the second text's address equals the first's: length 0
    sameAddress.replace(textRecords + kJwcTextRecordSize + 16, 4, CJwcWriter().U32(base.stringBase).Bytes());
    std::string longString = good;
    longString.replace(textRecords + kJwcTextRecordSize + 16, 4,
                       CJwcWriter().U32(base.stringBase + 32768).Bytes());
    tagTESTSYMBOL sym;
    sym.lines.push_back({0, 0, 1, 1});
    sym.points = 3;
    const std::string symbol = WriteSymbol(sym);
    std::string manyLines = good;
    manyLines.replace(200, 1, "9");

    // Cuts in the fixed blocks are Truncated, because those are read without a prior check. Cuts
    // among the records are BadValue, because CheckJwcCounts first compares the counts with the
    // bytes left: the cut symbol needs 22 + 36 = 58 bytes and has 57.
    const struct {
        const char* name;
        std::string bytes;
        ELoadStatus status;
    } cases[] = {
        {"body block cut", good.substr(0, kJwcDrawingBodyOffset + 30), ELoadStatus::Truncated},
        {"layer block cut", good.substr(0, kJwcDrawingBodyOffset + 400), ELoadStatus::Truncated},
        {"line record cut", good.substr(0, textRecords - 10), ELoadStatus::BadValue},
        {"string cut", good.substr(0, good.size() - 1), ELoadStatus::BadValue},
        {"string length 0", sameAddress, ELoadStatus::BadValue},
        {"string length 32768", longString, ELoadStatus::BadValue},
        {"count beyond the file", manyLines, ELoadStatus::BadValue},
        {"point records cut", symbol.substr(0, symbol.size() - 1), ELoadStatus::BadValue},
        {"not a jwc file", std::string(500, 'x'), ELoadStatus::BadSignature},
    };
    for (const auto& c : cases) {
        const tagLOADED r = Load(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_TRUE(r.bLoadFailed) << c.name;
        EXPECT_EQ(r.store.GetRecordCount(), 0u) << c.name;
        EXPECT_TRUE(r.store.TextStyles().empty()) << c.name;
    }
}

TEST(JwcReader, EveryCutOfADrawingLoadsOrFailsWithoutRecords)
{
    tagTESTDRAWING d;
    d.lines.push_back({0, 0, 1, 1});
    d.arcs.push_back({5, 5, 3, 7000, 10, 100});
    d.texts = {{0, 0, 1, 0, 1, 0, 0, "ab"}, {0, 0, 1, 0, 2, 0, 0, "cd"}};
    const std::string bytes = WriteDrawing(d);
    for (size_t n = 0; n < bytes.size(); ++n) {
        const tagLOADED r = Load(bytes.substr(0, n));
        ASSERT_NE(r.status, ELoadStatus::Ok) << "cut at " << n;
        ASSERT_EQ(r.store.GetRecordCount(), 0u) << "cut at " << n;
    }
    // One line, two texts and the arc, whose flatness of 7000 makes it a polyline that counts as
    // one record.
    EXPECT_EQ(Load(bytes).store.GetRecordCount(), 4u);
}

}  // namespace
