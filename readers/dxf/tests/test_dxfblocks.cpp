// Blocks stored as group text and replayed by INSERT and DIMENSION: placement, arrays, mirroring,
// the colour context, repeated names, cycles and limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/textcodec.h"
#include "dxfrun.h"
#include "dxftextfile.h"
#include "tests/corpusfiles.h"
#include "readers/dxf/dxfconvert.h"

namespace {

// Test input goes in as short group strings: RunDxf reads a BLOCKS and then an ENTITIES section
// into one tagDXFRUN, and the test looks at the records, layers and notes left there. Blocks must
// come first, because a reference finds its block by name in that shared state. The DxfBlocksFile
// tests go through ReadDxfBytes instead, so the section structure and the layer table take part
// too. Expected positions follow one chain: subtract the block's base point, scale, rotate, move
// to the insertion point, then negate x if the extrusion points down or the z scale is negative.
constexpr const char* kArcBlock = "0=BLOCK|8=0|2=B|10=0|20=0|0=ARC|8=0|10=0|20=0|40=5|50=0|51=90|0=ENDBLK|0=ENDSEC";
// The base point (1, 1) is also the line's start, so a plain INSERT at (5, 5) draws (5, 5) to (15,
// 5). A replay that forgot the base point would be off by one in both axes.
constexpr const char* kLineBlock = "0=BLOCK|8=0|2=L|10=1|20=1|0=LINE|8=0|10=1|20=1|11=11|21=1|0=ENDBLK|0=ENDSEC";

void ExpectLine(const tagDRAWLINE& l, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(l.x1, x1, 1e-9);
    EXPECT_NEAR(l.y1, y1, 1e-9);
    EXPECT_NEAR(l.x2, x2, 1e-9);
    EXPECT_NEAR(l.y2, y2, 1e-9);
}

// A block keeps its entities' groups as read, handles and owners left out; the base point is
// applied when the block is replayed.
TEST(DxfBlocks, StoredLines)
{
    tagDXFRUN run;
    // The input mixes groups that must be kept (layer, colour, coordinates) with ones that must
    // go: handle 5, owner 330, subclass marker 100 and extended data 1001. IMAGE is dropped whole,
    // and CIRCLE has no layer group.
    RunDxf(run, "0=BLOCK|8=0|2=B|10=1|20=2|0=LINE|5=2A|330=1F|8=L1|62=3|10=1|20=2|11=3.25|21=1e-7|100=AcDbLine|"
                "1001=APP|0=IMAGE|8=0|0=CIRCLE|10=0|0=ENDBLK|8=0|0=ENDSEC",
           "0=EOF");
    ASSERT_EQ(run.state.blocks.size(), 1u);
    const tagDXFBLOCK& b = run.state.blocks[0];
    EXPECT_EQ(b.name, "B");
    EXPECT_EQ(b.firstLine, 0u);
    EXPECT_EQ(b.base.x, 1);
    EXPECT_EQ(b.base.y, 2);
    // The coordinates stay as written, so 10=1 is not reduced by the base x of 1, and 1e-7 keeps
    // its spelling. CIRCLE gains an empty layer group, and the closing 0/ENDSEC pair ends the
    // block's text. That pair is part of lineCount.
    const std::vector<std::string> expected{"0",  "LINE", "8",  "L1",   "62",     "3", "10", "1", "20",
                                            "2",  "11",   "3.25", "21", "1e-7", "0", "CIRCLE", "8", "",
                                            "10", "0",    "0",  "ENDSEC"};
    EXPECT_EQ(run.state.blockLines, expected);
    EXPECT_EQ(b.lineCount, expected.size());
    EXPECT_EQ(run.notes.Count("dxf.unsupported.IMAGE"), 1);
    EXPECT_EQ(run.state.layers.back().name, "L1");  // created while the block is stored
}

// Mirroring x turns the quarter from 0 to 90 degrees into the one from 90 to 180. The record holds
// a start and a sweep, so the ends must swap for the sweep to stay positive: start 90, sweep 90.
TEST(DxfBlocks, MirroredInsertArc)
{
    tagDXFRUN run;
    RunDxf(run, kArcBlock, "0=INSERT|8=0|2=B|10=0|20=0|41=-1|0=EOF");
    ASSERT_EQ(run.store.Arcs().size(), 1u);
    EXPECT_NEAR(run.store.Arcs()[0].start, 90, 1e-9);
    EXPECT_NEAR(run.store.Arcs()[0].sweep, 90, 1e-9);
}

// Three columns 10 apart and two rows 20 apart give six copies. The order of the records is
// checked too: columns run fastest, so the fourth line is the first of the second row.
TEST(DxfBlocks, InsertArray)
{
    tagDXFRUN run;
    RunDxf(run, kLineBlock, "0=INSERT|8=0|2=L|10=100|20=0|70=3|71=2|44=10|45=20|0=EOF");
    ASSERT_EQ(run.store.Lines().size(), 6u);
    const double offsets[6][2] = {{0, 0}, {10, 0}, {20, 0}, {0, 20}, {10, 20}, {20, 20}};
    for (int i = 0; i < 6; ++i)
        ExpectLine(run.store.Lines()[i], 100 + offsets[i][0], offsets[i][1], 110 + offsets[i][0], offsets[i][1]);
}

// Only the line's end point is compared; it lies 10 to the right of the base point before
// placement. NAN in x2 marks a row that must draw nothing.
TEST(DxfBlocks, InsertPlacements)
{
    // Rotated: (10, 0) scaled by 2 is (20, 0), turned by 90 degrees is (0, 20), and moved by (5,
    // 5) is (5, 25). Negativez: the end at 15 becomes -15, so the mirror covers the insertion
    // point as well. In bothflips the two mirrors cancel out.
    const struct {
        const char* name;
        const char* insert;
        double x2;
        double y2;
    } rows[] = {
        {"plain", "10=5|20=5", 15, 5},
        {"rotated", "10=5|20=5|50=90|41=2", 5, 25},
        {"negativez", "10=5|20=5|43=-1", -15, 5},
        {"downward", "10=5|20=5|50=30|210=0|220=0|230=-1", -5 - 10 * std::cos(M_PI / 6), 5 + 10 * std::sin(M_PI / 6)},
        {"bothflips", "10=5|20=5|43=-1|210=0|220=0|230=-1", 15, 5},
        {"zerocolumns", "10=5|20=5|70=0", NAN, NAN},
        {"unknownblock", "2=X|10=5|20=5", NAN, NAN},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        // A row that starts with its own "2=" names its block itself; the others get L.
        RunDxf(run, kLineBlock, std::string("0=INSERT|8=0|") + (std::string_view(row.insert).find("2=") == 0 ? "" : "2=L|") +
                                     row.insert + "|0=EOF");
        if (std::isnan(row.x2)) {
            EXPECT_TRUE(run.store.Lines().empty()) << row.name;
            continue;
        }
        ASSERT_EQ(run.store.Lines().size(), 1u) << row.name;
        const tagDRAWLINE& l = run.store.Lines()[0];
        EXPECT_NEAR(l.x2, row.x2, 1e-6) << row.name;
        EXPECT_NEAR(l.y2, row.y2, 1e-6) << row.name;
    }
}

// The first line asks for colour and line type by block, so it takes DASHED and colour 1 from the
// INSERT; colour 1 is stored as 4. The second line has neither group, so it goes by layer and the
// INSERT's own colour must not reach it.
TEST(DxfBlocks, ByBlockColourAndLineType)
{
    tagDXFRUN run;
    RunDxf(run,
           "0=BLOCK|8=0|2=C|0=LINE|8=0|62=0|6=BYBLOCK|10=0|20=0|11=1|21=1|0=LINE|8=0|10=0|20=0|11=1|21=1|"
           "0=ENDBLK|0=ENDSEC",
           "0=INSERT|8=0|2=C|62=1|6=DASHED|10=0|20=0|0=EOF");
    ASSERT_EQ(run.store.Lines().size(), 2u);
    EXPECT_EQ(run.store.Lines()[0].colour, 4);
    EXPECT_EQ(run.store.Lines()[0].lineStyle, 3);
    EXPECT_EQ(run.store.Lines()[1].colour, 3);  // layer "0" inside the block is the INSERT's layer
}

// The layers are put in by hand with different values, so the result shows which one was used.
// RED's colour 1 is stored as 4 and its line style is 2; the layer "0" entry has colour 7 and
// style 0.
TEST(DxfBlocks, BlockLayerZeroTakesInsertLayer)
{
    tagDXFRUN run;
    run.state.layers.push_back({"0", 7, 0});
    run.state.layers.push_back({"RED", 1, 2});
    RunDxf(run, "0=BLOCK|8=0|2=C|0=LINE|8=0|10=0|20=0|11=1|21=1|0=ENDBLK|0=ENDSEC",
           "0=INSERT|8=RED|2=C|10=0|20=0|0=EOF");
    ASSERT_EQ(run.store.Lines().size(), 1u);
    EXPECT_EQ(run.store.Lines()[0].colour, 4);
    EXPECT_EQ(run.store.Lines()[0].lineStyle, 2);
}

// The second A stops the reading of the section, so Z is never stored and its INSERT draws
// nothing. The one line comes from the first A, which stays usable.
TEST(DxfBlocks, RepeatedNameEndsSection)
{
    tagDXFRUN run;
    RunDxf(run,
           "0=BLOCK|2=A|0=LINE|8=0|10=0|20=0|11=1|21=1|0=ENDBLK|0=BLOCK|2=A|0=ENDBLK|"
           "0=BLOCK|2=Z|0=LINE|8=0|10=0|20=0|11=1|21=1|0=ENDBLK|0=ENDSEC",
           "0=INSERT|8=0|2=Z|10=0|20=0|0=INSERT|8=0|2=A|10=0|20=0|0=EOF");
    EXPECT_EQ(run.state.blocks.size(), 1u);
    EXPECT_EQ(run.store.Lines().size(), 1u);
}

// The extrusion (0, 0, -1) negates x in the arc's own coordinates: centre 5 becomes -5, and the
// INSERT at 100 moves it to 95. The quarter from 0 to 90 degrees becomes 90 to 180.
TEST(DxfBlocks, DownwardExtrusionInBlock)
{
    tagDXFRUN run;
    RunDxf(run,
           "0=BLOCK|2=M|0=ARC|8=0|10=5|20=0|40=2|50=0|51=90|210=0|220=0|230=-1|"
           "0=LINE|8=0|10=0|20=0|11=1|21=1|210=1|220=0|230=0|0=ENDBLK|0=ENDSEC",
           "0=INSERT|8=0|2=M|10=100|20=0|0=EOF");
    ASSERT_EQ(run.store.Arcs().size(), 1u);
    const tagDRAWARC& a = run.store.Arcs()[0];
    EXPECT_NEAR(a.cx, 95, 1e-9);
    EXPECT_NEAR(a.start, 90, 1e-9);
    ASSERT_EQ(run.store.Lines().size(), 1u);  // a LINE's points are in world coordinates
    EXPECT_NEAR(run.store.Lines()[0].x1, 100, 1e-9);
}

// The inner INSERT moves the line to x 1 to 11 and its negative z scale mirrors that to -1 to -11.
// The outer INSERT then adds 5 to y, so the mirror must be applied before the outer placement.
TEST(DxfBlocks, NestedMirroredInsert)
{
    tagDXFRUN run;
    RunDxf(run,
           "0=BLOCK|2=L|0=LINE|8=0|10=0|20=0|11=10|21=0|0=ENDBLK|"
           "0=BLOCK|2=N|0=INSERT|8=0|2=L|10=1|20=0|43=-1|0=ENDBLK|0=ENDSEC",
           "0=INSERT|8=0|2=N|10=0|20=5|0=EOF");
    ASSERT_EQ(run.store.Lines().size(), 1u);
    ExpectLine(run.store.Lines()[0], -1, 5, -11, 5);
}

// A block that reaches itself directly, through another block or through a DIMENSION is cut at the
// repeated reference. What stands before that reference is still drawn, so each row gives one line
// and one note.
TEST(DxfBlocks, CyclesStop)
{
    const struct {
        const char* name;
        const char* blocks;
        const char* note;
    } rows[] = {
        {"self", "0=BLOCK|2=S|0=LINE|8=0|10=0|20=0|11=1|21=1|0=INSERT|8=0|2=S|10=1|20=0|0=ENDBLK|0=ENDSEC",
         "dxf.block-cycle"},
        {"pair", "0=BLOCK|2=S|0=LINE|8=0|10=0|20=0|11=1|21=1|0=INSERT|8=0|2=T|10=1|20=0|0=ENDBLK|"
                 "0=BLOCK|2=T|0=INSERT|8=0|2=S|10=0|20=1|0=ENDBLK|0=ENDSEC",
         "dxf.block-cycle"},
        {"dimension", "0=BLOCK|2=S|0=LINE|8=0|10=0|20=0|11=1|21=1|0=DIMENSION|2=S|8=0|0=ENDBLK|0=ENDSEC",
         "dxf.block-cycle"},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunDxf(run, row.blocks, "0=INSERT|8=0|2=S|10=0|20=0|0=EOF");
        EXPECT_EQ(run.store.Lines().size(), 1u) << row.name;
        EXPECT_EQ(run.notes.Count(row.note), 1) << row.name;
    }
}

TEST(DxfBlocks, Limits)
{
    tagDXFRUN wide;
    // 101 x 100 is 10100 copies and is refused whole, not cut short; 100 x 100 is just allowed.
    // The 10000 lines therefore all come from the second INSERT.
    RunDxf(wide, kLineBlock, "0=INSERT|8=0|2=L|10=0|20=0|70=101|71=100|0=INSERT|8=0|2=L|10=0|20=0|70=100|71=100|0=EOF");
    EXPECT_EQ(wide.store.Lines().size(), 10000u);
    EXPECT_EQ(wide.notes.Count("dxf.insert-array-limit"), 1);

    // Each level places the one below 10 x 10 times: 10^8 lines without the record limit.
    std::string blocks = "0=BLOCK|2=B0|0=LINE|8=0|10=0|20=0|11=1|21=1|0=ENDBLK|";
    for (int level = 1; level <= 8; ++level)
        blocks += "0=BLOCK|2=B" + std::to_string(level) + "|0=INSERT|8=0|2=B" + std::to_string(level - 1) +
                  "|10=0|20=0|70=10|71=10|0=ENDBLK|";
    blocks += "0=ENDSEC";
    tagDXFRUN deep;
    RunDxf(deep, blocks, "0=INSERT|8=0|2=B8|10=0|20=0|0=EOF");
    // B0's single LINE is stored as 12 lines of group text, so the number of records has to stay
    // well below the number of lines replayed.
    EXPECT_LT(deep.store.GetRecordCount(), kMaxReplayLines / 10);
    EXPECT_GE(deep.notes.Count("dxf.replay-limit"), 1);

    // Large ellipses weigh their points: 10000 replays of ten would hold 18 million points.
    std::string ellipses = "0=BLOCK|2=E|";
    for (int i = 0; i < 10; ++i)
        ellipses += "0=ELLIPSE|8=0|10=0|20=0|11=1000|21=0|40=0.5|41=0|42=6.283185307179586|";
    ellipses += "0=ENDBLK|0=ENDSEC";
    tagDXFRUN heavy;
    RunDxf(heavy, ellipses, "0=INSERT|8=0|2=E|10=0|20=0|70=100|71=100|0=EOF");
    EXPECT_GE(StoreWeight(heavy.store), kMaxReplayWeight);
    // 18 million points over 100000 ellipses is 180 points each, so the margin of 200 leaves room
    // for about one ellipse. Replay must stop at the entity that reaches the limit.
    EXPECT_LT(StoreWeight(heavy.store), kMaxReplayWeight + 200);
    EXPECT_EQ(heavy.notes.Count("dxf.replay-limit"), 1);
}

// B40 leads through 40 nested INSERTs to the only LINE, in B0, and is stopped before it gets
// there; B20 needs 20 and passes. The second reference also shows that the depth count falls back
// after a stopped one.
TEST(DxfBlocks, DepthLimit)
{
    std::string blocks = "0=BLOCK|2=B0|0=LINE|8=0|10=0|20=0|11=1|21=1|0=ENDBLK|";
    for (int level = 1; level <= 40; ++level)
        blocks += "0=BLOCK|2=B" + std::to_string(level) + "|0=INSERT|8=0|2=B" + std::to_string(level - 1) +
                  "|10=0|20=0|0=ENDBLK|";
    blocks += "0=ENDSEC";
    tagDXFRUN run;
    RunDxf(run, blocks, "0=INSERT|8=0|2=B40|10=0|20=0|0=INSERT|8=0|2=B20|10=0|20=0|0=EOF");
    EXPECT_EQ(run.store.Lines().size(), 1u);  // only the shallow reference reaches the line
    EXPECT_EQ(run.notes.Count("dxf.block-depth"), 1);
}

// Groups 12 and 22 shift the block, so (0, 0) to (1, 0) becomes (3, 4) to (4, 4); without them it
// stays in place. The second DIMENSION has no colour, so by block falls back to its layer. The
// unknown *D9 draws nothing.
TEST(DxfBlocks, Dimension)
{
    tagDXFRUN run;
    RunDxf(run, "0=BLOCK|2=*D1|0=LINE|8=0|62=0|10=0|20=0|11=1|21=0|0=ENDBLK|0=ENDSEC",
           "0=DIMENSION|8=0|62=2|2=*D1|12=3|22=4|0=DIMENSION|8=0|2=*D1|0=DIMENSION|8=0|2=*D9|0=EOF");
    ASSERT_EQ(run.store.Lines().size(), 2u);
    ExpectLine(run.store.Lines()[0], 3, 4, 4, 4);
    EXPECT_EQ(run.store.Lines()[0].colour, 1);  // by block: the DIMENSION's colour 2
    ExpectLine(run.store.Lines()[1], 0, 0, 1, 0);
    EXPECT_EQ(run.store.Lines()[1].colour, 3);
}

TEST(DxfBlocks, ReplayedEntityKinds)
{
    // Every stored kind drawn through one INSERT at (100, 0) of a block based at (10, 0).
    tagDXFRUN run;
    // Base 10 and insertion at 100 shift every x by 90. The POLYLINE's two bulges of 1 are half
    // circles between x 10 and 20, so they join into a full circle centred at 15, drawn at 105.
    RunDxf(run,
           "0=BLOCK|2=K|10=10|20=0|"
           "0=LWPOLYLINE|8=0|90=3|10=10|20=0|10=20|20=0|10=20|20=10|"
           "0=POLYLINE|8=0|70=1|0=VERTEX|8=0|10=10|20=0|42=1|0=VERTEX|8=0|10=20|20=0|42=1|0=SEQEND|8=0|"
           "0=TEXT|8=0|10=10|20=0|40=2|50=45|1=t|"
           "0=MTEXT|8=0|10=10|20=0|40=2|71=1|72=1|50=0.5|11=0|21=1|1=m|"
           "0=ELLIPSE|8=0|10=10|20=0|11=5|21=0|40=0.5|41=0|42=3.14159|"
           "0=SOLID|8=0|10=10|20=0|11=11|21=0|12=10|22=1|13=11|23=1|"
           "0=SPLINE|8=0|70=8|73=2|10=10|20=0|10=11|20=0|"
           "0=ENDBLK|0=ENDSEC",
           "0=INSERT|8=0|2=K|10=100|20=0|0=EOF");
    ASSERT_EQ(run.store.Polys().size(), 2u);  // the straight run and the ellipse
    const auto run0 = run.store.GetPolyPoints(run.store.Polys()[0]);
    ASSERT_EQ(run0.size(), 3u);
    EXPECT_NEAR(run0[0].x, 100, 1e-9);
    EXPECT_NEAR(run0[2].x, 110, 1e-9);
    EXPECT_NEAR(run0[2].y, 10, 1e-9);
    ASSERT_EQ(run.store.Arcs().size(), 1u);  // the closed two-bulge POLYLINE
    EXPECT_NEAR(run.store.Arcs()[0].cx, 105, 1e-9);
    EXPECT_EQ(run.store.Arcs()[0].sweep, 360);
    ASSERT_EQ(run.store.Texts().size(), 2u);
    EXPECT_NEAR(run.store.Texts()[0].x, 100, 1e-9);
    EXPECT_NEAR(run.store.Texts()[0].angle, 45, 1e-9);
    // The MTEXT also has the direction (0, 1), which alone would give 90 degrees, and it comes
    // after the rotation group.
    EXPECT_NEAR(run.store.Texts()[1].angle, 0.5, 1e-9);  // the rotation (degrees) wins
    EXPECT_EQ(run.store.Lines().size(), 1u);  // the SPLINE of two points
    ASSERT_EQ(run.store.Fills().size(), 1u);   // the SOLID
    EXPECT_NEAR(run.store.GetFillPoints(run.store.Fills()[0])[0].x, 100, 1e-9);
    // The ellipse's half starts at the end of its major axis: centre 10 plus 5, shifted by 90, is
    // 105.
    EXPECT_NEAR(run.store.GetPolyPoints(run.store.Polys()[1]).front().x, 105, 1e-9);
}

}  // namespace

namespace {

// The LINE has 67=1, which puts it in paper space: it is left out of the store and only sets
// bPaperSkipped. The arc's downward extrusion is noted once and turns its start from 0 to 90.
TEST(DxfBlocksFile, WholeFile)
{
    tagDXFREAD read;
    ReadDxfBytes(read, DxfText("0=SECTION|2=TABLES|0=TABLE|2=LAYER|0=LAYER|2=WALL|62=5|0=ENDTAB|0=ENDSEC|"
                               "0=SECTION|2=BLOCKS|0=BLOCK|2=B|10=0|20=0|8=0|"
                               "0=ARC|8=0|10=0|20=0|40=5|50=0|51=90|210=0|220=0|230=-1|0=ENDBLK|0=ENDSEC|"
                               "0=SECTION|2=ENTITIES|0=INSERT|8=WALL|2=B|10=10|20=0|"
                               "0=LINE|8=0|67=1|10=0|20=0|11=1|21=1|0=IMAGE|8=0|0=ENDSEC|0=EOF"));
    ASSERT_EQ(read.status, ELoadStatus::Ok);
    ASSERT_EQ(read.store.Arcs().size(), 1u);
    const tagDRAWARC& a = read.store.Arcs()[0];
    EXPECT_NEAR(a.cx, 10, 1e-9);
    EXPECT_NEAR(a.start, 90, 1e-9);
    EXPECT_EQ(a.colour, 6);  // the block's layer "0" takes the INSERT's layer WALL, blue
    EXPECT_TRUE(read.store.Lines().empty());
    EXPECT_TRUE(read.result.bPaperSkipped);
    EXPECT_EQ(read.notes.Count("dxf.extrusion-mirrored"), 1);
    EXPECT_EQ(read.notes.Count("dxf.unsupported.IMAGE"), 1);
}

// Drawings are checked for a few known results only; the check on valid UTF-8 covers every text of
// every file.
TEST(DxfBlocksFile, CorpusDrawings)
{
    const auto files = CorpusFiles("dxf", {".dxf"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "dxf");
    for (const auto& path : files) {
        tagDXFREAD read;
        ReadDxfBytes(read, ReadWholeFile(path));
        const std::string name = path.filename().string();
        if (name == "ezdxf_insert_bricscad_level_1.dxf") {
            EXPECT_GT(read.store.Lines().size(), 100u) << name;  // drawn through nested INSERTs
        }
        if (name == "jwcadrepo_E022-118_fumiita_F-24035.dxf") {
            const auto& texts = read.store.Texts();
            // Text decoded with the wrong code page can still be valid UTF-8, so one known word is
            // compared as well.
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const tagDRAWTEXT& t) { return t.text == "踏板"; }));
        }
        for (const tagDRAWTEXT& t : read.store.Texts())
            EXPECT_TRUE(IsValidUtf8(t.text)) << name;
    }
}

}  // namespace
