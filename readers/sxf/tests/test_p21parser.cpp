// ParseP21: the envelope and schema, table codes, the sheet, sub-figures and composite curves,
// refusals and unreadable elements.
#include <gtest/gtest.h>

#include <string>

#include "p21testfile.h"
#include "tests/casename.h"

namespace {

// Uses placement #172 of the shared tables. It is the readable element the tests below expect to
// find again.
constexpr const char* kCircle = "#1000=CIRCLE(' ',#172,5.);\n";

// Styles circle #1000 with #131. Passing another number makes a second occurrence of the same
// circle.
std::string CircleOccurrence(int n = 1900)
{
    return P21Occurrence(n, "ANNOTATION_CURVE_OCCURRENCE", 1000, 131);
}

struct tagENVELOPECASE {
    const char* name;
    std::string file;
    ELoadStatus status;
};

class P21Envelope : public testing::TestWithParam<tagENVELOPECASE> {};

TEST_P(P21Envelope, Status)
{
    tagSXFMODEL model;
    EXPECT_EQ(ParseP21(GetParam().file, model, nullptr), GetParam().status);
}

// The schema name may be followed by an object identifier in braces. A wrong or absent schema,
// plain SFC text and an empty file are bad signatures, whereas a good header with no data section
// counts as truncated. The first row has no elements, so Ok does not depend on any being present.
const tagENVELOPECASE kEnvelopes[] = {
    {"ok", P21File(""), ELoadStatus::Ok},
    {"schema_with_identifier", P21File("", "'ASSOCIATIVE_DRAUGHTING { 1 0 10303 202 1 }'"), ELoadStatus::Ok},
    {"other_schema", P21File("", "'AUTOMOTIVE_DESIGN'"), ELoadStatus::BadSignature},
    {"no_schema", P21File("", nullptr), ELoadStatus::BadSignature},
    {"not_part21", "/*SXF\n#10 = line_feature()\nSXF*/\n", ELoadStatus::BadSignature},
    {"empty", "", ELoadStatus::BadSignature},
    {"no_data", "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\n", ELoadStatus::Truncated},
};

INSTANTIATE_TEST_SUITE_P(P21Parser, P21Envelope, testing::ValuesIn(kEnvelopes), FCaseName());

TEST(P21Parser, HeaderAndTables)
{
    tagSXFMODEL model = ParseP21Text(P21Drawing(kCircle + CircleOccurrence(), "#1900"));
    EXPECT_EQ(model.header.organisation, "ORG");
    EXPECT_EQ(model.header.version, "SCADEC_API_Ver3.30");
    const tagSXFTABLES& t = model.tables;
    // Predefined colours and fonts are kept as their codes, user-defined ones as full records. The
    // colour's parts are whole numbers up to 255.
    EXPECT_EQ(t.preColours, (std::vector<int>{2, 8, 9}));
    ASSERT_EQ(t.userColours.size(), 1u);
    EXPECT_EQ(t.userColours[0].red, 26);
    EXPECT_EQ(t.userColours[0].green, 51);
    EXPECT_EQ(t.userColours[0].blue, 255);
    EXPECT_EQ(t.preFonts, (std::vector<int>{1, 8}));
    ASSERT_EQ(t.userFonts.size(), 1u);
    EXPECT_EQ(t.userFonts[0].name, "mine");
    EXPECT_EQ(t.userFonts[0].segment, 4);
    // These pitches are exact in binary, so comparing the doubles for equality works. The segment
    // count matches their number.
    EXPECT_EQ(t.userFonts[0].pitch, (std::vector<double>{6, 1.5, 0.25, 1.5}));
    ASSERT_EQ(t.widths.size(), 2u);
    EXPECT_EQ(t.widths[0].code, 1);
    EXPECT_EQ(t.widths[1].code, 11);
    // The order matters: a text refers to its font by position in this list, counted from 1.
    EXPECT_EQ(t.textFonts, (std::vector<std::string>{"ＭＳ ゴシック", "F-0.8-0.2"}));
}

// Layers in instance order (not file order), the dummy layer skipped, INVISIBILITY hiding one.
TEST(P21Parser, Layers)
{
    // The extra layers are written as #9300, #9200 and #9050 and the drawing supplies L1 itself.
    // Sorted by number they give A, L1, B. #9400 names layer instance #9300, so B is the one whose
    // display becomes 0.
    std::string extra = "#9300=PRESENTATION_LAYER_ASSIGNMENT('B',' ',(#1901));\n"
                        "#9200=PRESENTATION_LAYER_ASSIGNMENT('$$SXF_dummy_layer_for_subfigure',' ',());\n"
                        "#9050=PRESENTATION_LAYER_ASSIGNMENT('A',' ',());\n"
                        "#9400=INVISIBILITY((#9300));\n";
    tagSXFMODEL model =
        ParseP21Text(P21Drawing(kCircle + CircleOccurrence(1900) + CircleOccurrence(1901), "#1900", extra));
    ASSERT_EQ(model.tables.layers.size(), 3u);
    const char* names[] = {"A", "L1", "B"};
    const int display[] = {1, 1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(model.tables.layers[i].name, names[i]);
        EXPECT_EQ(model.tables.layers[i].display, display[i]);
    }
}

// One sheet size. The box is the raw text of the PLANAR_BOX width and height; the last four
// members are what the sheet record must hold.
struct tagSHEETCASE {
    const char* name;
    const char* sizeName;
    const char* box;  // PLANAR_BOX width, height
    int code, orientation, width, height;
};

class P21SheetSize : public testing::TestWithParam<tagSHEETCASE> {};

TEST_P(P21SheetSize, Record)
{
    const tagSHEETCASE& c = GetParam();
    // The size is reached through PRESENTATION_SIZE, which ties the sheet to its box. The title
    // takes a longer way: DRAUGHTING_TITLE names the drawing revision, and the usage instance ties
    // that revision to the sheet. The box is also listed among the sheet's items, yet it must not
    // become a feature.
    std::string data = std::string(P21Tables()) + "#9000=DRAWING_SHEET_REVISION('" + c.sizeName + "',(#9010),#180,'01');\n" +
                       "#9010=PLANAR_BOX(' '," + c.box + ",#172);\n#9020=PRESENTATION_SIZE(#9000,#9010);\n" +
                       "#9030=DRAWING_DEFINITION(' ',' ');#9040=DRAUGHTING_DRAWING_REVISION('01',#9030,' ');\n" +
                       "#9050=DRAWING_SHEET_REVISION_USAGE(#9000,#9040,'01');\n" +
                       "#9060=DRAUGHTING_TITLE((#9040),'JAPANESE','\\X2\\56F397624E00\\X0\\');\n";
    tagSXFMODEL model = ParseP21Text(P21File(data));
    ASSERT_TRUE(model.sheet);
    const tagSXFSHEETREC& sheet = model.sheet->record;
    EXPECT_EQ(sheet.name, "図面一");
    EXPECT_EQ(sheet.sizeCode, c.code);
    EXPECT_EQ(sheet.orientation, c.orientation);
    EXPECT_EQ(sheet.width, c.width);
    EXPECT_EQ(sheet.height, c.height);
    EXPECT_TRUE(model.sheet->features.empty());
}

// A known name fixes the size and the box is ignored: a0 has a box of 1 by 1 and still gives 1189
// by 841. The record keeps width and height as for landscape, so a3_portrait gives 420 by 297 with
// orientation 0. An unknown name counts as free, code 9, with the size of the box. A free sheet
// with a zero box falls back to code 4, 297 by 210.
const tagSHEETCASE kSheets[] = {
    {"a1_landscape", "A1_horizontal", "841.,594.", 1, 1, 841, 594},
    {"a3_portrait", "A3_vertical", "297.,420.", 3, 0, 420, 297},
    {"a0", "A0_horizontal", "1.,1.", 0, 1, 1189, 841},
    {"free", "FREE", "500.,300.", 9, 1, 500, 300},
    {"unknown_with_box", "B2_horizontal", "728.,515.", 9, 1, 728, 515},
    {"free_without_size", "FREE", "0.,0.", 4, 1, 297, 210},
};

INSTANTIATE_TEST_SUITE_P(P21Parser, P21SheetSize, testing::ValuesIn(kSheets), FCaseName());

struct tagKINDCASE {
    const char* name;
    const char* written;
    const char* expected;
    int kind;
};

class P21SubfigureKind : public testing::TestWithParam<tagKINDCASE> {};

TEST_P(P21SubfigureKind, FromPrefix)
{
    const tagKINDCASE& c = GetParam();
    // Placement #172 is listed next to the circle and must not be counted as a feature.
    std::string data = std::string(P21Tables()) + kCircle + CircleOccurrence() +
                       "#2000=DRAUGHTING_SUBFIGURE_REPRESENTATION('" + c.written + "',(#1900,#172),#180);\n";
    tagSXFMODEL model = ParseP21Text(P21File(data));
    ASSERT_EQ(model.subfigures.size(), 1u);
    EXPECT_EQ(model.subfigures[0].record.name, c.expected);
    EXPECT_EQ(model.subfigures[0].record.kind, c.kind);
    ASSERT_EQ(model.subfigures[0].features.size(), 1u);
    EXPECT_EQ(model.subfigures[0].features[0].type, ESxfFeature::Circle);
}

// The prefix decides the kind and is cut from the name; a name without one is kept whole and taken
// as a part, kind 4. Only the leading prefix goes, so the $$ sequences inside the group name stay.
// Escapes are decoded as well, as the partial row shows.
const tagKINDCASE kKinds[] = {
    {"partial", "$$SXF_FM_\\X2\\90E8520656F3\\X0\\-1", "部分図-1", 1},
    {"geodetic", "$$SXF_FG_map", "map", 2},
    {"group", "$$SXF_G_$$ATRU$$1$$x", "$$ATRU$$1$$x", 3},
    {"part", "$$SXF_P_bolt", "bolt", 4},
    {"no_prefix", "plain", "plain", 4},
};

INSTANTIATE_TEST_SUITE_P(P21Parser, P21SubfigureKind, testing::ValuesIn(kKinds), FCaseName());

// Assembly codes count composite curves, sub-figures and the sheet in instance order.
TEST(P21Parser, CompositeCurves)
{
    // Segment #3005 belongs to both composite curves, so sharing a segment is allowed. #3021 is
    // not on the sheet list, yet its composite curve must still be in the model. The INVISIBILITY
    // instance names that occurrence, which gives the second curve display 0.
    std::string data =
        "#3001=CARTESIAN_POINT(' ',(0.,0.));#3002=CARTESIAN_POINT(' ',(10.,0.));#3003=CARTESIAN_POINT(' ',(10.,10.));\n"
        "#3004=POLYLINE(' ',(#3001,#3002,#3003,#3001));#3005=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#3004);\n"
        "#3006=CIRCLE(' ',#172,4.);#3007=TRIMMED_CURVE(' ',#3006,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(3.14159265358979)),"
        ".T.,.PARAMETER.);#3008=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#3007);\n"
        "#3010=COMPOSITE_CURVE(' ',(#3005,#3008),.F.);\n" +
        P21Occurrence(3011, "ANNOTATION_CURVE_OCCURRENCE", 3010, 131) +
        "#3020=COMPOSITE_CURVE(' ',(#3005),.F.);\n" + P21Occurrence(3021, "ANNOTATION_CURVE_OCCURRENCE", 3020, 131) +
        "#3030=INVISIBILITY((#3021));\n" + kCircle + CircleOccurrence();
    tagSXFMODEL model = ParseP21Text(P21Drawing(data, "#3011,#1900"));
    ASSERT_EQ(model.composites.size(), 2u);
    const tagSXFCOMPOSITE& first = model.composites[0];
    EXPECT_EQ(first.code, 1);
    EXPECT_EQ(model.composites[1].code, 2);
    // Colour, line type and width come from the occurrence that styles the composite curve, not
    // from its segments.
    EXPECT_EQ(first.record.colour, 8);
    EXPECT_EQ(first.record.lineType, 8);
    EXPECT_EQ(first.record.width, 11);
    EXPECT_EQ(first.record.display, 1);
    EXPECT_EQ(model.composites[1].record.display, 0);
    ASSERT_EQ(first.features.size(), 2u);
    EXPECT_EQ(first.features[0].type, ESxfFeature::Polyline);
    EXPECT_EQ(first.features[1].type, ESxfFeature::Arc);
    // A member is known by the number of its curve, not by that of the segment or the occurrence
    // around it.
    EXPECT_EQ(first.features[1].instance, 3007);
    tagSXFATTR attr = GetSxfAttributes(first.features[0].body);
    // Member curves carry no codes of their own: the four add up to 0, and the styling sits in the
    // composite curve's record.
    EXPECT_EQ(attr.layer + attr.colour + attr.lineType + attr.width, 0);
    // The composite curve's occurrence on the sheet list is not drawn again as a curve.
    ASSERT_TRUE(model.sheet);
    // Two composite curves take codes 1 and 2 and there are no sub-figures, so the sheet gets 3.
    EXPECT_EQ(model.sheet->code, 3);
    ASSERT_EQ(model.sheet->features.size(), 1u);
    EXPECT_EQ(model.sheet->features[0].type, ESxfFeature::Circle);
}

TEST(P21Parser, Refusals)
{
    // $$SXF_P_a and $$SXF_G_a both come down to the name a, so the second is refused although its
    // kind differs. Placements refer to a sub-figure by name, so names must be unique. Of two
    // sheets the one with the lower number is kept.
    std::string data = std::string(P21Tables()) + kCircle + CircleOccurrence() +
                       "#2000=DRAUGHTING_SUBFIGURE_REPRESENTATION('$$SXF_P_a',(#1900),#180);\n"
                       "#2010=DRAUGHTING_SUBFIGURE_REPRESENTATION('$$SXF_G_a',(),#180);\n"
                       "#9000=DRAWING_SHEET_REVISION('A1_horizontal',(#1900),#180,'01');\n"
                       "#9010=DRAWING_SHEET_REVISION('A2_horizontal',(),#180,'01');\n";
    tagLOADNOTES notes;
    tagSXFMODEL model = ParseP21Text(P21File(data), &notes);
    ASSERT_EQ(model.subfigures.size(), 1u);
    EXPECT_EQ(model.subfigures[0].record.kind, 4);
    ASSERT_TRUE(model.sheet);
    EXPECT_EQ(model.sheet->record.sizeCode, 1);
    EXPECT_EQ(model.sheet->features.size(), 1u);
    EXPECT_EQ(notes.Count("sxf: p21 sub-figure name repeated"), 1);
    EXPECT_EQ(notes.Count("sxf: p21 second sheet refused"), 1);
}

// Elements that cannot be read are dropped with a note; the readable one beside them stays.
TEST(P21Parser, UnreadableElements)
{
    // The rows fail at different depths: a number that is infinite, a reference that leads
    // nowhere, an instance of the wrong type, a line with no ends. In self_composite the segment
    // and the curve refer to each other, so following them has to stop. unknown_entity lists bare
    // geometry with no styled occurrence, and unresolved defines no #1800 at all.
    const struct {
        const char* name;
        const char* instances;  // defines #1800, listed before the good circle
        const char* note;
    } cases[] = {
        {"infinite_radius", "#1801=CIRCLE(' ',#172,1.0E999);#1800=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#131),#1801));",
         "sxf: p21 element dropped"},
        {"missing_point", "#1801=POLYLINE(' ',(#170,#7777));#1800=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#131),#1801));",
         "sxf: p21 element dropped"},
        {"styled_nothing", "#1800=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#131),#7777));", "sxf: p21 element dropped"},
        {"point_as_direction", "#1801=AXIS2_PLACEMENT_2D(' ',#170,#170);#1802=CIRCLE(' ',#1801,2.);"
                               "#1800=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#131),#1802));",
         "sxf: p21 element dropped"},
        {"untrimmed_line", "#1801=VECTOR(' ',#171,1.);#1802=LINE(' ',#170,#1801);"
                           "#1800=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#131),#1802));",
         "sxf: p21 unsupported curve"},
        {"self_composite", "#1801=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#1802);#1802=COMPOSITE_CURVE(' ',(#1801),.F.);"
                           "#1800=(ANNOTATION_CURVE_OCCURRENCE()STYLED_ITEM((#131),#1802));",
         "sxf: p21 unsupported curve"},
        {"unknown_entity", "#1800=CIRCLE(' ',#172,5.);", "sxf: p21 unknown element"},
        {"unresolved", "", "sxf: p21 unresolved reference"},
    };
    for (const auto& c : cases) {
        tagLOADNOTES notes;
        std::string elements = std::string(c.instances) + "\n" + kCircle + CircleOccurrence();
        tagSXFMODEL model = ParseP21Text(P21Drawing(elements, "#1800,#1900"), &notes);
        ASSERT_TRUE(model.sheet) << c.name;
        ASSERT_EQ(model.sheet->features.size(), 1u) << c.name;
        // The good circle stands after the bad element in the list, so finding it shows that
        // reading went on.
        EXPECT_EQ(model.sheet->features[0].instance, 1900) << c.name;
        EXPECT_EQ(notes.Count(c.note), 1) << c.name;
    }
}

// One long polyline listed ten thousand times would make a model a hundred times the file.
TEST(P21Parser, ModelBoundedByTheFile)
{
    // Fully expanded this would be 10000 copies of 1000 points at 16 bytes each, about 160 MB,
    // from a file of roughly 100 KB.
    std::string points, refs, items;
    for (int i = 0; i < 1000; ++i) {
        points += '#';
        points += std::to_string(2000 + i);
        points += "=CARTESIAN_POINT(' ',(";
        points += std::to_string(i);
        points += ".,0.));\n";
        refs += i ? ",#" : "#";
        refs += std::to_string(2000 + i);
    }
    for (int i = 0; i < 10000; ++i)
        items += i ? ",#1900" : "#1900";
    std::string elements = points + "#1000=POLYLINE(' ',(" + refs + "));\n" + CircleOccurrence();
    tagLOADNOTES notes;
    const std::string file = P21Drawing(elements, items);
    tagSXFMODEL model = ParseP21Text(file, &notes);
    ASSERT_TRUE(model.sheet);
    // Reaching the limit keeps the features read so far instead of emptying the sheet.
    EXPECT_GT(model.sheet->features.size(), 0u);
    // One feature takes 1000 * 2 * 8 = 16000 bytes of coordinates. The bound is twenty times the
    // file plus 1 MiB, about 3 MB here, so some two hundred copies at most may stay.
    EXPECT_LT(model.sheet->features.size() * 1000 * 2 * sizeof(double), 20 * file.size() + (1u << 20));
    // The limit is noted once, not for each of the thousands of elements left out after it.
    EXPECT_EQ(notes.Count("sxf: p21 model size limit reached"), 1);
}

}  // namespace
