// Which argument fills which record field: every element feature is written with argument i
// holding the number i (strings "s<i>", point lists where the feature takes them), and the
// record must show each number in its field.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sfctext.h"
#include "tests/casename.h"

namespace {

// Checks the mapping from argument position to record field by making the value of an argument
// tell its position. A table row is turned into one feature call, parsed together with a sheet
// block, and the single resulting feature goes to the row's check function. Those functions are
// built from helpers for groups of neighbouring arguments, which take the position where the group
// starts. A swapped or shifted field therefore shows up as a wrong number.
struct tabFIELDCASE {
    const char* name;
    const char* keyword;
    int arguments;
    std::vector<int> strings;                      // positions of string arguments
    std::vector<std::pair<int, const char*>> set;  // positions written as given
    ESxfFeature type;
    void (*check)(const SxfFeatureBody& body);
};

// Writes the call with positions counted from 1. A row with keyword line_feature and 8 arguments
// gives #10 = line_feature('1','2',...,'8'). Text from row.set replaces the number, and positions
// in row.strings get the escaped quotes and an "s" prefix, so position 4 becomes \'s4\'. The 10 is
// the instance number the test looks for later.
std::string FeatureText(const tabFIELDCASE& row)
{
    std::string text = "#10 = ";
    text += row.keyword;
    text += "(";
    for (int i = 1; i <= row.arguments; ++i) {
        if (i > 1)
            text += ",";
        std::string value = std::to_string(i);
        for (const auto& [position, given] : row.set)
            if (position == i)
                value = given;
        bool isString = false;
        for (const int position : row.strings)
            isString = isString || position == i;
        if (isString) {
            text += "\\'s";
            text += value;
            text += "\\'";
        } else {
            text += "'";
            text += value;
            text += "'";
        }
    }
    text += ")";
    return text;
}

// Must build the same text as FeatureText does for a string position, without the quotes.
std::string S(int i)
{
    std::string s = "s";
    s += std::to_string(i);
    return s;
}

// For features that start with the full attribute group at arguments 1 to 4. Features with a
// shorter group check the fields one by one.
void ExpectAttr(const tagSXFATTR& attr)
{
    EXPECT_EQ(attr.layer, 1);
    EXPECT_EQ(attr.colour, 2);
    EXPECT_EQ(attr.lineType, 3);
    EXPECT_EQ(attr.width, 4);
}

// Matches the lists (6,7) and (8,9) given in the table, whichever positions they are written at.
void ExpectPoints(const tagSXFPOINTS& points)
{
    EXPECT_EQ(points.x, (std::vector<double>{6, 7}));
    EXPECT_EQ(points.y, (std::vector<double>{8, 9}));
}

// Covers nine arguments in a row, from first to first + 8. For the text feature that is 5 to 13,
// up to its last argument.
void ExpectPlace(const tagSXFTEXTPLACE& p, int first)
{
    EXPECT_EQ(p.x, first);
    EXPECT_EQ(p.y, first + 1);
    EXPECT_EQ(p.height, first + 2);
    EXPECT_EQ(p.width, first + 3);
    EXPECT_EQ(p.spacing, first + 4);
    EXPECT_EQ(p.angle, first + 5);
    EXPECT_EQ(p.slant, first + 6);
    EXPECT_EQ(p.basePoint, first + 7);
    EXPECT_EQ(p.direction, first + 8);
}

// Covers twelve arguments: flag, font, string and the nine of the placement. Starting at 33, the
// string is "s35" and the placement runs from 36 to 44. The string position must also be listed in
// the row's strings, or a plain number arrives instead.
void ExpectDimText(const tagSXFDIMTEXT& t, int first)
{
    EXPECT_EQ(t.flag, first);
    EXPECT_EQ(t.font, first + 1);
    EXPECT_EQ(t.text, S(first + 2));
    ExpectPlace(t.place, first + 3);
}

// Covers five arguments, so a second terminator starts at first + 5.
void ExpectTerm(const tagSXFTERMINATOR& t, int first)
{
    EXPECT_EQ(t.code, first);
    EXPECT_EQ(t.kind, first + 1);
    EXPECT_EQ(t.x, first + 2);
    EXPECT_EQ(t.y, first + 3);
    EXPECT_EQ(t.size, first + 4);
}

// Covers seven arguments, so a second extension line starts at first + 7.
void ExpectExt(const tagSXFEXTLINE& e, int first)
{
    EXPECT_EQ(e.flag, first);
    EXPECT_EQ(e.x0, first + 1);
    EXPECT_EQ(e.y0, first + 2);
    EXPECT_EQ(e.x1, first + 3);
    EXPECT_EQ(e.y1, first + 4);
    EXPECT_EQ(e.x2, first + 5);
    EXPECT_EQ(e.y2, first + 6);
}

// The two end points are arguments 5 to 8, right behind the attribute group.
void ExpectSegment(double x1, double y1, double x2, double y2)
{
    EXPECT_EQ(x1, 5);
    EXPECT_EQ(y1, 6);
    EXPECT_EQ(x2, 7);
    EXPECT_EQ(y2, 8);
}

void CheckPointMarker(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFPOINTMARKER>(body);
    EXPECT_EQ(r.attr.layer, 1);
    EXPECT_EQ(r.attr.colour, 2);
    // The call has no line type or width, so these must stay 0 and argument 3 is already x.
    EXPECT_EQ(r.attr.lineType, 0);
    EXPECT_EQ(r.attr.width, 0);
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.y, 4);
    EXPECT_EQ(r.code, 5);
    EXPECT_EQ(r.angle, 6);
    EXPECT_EQ(r.scale, 7);
}

void CheckLine(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFLINE>(body);
    ExpectAttr(r.attr);
    ExpectSegment(r.x1, r.y1, r.x2, r.y2);
}

void CheckPolyline(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFPOLYLINE>(body);
    ExpectAttr(r.attr);
    ExpectPoints(r.points);
}

void CheckSpline(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFSPLINE>(body);
    ExpectAttr(r.attr);
    // The open/close argument takes position 5, which moves the count and the two lists one place
    // back compared with the polyline.
    EXPECT_EQ(r.openClose, 0);
    ExpectPoints(r.points);
}

void CheckCircle(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFCIRCLE>(body);
    ExpectAttr(r.attr);
    EXPECT_EQ(r.cx, 5);
    EXPECT_EQ(r.cy, 6);
    EXPECT_EQ(r.radius, 7);
}

void CheckArc(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFARC>(body);
    ExpectAttr(r.attr);
    EXPECT_EQ(r.cx, 5);
    EXPECT_EQ(r.cy, 6);
    EXPECT_EQ(r.radius, 7);
    // The direction comes before the two angles.
    EXPECT_EQ(r.direction, 8);
    EXPECT_EQ(r.start, 9);
    EXPECT_EQ(r.end, 10);
}

void CheckEllipse(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFELLIPSE>(body);
    ExpectAttr(r.attr);
    EXPECT_EQ(r.cx, 5);
    EXPECT_EQ(r.cy, 6);
    EXPECT_EQ(r.radiusX, 7);
    EXPECT_EQ(r.radiusY, 8);
    EXPECT_EQ(r.rotation, 9);
}

void CheckEllipseArc(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFELLIPSEARC>(body);
    ExpectAttr(r.attr);
    EXPECT_EQ(r.cx, 5);
    EXPECT_EQ(r.cy, 6);
    EXPECT_EQ(r.radiusX, 7);
    EXPECT_EQ(r.radiusY, 8);
    // Here direction comes before rotation, and both come before the angles; mixing up the order
    // would give plausible but wrong arcs.
    EXPECT_EQ(r.direction, 9);
    EXPECT_EQ(r.rotation, 10);
    EXPECT_EQ(r.start, 11);
    EXPECT_EQ(r.end, 12);
}

void CheckText(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFTEXT>(body);
    EXPECT_EQ(r.attr.layer, 1);
    EXPECT_EQ(r.attr.colour, 2);
    // The third argument of a text lands in attr.lineType. The fourth is already the string, so
    // the width stays 0.
    EXPECT_EQ(r.attr.lineType, 3);
    EXPECT_EQ(r.attr.width, 0);
    EXPECT_EQ(r.text, "s4");
    ExpectPlace(r.place, 5);
}

void CheckLocate(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFLOCATE>(body);
    // A placement has a layer but no colour, line type or width, so the name follows at argument
    // 2.
    EXPECT_EQ(r.layer, 1);
    EXPECT_EQ(r.name, "s2");
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.y, 4);
    EXPECT_EQ(r.angle, 5);
    EXPECT_EQ(r.scaleX, 6);
    EXPECT_EQ(r.scaleY, 7);
}

// The starts follow from the group sizes: 4 attributes and 4 coordinates, then extension lines at
// 9 and 16, terminators at 23 and 28, and the text at 33, which ends at 44, the row's argument
// count.
void CheckLinearDim(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFLINEARDIM>(body);
    ExpectAttr(r.attr);
    ExpectSegment(r.x1, r.y1, r.x2, r.y2);
    ExpectExt(r.ext1, 9);
    ExpectExt(r.ext2, 16);
    ExpectTerm(r.term1, 23);
    ExpectTerm(r.term2, 28);
    ExpectDimText(r.text, 33);
}

// The arc takes five arguments instead of the segment's four, so the later groups start one place
// further back than in the linear dimension, and the call ends at 45.
void CheckAngularDim(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFANGULARDIM>(body);
    ExpectAttr(r.attr);
    EXPECT_EQ(r.cx, 5);
    EXPECT_EQ(r.cy, 6);
    EXPECT_EQ(r.radius, 7);
    EXPECT_EQ(r.start, 8);
    EXPECT_EQ(r.end, 9);
    ExpectExt(r.ext1, 10);
    ExpectExt(r.ext2, 17);
    ExpectTerm(r.term1, 24);
    ExpectTerm(r.term2, 29);
    ExpectDimText(r.text, 34);
}

// One terminator and no extension lines: 4 + 4 + 5 + 12 = 25 arguments.
void CheckRadiusDim(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFRADIUSDIM>(body);
    ExpectAttr(r.attr);
    ExpectSegment(r.x1, r.y1, r.x2, r.y2);
    ExpectTerm(r.term, 9);
    ExpectDimText(r.text, 14);
}

// The second terminator adds five arguments, moving the text from 14 to 19 and the end from 25 to
// 30.
void CheckDiameterDim(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFDIAMETERDIM>(body);
    ExpectAttr(r.attr);
    ExpectSegment(r.x1, r.y1, r.x2, r.y2);
    ExpectTerm(r.term1, 9);
    ExpectTerm(r.term2, 14);
    ExpectDimText(r.text, 19);
}

// The point count and the two lists take 5 to 7, so the terminator code follows at 8 and the text
// group fills 10 to 21.
void CheckLabel(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFLABEL>(body);
    ExpectAttr(r.attr);
    ExpectPoints(r.points);
    EXPECT_EQ(r.termCode, 8);
    EXPECT_EQ(r.termSize, 9);
    ExpectDimText(r.text, 10);
}

// The circle sits between the points and the terminator, so the text starts three places later
// than in a label.
void CheckBalloon(const SxfFeatureBody& body)
{
    const auto& r = std::get<tagSXFBALLOON>(body);
    ExpectAttr(r.attr);
    ExpectPoints(r.points);
    EXPECT_EQ(r.cx, 8);
    EXPECT_EQ(r.cy, 9);
    EXPECT_EQ(r.radius, 10);
    EXPECT_EQ(r.termCode, 11);
    EXPECT_EQ(r.termSize, 12);
    ExpectDimText(r.text, 13);
}

// For features that are recognised by type but carry no record. Their arguments are not compared,
// but the test still demands that parsing leaves no note.
void CheckNoBody(const SxfFeatureBody& body)
{
    EXPECT_TRUE(std::holds_alternative<std::monostate>(body));
}

// Every hatch case ends with the island list "(7,8)".
void ExpectHatch(const SxfFeatureBody& body, int colour, bool fill, int outline)
{
    const auto& r = std::get<tagSXFHATCH>(body);
    EXPECT_EQ(r.attr.layer, 1);
    // The colour is a parameter because its source differs: 0 where the hatch itself has none,
    // otherwise the position of the colour argument.
    EXPECT_EQ(r.attr.colour, colour);
    EXPECT_EQ(r.bFill, fill);
    EXPECT_EQ(r.outline, outline);
    EXPECT_EQ(r.islands, (std::vector<int>{7, 8}));
}

using Pos = std::pair<int, const char*>;
// Point count, x list and y list. The count is written as 2 because it has to agree with the
// lists, while the plain position number 5 would not. It must stay above kFieldCases, which copies
// it during initialisation in order of definition.
const std::vector<Pos> kLists = {{5, "2"}, {6, "(6,7)"}, {7, "(8,9)"}};

// The argument count has to equal the end of the last group checked, and string positions have to
// agree with the check function. For the label, the text group starts at 10, so its string is
// position 12. In the hatching row argument 2 keeps its own number, which matches the two line
// lists at 3 and 4 and puts the outline at 5.
const tabFIELDCASE kFieldCases[] = {
    {"pointmarker", "point_marker_feature", 7, {}, {}, ESxfFeature::PointMarker, CheckPointMarker},
    {"line", "line_feature", 8, {}, {}, ESxfFeature::Line, CheckLine},
    {"polyline", "polyline_feature", 7, {}, kLists, ESxfFeature::Polyline, CheckPolyline},
    {"spline", "spline_feature", 8, {}, {{5, "0"}, {6, "2"}, {7, "(6,7)"}, {8, "(8,9)"}}, ESxfFeature::Spline,
     CheckSpline},
    {"circle", "circle_feature", 7, {}, {}, ESxfFeature::Circle, CheckCircle},
    {"arc", "arc_feature", 10, {}, {}, ESxfFeature::Arc, CheckArc},
    {"ellipse", "ellipse_feature", 9, {}, {}, ESxfFeature::Ellipse, CheckEllipse},
    {"ellipsearc", "ellipse_arc_feature", 12, {}, {}, ESxfFeature::EllipseArc, CheckEllipseArc},
    {"text", "text_string_feature", 13, {4}, {}, ESxfFeature::Text, CheckText},
    {"locate", "sfig_locate_feature", 7, {2}, {}, ESxfFeature::SfigLocate, CheckLocate},
    {"lineardim", "linear_dim_feature", 44, {35}, {}, ESxfFeature::LinearDimension, CheckLinearDim},
    {"angulardim", "angular_dim_feature", 45, {36}, {}, ESxfFeature::AngularDimension, CheckAngularDim},
    {"radiusdim", "radius_dim_feature", 25, {16}, {}, ESxfFeature::RadiusDimension, CheckRadiusDim},
    {"diameterdim", "diameter_dim_feature", 30, {21}, {}, ESxfFeature::DiameterDimension, CheckDiameterDim},
    {"label", "label_feature", 21, {12}, kLists, ESxfFeature::Label, CheckLabel},
    {"balloon", "balloon_feature", 24, {15}, kLists, ESxfFeature::Balloon, CheckBalloon},
    {"clothoid", "clothoid_feature", 11, {}, {}, ESxfFeature::Clothoid, CheckNoBody},
    {"symbol", "externally_defined_symbol_feature", 8, {4}, {}, ESxfFeature::ExternallyDefinedSymbol, CheckNoBody},
    {"curvedim", "curve_dim_feature", 45, {36}, {}, ESxfFeature::CurveDimension, CheckNoBody},
    {"hatch", "externally_defined_hatch_feature", 5, {2}, {{5, "(7,8)"}}, ESxfFeature::ExternallyDefinedHatch,
     [](const SxfFeatureBody& b) { ExpectHatch(b, 0, false, 3); }},
    {"fillcolour", "fill_area_style_colour_feature", 5, {}, {{5, "(7,8)"}}, ESxfFeature::FillAreaStyleColour,
     [](const SxfFeatureBody& b) { ExpectHatch(b, 2, true, 3); }},
    {"hatching", "fill_area_style_hatching_feature", 7, {},
     {{3, "(6,1,1,0,0,5,45)"}, {4, "(1,1,1,0,0,5,135)"}, {7, "(7,8)"}}, ESxfFeature::FillAreaStyleHatching,
     [](const SxfFeatureBody& b) {
         ExpectHatch(b, 0, false, 5);
         const auto& lines = std::get<tagSXFHATCH>(b).lines;
         // Guards the indexing below. In the first list, (6,1,1,0,0,5,45), item 1 is the colour
         // and item 6 the spacing; the angle is item 7, read from the second list as 135.
         ASSERT_EQ(lines.size(), 2u);
         EXPECT_EQ(lines[0].attr.colour, 6);
         EXPECT_EQ(lines[0].spacing, 5);
         EXPECT_EQ(lines[1].angle, 135);
     }},
    {"tiles", "fill_area_style_tiles_feature", 15, {2}, {{15, "(7,8)"}}, ESxfFeature::FillAreaStyleTiles,
     [](const SxfFeatureBody& b) { ExpectHatch(b, 3, false, 13); }},
    {"attribute", "drawing_attribute_feature", 12, {1, 2, 3, 4, 5, 6, 7, 11, 12}, {}, ESxfFeature::Attribute,
     CheckNoBody},
};

class SfcFieldTest : public ::testing::TestWithParam<tabFIELDCASE> {};

TEST_P(SfcFieldTest, ArgumentsFillFields)
{
    const tabFIELDCASE& row = GetParam();
    tagSFCRUN run;
    // The sheet block goes behind the feature, and the feature is then expected in that sheet.
    RunSfc(run, SfcBlocks({FeatureText(row)}) + kSfcSheetBlock);
    ASSERT_EQ(run.status, ELoadStatus::Ok);
    // An unknown keyword or a rejected argument should not pass unnoticed, so the list of notes
    // must be empty.
    EXPECT_TRUE(run.notes.notes.empty()) << run.notes.notes.front().key;
    ASSERT_TRUE(run.model.sheet);
    // Exactly one feature is needed before features[0] is read.
    ASSERT_EQ(run.model.sheet->features.size(), 1u);
    const tagSXFFEATURE& feature = run.model.sheet->features[0];
    EXPECT_EQ(feature.type, row.type);
    EXPECT_EQ(feature.instance, 10);
    // The check function uses std::get, which throws if the body holds another record type than
    // the row expects.
    row.check(feature.body);
}

INSTANTIATE_TEST_SUITE_P(Cases, SfcFieldTest, ::testing::ValuesIn(kFieldCases), FCaseName());

}  // namespace
