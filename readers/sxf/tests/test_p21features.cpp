// P21 occurrences into SXF features: curves, texts with their base point recovered, point
// markers, sub-figure placements, dimensions, labels and balloons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "p21testfile.h"
#include "readers/sxf/p21map.h"
#include "tests/casename.h"

namespace {

// Bound for text base points and for angles worked out from a direction. The curve cases use the
// wider 1e-6.
constexpr double kTolerance = 1e-9;

// The numeric fields of a curve body in declaration order.
std::vector<double> Numbers(const SxfFeatureBody& body)
{
    // A body type outside this chain gives an empty list. The clothoid case relies on that: it
    // expects no numbers and so checks the type and instance without the geometry.
    std::vector<double> out;
    if (auto* l = std::get_if<tagSXFLINE>(&body))
        out = {l->x1, l->y1, l->x2, l->y2};
    else if (auto* a = std::get_if<tagSXFARC>(&body))
        out = {a->cx, a->cy, a->radius, double(a->direction), a->start, a->end};
    else if (auto* c = std::get_if<tagSXFCIRCLE>(&body))
        out = {c->cx, c->cy, c->radius};
    else if (auto* e = std::get_if<tagSXFELLIPSE>(&body))
        out = {e->cx, e->cy, e->radiusX, e->radiusY, e->rotation};
    else if (auto* ea = std::get_if<tagSXFELLIPSEARC>(&body))
        out = {ea->cx, ea->cy, ea->radiusX, ea->radiusY, double(ea->direction), ea->rotation, ea->start, ea->end};
    else if (auto* p = std::get_if<tagSXFPOLYLINE>(&body))
        for (size_t i = 0; i < p->points.x.size(); ++i)
            out.insert(out.end(), {p->points.x[i], p->points.y[i]});
    else if (auto* s = std::get_if<tagSXFSPLINE>(&body)) {
        // The open/close flag goes in front of the point pairs. In the closed_bezier case a curve
        // written as closed gives 0 here.
        out.push_back(s->openClose);
        for (size_t i = 0; i < s->points.x.size(); ++i)
            out.insert(out.end(), {s->points.x[i], s->points.y[i]});
    }
    return out;
}

// Returns a reference into the model, so the caller must keep the model in a variable for as long
// as it uses the feature.
const tagSXFFEATURE& OnlyFeature(const tagSXFMODEL& model)
{
    // Static, so that the reference returned on failure stays valid after the call. The test then
    // carries on with a default feature and reports further mismatches instead of reading past an
    // empty list.
    static const tagSXFFEATURE none;
    EXPECT_TRUE(model.sheet.has_value());
    if (!model.sheet || model.sheet->features.size() != 1) {
        ADD_FAILURE() << "expected one feature on the sheet";
        return none;
    }
    return model.sheet->features[0];
}

// A line from (1,2) along (3,4) with a vector length of 5. The direction is brought to unit length
// first, (0.6,0.8), so parameter 1 lands on (4,6) and parameter 2 on (7,10), which is the end
// line_by_parameters expects.
constexpr const char* kLineBasis = "#1001=CARTESIAN_POINT(' ',(1.,2.));#1002=CARTESIAN_POINT(' ',(4.,6.));"
                                   "#1003=DIRECTION(' ',(3.,4.));#1004=VECTOR(' ',#1003,5.);#1005=LINE(' ',#1001,#1004);";
// The reference direction is left unset, so the circle's angles are measured from the x axis.
constexpr const char* kCircleBasis = "#1001=CARTESIAN_POINT(' ',(10.,20.));#1002=AXIS2_PLACEMENT_2D(' ',#1001,$);";
// The axis direction (0,2) is deliberately not of unit length: only its angle counts, and it turns
// the ellipse by 90 degrees.
constexpr const char* kEllipseBasis = "#1001=CARTESIAN_POINT(' ',(10.,20.));#1004=DIRECTION(' ',(0.,2.));"
                                      "#1002=AXIS2_PLACEMENT_2D(' ',#1001,#1004);#1003=ELLIPSE(' ',#1002,8.,3.);";

// One row of the curve test. The basis holds the helper instances and the item must define #1000,
// the geometry that occurrence #1900 styles. The numbers follow the order in which Numbers() lists
// the fields of that type.
struct tagCURVECASE {
    const char* name;
    const char* basis;
    const char* item;  // #1000
    ESxfFeature type;
    std::vector<double> numbers;
};

class P21Curve : public testing::TestWithParam<tagCURVECASE> {};

TEST_P(P21Curve, Fields)
{
    const tagCURVECASE& c = GetParam();
    // The basis and the item are joined as they stand, so their instance numbers must not clash
    // with each other or with the shared tables, such as #131 for the style and #172 for a
    // placement.
    std::string elements = std::string(c.basis) + c.item + "\n" + P21Occurrence(1900, "ANNOTATION_CURVE_OCCURRENCE", 1000, 131);
    tagSXFMODEL model = ParseP21Text(P21Drawing(elements, "#1900"));
    const tagSXFFEATURE& feature = OnlyFeature(model);
    EXPECT_EQ(feature.type, c.type);
    EXPECT_EQ(feature.instance, 1900);
    std::vector<double> numbers = Numbers(feature.body);
    ASSERT_EQ(numbers.size(), c.numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_NEAR(numbers[i], c.numbers[i], 1e-6) << "field " << i;
    // Layer, colour, line type and width come from the shared drawing and from style #131, so they
    // are the same for each curve type checked here. The clothoid row is left out of this check.
    if (c.type != ESxfFeature::Clothoid) {
        tagSXFATTR attr = GetSxfAttributes(feature.body);
        EXPECT_EQ(attr.layer, 1);
        EXPECT_EQ(attr.colour, 8);
        EXPECT_EQ(attr.lineType, 8);
        EXPECT_EQ(attr.width, 11);
    }
}

// Trim parameters of circles and ellipses are radians in the file and degrees in the feature. In
// arc_clockwise, pi to pi/2 with sense .F. becomes direction 1 from 180 to 90. In arc_by_points
// the centre is (10,20), so (10,25) lies at 90 and (5,20) at 180. An ellipse arc keeps its angles
// relative to its own axis, with the rotation of 90 held apart.
const tagCURVECASE kCurves[] = {
    {"line_by_points", kLineBasis, "#1000=TRIMMED_CURVE(' ',#1005,(#1001),(#1002),.T.,.CARTESIAN.);",
     ESxfFeature::Line, {1, 2, 4, 6}},
    {"line_by_parameters", kLineBasis,
     "#1000=TRIMMED_CURVE(' ',#1005,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(2.)),.T.,.PARAMETER.);",
     ESxfFeature::Line, {1, 2, 7, 10}},
    {"arc", kCircleBasis,
     "#1003=CIRCLE(' ',#1002,5.);#1000=TRIMMED_CURVE(' ',#1003,(PARAMETER_VALUE(0.)),"
     "(PARAMETER_VALUE(1.5707963267949)),.T.,.PARAMETER.);",
     ESxfFeature::Arc, {10, 20, 5, 0, 0, 90}},
    {"arc_clockwise", kCircleBasis,
     "#1003=CIRCLE(' ',#1002,5.);#1000=TRIMMED_CURVE(' ',#1003,(PARAMETER_VALUE(3.14159265358979)),"
     "(PARAMETER_VALUE(1.5707963267949)),.F.,.PARAMETER.);",
     ESxfFeature::Arc, {10, 20, 5, 1, 180, 90}},
    {"arc_by_points", kCircleBasis,
     "#1003=CIRCLE(' ',#1002,5.);#1005=CARTESIAN_POINT(' ',(10.,25.));#1006=CARTESIAN_POINT(' ',(5.,20.));"
     "#1000=TRIMMED_CURVE(' ',#1003,(#1005),(#1006),.T.,.CARTESIAN.);",
     ESxfFeature::Arc, {10, 20, 5, 0, 90, 180}},
    {"circle", kCircleBasis, "#1000=CIRCLE(' ',#1002,5.);", ESxfFeature::Circle, {10, 20, 5}},
    {"ellipse", kEllipseBasis, "#1000=ELLIPSE(' ',#1002,8.,3.);", ESxfFeature::Ellipse, {10, 20, 8, 3, 90}},
    {"ellipse_arc", kEllipseBasis,
     "#1000=TRIMMED_CURVE(' ',#1003,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(3.14159265358979)),.T.,.PARAMETER.);",
     ESxfFeature::EllipseArc, {10, 20, 8, 3, 0, 90, 0, 180}},
    {"polyline", kLineBasis, "#1000=POLYLINE(' ',(#1001,#1002,#1001));", ESxfFeature::Polyline, {1, 2, 4, 6, 1, 2}},
    {"closed_bezier", kLineBasis, "#1000=BEZIER_CURVE(' ',3,(#1001,#1002,#1002,#1001),.UNSPECIFIED.,.T.,.F.);",
     ESxfFeature::Spline, {0, 1, 2, 4, 6, 4, 6, 1, 2}},
    {"clothoid", kLineBasis,
     "#1006=CLOTHOID(' ',#172,10.);#1000=TRIMMED_CURVE(' ',#1006,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(5.)),.T.,"
     ".PARAMETER.);",
     ESxfFeature::Clothoid, {}},
};

INSTANTIATE_TEST_SUITE_P(P21Features, P21Curve, testing::ValuesIn(kCurves), FCaseName());

// One row of the text test. The literal name carries the vertical and horizontal base position,
// and the alignment is the fallback when that name is blank. px and py are what the file holds; x
// and y are the point the reader must get back from them.
struct tagTEXTCASE {
    const char* name;
    const char* literalName;
    const char* alignment;
    int font;           // instance
    const char* path;
    double dx, dy;      // placement direction
    double px, py;      // written placement point
    int basePoint;
    double x, y;        // recovered base point
    double angle;
    int direction;
};

class P21TextCase : public testing::TestWithParam<tagTEXTCASE> {};

// Height 10 throughout: the writer moved the base point by k * 10 along the up direction.
TEST_P(P21TextCase, BasePoint)
{
    const tagTEXTCASE& c = GetParam();
    char placement[256];
    // %g writes whole values without a decimal point, so (100,105) reaches the parser as integers
    // and coordinates must be accepted in that form too. The buffer has to hold the whole text,
    // since snprintf cuts off what does not fit.
    std::snprintf(placement, sizeof placement,
                  "#1001=PLANAR_EXTENT(' ',40.,10.);#1002=DIRECTION(' ',(%g,%g));#1003=CARTESIAN_POINT(' ',(%g,%g));"
                  "#1004=AXIS2_PLACEMENT_2D(' ',#1003,#1002);",
                  c.dx, c.dy, c.px, c.py);
    std::string literal = std::string("#1000=TEXT_LITERAL_WITH_EXTENT('") + c.literalName + "','\\X2\\5BF86CD5\\X0\\A',#1004,'" +
                          c.alignment + "'," + c.path + ",#" + std::to_string(c.font) + ",#1001);\n";
    std::string elements = placement + literal + P21Occurrence(1900, "ANNOTATION_TEXT_OCCURRENCE", 1000, 152);
    const tagSXFMODEL model = ParseP21Text(P21Drawing(elements, "#1900"));
    const tagSXFFEATURE& feature = OnlyFeature(model);
    // Has to be fatal: std::get on a body of another type would throw.
    ASSERT_EQ(feature.type, ESxfFeature::Text);
    const tagSXFTEXT& text = std::get<tagSXFTEXT>(feature.body);
    EXPECT_EQ(text.text, "寸法A");
    EXPECT_EQ(text.place.basePoint, c.basePoint);
    EXPECT_NEAR(text.place.x, c.x, kTolerance);
    EXPECT_NEAR(text.place.y, c.y, kTolerance);
    EXPECT_NEAR(text.place.angle, c.angle, kTolerance);
    EXPECT_EQ(text.place.direction, c.direction);
    // Width and height come from the PLANAR_EXTENT of this text. Spacing and slant are not among
    // the instances written here and come from style #152.
    EXPECT_EQ(text.place.width, 40);
    EXPECT_EQ(text.place.height, 10);
    EXPECT_EQ(text.place.spacing, 1.5);
    EXPECT_NEAR(text.place.slant, 10, 1e-9);
    EXPECT_EQ(text.attr.layer, 1);
    EXPECT_EQ(text.attr.colour, 17);
    // For a text, the lineType attribute holds the text font's code: font instance #120 gives 1
    // and #125 gives 2.
    EXPECT_EQ(text.attr.lineType, c.font == 120 ? 1 : 2);
}

// Base points count from the bottom row: 1 to 3 bottom, 4 to 6 middle, 7 to 9 top, each from left
// to right. For bottom_left k is 0.5, so the written y of 105 goes back by 0.5 * 10 to 100. In
// turned the text runs upward and its up direction is (-1,0), so the shift is in x, from 95 to
// 100. In vertical the up direction is (1,0) and k is -1, so 90 goes back to 100.
const tagTEXTCASE kTexts[] = {
    {"bottom_left", "$$SXF_baseline left", "baseline left", 120, ".RIGHT.", 1, 0, 100, 105, 1, 100, 100, 0, 1},
    {"middle_centre", "$$SXF_middleline centre", "baseline centre", 120, ".RIGHT.", 1, 0, 100, 95, 5, 100, 100, 0, 1},
    {"top_right", "$$SXF_topline right", "baseline right", 120, ".RIGHT.", 1, 0, 100, 90, 9, 100, 100, 0, 1},
    {"turned", "$$SXF_baseline left", "baseline left", 120, ".RIGHT.", 0, 2, 95, 100, 1, 100, 100, 90, 1},
    {"alignment_fallback", " ", "baseline right", 120, ".RIGHT.", 1, 0, 100, 105, 3, 100, 100, 0, 1},
    {"metrics_bottom", "$$SXF_baseline centre", "baseline centre", 125, ".RIGHT.", 1, 0, 100, 103, 2, 100, 100, 0, 1},
    {"metrics_middle", "$$SXF_middleline left", "baseline left", 125, ".RIGHT.", 1, 0, 100, 97, 4, 100, 100, 0, 1},
    {"metrics_top", "$$SXF_topline left", "baseline left", 125, ".RIGHT.", 1, 0, 100, 92, 7, 100, 100, 0, 1},
    {"vertical", "$$SXF_topline left", "baseline left", 120, ".DOWN.", 0, -1, 90, 100, 7, 100, 100, 270, 2},
};

INSTANTIATE_TEST_SUITE_P(P21Features, P21TextCase, testing::ValuesIn(kTexts), FCaseName());

TEST(P21Features, TextShiftFromFontName)
{
    // The expected values follow from a share a = first / (first + second) of the two numbers in
    // the font name: bottom a - 0.5, middle 0.5 - a, top -a. F-3-1 gives a = 0.75, so base point 4
    // yields -0.25. An empty name, a name without numbers and a zero sum all behave as a = 1.
    const struct {
        const char* font;
        int basePoint;
        double k;
    } cases[] = {
        {"", 1, 0.5}, {"", 5, -0.5}, {"", 9, -1},          {"F-0.8-0.2", 3, 0.3}, {"F-0.8-0.2", 8, -0.8},
        {"F-3-1", 4, -0.25}, {"Arial-Bold", 1, 0.5}, {"F-0-0", 1, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GetP21TextShift(c.font, c.basePoint), c.k, 1e-12) << c.font << " " << c.basePoint;
}

// Two placements of one drawing part: one without a layer (the dummy layer), one on L1.
TEST(P21Features, SubfigurePlacements)
{
    // Both occurrences style the same mapped item #2014, which joins the part #2000 to a target at
    // (50,60). The direction (0,1) gives 90 degrees. Only #2015 is passed the part's name, so for
    // #2016 the name has to be found through the mapped representation.
    std::string elements =
        "#2000=DRAUGHTING_SUBFIGURE_REPRESENTATION('$$SXF_P_part',(#172),#180);\n"
        "#2001=SYMBOL_REPRESENTATION_MAP(#172,#2000);\n"
        "#2010=CARTESIAN_POINT(' ',(50.,60.));#2011=DIRECTION(' ',(0.,1.));#2012=AXIS2_PLACEMENT_2D(' ',#2010,#2011);\n"
        "#2013=SYMBOL_TARGET(' ',#2012,2.,3.);\n"
        "#2014=(ANNOTATION_SYMBOL()GEOMETRIC_REPRESENTATION_ITEM()MAPPED_ITEM(#2001,#2013)REPRESENTATION_ITEM(' '));\n" +
        P21Occurrence(2015, "ANNOTATION_SUBFIGURE_OCCURRENCE()ANNOTATION_SYMBOL_OCCURRENCE", 2014, 160, "",
                      "$$SXF_P_part") +
        P21Occurrence(2016, "ANNOTATION_SUBFIGURE_OCCURRENCE()ANNOTATION_SYMBOL_OCCURRENCE", 2014, 160);
    // The sheet and layers are written out here so that #2015 can be put on the dummy layer and
    // #2016 on L1.
    std::string file = P21File(std::string(P21Tables()) + elements +
                               "#9000=DRAWING_SHEET_REVISION('A1_horizontal',(#2015,#2016),#180,'01');\n"
                               "#9100=PRESENTATION_LAYER_ASSIGNMENT('$$SXF_dummy_layer_for_subfigure',' ',(#2015));\n"
                               "#9110=PRESENTATION_LAYER_ASSIGNMENT('L1',' ',(#2016));\n");
    tagSXFMODEL model = ParseP21Text(file);
    // The dummy layer must not become an entry of the layer table.
    ASSERT_EQ(model.tables.layers.size(), 1u);
    ASSERT_TRUE(model.sheet);
    ASSERT_EQ(model.sheet->features.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(model.sheet->features[i].type, ESxfFeature::SfigLocate);
        const tagSXFLOCATE& locate = std::get<tagSXFLOCATE>(model.sheet->features[i].body);
        // The loop index doubles as the expected layer code: 0 for the placement on the dummy
        // layer, 1 for the one on L1.
        EXPECT_EQ(locate.layer, i);
        EXPECT_EQ(locate.name, "part");
        EXPECT_EQ(locate.x, 50);
        EXPECT_EQ(locate.y, 60);
        EXPECT_NEAR(locate.angle, 90, kTolerance);
        EXPECT_EQ(locate.scaleX, 2);
        EXPECT_EQ(locate.scaleY, 3);
    }
    // Two placements still give one sub-figure definition, and its $$SXF_P_ prefix gives kind 4.
    ASSERT_EQ(model.subfigures.size(), 1u);
    EXPECT_EQ(model.subfigures[0].record.kind, 4);
}

TEST(P21Features, PointMarker)
{
    // The marker name triangle becomes code 6, and the direction (-1,0) becomes 180 degrees.
    // SYMBOL_TARGET has two scales, here equal, while the feature keeps a single one.
    std::string elements =
        "#1001=PRE_DEFINED_POINT_MARKER_SYMBOL('triangle');\n"
        "#1002=CARTESIAN_POINT(' ',(3.,4.));#1003=DIRECTION(' ',(-1.,0.));#1004=AXIS2_PLACEMENT_2D(' ',#1002,#1003);\n"
        "#1005=SYMBOL_TARGET(' ',#1004,2.5,2.5);#1000=DEFINED_SYMBOL(' ',#1001,#1005);\n" +
        P21Occurrence(1900, "ANNOTATION_SYMBOL_OCCURRENCE", 1000, 142);
    const tagSXFMODEL model = ParseP21Text(P21Drawing(elements, "#1900"));
    const tagSXFFEATURE& feature = OnlyFeature(model);
    ASSERT_EQ(feature.type, ESxfFeature::PointMarker);
    const tagSXFPOINTMARKER& marker = std::get<tagSXFPOINTMARKER>(feature.body);
    EXPECT_EQ(marker.attr.layer, 1);
    EXPECT_EQ(marker.attr.colour, 2);
    EXPECT_EQ(marker.code, 6);
    EXPECT_EQ(marker.x, 3);
    EXPECT_EQ(marker.y, 4);
    EXPECT_NEAR(marker.angle, 180, kTolerance);
    EXPECT_EQ(marker.scale, 2.5);
}

}  // namespace
