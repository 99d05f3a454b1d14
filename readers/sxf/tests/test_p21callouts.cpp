// P21 callouts into SXF dimensions, labels and balloons: parts by role, terminator codes from
// their names and kinds from their directions, the value read once.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "p21testfile.h"
#include "tests/casename.h"

namespace {

// A dimension line from (0, 0) to (100, 0) (#1010, listed in the layer "DIM"), extension lines
// at both ends from (x, -25) to (x, 5) with the base point (x, -30), terminators at both ends
// pointing to -x (away from the line at the origin, towards it at the target) and the value
// "100" written at (50, 10) for the bottom centre point (50, 5).
std::string DimensionParts()
{
    // The curve runs from #1001 to #1002 and is drawn in style #131, so a dimension that takes its
    // attributes from it gets colour 8, line type 8 and width code 11.
    std::string parts =
        "#1001=CARTESIAN_POINT(' ',(0.,0.));#1002=CARTESIAN_POINT(' ',(100.,0.));\n"
        "#1003=DIRECTION(' ',(100.,0.));#1004=VECTOR(' ',#1003,1.);#1005=LINE(' ',#1001,#1004);\n"
        "#1006=TRIMMED_CURVE(' ',#1005,(#1001),(#1002),.T.,.CARTESIAN.);\n" +
        P21Occurrence(1010, "ANNOTATION_CURVE_OCCURRENCE", 1006, 131, "DIMENSION_CURVE()");
    for (int end = 0; end < 2; ++end) {
        const std::string x = end ? "100." : "0.";
        // Each end has its own block of ten numbers: k = 6 gives #1026 for the origin end and
        // #1036 for the target end, and the occurrences #1027 and #1037 follow their curves.
        auto id = [&](int k) {
            std::string ref = "#";
            ref += std::to_string(1020 + end * 10 + k);
            return ref;
        };
        // The line starts at y = -30, but the trim runs from -25 to 5. The three heights differ so
        // that a test can tell the base point from the two ends of the drawn extension line.
        parts += id(0) + "=CARTESIAN_POINT(' ',(" + x + ",-30.));" + id(1) + "=CARTESIAN_POINT(' ',(" + x + ",-25.));" +
                 id(2) + "=CARTESIAN_POINT(' ',(" + x + ",5.));" + id(3) + "=DIRECTION(' ',(0.,30.));" + id(4) +
                 "=VECTOR(' '," + id(3) + ",1.);" + id(5) + "=LINE(' '," + id(0) + "," + id(4) + ");" + id(6) +
                 "=TRIMMED_CURVE(' '," + id(5) + ",(" + id(1) + "),(" + id(2) + "),.T.,.CARTESIAN.);\n";
        const std::string name = end ? "$$SXF_prj_2" : "$$SXF_prj_1";
        parts += P21Occurrence(1027 + end * 10, "ANNOTATION_CURVE_OCCURRENCE", 1026 + end * 10, 131, "PROJECTION_CURVE()",
                               name.c_str());
    }
    // Both terminators share direction #1040, (-1, 0), so only their position makes one outward
    // and the other inward. The symbol names and the scales 0.5 and -1 differ as well, so that
    // swapped terminators show up in the checks.
    parts += "#1040=DIRECTION(' ',(-1.,0.));#1041=AXIS2_PLACEMENT_2D(' ',#1001,#1040);"
             "#1042=SYMBOL_TARGET(' ',#1041,0.5,0.5);#1043=PRE_DEFINED_TERMINATOR_SYMBOL('filled arrow');"
             "#1044=DEFINED_SYMBOL(' ',#1043,#1042);\n" +
             P21Occurrence(1045, "ANNOTATION_SYMBOL_OCCURRENCE", 1044, 142,
                           "DIMENSION_CURVE_TERMINATOR(.ORIGIN.)TERMINATOR_SYMBOL(#1010)", "$$SXF_arw_1") +
             "#1051=AXIS2_PLACEMENT_2D(' ',#1002,#1040);#1052=SYMBOL_TARGET(' ',#1051,-1.,-1.);"
             "#1053=PRE_DEFINED_TERMINATOR_SYMBOL('open arrow');#1054=DEFINED_SYMBOL(' ',#1053,#1052);\n" +
             P21Occurrence(1055, "ANNOTATION_SYMBOL_OCCURRENCE", 1054, 142,
                           "DIMENSION_CURVE_TERMINATOR(.TARGET.)TERMINATOR_SYMBOL(#1010)", "$$SXF_arw_2") +
             "#1060=PLANAR_EXTENT(' ',30.,10.);#1061=CARTESIAN_POINT(' ',(50.,10.));"
             "#1062=AXIS2_PLACEMENT_2D(' ',#1061,#171);"
             "#1063=TEXT_LITERAL_WITH_EXTENT('$$SXF_baseline centre','100',#1062,'baseline centre',.RIGHT.,#120,"
             "#1060);\n" +
             P21Occurrence(1064, "ANNOTATION_TEXT_OCCURRENCE", 1063, 152, "", "dimension value");
    return parts;
}

// P21Drawing writes the layer "L1" first, so "DIM" becomes code 2. It lists the dimension curve
// and the value but not the callout, which lets a test see whose layer the feature takes.
constexpr const char* kDimLayer = "#9110=PRESENTATION_LAYER_ASSIGNMENT('DIM',' ',(#1010,#1064));\n";

// Writes the callout #n with parts as a comma-separated list of references, in the order given.
// The keyword becomes a part of the instance without arguments.
std::string Callout(int n, const char* kind, const char* parts)
{
    std::string text = "#";
    text += std::to_string(n);
    text += "=(";
    // Leader callouts have no "DIMENSION" in their keyword and so go without this part.
    if (std::string_view(kind).find("DIMENSION") != std::string_view::npos)
        text += "DIMENSION_CURVE_DIRECTED_CALLOUT()";
    text += "DRAUGHTING_CALLOUT((";
    text += parts;
    text += "))DRAUGHTING_ELEMENTS()GEOMETRIC_REPRESENTATION_ITEM()";
    text += kind;
    text += "()REPRESENTATION_ITEM(' '));\n";
    return text;
}

// Expects y = 0 because both ends of the line in DimensionParts lie on the x axis; the angular
// test checks its terminators itself. The comparisons are exact, as the numbers are expected just
// as written in the file, including a negative size.
void ExpectTerminator(const tagSXFTERMINATOR& term, int code, int kind, double x, double size)
{
    EXPECT_EQ(term.code, code);
    EXPECT_EQ(term.kind, kind);
    EXPECT_EQ(term.x, x);
    EXPECT_EQ(term.y, 0);
    EXPECT_EQ(term.size, size);
}

// Checks the value from DimensionParts. Font 1 is #120, the first text font declared, and
// "baseline centre" gives base point 2. The position has a tolerance because it is derived: the
// text is written at y = 10 and expected at 5. The width is the 30 of the planar extent.
void ExpectValue(const tagSXFDIMTEXT& text)
{
    EXPECT_EQ(text.flag, 1);
    EXPECT_EQ(text.font, 1);
    EXPECT_EQ(text.text, "100");
    EXPECT_EQ(text.place.basePoint, 2);
    EXPECT_NEAR(text.place.x, 50, 1e-9);
    EXPECT_NEAR(text.place.y, 5, 1e-9);
    EXPECT_EQ(text.place.width, 30);
}

TEST(P21Callouts, LinearDimensionWithItsValueOnce)
{
    // The value #1064 is a part of both callouts: alone in the structured callout #1070, and
    // beside the curve in #1071. The relationship #1072 ties the two together.
    std::string elements = DimensionParts() +
                           "#1070=(DRAUGHTING_CALLOUT((#1064))DRAUGHTING_ELEMENTS()GEOMETRIC_REPRESENTATION_ITEM()"
                           "REPRESENTATION_ITEM(' ')STRUCTURED_DIMENSION_CALLOUT());\n" +
                           Callout(1071, "LINEAR_DIMENSION", "#1010,#1027,#1037,#1064,#1045,#1055") +
                           "#1072=DIMENSION_CALLOUT_RELATIONSHIP('primary',' ',#1071,#1070);\n";
    // The sheet lists both callouts, yet one feature is expected: #1071 with the value in it, and
    // no separate text from #1070.
    tagSXFMODEL model = ParseP21Text(P21Drawing(elements, "#1070,#1071", kDimLayer));
    ASSERT_TRUE(model.sheet);
    ASSERT_EQ(model.sheet->features.size(), 1u);
    const tagSXFFEATURE& feature = model.sheet->features[0];
    ASSERT_EQ(feature.type, ESxfFeature::LinearDimension);
    EXPECT_EQ(feature.instance, 1071);
    const tagSXFLINEARDIM& dim = std::get<tagSXFLINEARDIM>(feature.body);
    // Layer 2 is "DIM", where the curve #1010 is listed, although the callout itself is in "L1".
    // Colour, line type and width are the curve's too, not the red of the symbols or colour 17 of
    // the text.
    EXPECT_EQ(dim.attr.layer, 2);
    EXPECT_EQ(dim.attr.colour, 8);
    EXPECT_EQ(dim.attr.lineType, 8);
    EXPECT_EQ(dim.attr.width, 11);
    EXPECT_EQ(dim.x2, 100);
    const tagSXFEXTLINE* ext[2] = {&dim.ext1, &dim.ext2};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ext[i]->flag, 1);
        EXPECT_EQ(ext[i]->x0, i * 100.0);
        // Point 0 is the base point at -30, while points 1 and 2 are the ends of the trimmed curve
        // at -25 and 5.
        EXPECT_EQ(ext[i]->y0, -30);
        EXPECT_EQ(ext[i]->y1, -25);
        EXPECT_EQ(ext[i]->x2, i * 100.0);
        EXPECT_EQ(ext[i]->y2, 5);
    }
    // Code 6 is the filled arrow and 9 the open arrow. The direction (-1, 0) leads away from the
    // line at x = 0, which is kind 1, and back along it at x = 100, which is kind 2.
    ExpectTerminator(dim.term1, 6, 1, 0, 0.5);
    ExpectTerminator(dim.term2, 9, 2, 100, -1);
    ExpectValue(dim.text);
}

// The parts refer to instances of DimensionParts, so a case chooses which of them the callout
// holds and in what order.
struct tagDIMCASE {
    const char* name;
    const char* keyword;
    const char* parts;
    ESxfFeature type;
};

class P21DimensionKind : public testing::TestWithParam<tagDIMCASE> {};

TEST_P(P21DimensionKind, Terminators)
{
    const tagDIMCASE& c = GetParam();
    // The file holds the same instances in both cases, but the sheet lists the callout alone, so
    // parts left out of it must not turn into features of their own.
    tagSXFMODEL model = ParseP21Text(P21Drawing(DimensionParts() + Callout(1071, c.keyword, c.parts), "#1071", kDimLayer));
    ASSERT_TRUE(model.sheet);
    ASSERT_EQ(model.sheet->features.size(), 1u);
    const tagSXFFEATURE& feature = model.sheet->features[0];
    ASSERT_EQ(feature.type, c.type);
    if (auto* diameter = std::get_if<tagSXFDIAMETERDIM>(&feature.body)) {
        ExpectTerminator(diameter->term1, 6, 1, 0, 0.5);
        ExpectTerminator(diameter->term2, 9, 2, 100, -1);
        ExpectValue(diameter->text);
    } else if (auto* radius = std::get_if<tagSXFRADIUSDIM>(&feature.body)) {
        // A radius dimension has a single terminator, here the one at the target end. The value
        // #1064 is in the file but not in this callout, so the text flag stays 0.
        ExpectTerminator(radius->term, 9, 2, 100, -1);
        EXPECT_EQ(radius->text.flag, 0);
        EXPECT_EQ(radius->x1, 0);
        EXPECT_EQ(radius->x2, 100);
    } else {
        // Without this branch, a case with another body type would pass with nothing checked.
        ADD_FAILURE() << "unexpected body";
    }
}

// The diameter case puts the value and a terminator before the curve, so the parts have to be
// found by role and not by position.
const tagDIMCASE kDimensions[] = {
    {"diameter", "DIAMETER_DIMENSION", "#1064,#1045,#1010,#1055", ESxfFeature::DiameterDimension},
    {"radius", "RADIUS_DIMENSION", "#1010,#1055", ESxfFeature::RadiusDimension},
};

INSTANTIATE_TEST_SUITE_P(P21Callouts, P21DimensionKind, testing::ValuesIn(kDimensions), FCaseName());

// A quarter arc of radius 50 from 0 to 90 degrees; the first terminator points against the
// counterclockwise tangent (outward), the second against it as well (inward at the target).
TEST(P21Callouts, AngularDimension)
{
    // The trim parameters are radians: 1.5707963267949 has to come out as 90 degrees. At (50, 0)
    // the counterclockwise tangent is (0, 1) and the symbol points to (0, -1); at (0, 50) the
    // tangent is (-1, 0) and the symbol points to (1, 0). These terminators do not name their
    // curve, so the callout's list is what joins them to it.
    std::string elements =
        "#1101=CARTESIAN_POINT(' ',(0.,0.));#1102=AXIS2_PLACEMENT_2D(' ',#1101,$);#1103=CIRCLE(' ',#1102,50.);\n"
        "#1104=TRIMMED_CURVE(' ',#1103,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.5707963267949)),.T.,.PARAMETER.);\n" +
        P21Occurrence(1110, "ANNOTATION_CURVE_OCCURRENCE", 1104, 131, "DIMENSION_CURVE()") +
        "#1120=CARTESIAN_POINT(' ',(50.,0.));#1121=DIRECTION(' ',(0.,-1.));#1122=AXIS2_PLACEMENT_2D(' ',#1120,#1121);"
        "#1123=SYMBOL_TARGET(' ',#1122,1.,1.);#1124=PRE_DEFINED_TERMINATOR_SYMBOL('blanked arrow');"
        "#1125=DEFINED_SYMBOL(' ',#1124,#1123);\n" +
        P21Occurrence(1126, "ANNOTATION_SYMBOL_OCCURRENCE", 1125, 142, "DIMENSION_CURVE_TERMINATOR(.ORIGIN.)") +
        "#1130=CARTESIAN_POINT(' ',(0.,50.));#1131=DIRECTION(' ',(1.,0.));#1132=AXIS2_PLACEMENT_2D(' ',#1130,#1131);"
        "#1133=SYMBOL_TARGET(' ',#1132,1.,1.);#1135=DEFINED_SYMBOL(' ',#1124,#1133);\n" +
        P21Occurrence(1136, "ANNOTATION_SYMBOL_OCCURRENCE", 1135, 142, "DIMENSION_CURVE_TERMINATOR(.TARGET.)") +
        Callout(1140, "ANGULAR_DIMENSION", "#1110,#1126,#1136");
    tagSXFMODEL model = ParseP21Text(P21Drawing(elements, "#1140"));
    ASSERT_TRUE(model.sheet);
    ASSERT_EQ(model.sheet->features.size(), 1u);
    ASSERT_EQ(model.sheet->features[0].type, ESxfFeature::AngularDimension);
    const tagSXFANGULARDIM& dim = std::get<tagSXFANGULARDIM>(model.sheet->features[0].body);
    // The curve #1110 is in no layer here, so the layer is that of the callout, "L1", with code 1.
    EXPECT_EQ(dim.attr.layer, 1);
    EXPECT_EQ(dim.radius, 50);
    // Start and end are converted from radians and need a tolerance, while the radius is compared
    // exactly.
    EXPECT_NEAR(dim.start, 0, 1e-9);
    EXPECT_NEAR(dim.end, 90, 1e-9);
    EXPECT_EQ(dim.term1.code, 1);
    EXPECT_EQ(dim.term1.kind, 1);
    EXPECT_EQ(dim.term2.kind, 2);
    EXPECT_EQ(dim.term2.y, 50);
    // The callout lists no projection curve and no text, and their flags have to say so.
    EXPECT_EQ(dim.ext1.flag, 0);
    EXPECT_EQ(dim.text.flag, 0);
}

TEST(P21Callouts, LabelAndBalloon)
{
    // Both callouts use the same leader #1205, text #1224 and terminator #1215; the circle #1243
    // in the second list is the one difference that makes it a balloon. Sharing also shows that
    // reading the first callout does not use up the parts.
    std::string elements =
        "#1201=CARTESIAN_POINT(' ',(0.,0.));#1202=CARTESIAN_POINT(' ',(10.,10.));#1203=CARTESIAN_POINT(' ',(30.,10.));"
        "#1204=POLYLINE(' ',(#1201,#1202,#1203));\n" +
        P21Occurrence(1205, "ANNOTATION_CURVE_OCCURRENCE", 1204, 131, "LEADER_CURVE()") +
        "#1210=DIRECTION(' ',(-1.,-1.));#1211=AXIS2_PLACEMENT_2D(' ',#1201,#1210);#1212=SYMBOL_TARGET(' ',#1211,0.4,0.4);"
        "#1213=PRE_DEFINED_TERMINATOR_SYMBOL('filled box');#1214=DEFINED_SYMBOL(' ',#1213,#1212);\n" +
        P21Occurrence(1215, "ANNOTATION_SYMBOL_OCCURRENCE", 1214, 142, "LEADER_TERMINATOR()TERMINATOR_SYMBOL(#1205)") +
        "#1220=PLANAR_EXTENT(' ',20.,10.);#1221=CARTESIAN_POINT(' ',(30.,15.));#1222=AXIS2_PLACEMENT_2D(' ',#1221,#171);"
        "#1223=TEXT_LITERAL_WITH_EXTENT('$$SXF_baseline left','A1',#1222,'baseline left',.RIGHT.,#120,#1220);\n" +
        P21Occurrence(1224, "ANNOTATION_TEXT_OCCURRENCE", 1223, 152) +
        "#1240=CARTESIAN_POINT(' ',(40.,10.));#1241=AXIS2_PLACEMENT_2D(' ',#1240,$);#1242=CIRCLE(' ',#1241,10.);\n" +
        P21Occurrence(1243, "ANNOTATION_CURVE_OCCURRENCE", 1242, 131) +
        Callout(1230, "LEADER_DIRECTED_CALLOUT", "#1205,#1224,#1215") +
        Callout(1250, "LEADER_DIRECTED_CALLOUT", "#1205,#1243,#1224,#1215");
    tagSXFMODEL model = ParseP21Text(P21Drawing(elements, "#1230,#1250"));
    ASSERT_TRUE(model.sheet);
    ASSERT_EQ(model.sheet->features.size(), 2u);
    ASSERT_EQ(model.sheet->features[0].type, ESxfFeature::Label);
    ASSERT_EQ(model.sheet->features[1].type, ESxfFeature::Balloon);
    const tagSXFLABEL& label = std::get<tagSXFLABEL>(model.sheet->features[0].body);
    const tagSXFBALLOON& balloon = std::get<tagSXFBALLOON>(model.sheet->features[1].body);
    EXPECT_EQ(label.attr.layer, 1);
    EXPECT_EQ(label.points.x.size(), 3u);
    // Code 5 is the filled box, and the size is the scale of the symbol target.
    EXPECT_EQ(label.termCode, 5);
    EXPECT_EQ(label.termSize, 0.4);
    EXPECT_EQ(label.text.text, "A1");
    // The text is written at y = 15 and expected at 10, the same shift of 5 as for the dimension
    // value.
    EXPECT_NEAR(label.text.place.y, 10, 1e-9);
    EXPECT_EQ(balloon.cx, 40);
    EXPECT_EQ(balloon.radius, 10);
    EXPECT_EQ(balloon.termCode, 5);
    EXPECT_EQ(balloon.text.flag, 1);
}

// Callouts that cannot be read are dropped with a note, and nothing else is lost.
TEST(P21Callouts, Unreadable)
{
    // Each case breaks one condition: no dimension curve among the parts, a bare reference in
    // place of the list, a callout that contains itself and must not be followed without end, an
    // angular dimension whose curve is a line and not an arc, and a leader callout whose only
    // curve is a dimension line.
    const struct {
        const char* name;
        const char* callout;
    } cases[] = {
        {"no_dimension_curve", "#1071=(DIMENSION_CURVE_DIRECTED_CALLOUT()DRAUGHTING_CALLOUT((#1064,#1045))"
                               "DRAUGHTING_ELEMENTS()LINEAR_DIMENSION());\n"},
        {"parts_not_a_list", "#1071=(DRAUGHTING_CALLOUT(#1010)LINEAR_DIMENSION());\n"},
        {"itself_as_part", "#1071=(DRAUGHTING_CALLOUT((#1071,#1064))LINEAR_DIMENSION());\n"},
        {"angular_on_a_line", "#1071=(DRAUGHTING_CALLOUT((#1010))ANGULAR_DIMENSION());\n"},
        {"leader_on_a_line", "#1071=(DRAUGHTING_CALLOUT((#1010))LEADER_DIRECTED_CALLOUT());\n"},
    };
    for (const auto& c : cases) {
        // New notes for each case, so that the count of 1 below belongs to this callout alone.
        tagLOADNOTES notes;
        std::string elements = DimensionParts() + c.callout + "#1080=CIRCLE(' ',#172,5.);\n" +
                               P21Occurrence(1081, "ANNOTATION_CURVE_OCCURRENCE", 1080, 131);
        // The circle #1081 is listed after the broken callout, so finding it shows that reading
        // went on. ParseP21Text also expects the status Ok, so a dropped element must not fail the
        // whole file.
        tagSXFMODEL model = ParseP21Text(P21Drawing(elements, "#1071,#1081"), &notes);
        ASSERT_TRUE(model.sheet) << c.name;
        ASSERT_EQ(model.sheet->features.size(), 1u) << c.name;
        EXPECT_EQ(model.sheet->features[0].type, ESxfFeature::Circle) << c.name;
        // Exactly one note: the callout is reported once, and its unused parts add none under this
        // key.
        EXPECT_EQ(notes.Count("sxf: p21 element dropped"), 1) << c.name;
    }
}

}  // namespace
