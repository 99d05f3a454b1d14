// Small P21 drawings written in the tests: the envelope, a fixed set of table and style
// instances, occurrences, and a sheet listing the items under test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "readers/sxf/p21parser.h"

// Table and style instances every test drawing has. Codes: colours #20 red 2, #30 white 8,
// #40 deeppink 9, #45 user colour 17 (26, 51, 255); line types #50 continuous 1, #60 chain 8,
// #66 user 17 (6, 1.5, 0.25, 1.5); widths #70 0.13 code 1, #80 0.3 code 11; text fonts #120
// "ＭＳ ゴシック" 1, #125 "F-0.8-0.2" 2. Styles: #131 curves (chain, 0.3, white), #142 symbols
// (red), #152 texts (colour 17, height 10, slant 10 degrees, spacing 1.5), #160 null style.
// #172 is a placement at the origin, #180 the representation context.
inline const char* P21Tables()
{
    return "#10=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));\n"
           "#20=DRAUGHTING_PRE_DEFINED_COLOUR('red');\n"
           "#30=DRAUGHTING_PRE_DEFINED_COLOUR('white');\n"
           "#40=COLOUR_RGB('$$SXF_deeppink',0.75,0.,0.5);\n"
           "#45=COLOUR_RGB(' ',0.1,0.2,1.);\n"
           "#50=DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');\n"
           "#60=DRAUGHTING_PRE_DEFINED_CURVE_FONT('chain');\n"
           "#62=CURVE_STYLE_FONT_PATTERN(6.,1.5);\n"
           "#64=CURVE_STYLE_FONT_PATTERN(0.25,1.5);\n"
           "#66=CURVE_STYLE_FONT('mine',(#62,#64));\n"
           "#70=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.13),#10);\n"
           "#80=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.3),#10);\n"
           "#110=EXTERNAL_SOURCE(IDENTIFIER('scadec'));\n"
           "#120=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('\\X2\\FF2DFF33\\X0\\ "
           "\\X2\\30B430B730C330AF\\X0\\'),#110);\n"
           "#125=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('F-0.8-0.2'),#110);\n"
           "#130=CURVE_STYLE(' ',#60,#80,#30);\n"
           "#131=PRESENTATION_STYLE_ASSIGNMENT((#130));\n"
           "#140=SYMBOL_COLOUR(#20);\n"
           "#141=SYMBOL_STYLE(' ',#140);\n"
           "#142=PRESENTATION_STYLE_ASSIGNMENT((#141));\n"
           "#150=TEXT_STYLE_FOR_DEFINED_FONT(#45);\n"
           "#151=(TEXT_STYLE(' ',#150)\n"
           "TEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_HEIGHT(10.),BOX_WIDTH(8.),"
           "BOX_SLANT_ANGLE(0.174532925199433),BOX_ROTATE_ANGLE(0.)))\n"
           "TEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(1.5)));\n"
           "#152=PRESENTATION_STYLE_ASSIGNMENT((#151));\n"
           "#160=PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)));\n"
           "#170=CARTESIAN_POINT(' ',(0.,0.));\n"
           "#171=DIRECTION(' ',(1.,0.));\n"
           "#172=AXIS2_PLACEMENT_2D(' ',#170,#171);\n"
           "#180=(GEOMETRIC_REPRESENTATION_CONTEXT(2)GLOBAL_UNIT_ASSIGNED_CONTEXT((#10))"
           "REPRESENTATION_CONTEXT('ID1','2D'));\n";
}

inline std::string P21File(const std::string& data, const char* schema = "'ASSOCIATIVE_DRAUGHTING'")
{
    std::string file = "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\r\n"
                       "FILE_NAME('t.p21','2024-1-1T0:0:0',(''),('ORG'),'SCADEC_API_Ver3.30$$3.0','T','');\r\n";
    if (schema) {
        file += "FILE_SCHEMA((";
        file += schema;
        file += "));\r\n";
    }
    file += "ENDSEC;\r\nDATA;\r\n";
    file += data;
    file += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    return file;
}

// An occurrence #n of the given kind (ANNOTATION_CURVE_OCCURRENCE ...) styling #item.
inline std::string P21Occurrence(int n, const char* kind, int item, int style, const char* extra = "",
                                 const char* name = " ")
{
    std::string text = "#";
    text += std::to_string(n);
    text += "=(ANNOTATION_OCCURRENCE()";
    text += kind;
    text += "()DRAUGHTING_ANNOTATION_OCCURRENCE()GEOMETRIC_REPRESENTATION_ITEM()";
    text += extra;
    text += "REPRESENTATION_ITEM('";
    text += name;
    text += "')STYLED_ITEM((#";
    text += std::to_string(style);
    text += "),#";
    text += std::to_string(item);
    text += "));\n";
    return text;
}

// The tables, the elements, a sheet #9000 listing items (e.g. "#1900,#1901") and the layer "L1"
// listing them too.
inline std::string P21Drawing(const std::string& elements, const std::string& items, const std::string& extra = "")
{
    return P21File(std::string(P21Tables()) + elements + "#9000=DRAWING_SHEET_REVISION('A1_horizontal',(" + items +
                   "),#180,'01');\n#9100=PRESENTATION_LAYER_ASSIGNMENT('L1',' ',(" + items + "));\n" + extra);
}

inline tagSXFMODEL ParseP21Text(const std::string& file, tagLOADNOTES* notes = nullptr)
{
    tagSXFMODEL model;
    EXPECT_EQ(ParseP21(file, model, notes), ELoadStatus::Ok);
    return model;
}
