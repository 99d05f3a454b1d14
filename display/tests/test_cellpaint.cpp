// The paint of a cell's drawing area: the background fill, what the document shows, where
// pictures and icons go, the symbol origin mark.
#include "display/cellpaint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/recordingsink.h"
#include "display/tests/docfixture.h"
#include "tests/corpusfiles.h"

namespace {

// Compares the whole text of a call, so each coordinate and colour has to match, not just the
// verb.
bool HasCall(const CRecordingSink& sink, const std::string& call)
{
    const auto& calls = sink.Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Paints with a new renderer and sink each time, so no mapping or call from an earlier paint can
// leak into the next. The defaults of the remaining paint settings stay in force.
std::vector<std::string> Paint(const CDrawDoc& doc, uint32_t background, tagPIXRECT rc = {0, 0, 200, 100})
{
    CRecordingSink sink;
    CDrawRenderer renderer;
    tagCELLPAINT paint;
    paint.rcDraw = rc;
    paint.clrBackground = background;
    paint.appFont.face = "ＭＳ Ｐゴシック";
    paint.appFont.height = -12;
    PaintCell(doc, renderer, sink, paint);
    return sink.Calls();
}

TEST(CellPaint, BackgroundFillByColour)
{
    // A document that has loaded nothing still gets its background. Only the first call is
    // compared, since the fill has to come before whatever is drawn over it.
    const CDrawDoc doc{tagDOCCONTEXT{}};
    struct {
        uint32_t colour;
        const char* fill;
    } const rows[] = {
        {0x000000, "fill black 0 0 200 100"},
        {0xFFFFFF, "fill white 0 0 200 100"},
        {0x808080, "fill brush c=808080 0 0 200 100"},
    };
    for (const auto& row : rows) {
        const auto calls = Paint(doc, row.colour);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), row.fill);
    }
}

TEST(CellPaint, PicturePlacement)
{
    // The usable area is the rectangle less 2 pixels on each side, here 196 x 96. A picture of 392
    // x 48 is scaled by 196 / 392 to 196 x 24 and centred on y 50, from 38 to 62. One of 100 x 400
    // is scaled by 96 / 400 to 24 x 96, from x 88 to 112. The last row has an area away from (0,
    // 0), so a result that forgot the offset would fail.
    struct {
        int32_t width, height;
        tagPIXRECT rc, expected;
    } const rows[] = {
        {50, 20, {0, 0, 200, 100}, {75, 40, 125, 60}},      // smaller: own size, centred
        {392, 48, {0, 0, 200, 100}, {2, 38, 198, 62}},      // wider: scaled to the area less 2 px
        {100, 400, {0, 0, 200, 100}, {88, 2, 112, 98}},     // taller
        {196, 96, {10, 20, 210, 120}, {12, 22, 208, 118}},  // exactly the area
    };
    for (const auto& row : rows)
        EXPECT_EQ(PlacePicture(row.width, row.height, row.rc), row.expected) << row.width << "x" << row.height;
}

TEST(CellPaint, ContentByWhatTheDocumentHolds)
{
    CDocTestFolder folder;
    // Answers any picture request without looking at the bytes, so the two bytes "BM" are enough
    // for a picture below.
    const CFakePictures pictures;
    // A damaged drawing shows its icon at the middle of the area.
    CDrawDoc damaged(MakeContext(&pictures));
    damaged.Load(folder.Write("bad.jww", "JwwData."));
    EXPECT_EQ(GetCellContent(damaged), ECellContent::Icon);
    const auto iconCalls = Paint(damaged, 0);
    // The content is the last call, after the fill. The icon's corner is (200 - 32) / 2 = 84 and
    // (100 - 32) / 2 = 34.
    EXPECT_EQ(iconCalls.back(), "icon 32x32 84 34");

    // A text file in the inverse of the background, 3 pixels in.
    CDrawDoc text(MakeContext(&pictures));
    text.Load(folder.Write("a.txt", "abc\n"));
    EXPECT_EQ(GetCellContent(text), ECellContent::Text);
    const auto textCalls = Paint(text, 0xFFFFFF);
    EXPECT_EQ(textCalls.back(), "wrapped 3 3 197 97 c=000000 font \"ＭＳ Ｐゴシック\" h=-12 w=0 e=0 \"abc\\n\"");

    // A picture, centred.
    CDrawDoc picture(MakeContext(&pictures));
    picture.Load(folder.Write("a.bmp", "BM"));
    EXPECT_EQ(GetCellContent(picture), ECellContent::Picture);
    EXPECT_EQ(Paint(picture, 0).back(), "picture 1x1 99 49 100 50");
}

TEST(CellPaint, SymbolFilesMarkTheOriginInRed)
{
    const auto files = CorpusFiles("jww", {".jww", ".jws"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    // One symbol file and one ordinary drawing: the second proves that the mark is tied to the
    // symbol file and is not drawn for every drawing.
    for (const char* name : {"keinos_setsubi1_L-60.jws", "ezjww_blk_2blocks.jww"}) {
        CDrawDoc doc(MakeContext(nullptr));
        doc.Load((CorpusDir() / "jww" / name).string());
        ASSERT_FALSE(doc.IsLoadFailed()) << name;
        CRecordingSink sink;
        CDrawRenderer renderer;
        PaintVectors(doc, doc.GetStore().m_rcView, renderer, sink, {0, 0, 400, 300});
        // Read after painting, while the renderer still holds the mapping it painted with; the
        // drawing's origin (0, 0) then gives the centre of the expected mark.
        const int32_t x = renderer.ToDeviceX(0);
        const int32_t y = renderer.ToDeviceY(0);
        const std::string mark = "ellipse " + std::to_string(x - kMarkRadius) + " " + std::to_string(y - kMarkRadius) +
                                 " " + std::to_string(x + kMarkRadius) + " " + std::to_string(y + kMarkRadius);
        const bool symbol = std::string(name).ends_with(".jws");
        EXPECT_EQ(HasCall(sink, mark), symbol) << name;
        // The pen's colour has red in its lowest byte, so 0000ff is red. The ordinary drawing must
        // not select this pen at all.
        EXPECT_EQ(HasCall(sink, "pen c=0000ff w=1 s=0"), symbol) << name;
    }
}

}  // namespace
