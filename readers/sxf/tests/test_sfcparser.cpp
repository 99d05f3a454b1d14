// The SFC file: statuses, block markers and wrapping, feature syntax, grouping of members into
// assemblies with their codes, the sheet size, and the table features.
#include "readers/sxf/sfcparser.h"

#include <gtest/gtest.h>

#include <string>

#include "sfctext.h"
#include "tests/casename.h"

namespace {

// Eight arguments are what line_feature needs: the block cases refuse seven and accept a ninth.
// NoSheet uses this text three times, and the repeated number 10 neither merges the features nor
// gets them refused.
constexpr const char* kLine = "#10 = line_feature('1','2','3','4','0','0','10','5')";

struct tabSTATUSCASE {
    const char* name;
    const char* text;
    ELoadStatus status;
};

// The status depends on the envelope and the block markers, not on the features. Without the
// signature a file gives BadSignature even with a complete block in it, and a header with no DATA
// section gives Truncated. DATA then needs at least one closed block: an opening marker alone is
// BadSignature, while a pair with nothing between them is Ok.
constexpr tabSTATUSCASE kStatusCases[] = {
    {"notpart21", "HEADER;ENDSEC;DATA;/*SXF\n#10 = line_feature('1','1','1','1','0','0','1','1')\nSXF*/\n",
     ELoadStatus::BadSignature},
    {"nodata", "ISO-10303-21;\nHEADER;\nENDSEC;\n", ELoadStatus::Truncated},
    {"noblocks", "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n#10=LINE();\nENDSEC;\n", ELoadStatus::BadSignature},
    {"unclosed", "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n/*SXF\n#10 = sfig_org_feature(\\'a\\','4')\n",
     ELoadStatus::BadSignature},
    {"emptyblock", "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n/*SXF\nSXF*/\n", ELoadStatus::Ok},
    {"lf", "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n/*SXF\n#10 = sfig_org_feature(\\'a\\','4')\nSXF*/\n",
     ELoadStatus::Ok},
};

class SfcStatusTest : public ::testing::TestWithParam<tabSTATUSCASE> {};

TEST_P(SfcStatusTest, Status)
{
    tagSXFMODEL model;
    // Planted so that a failed parse can be seen to leave the model alone. The rows that give Ok
    // have no FILE_NAME, so there the author comes out empty.
    model.header.author = "stale";
    const ELoadStatus status = ParseSfc(GetParam().text, model, nullptr);
    EXPECT_EQ(status, GetParam().status);
    // The model is replaced only on success.
    EXPECT_EQ(model.header.author, status == ELoadStatus::Ok ? "" : "stale");
}

INSTANTIATE_TEST_SUITE_P(Cases, SfcStatusTest, ::testing::ValuesIn(kStatusCases), FCaseName());

// The sheet block that the test appends takes the features read before it, so the sheet's member
// count is the number of features accepted from the row.
struct tabBLOCKCASE {
    const char* name;
    const char* data;  // written before a sheet block
    size_t features;   // members the sheet gets
    const char* note;  // nullptr: nothing noted
};

// A marker needs a line to itself but may have blanks round it, and the two ends may differ:
// SXF3.1 opens and SXF3 closes. "sameline" and "othermarker" are therefore passed over without a
// note. Lines inside a block are joined with their leading blanks dropped, so "line_" and "
// feature" make one keyword. In "reopened" the second opening marker ends the first block: #10 is
// lost with one note and #20 is read.
constexpr tabBLOCKCASE kBlockCases[] = {
    {"oneline", "/*SXF\r\n#10 = line_feature('1','2','3','4','0','0','10','5')\r\nSXF*/\r\n", 1, nullptr},
    {"lf", "/*SXF\n#10 = line_feature('1','2','3','4','0','0','10','5')\nSXF*/\n", 1, nullptr},
    {"wrapped", "/*SXF\r\n#10 = line_feature('1','2',\r\n   '3','4','0','0',\r\n\r\n'10','5')\r\nSXF*/\r\n", 1,
     nullptr},
    {"wrappedkeyword", "/*SXF\n#10 = line_\n  feature('1','2','3','4','0','0','10','5')\nSXF*/\n", 1, nullptr},
    {"semicolon", "/*SXF\n#10 = line_feature('1','2','3','4','0','0','10','5');\nSXF*/\n", 1, nullptr},
    {"nospaces", "/*SXF\n#10=line_feature ('1','2','3','4','0','0','10','5')\nSXF*/\n", 1, nullptr},
    {"extra", "/*SXF\n#10 = line_feature('1','2','3','4','0','0','10','5','6')\nSXF*/\n", 1, nullptr},
    {"markers", "  /*SXF3.1 \t\n#10 = line_feature('1','2','3','4','0','0','10','5')\n SXF3*/\n", 1, nullptr},
    {"unclosed", "/*SXF\n#10 = line_feature('1','2','3','4','0','0','10','5')\n", 0, "sxf: unclosed block"},
    {"reopened", "/*SXF\n#10 = line_feature('1','2',\n/*SXF\n#20 = line_feature('1','2','3','4','0','0','10','5')\nSXF*/\n",
     1, "sxf: unclosed block"},
    {"sameline", "/*SXF #10 = line_feature('1','2','3','4','0','0','10','5') SXF*/\n", 0, nullptr},
    {"othermarker", "/*SXF4\n#10 = line_feature('1','2','3','4','0','0','10','5')\nSXF*/\n", 0, nullptr},
    {"toofew", "/*SXF\n#10 = line_feature('1','2','3','4','0','0','10')\nSXF*/\n", 0, "sxf: too few arguments"},
    {"nohash", "/*SXF\n10 = line_feature('1','2','3','4','0','0','10','5')\nSXF*/\n", 0, "sxf: malformed feature"},
    {"zero", "/*SXF\n#0 = line_feature('1','2','3','4','0','0','10','5')\nSXF*/\n", 0, "sxf: malformed feature"},
    {"noequals", "/*SXF\n#10 line_feature('1','2','3','4','0','0','10','5')\nSXF*/\n", 0, "sxf: malformed feature"},
    {"noparen", "/*SXF\n#10 = line_feature\nSXF*/\n", 0, "sxf: malformed feature"},
    {"empty", "/*SXF\n\nSXF*/\n", 0, "sxf: malformed feature"},
    {"infinite", "/*SXF\n#10 = line_feature('1','2','3','4','inf','0','10','5')\nSXF*/\n", 0,
     "sxf: malformed feature"},
    {"openstring", "/*SXF\n#10 = text_font_feature(\\'x)\nSXF*/\n", 0, "sxf: malformed feature"},
    {"unknown", "/*SXF\n#10 = face_fill_feature('1','2')\nSXF*/\n", 0, "sxf: unknown feature"},
    {"uppercase", "/*SXF\n#10 = LINE_FEATURE('1','2','3','4','0','0','10','5')\nSXF*/\n", 0, "sxf: unknown feature"},
    {"polyline", "/*SXF\n#10 = polyline_feature('1','1','1','1','2','(0,1)','(0,1)')\nSXF*/\n", 1, nullptr},
    {"polylineempty", "/*SXF\n#10 = polyline_feature('1','1','1','1','0','()','()')\nSXF*/\n", 1, nullptr},
    {"countmismatch", "/*SXF\n#10 = polyline_feature('1','1','1','1','3','(0,1)','(0,1)')\nSXF*/\n", 0,
     "sxf: malformed feature"},
    {"listsdiffer", "/*SXF\n#10 = polyline_feature('1','1','1','1','2','(0,1)','(0,1,2)')\nSXF*/\n", 0,
     "sxf: malformed feature"},
    {"badlist", "/*SXF\n#10 = polyline_feature('1','1','1','1','2','0,1','(0,1)')\nSXF*/\n", 0,
     "sxf: malformed feature"},
    {"hatchsets", "/*SXF\n#10 = fill_area_style_hatching_feature('1','3','(1)','1','0')\nSXF*/\n", 0,
     "sxf: malformed feature"},
    {"hatchshortset", "/*SXF\n#10 = fill_area_style_hatching_feature('1','1','(1,1,1,0,0,5)','1','0','()')\nSXF*/\n",
     0, "sxf: malformed feature"},
    {"hatchislandsnotalist", "/*SXF\n#10 = fill_area_style_colour_feature('1','1','1','1','2')\nSXF*/\n", 0,
     "sxf: malformed feature"},
    {"text360", "/*SXF\n#10 = text_string_feature('1','1','1','a','0','0','3','0','0','360.0','0','1','1')\nSXF*/\n",
     1, nullptr},
};

class SfcBlockTest : public ::testing::TestWithParam<tabBLOCKCASE> {};

// For lists, the written count must match the values: a polyline declaring 3 points with two-value
// lists is malformed, as are lists of unequal length or without parentheses, yet count 0 with '()'
// is a valid feature. A refused feature costs only itself, and the sheet behind it is still read.
TEST_P(SfcBlockTest, Features)
{
    const tabBLOCKCASE& row = GetParam();
    tagSFCRUN run;
    // The sheet goes last because an assembly takes the features written before it. It also gives
    // every row one closed block, which keeps the status Ok when the row's own block is bad.
    RunSfc(run, std::string(row.data) + kSfcSheetBlock);
    ASSERT_EQ(run.status, ELoadStatus::Ok);
    ASSERT_TRUE(run.model.sheet);
    EXPECT_EQ(run.model.sheet->features.size(), row.features);
    if (row.note) {
        EXPECT_EQ(run.notes.Count(row.note), 1);
    } else {
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(run.notes.notes.empty()) << run.notes.notes.front().key;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SfcBlockTest, ::testing::ValuesIn(kBlockCases), FCaseName());

TEST(SfcParser, WrappedLineKeepsValues)
{
    tagSFCRUN run;
    // The breaks fall between arguments, before and after the start point. Once joined, the last
    // four arguments are x1, y1, x2 and y2, so a lost or doubled piece would shift the
    // coordinates.
    RunSfc(run, std::string("/*SXF\n#10 = line_feature('1','2','3','4',\n  '0.5','-1',\n'10','5')\nSXF*/\n") +
                    kSfcSheetBlock);
    ASSERT_TRUE(run.model.sheet);
    ASSERT_EQ(run.model.sheet->features.size(), 1u);
    const auto& line = std::get<tagSXFLINE>(run.model.sheet->features[0].body);
    EXPECT_EQ(line.x1, 0.5);
    EXPECT_EQ(line.y1, -1);
    EXPECT_EQ(line.x2, 10);
    EXPECT_EQ(line.y2, 5);
}

// An org feature closes an assembly over the members since the previous one, and codes count the
// accepted assemblies in file order. The composite takes 1, A 2, B 3, the sheet 4 and C 5. The
// second A is refused together with #50 and #60 and uses up no code, and the second sheet likewise
// drops #150.
TEST(SfcParser, GroupingAndAssemblyCodes)
{
    tagSFCRUN run;
    RunSfc(run, SfcBlocks({
                    "#10 = polyline_feature('0','0','0','0','2','(0,1)','(0,1)')",
                    "#20 = composite_curve_org_feature('8','1','5','0')",
                    "#30 = line_feature('1','1','1','1','0','0','1','1')",
                    "#40 = sfig_org_feature(\\'A\\','4')",
                    "#50 = line_feature('1','1','1','1','0','0','2','2')",
                    "#60 = line_feature('1','1','1','1','0','0','3','3')",
                    "#70 = sfig_org_feature(\\'A\\','1')",
                    "#80 = circle_feature('1','1','1','1','0','0','1')",
                    "#90 = sfig_org_feature(\\'B\\','1')",
                    "#100 = text_string_feature('1','1','1',\\'t\\','0','0','3','1','0','0','0','1','1')",
                    "#110 = sfig_locate_feature('0',\\'B\\','10','20','0','0.05','0.05')",
                    "#120 = drawing_sheet_feature(\\'\x90\x7D\x96\xCA-1\\','1','1','841','594')",
                    "#130 = line_feature('1','1','1','1','0','0','4','4')",
                    "#140 = sfig_org_feature(\\'C\\','4')",
                    "#150 = line_feature('1','1','1','1','0','0','5','5')",
                    "#160 = drawing_sheet_feature(\\'T\\','3','1','0','0')",
                    "#170 = line_feature('1','1','1','1','0','0','6','6')",
                    "#180 = layer_feature(\\'L1\\','1')",
                }));
    ASSERT_EQ(run.status, ELoadStatus::Ok);
    ASSERT_EQ(run.model.composites.size(), 1u);
    EXPECT_EQ(run.model.composites[0].code, 1);
    EXPECT_EQ(run.model.composites[0].record.colour, 8);
    EXPECT_EQ(run.model.composites[0].record.width, 5);
    EXPECT_EQ(run.model.composites[0].record.display, 0);
    ASSERT_EQ(run.model.composites[0].features.size(), 1u);
    EXPECT_EQ(run.model.composites[0].features[0].type, ESxfFeature::Polyline);

    ASSERT_EQ(run.model.subfigures.size(), 3u);
    const int codes[] = {2, 3, 5};
    const char* names[] = {"A", "B", "C"};
    // The number of the single member each sub-figure keeps. A holding only #30 shows that the
    // members of the repeated A were not added to the first one, and B holding only #80 shows that
    // they did not move on to the next.
    const int instances[] = {30, 80, 130};
    for (size_t i = 0; i < 3; ++i) {
        const tagSXFSUBFIGURE& sub = run.model.subfigures[i];
        EXPECT_EQ(sub.record.name, names[i]);
        EXPECT_EQ(sub.code, codes[i]);
        ASSERT_EQ(sub.features.size(), 1u);
        EXPECT_EQ(sub.features[0].instance, instances[i]);
    }
    EXPECT_EQ(run.model.subfigures[0].record.kind, 4);

    ASSERT_TRUE(run.model.sheet);
    EXPECT_EQ(run.model.sheet->code, 4);
    EXPECT_EQ(run.model.sheet->record.name, "図面-1");
    // #100 and #110 come from before the sheet. #170 follows the last assembly and has none of its
    // own, so it joins the sheet with a note; #130 also follows the sheet but belongs to C.
    ASSERT_EQ(run.model.sheet->features.size(), 3u);
    EXPECT_EQ(run.model.sheet->features[0].type, ESxfFeature::Text);
    EXPECT_EQ(run.model.sheet->features[1].type, ESxfFeature::SfigLocate);
    EXPECT_EQ(run.model.sheet->features[2].instance, 170);
    // A table feature is no member of an assembly, so a layer written after everything else is
    // still entered and does not count as a feature after the sheet.
    EXPECT_EQ(run.model.tables.layers.size(), 1u);

    EXPECT_EQ(run.notes.Count("sxf: repeated sub-figure name"), 1);
    EXPECT_EQ(run.notes.Count("sxf: second sheet"), 1);
    EXPECT_EQ(run.notes.Count("sxf: features after the sheet"), 1);
    EXPECT_EQ(run.notes.notes.size(), 3u);
}

TEST(SfcParser, NoSheet)
{
    tagSFCRUN run;
    // A takes the first line and the last two are left over, each counted. The parse itself still
    // succeeds; it is ReadSxfLibrary that turns a missing sheet into a failure.
    RunSfc(run, SfcBlocks({kLine, "#20 = sfig_org_feature(\\'A\\','4')", kLine, kLine}));
    ASSERT_EQ(run.status, ELoadStatus::Ok);
    EXPECT_FALSE(run.model.sheet);
    ASSERT_EQ(run.model.subfigures.size(), 1u);
    EXPECT_EQ(run.model.subfigures[0].features.size(), 1u);
    EXPECT_EQ(run.notes.Count("sxf: features without assembly"), 2);
}

struct tabSHEETCASE {
    const char* name;
    const char* args;
    bool kept;
    int width;
    int height;
};

// Codes 0 to 4 take their size from the code and ignore what is written: "a2written" says 100 by
// 100 and gets 594 by 420. The size is stored with the long side first even for portrait, so 297
// by 420 becomes 420 by 297. Code 9 uses the written size, which may be a real number but must be
// positive. Codes 5 and -1 are refused.
constexpr tabSHEETCASE kSheetCases[] = {
    {"a0", "'0','1','0','0'", true, 1189, 841},
    {"a1", "'1','1','841','594'", true, 841, 594},
    {"a2written", "'2','1','100','100'", true, 594, 420},
    {"a3portrait", "'3','0','297','420'", true, 420, 297},
    {"a4", "'4','1','0','0'", true, 297, 210},
    {"free", "'9','1','500','300'", true, 500, 300},
    {"freereal", "'9','1','420.0','297.0'", true, 420, 297},
    {"freezero", "'9','1','0','300'", false, 0, 0},
    {"freenegative", "'9','1','500','-3'", false, 0, 0},
    {"code5", "'5','1','0','0'", false, 0, 0},
    {"negative", "'-1','1','0','0'", false, 0, 0},
};

class SfcSheetTest : public ::testing::TestWithParam<tabSHEETCASE> {};

TEST_P(SfcSheetTest, Size)
{
    const tabSHEETCASE& row = GetParam();
    std::string sheet = "#10 = drawing_sheet_feature('',";
    sheet += row.args;
    sheet += ")";
    tagSFCRUN run;
    RunSfc(run, SfcBlocks({sheet}));
    ASSERT_EQ(run.status, ELoadStatus::Ok);
    // Asserted rather than expected, because the checks below dereference the sheet.
    ASSERT_EQ(run.model.sheet.has_value(), row.kept);
    if (row.kept) {
        EXPECT_EQ(run.model.sheet->record.width, row.width);
        EXPECT_EQ(run.model.sheet->record.height, row.height);
        EXPECT_EQ(run.model.sheet->code, 1);
    } else {
        EXPECT_EQ(run.notes.Count("sxf: bad sheet size"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SfcSheetTest, ::testing::ValuesIn(kSheetCases), FCaseName());

// The stored size does not show portrait, so the orientation has to survive by itself: the reader
// uses it to swap the sides back when it sets the extents.
TEST(SfcParser, SheetOrientationKept)
{
    tagSFCRUN run;
    RunSfc(run, SfcBlocks({"#10 = drawing_sheet_feature(\\'x\\','3','0','297','420')"}));
    ASSERT_TRUE(run.model.sheet);
    EXPECT_EQ(run.model.sheet->record.sizeCode, 3);
    EXPECT_EQ(run.model.sheet->record.orientation, 0);
}

// Table features may stand on either side of the sheet. Two are malformed, the font "v" whose
// pitch list lacks parentheses and the width 'nan', and the layer with an empty name is refused
// under a note of its own.
TEST(SfcParser, TableFeatures)
{
    tagSFCRUN run;
    RunSfc(run, SfcBlocks({
                    "#10 = pre_defined_colour_feature(\\'red\\')",
                    "#20 = pre_defined_colour_feature('white')",
                    "#30 = user_defined_colour_feature('10','20','30')",
                    "#40 = pre_defined_font_feature(\\'chain\\')",
                    "#50 = user_defined_font_feature(\\'u\\','2','(3.5,1.25)')",
                    "#60 = user_defined_font_feature(\\'v\\','2','3.5,1.25')",
                    "#70 = width_feature('0.250000')",
                    "#80 = width_feature('0.3')",
                    "#90 = width_feature('nan')",
                    "#100 = text_font_feature(\\'\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E\\')",
                    "#110 = drawing_sheet_feature(\\'\\','3','1','0','0')",
                    "#120 = layer_feature('\x92\xCA\x8F\xED','1')",
                    "#130 = layer_feature(\\'hidden\\','0')",
                    "#140 = layer_feature(\\'\\','1')",
                }));
    ASSERT_EQ(run.status, ELoadStatus::Ok);
    const tagSXFTABLES& t = run.model.tables;
    // Names become codes, here red 2 and white 8, kept in file order. The parentheses round the
    // braces stop the macro from splitting its arguments at the comma.
    EXPECT_EQ(t.preColours, (std::vector<int>{2, 8}));
    ASSERT_EQ(t.userColours.size(), 1u);
    EXPECT_EQ(t.userColours[0].green, 20);
    EXPECT_EQ(t.preFonts, (std::vector<int>{8}));
    ASSERT_EQ(t.userFonts.size(), 1u);
    EXPECT_EQ(t.userFonts[0].name, "u");
    EXPECT_EQ(t.userFonts[0].pitch, (std::vector<double>{3.5, 1.25}));
    ASSERT_EQ(t.widths.size(), 2u);
    // The entries carry codes, not positions: '0.250000' gets 3 and '0.3' gets 11.
    EXPECT_EQ(t.widths[0].code, 3);
    EXPECT_EQ(t.widths[1].code, 11);
    EXPECT_EQ(t.textFonts, (std::vector<std::string>{"ＭＳ ゴシック"}));
    ASSERT_EQ(t.layers.size(), 2u);
    EXPECT_EQ(t.layers[0].name, "通常");
    EXPECT_EQ(t.layers[1].display, 0);
    EXPECT_EQ(run.notes.Count("sxf: malformed feature"), 2);
    EXPECT_EQ(run.notes.Count("sxf: layer refused"), 1);
}

TEST(SfcParser, Strings)
{
    tagSFCRUN run;
    RunSfc(run, SfcBlocks({
                    "#10 = text_string_feature('1','1','1',\\'\x90\xA1\x96\x40\x95\x5C\\','0','0','3','1','0','0','0','1','1')",
                    "#20 = text_string_feature('1','1','1',\\'C:\\\\\\','0','0','3','1','0','0','0','1','1')",
                    "#30 = text_string_feature('1','1','1','\x92\xCA\x8F\xED','0','0','3','1','0','0','0','1','1')",
                    "#40 = text_string_feature('1','1','1','','0','0','3','0','0','0','0','1','1')",
                    "#50 = drawing_sheet_feature(\\'\\','3','1','0','0')",
                }));
    ASSERT_TRUE(run.model.sheet);
    const char* expected[] = {"寸法表", "C:\\", "通常", ""};
    // Four members, so the empty text of #40 is kept as a feature rather than dropped.
    ASSERT_EQ(run.model.sheet->features.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(std::get<tagSXFTEXT>(run.model.sheet->features[i].body).text, expected[i]);
}

}  // namespace
