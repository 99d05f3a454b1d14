// SFC element features into their records, argument by argument in the order the format
// writes them.
#include "sfcfeatures.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// The three overloads turn any of the enums into the plain int of a table row's kind column. They
// are constexpr because kKeywords is built at compile time. ParseBlock casts the number back using
// the row's group, so a row whose group and enum disagree would be read as another feature.
constexpr int Kind(ESfcTable t)
{
    return static_cast<int>(t);
}
constexpr int Kind(ESfcAssembly a)
{
    return static_cast<int>(a);
}
constexpr int Kind(ESxfFeature f)
{
    return static_cast<int>(f);
}

// The most frequent element features first: the lookup walks the rows in order.
constexpr std::array<tabSFCKEYWORD, 34> kKeywords = {{
    {"line_feature", ESfcGroup::Element, Kind(ESxfFeature::Line), 8},
    {"polyline_feature", ESfcGroup::Element, Kind(ESxfFeature::Polyline), 7},
    {"text_string_feature", ESfcGroup::Element, Kind(ESxfFeature::Text), 13},
    {"linear_dim_feature", ESfcGroup::Element, Kind(ESxfFeature::LinearDimension), 44},
    {"arc_feature", ESfcGroup::Element, Kind(ESxfFeature::Arc), 10},
    {"circle_feature", ESfcGroup::Element, Kind(ESxfFeature::Circle), 7},
    {"label_feature", ESfcGroup::Element, Kind(ESxfFeature::Label), 21},
    {"point_marker_feature", ESfcGroup::Element, Kind(ESxfFeature::PointMarker), 7},
    {"ellipse_feature", ESfcGroup::Element, Kind(ESxfFeature::Ellipse), 9},
    {"ellipse_arc_feature", ESfcGroup::Element, Kind(ESxfFeature::EllipseArc), 12},
    {"spline_feature", ESfcGroup::Element, Kind(ESxfFeature::Spline), 8},
    {"radius_dim_feature", ESfcGroup::Element, Kind(ESxfFeature::RadiusDimension), 25},
    {"diameter_dim_feature", ESfcGroup::Element, Kind(ESxfFeature::DiameterDimension), 30},
    {"angular_dim_feature", ESfcGroup::Element, Kind(ESxfFeature::AngularDimension), 45},
    {"balloon_feature", ESfcGroup::Element, Kind(ESxfFeature::Balloon), 24},
    {"sfig_locate_feature", ESfcGroup::Element, Kind(ESxfFeature::SfigLocate), 7},
    {"clothoid_feature", ESfcGroup::Element, Kind(ESxfFeature::Clothoid), 11},
    {"externally_defined_symbol_feature", ESfcGroup::Element, Kind(ESxfFeature::ExternallyDefinedSymbol), 8},
    {"curve_dim_feature", ESfcGroup::Element, Kind(ESxfFeature::CurveDimension), 45},
    {"externally_defined_hatch_feature", ESfcGroup::Element, Kind(ESxfFeature::ExternallyDefinedHatch), 5},
    {"fill_area_style_colour_feature", ESfcGroup::Element, Kind(ESxfFeature::FillAreaStyleColour), 5},
    {"fill_area_style_hatching_feature", ESfcGroup::Element, Kind(ESxfFeature::FillAreaStyleHatching), 5},
    {"fill_area_style_tiles_feature", ESfcGroup::Element, Kind(ESxfFeature::FillAreaStyleTiles), 15},
    {"drawing_attribute_feature", ESfcGroup::Element, Kind(ESxfFeature::Attribute), 12},
    {"composite_curve_org_feature", ESfcGroup::Assembly, Kind(ESfcAssembly::Composite), 4},
    {"sfig_org_feature", ESfcGroup::Assembly, Kind(ESfcAssembly::Subfigure), 2},
    {"drawing_sheet_feature", ESfcGroup::Assembly, Kind(ESfcAssembly::Sheet), 5},
    {"layer_feature", ESfcGroup::Table, Kind(ESfcTable::Layer), 2},
    {"pre_defined_colour_feature", ESfcGroup::Table, Kind(ESfcTable::PreColour), 1},
    {"user_defined_colour_feature", ESfcGroup::Table, Kind(ESfcTable::UserColour), 3},
    {"pre_defined_font_feature", ESfcGroup::Table, Kind(ESfcTable::PreFont), 1},
    {"user_defined_font_feature", ESfcGroup::Table, Kind(ESfcTable::UserFont), 3},
    {"width_feature", ESfcGroup::Table, Kind(ESfcTable::Width), 1},
    {"text_font_feature", ESfcGroup::Table, Kind(ESfcTable::TextFont), 1},
}};

// Four arguments in fixed order, one per statement. Gathering the reads as arguments of one
// function call would leave their order unspecified and could swap the codes. No read is checked
// here or in the other helpers: a failed reader stays failed and gives 0, and ReadSfcElement asks
// Ok() once at the end.
tagSXFATTR ReadAttributes(CSfcArgReader& args)
{
    tagSXFATTR attr;
    attr.layer = args.Int();
    attr.colour = args.Int();
    attr.lineType = args.Int();
    attr.width = args.Int();
    return attr;
}

// Takes nine arguments, seven reals and then two integers. Text features and dimension texts share
// this layout, so a change here shifts every argument that follows in both.
void ReadPlace(CSfcArgReader& args, tagSXFTEXTPLACE& place)
{
    place.x = args.Real();
    place.y = args.Real();
    place.height = args.Real();
    place.width = args.Real();
    place.spacing = args.Real();
    place.angle = args.Real();
    place.slant = args.Real();
    place.basePoint = args.Int();
    place.direction = args.Int();
}

// Takes twelve arguments: flag, font, string and the nine of ReadPlace. It comes last in each
// feature that uses it.
void ReadDimText(CSfcArgReader& args, tagSXFDIMTEXT& text)
{
    text.flag = args.Int();
    text.font = args.Int();
    text.text = args.String();
    ReadPlace(args, text.place);
}

// Takes five arguments. Linear, angular and diameter dimensions call it twice in a row, a radius
// dimension once. Labels and balloons have only a code and a size, which they read themselves.
void ReadTerminator(CSfcArgReader& args, tagSXFTERMINATOR& term)
{
    term.code = args.Int();
    term.kind = args.Int();
    term.x = args.Real();
    term.y = args.Real();
    term.size = args.Real();
}

// Takes seven arguments, a flag and three points. The points are read even when the flag is 0,
// since the arguments are there in either case and the reader must move past them.
void ReadExtensionLine(CSfcArgReader& args, tagSXFEXTLINE& ext)
{
    ext.flag = args.Int();
    ext.x0 = args.Real();
    ext.y0 = args.Real();
    ext.x1 = args.Real();
    ext.y1 = args.Real();
    ext.x2 = args.Real();
    ext.y2 = args.Real();
}

void ReadSegment(CSfcArgReader& args, double& x1, double& y1, double& x2, double& y2)
{
    x1 = args.Real();
    y1 = args.Real();
    x2 = args.Real();
    y2 = args.Real();
}

// A marker has no line type or width argument, so ReadAttributes would consume its coordinates as
// codes. Those two fields keep what tagSXFATTR initialises them with.
tagSXFPOINTMARKER ReadPointMarker(CSfcArgReader& args)
{
    tagSXFPOINTMARKER r;
    r.attr.layer = args.Int();
    r.attr.colour = args.Int();
    r.x = args.Real();
    r.y = args.Real();
    r.code = args.Int();
    r.angle = args.Real();
    r.scale = args.Real();
    return r;
}

tagSXFLINE ReadLine(CSfcArgReader& args)
{
    tagSXFLINE r;
    r.attr = ReadAttributes(args);
    ReadSegment(args, r.x1, r.y1, r.x2, r.y2);
    return r;
}

// A polyline is four attribute codes plus the count, x list and y list taken by Points, which
// gives the 7 of its table row. Points fails the reader when the count and the list lengths
// differ.
tagSXFPOLYLINE ReadPolyline(CSfcArgReader& args)
{
    tagSXFPOLYLINE r;
    r.attr = ReadAttributes(args);
    args.Points(r.points);
    return r;
}

tagSXFSPLINE ReadSpline(CSfcArgReader& args)
{
    tagSXFSPLINE r;
    r.attr = ReadAttributes(args);
    r.openClose = args.Int();
    args.Points(r.points);
    return r;
}

tagSXFCIRCLE ReadCircle(CSfcArgReader& args)
{
    tagSXFCIRCLE r;
    r.attr = ReadAttributes(args);
    r.cx = args.Real();
    r.cy = args.Real();
    r.radius = args.Real();
    return r;
}

// The direction stands between the radius and the angles. In ReadEllipseArc it comes before the
// rotation, so the two readers can't share one tail.
tagSXFARC ReadArc(CSfcArgReader& args)
{
    tagSXFARC r;
    r.attr = ReadAttributes(args);
    r.cx = args.Real();
    r.cy = args.Real();
    r.radius = args.Real();
    r.direction = args.Int();
    r.start = args.Real();
    r.end = args.Real();
    return r;
}

tagSXFELLIPSE ReadEllipse(CSfcArgReader& args)
{
    tagSXFELLIPSE r;
    r.attr = ReadAttributes(args);
    r.cx = args.Real();
    r.cy = args.Real();
    r.radiusX = args.Real();
    r.radiusY = args.Real();
    r.rotation = args.Real();
    return r;
}

tagSXFELLIPSEARC ReadEllipseArc(CSfcArgReader& args)
{
    tagSXFELLIPSEARC r;
    r.attr = ReadAttributes(args);
    r.cx = args.Real();
    r.cy = args.Real();
    r.radiusX = args.Real();
    r.radiusY = args.Real();
    r.direction = args.Int();
    r.rotation = args.Real();
    r.start = args.Real();
    r.end = args.Real();
    return r;
}

// The text counts 3 codes, 1 string and 9 placement values, the 13 of its table row.
tagSXFTEXT ReadText(CSfcArgReader& args)
{
    tagSXFTEXT r;
    r.attr.layer = args.Int();
    r.attr.colour = args.Int();
    r.attr.lineType = args.Int();  // the text font code
    r.text = args.String();
    ReadPlace(args, r.place);
    return r;
}

tagSXFLOCATE ReadLocate(CSfcArgReader& args)
{
    tagSXFLOCATE r;
    r.layer = args.Int();
    r.name = args.String();
    r.x = args.Real();
    r.y = args.Real();
    r.angle = args.Real();
    r.scaleX = args.Real();
    r.scaleY = args.Real();
    return r;
}

// The longest fixed layouts are easiest to check by adding up the helpers: 4 attributes, 4
// coordinates, 2 x 7 for extension lines, 2 x 5 for terminators and 12 for the text make 44, the
// count in kKeywords. A field added here needs the same change there, or short features get past
// the count check and fail in the reader instead.
tagSXFLINEARDIM ReadLinearDim(CSfcArgReader& args)
{
    tagSXFLINEARDIM r;
    r.attr = ReadAttributes(args);
    ReadSegment(args, r.x1, r.y1, r.x2, r.y2);
    ReadExtensionLine(args, r.ext1);
    ReadExtensionLine(args, r.ext2);
    ReadTerminator(args, r.term1);
    ReadTerminator(args, r.term2);
    ReadDimText(args, r.text);
    return r;
}

// Same tail as the linear dimension, but five values for centre, radius and angles replace the
// four segment coordinates: 4 + 5 + 14 + 10 + 12 = 45.
tagSXFANGULARDIM ReadAngularDim(CSfcArgReader& args)
{
    tagSXFANGULARDIM r;
    r.attr = ReadAttributes(args);
    r.cx = args.Real();
    r.cy = args.Real();
    r.radius = args.Real();
    r.start = args.Real();
    r.end = args.Real();
    ReadExtensionLine(args, r.ext1);
    ReadExtensionLine(args, r.ext2);
    ReadTerminator(args, r.term1);
    ReadTerminator(args, r.term2);
    ReadDimText(args, r.text);
    return r;
}

tagSXFRADIUSDIM ReadRadiusDim(CSfcArgReader& args)
{
    tagSXFRADIUSDIM r;
    r.attr = ReadAttributes(args);
    ReadSegment(args, r.x1, r.y1, r.x2, r.y2);
    ReadTerminator(args, r.term);
    ReadDimText(args, r.text);
    return r;
}

tagSXFDIAMETERDIM ReadDiameterDim(CSfcArgReader& args)
{
    tagSXFDIAMETERDIM r;
    r.attr = ReadAttributes(args);
    ReadSegment(args, r.x1, r.y1, r.x2, r.y2);
    ReadTerminator(args, r.term1);
    ReadTerminator(args, r.term2);
    ReadDimText(args, r.text);
    return r;
}

// The point list counts as three arguments however many points it holds, so the total is 4 + 3 + 2
// + 12 = 21 for any leader length.
tagSXFLABEL ReadLabel(CSfcArgReader& args)
{
    tagSXFLABEL r;
    r.attr = ReadAttributes(args);
    args.Points(r.points);
    r.termCode = args.Int();
    r.termSize = args.Real();
    ReadDimText(args, r.text);
    return r;
}

tagSXFBALLOON ReadBalloon(CSfcArgReader& args)
{
    tagSXFBALLOON r;
    r.attr = ReadAttributes(args);
    args.Points(r.points);
    r.cx = args.Real();
    r.cy = args.Real();
    r.radius = args.Real();
    r.termCode = args.Int();
    r.termSize = args.Real();
    ReadDimText(args, r.text);
    return r;
}

// The boundary codes that end every hatch feature: the outline, the island count (the list
// itself is taken as given) and the island list.
void ReadHatchBoundary(CSfcArgReader& args, tagSXFHATCH& hatch)
{
    hatch.outline = args.Int();
    // Read only to step over the count. The number of islands kept is the length of the list that
    // follows, even when the two disagree.
    args.Int();
    std::vector<double> islands;
    args.RealList(islands);
    // The codes arrive as reals because they share the number list syntax. Converting a double
    // outside the int range is undefined behaviour, so each is clamped first: 1e12 becomes
    // 1000000000, -5 becomes -1, and 2.9 is truncated to 2.
    for (double code : islands)
        hatch.islands.push_back(static_cast<int>(std::clamp(code, -1.0, 1e9)));
}

tagSXFHATCH ReadExternalHatch(CSfcArgReader& args)
{
    tagSXFHATCH r;
    r.attr.layer = args.Int();
    args.String();  // the hatch's name
    ReadHatchBoundary(args, r);
    return r;
}

// Only this hatch kind sets bFill, which tells a solid colour fill from the other kinds that share
// tagSXFHATCH.
tagSXFHATCH ReadColourFill(CSfcArgReader& args)
{
    tagSXFHATCH r;
    r.attr.layer = args.Int();
    r.attr.colour = args.Int();
    r.bFill = true;
    ReadHatchBoundary(args, r);
    return r;
}

// A hatch line set count k asks for k tuples (colour, line type, width, start x and y, spacing,
// angle) before the boundary codes.
bool ReadHatching(CSfcArgReader& args, tagSXFHATCH& r)
{
    // The five are layer, set count, outline, island count and island list. Each set adds one
    // argument, so two sets need at least seven. The keyword table can only ask for 5, because the
    // count isn't known until it is read here.
    constexpr size_t kFixedArguments = 5;
    constexpr size_t kSetValues = 7;
    r.attr.layer = args.Int();
    const int sets = args.Int();
    // The order of the tests matters: a negative count is refused before its cast to size_t, and
    // fewer than five arguments before the unsigned subtraction, which would otherwise wrap to a
    // huge number.
    if (sets < 0 || args.Count() < kFixedArguments || args.Count() - kFixedArguments < static_cast<size_t>(sets))
        return false;
    std::vector<double> values;
    for (int i = 0; i < sets; ++i) {
        args.RealList(values);
        // A list the reader refused or one that is too short ends the feature here, before
        // values[0] to values[6] are indexed. Values beyond the seventh are ignored.
        if (values.size() < kSetValues)
            return false;
        auto code = [](double v) { return static_cast<int>(std::clamp(v, -1.0, 1e9)); };
        // A tuple carries no layer, hence the leading 0; the layer belongs to the hatch as a whole
        // and is in r.attr.
        r.lines.push_back({{0, code(values[0]), code(values[1]), code(values[2])},
                           values[3], values[4], values[5], values[6]});
    }
    ReadHatchBoundary(args, r);
    return true;
}

// The tiles' symbol name, colour, pattern placement and scales, then the boundary.
tagSXFHATCH ReadTiles(CSfcArgReader& args)
{
    constexpr int kPatternValues = 9;
    tagSXFHATCH r;
    r.attr.layer = args.Int();
    args.String();
    r.attr.colour = args.Int();
    // The nine pattern values are not stored, but they must be read so that the boundary codes
    // after them line up. Being read as reals, one that is not finite still makes the feature
    // fail.
    for (int i = 0; i < kPatternValues; ++i)
        args.Real();
    ReadHatchBoundary(args, r);
    return r;
}

}  // namespace

// Exact, case-sensitive match; the caller trims the blanks. The loop binds by reference because
// the address of the row is returned: it points into the constant table and stays valid for the
// whole run.
const tabSFCKEYWORD* FindSfcKeyword(std::string_view keyword)
{
    for (const tabSFCKEYWORD& row : kKeywords)
        if (row.keyword == keyword)
            return &row;
    return nullptr;
}

// Picks the reader for the type and stores its record in body. When the arguments turn out
// malformed, body may already hold a record padded with zeros, so a caller must drop it on false,
// as ParseBlock does. The switch has no default: a new ESxfFeature value needs its own case, or
// body is left as it was.
bool ReadSfcElement(ESxfFeature type, CSfcArgReader& args, SxfFeatureBody& body)
{
    switch (type) {
    case ESxfFeature::PointMarker: body = ReadPointMarker(args); break;
    case ESxfFeature::Line: body = ReadLine(args); break;
    case ESxfFeature::Polyline: body = ReadPolyline(args); break;
    case ESxfFeature::Circle: body = ReadCircle(args); break;
    case ESxfFeature::Arc: body = ReadArc(args); break;
    case ESxfFeature::Ellipse: body = ReadEllipse(args); break;
    case ESxfFeature::EllipseArc: body = ReadEllipseArc(args); break;
    case ESxfFeature::Text: body = ReadText(args); break;
    case ESxfFeature::Spline: body = ReadSpline(args); break;
    case ESxfFeature::LinearDimension: body = ReadLinearDim(args); break;
    case ESxfFeature::RadiusDimension: body = ReadRadiusDim(args); break;
    case ESxfFeature::DiameterDimension: body = ReadDiameterDim(args); break;
    case ESxfFeature::AngularDimension: body = ReadAngularDim(args); break;
    case ESxfFeature::Label: body = ReadLabel(args); break;
    case ESxfFeature::Balloon: body = ReadBalloon(args); break;
    case ESxfFeature::SfigLocate: body = ReadLocate(args); break;
    case ESxfFeature::ExternallyDefinedHatch: body = ReadExternalHatch(args); break;
    case ESxfFeature::FillAreaStyleColour: body = ReadColourFill(args); break;
    case ESxfFeature::FillAreaStyleHatching: {
        // Filled in a local and moved over only on success, so a refused hatching leaves body
        // untouched.
        tagSXFHATCH hatch;
        if (!ReadHatching(args, hatch))
            return false;
        body = std::move(hatch);
        break;
    }
    case ESxfFeature::FillAreaStyleTiles: body = ReadTiles(args); break;
    case ESxfFeature::Clothoid:
    case ESxfFeature::ExternallyDefinedSymbol:
    case ESxfFeature::CurveDimension:
    // None of these four reads an argument, so the result is true and the feature is kept with its
    // type and instance alone. Their argument counts in kKeywords are still enforced by
    // ParseBlock.
    case ESxfFeature::Attribute: body = std::monostate(); break;
    }
    return args.Ok();
}
