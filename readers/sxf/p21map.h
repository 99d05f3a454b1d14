// SXF features recovered from the P21 graph: the occurrences, callouts and placements listed by
// a sheet or a sub-figure, and the curves of composite curves.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "base/loadnotes.h"
#include "readers/sxf/p21graph.h"
#include "readers/sxf/p21tables.h"
#include "readers/sxf/sxfrecords.h"

struct tagP21MAP {
    const CP21Graph& graph;
    const tagP21CODES& codes;
    const tagSXFTABLES& tables;
    tagLOADNOTES* notes;
    // COMPOSITE_CURVE instance -> its assembly code, for the boundaries of hatches.
    const std::unordered_map<uint64_t, int>* compositeCodes = nullptr;
};

enum class EP21Result {
    Mapped,
    Skipped,  // not an element the layer hands out (placements, boxes, structured callouts)
    Dropped,  // an element that cannot be read (noted)
};

// One item of a sheet or sub-figure list into a feature (type, instance and body).
EP21Result MapP21Element(const tagP21MAP& map, const tagP21INSTANCE& item, tagSXFFEATURE& out);
// A curve (trimmed line, circle or ellipse, circle, ellipse, polyline, Bezier curve) with the given
// attributes: LINE, ARC, ELLIPSE_ARC, CIRCLE, ELLIPSE, POLYLINE, SPLINE, or CLOTHOID by name.
EP21Result MapP21Curve(const tagP21MAP& map, const tagP21INSTANCE& curve, const tagSXFATTR& attr,
                       tagSXFFEATURE& out);
// A DRAUGHTING_CALLOUT: a dimension, a label or a balloon.
EP21Result MapP21Callout(const tagP21MAP& map, const tagP21INSTANCE& callout, tagSXFFEATURE& out);

// ---- shared by the element and callout mappings

// The item an occurrence styles, or null.
const tagP21INSTANCE* GetP21StyledItem(const tagP21MAP& map, const tagP21INSTANCE& occurrence);
// The first style of the occurrence's style assignments that has a record with this keyword.
const tagP21INSTANCE* FindP21Style(const tagP21MAP& map, const tagP21INSTANCE& occurrence, std::string_view keyword);
// The layer code of a listed item, 0 when no assignment lists it.
int GetP21Layer(const tagP21MAP& map, uint64_t number);
// Layer, colour, line type and width of a curve occurrence (CURVE_STYLE).
tagSXFATTR GetP21CurveAttributes(const tagP21MAP& map, const tagP21INSTANCE& occurrence);
// The colour code of a SYMBOL_STYLE.
int GetP21SymbolColour(const tagP21MAP& map, const tagP21INSTANCE& occurrence);

// A text occurrence (TEXT_LITERAL_WITH_EXTENT): string, font code, colour, layer and the SXF
// placement with the base point recovered from the written placement point.
struct tagP21TEXT {
    tagSXFATTR attr;  // lineType holds the text font code
    std::string text;
    tagSXFTEXTPLACE place;
};
bool MapP21Text(const tagP21MAP& map, const tagP21INSTANCE& occurrence, tagP21TEXT& out);

// A DEFINED_SYMBOL's target: the placement and the two scales.
struct tagP21TARGET {
    tagP21PLACE place;
    double scaleX = 1, scaleY = 1;
};
bool ReadP21Target(const tagP21MAP& map, const tagP21VALUE* ref, tagP21TARGET& out);

// The factor k of the placement shift P = S + k * h * u for a base point 1 to 9, from the font
// name's trailing "-ascent-descent" (1 and 0 when absent).
double GetP21TextShift(std::string_view fontName, int basePoint);

// Removes a "$$SXF_FM_", "$$SXF_FG_", "$$SXF_G_" or "$$SXF_P_" prefix: its kind 1 to 4, or 0
// when the name has none.
int SplitP21SubfigureName(std::string& name);
