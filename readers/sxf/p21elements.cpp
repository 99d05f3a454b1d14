// Occurrences of a P21 sheet or sub-figure into SXF features: curves, texts, point markers,
// symbols, hatches and sub-figure placements.
#include "p21map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Multiplying by this turns radians into degrees; dividing by it goes the other way, as TrimAngle
// does with the rotation.
constexpr double kDegrees = 180.0 / kP21Pi;
// Limits both list levels in FindP21Style, so one search looks at no more than 16 x 16 = 256 style
// references.
constexpr size_t kMaxStyles = 16;

// The position plus one is the marker code set in MapSymbol, from 1 for "asterisk" to 7 for "x".
// The loop there has its bound of 7 written out, so names and bound must change together.
const char* const kMarkerNames[] = {"asterisk", "circle", "dot", "plus", "square", "triangle", "x"};

// A trim of TRIMMED_CURVE: a point, a parameter or both.
struct tagTRIM {
    bool hasPoint = false;
    double x = 0, y = 0;
    bool hasParam = false;
    double t = 0;
};

// The list may hold a point, a parameter or both, in either order. An entry of one of these kinds
// that cannot be read fails the trim, entries of other kinds are passed over, and a list that
// yields neither, such as an empty one, gives false.
bool ReadTrim(const CP21Graph& graph, const tagP21VALUE* list, tagTRIM& trim)
{
    if (!list || list->type != EP21Type::List)
        return false;
    for (const tagP21VALUE& select : graph.Index().Children(*list)) {
        if (select.type == EP21Type::Ref) {
            if (!graph.Point(&select, trim.x, trim.y))
                return false;
            trim.hasPoint = true;
        } else if (select.type == EP21Type::Typed && EqualsIgnoringCase(select.text, "PARAMETER_VALUE")) {
            if (!graph.Number(&select, trim.t))
                return false;
            trim.hasParam = true;
        }
    }
    return trim.hasPoint || trim.hasParam;
}

// LINE(' ', point, VECTOR(' ', DIRECTION, magnitude)) trimmed by points or parameters.
bool MapTrimmedLine(const CP21Graph& graph, const tagP21RECORD& line, const tagTRIM (&trim)[2], tagSXFLINE& out)
{
    double px = 0, py = 0, dx = 0, dy = 0, magnitude = 1;
    // Points are preferred to parameters here. The line's own point and vector are read only when
    // an end has no point, so a line trimmed by two points maps even if its VECTOR cannot be read.
    bool parametric = !trim[0].hasPoint || !trim[1].hasPoint;
    if (parametric) {
        const tagP21RECORD* vector = graph.RefRecord(graph.Param(line, 2), "VECTOR");
        if (!graph.Point(graph.Param(line, 1), px, py) || !vector ||
            !graph.Direction(graph.Param(*vector, 1), dx, dy) || !graph.Number(graph.Param(*vector, 2), magnitude))
            return false;
        // A parameter counts in steps of the vector's magnitude, so the direction is scaled to
        // that length. Direction (3, 4) with magnitude 10 becomes the step (6, 8), and parameter
        // 0.5 from point (1, 1) gives (4, 5). The test avoids dividing by zero: a zero direction
        // stays (0, 0), and ends given by parameter fall on the line's point.
        double length = std::hypot(dx, dy);
        if (length > 0) {
            dx = dx / length * magnitude;
            dy = dy / length * magnitude;
        }
    }
    double x[2], y[2];
    for (int i = 0; i < 2; ++i) {
        // Each end chooses for itself, so one may come from a point and the other from a
        // parameter.
        x[i] = trim[i].hasPoint ? trim[i].x : px + trim[i].t * dx;
        y[i] = trim[i].hasPoint ? trim[i].y : py + trim[i].t * dy;
    }
    out.x1 = x[0];
    out.y1 = y[0];
    out.x2 = x[1];
    out.y2 = y[1];
    return true;
}

// The angle of a trim in degrees: the parameter, or the polar angle of the point in the
// conic's frame (the parametric angle for an ellipse).
double TrimAngle(const tagTRIM& trim, const tagP21PLACE& place, double radiusX, double radiusY, double rotation)
{
    // Unlike a line, a conic prefers the parameter when both forms are given. It is taken as
    // radians, so 1.5708 gives about 90 degrees.
    if (trim.hasParam)
        return trim.t * kDegrees;
    // The offset from the centre is turned back by the rotation to reach the conic's own axes.
    // With the centre at (0, 0) and a rotation of 90, the point (0, 5) becomes (5, 0), which is
    // angle 0.
    double rad = rotation / kDegrees;
    double lx = (trim.x - place.x) * std::cos(rad) + (trim.y - place.y) * std::sin(rad);
    double ly = -(trim.x - place.x) * std::sin(rad) + (trim.y - place.y) * std::cos(rad);
    // Dividing by the radii maps the ellipse onto a unit circle, which gives the parametric angle.
    // With radii 10 and 5, the local point (7.07, 3.54) becomes about (0.71, 0.71), so 45 degrees,
    // where the plain polar angle would be about 26.6. A radius that is not positive leaves its
    // coordinate unscaled.
    return AngleOfDirection(radiusX > 0 ? lx / radiusX : lx, radiusY > 0 ? ly / radiusY : ly);
}

bool ReadConic(const CP21Graph& graph, const tagP21RECORD& conic, bool ellipse, tagP21PLACE& place, double& rx,
               double& ry)
{
    if (!graph.Placement(graph.Param(conic, 1), place) || !graph.Number(graph.Param(conic, 2), rx))
        return false;
    // A circle reports equal radii, so callers can treat both shapes alike; only an ellipse needs
    // a fourth parameter.
    ry = rx;
    return !ellipse || graph.Number(graph.Param(conic, 3), ry);
}

EP21Result MapTrimmedCurve(const tagP21MAP& map, const tagP21RECORD& record, const tagSXFATTR& attr,
                           tagSXFFEATURE& out)
{
    const CP21Graph& graph = map.graph;
    const tagP21INSTANCE* basis = graph.Ref(graph.Param(record, 1));
    const tagP21RECORD* base = basis ? graph.Index().SimpleRecord(*basis) : nullptr;
    if (!base)
        return EP21Result::Dropped;
    // Tested before the trims are read, so a clothoid is reported whatever its trims look like.
    // Only the type is set, and the body stays as it was.
    if (EqualsIgnoringCase(base->keyword, "CLOTHOID")) {
        out.type = ESxfFeature::Clothoid;
        return EP21Result::Mapped;
    }
    tagTRIM trim[2];
    if (!ReadTrim(graph, graph.Param(record, 2), trim[0]) || !ReadTrim(graph, graph.Param(record, 3), trim[1]))
        return EP21Result::Dropped;
    // Only an explicit false sense gives 1; any other value counts as true. The line branch below
    // does not use it, because the order of the two trims already gives a line its direction.
    const int direction = graph.IsEnum(graph.Param(record, 4), "F") ? 1 : 0;
    if (EqualsIgnoringCase(base->keyword, "LINE")) {
        tagSXFLINE line{attr};
        if (!MapTrimmedLine(graph, *base, trim, line))
            return EP21Result::Dropped;
        out.type = ESxfFeature::Line;
        out.body = line;
        return EP21Result::Mapped;
    }
    const bool ellipse = EqualsIgnoringCase(base->keyword, "ELLIPSE");
    if (!ellipse && !EqualsIgnoringCase(base->keyword, "CIRCLE"))
        return EP21Result::Dropped;
    tagP21PLACE place;
    double rx = 0, ry = 0;
    if (!ReadConic(graph, *base, ellipse, place, rx, ry))
        return EP21Result::Dropped;
    if (!ellipse) {
        // The placement's direction does not turn a circle's parameters.
        out.type = ESxfFeature::Arc;
        // The zero radii make TrimAngle skip its scaling, and the zero rotation keeps the offsets
        // in sheet axes, so a trim by point gives the plain polar angle about the centre.
        out.body = tagSXFARC{attr, place.x, place.y, rx, direction, TrimAngle(trim[0], place, 0, 0, 0),
                             TrimAngle(trim[1], place, 0, 0, 0)};
        return EP21Result::Mapped;
    }
    out.type = ESxfFeature::EllipseArc;
    // The rotation and radii passed to TrimAngle matter only for trims given by point; a parameter
    // is already an angle in the ellipse's own frame.
    out.body = tagSXFELLIPSEARC{attr,
                                place.x,
                                place.y,
                                rx,
                                ry,
                                direction,
                                place.angle,
                                TrimAngle(trim[0], place, rx, ry, place.angle),
                                TrimAngle(trim[1], place, rx, ry, place.angle)};
    return EP21Result::Mapped;
}

// Coordinates go into x and y in pairs, so both arrays keep the same length and index. One
// unreadable point fails the whole list and leaves the earlier ones in place, so callers must
// discard points on false. An empty list succeeds with no points.
bool ReadPoints(const CP21Graph& graph, const tagP21VALUE* list, tagSXFPOINTS& points)
{
    if (!list || list->type != EP21Type::List)
        return false;
    auto refs = graph.Index().Children(*list);
    points.x.reserve(refs.size());
    points.y.reserve(refs.size());
    for (const tagP21VALUE& ref : refs) {
        double x = 0, y = 0;
        if (!graph.Point(&ref, x, y))
            return false;
        points.x.push_back(x);
        points.y.push_back(y);
    }
    return true;
}

// MAPPED_ITEM(SYMBOL_REPRESENTATION_MAP(origin, DRAUGHTING_SUBFIGURE_REPRESENTATION(name, ...)),
// SYMBOL_TARGET(' ', placement, scale x, scale y)).
EP21Result MapLocate(const tagP21MAP& map, const tagP21INSTANCE& occurrence, const tagP21INSTANCE& item,
                     tagSXFFEATURE& out)
{
    const CP21Graph& graph = map.graph;
    const tagP21RECORD* mapped = graph.Index().FindRecord(item, "MAPPED_ITEM");
    const tagP21RECORD* symbolMap = mapped ? graph.RefRecord(graph.Param(*mapped, 0), "SYMBOL_REPRESENTATION_MAP") : nullptr;
    const tagP21RECORD* figure =
        symbolMap ? graph.RefRecord(graph.Param(*symbolMap, 1), "DRAUGHTING_SUBFIGURE_REPRESENTATION") : nullptr;
    tagP21TARGET target;
    // figure is non-null only if every earlier link of the chain was found, so this one test also
    // covers the use of mapped.
    if (!figure || !ReadP21Target(map, graph.Param(*mapped, 1), target))
        return EP21Result::Dropped;
    tagSXFLOCATE locate;
    locate.layer = GetP21Layer(map, occurrence.number);
    locate.name = graph.Text(graph.Param(*figure, 0));
    // Only the bare name is kept and the returned kind is ignored: "$$SXF_G_PUMP" is placed as
    // "PUMP".
    SplitP21SubfigureName(locate.name);
    locate.x = target.place.x;
    locate.y = target.place.y;
    locate.angle = target.place.angle;
    locate.scaleX = target.scaleX;
    locate.scaleY = target.scaleY;
    out.type = ESxfFeature::SfigLocate;
    out.body = std::move(locate);
    return EP21Result::Mapped;
}

// DEFINED_SYMBOL(' ', definition, target): a point marker or an externally defined symbol.
EP21Result MapSymbol(const tagP21MAP& map, const tagP21INSTANCE& occurrence, const tagP21INSTANCE& item,
                     tagSXFFEATURE& out)
{
    const CP21Graph& graph = map.graph;
    const tagP21RECORD* symbol = graph.Simple(&item, "DEFINED_SYMBOL");
    const tagP21INSTANCE* definition = symbol ? graph.Ref(graph.Param(*symbol, 1)) : nullptr;
    if (!definition)
        return EP21Result::Dropped;
    // An external symbol is reported by type alone. This comes before the target is read, so an
    // unreadable target does not drop it.
    if (graph.Simple(definition, "EXTERNALLY_DEFINED_SYMBOL")) {
        out.type = ESxfFeature::ExternallyDefinedSymbol;
        return EP21Result::Mapped;
    }
    const tagP21RECORD* marker = graph.Simple(definition, "PRE_DEFINED_POINT_MARKER_SYMBOL");
    tagP21TARGET target;
    if (!marker || !ReadP21Target(map, graph.Param(*symbol, 2), target))
        return EP21Result::Dropped;
    tagSXFPOINTMARKER point;
    point.attr.layer = GetP21Layer(map, occurrence.number);
    point.attr.colour = GetP21SymbolColour(map, occurrence);
    point.x = target.place.x;
    point.y = target.place.y;
    point.angle = target.place.angle;
    // The marker has a single scale, taken from the x scale. The y scale is not stored, yet
    // ReadP21Target fails without it.
    point.scale = target.scaleX;
    std::string name = graph.Text(graph.Param(*marker, 0));
    // A name that is not in the table leaves the code at its initial value, and the marker is
    // still mapped.
    for (int i = 0; i < 7; ++i)
        if (EqualsIgnoringCase(name, kMarkerNames[i]))
            point.code = i + 1;
    out.type = ESxfFeature::PointMarker;
    out.body = point;
    return EP21Result::Mapped;
}

// The colour, line type and width codes of a CURVE_STYLE.
tagSXFATTR CurveStyleCodes(const tagP21MAP& map, const tagP21INSTANCE* style)
{
    tagSXFATTR attr;
    if (!style)
        return attr;
    // Parameters 1, 2 and 3 are font, width and colour. Only references can be looked up, so a
    // value written in place, or a missing one, gives 0. The layer is not touched, since a style
    // does not carry one.
    auto code = [&](const std::unordered_map<uint64_t, int>& codes, size_t i) {
        const tagP21VALUE* value = map.graph.Param(*style, "CURVE_STYLE", i);
        return value && value->type == EP21Type::Ref ? tagP21CODES::Code(codes, value->ref) : 0;
    };
    attr.lineType = code(map.codes.fonts, 1);
    attr.width = code(map.codes.widths, 2);
    attr.colour = code(map.codes.colours, 3);
    return attr;
}

// FILL_AREA_STYLE_HATCHING(' ', curve style, ONE_DIRECTION_REPEAT_FACTOR(' ', VECTOR(' ',
// direction, length)), point of reference, pattern start, angle in radians): the distance
// between lines is the part of the repeat vector square to them.
bool ReadHatchingLines(const tagP21MAP& map, const tagP21INSTANCE& member, tagSXFHATCHLINES& out)
{
    const CP21Graph& graph = map.graph;
    constexpr const char* kKeyword = "FILL_AREA_STYLE_HATCHING";
    // The style is optional: without it the line set keeps its initial attributes, while missing
    // geometry below makes the function return false.
    out.attr = CurveStyleCodes(map, graph.Ref(graph.Param(member, kKeyword, 1)));
    const tagP21RECORD* repeat = graph.RefRecord(graph.Param(member, kKeyword, 2), "ONE_DIRECTION_REPEAT_FACTOR");
    const tagP21RECORD* vector = repeat ? graph.RefRecord(graph.Param(*repeat, 1), "VECTOR") : nullptr;
    double dx = 0;
    double dy = 0;
    double length = 0;
    double angle = 0;
    if (!vector || !graph.Direction(graph.Param(*vector, 1), dx, dy) || !graph.Number(graph.Param(*vector, 2), length) ||
        !graph.Point(graph.Param(member, kKeyword, 3), out.x, out.y) ||
        !graph.Number(graph.Param(member, kKeyword, 5), angle))
        return false;
    const double norm = std::hypot(dx, dy);
    // Written as a negation so that a NaN length is refused along with zero, before the division
    // below.
    if (!(norm > 0))
        return false;
    out.angle = angle * 180 / kP21Pi;
    // The angle is still in radians here, and (-sin, cos) is the unit normal of the hatch lines.
    // With lines at 45 degrees and a repeat of length 10 along (1, 0), the spacing is 10 x 0.7071,
    // about 7.07. The absolute value is needed because the repeat may point to either side of the
    // lines.
    out.spacing = std::fabs(length * (-dx * std::sin(angle) + dy * std::cos(angle)) / norm);
    return true;
}

// The hatch kind from the members of the FILL_AREA_STYLE (the highest of colour, hatching,
// tiles, externally defined), its colour or line sets, and the boundaries of the
// ANNOTATION_FILL_AREA, each a composite curve: the outline, then the islands.
EP21Result MapFill(const tagP21MAP& map, const tagP21INSTANCE& occurrence, tagSXFFEATURE& out)
{
    const CP21Graph& graph = map.graph;
    const tagP21INSTANCE* style = FindP21Style(map, occurrence, "FILL_AREA_STYLE");
    const tagP21VALUE* members = style ? graph.Param(*style, "FILL_AREA_STYLE", 1) : nullptr;
    if (!members)
        return EP21Result::Dropped;
    // Zero means that no known member has been seen; otherwise this is the table position plus one
    // of the highest kind so far. Colour and hatching together give rank 2, so hatching, in
    // whichever order the file lists them.
    int rank = 0;
    tagSXFHATCH hatch;
    static const std::pair<const char*, ESxfFeature> kinds[] = {
        {"FILL_AREA_STYLE_COLOUR", ESxfFeature::FillAreaStyleColour},
        {"FILL_AREA_STYLE_HATCHING", ESxfFeature::FillAreaStyleHatching},
        {"FILL_AREA_STYLE_TILES", ESxfFeature::FillAreaStyleTiles},
        {"EXTERNALLY_DEFINED_HATCH_STYLE", ESxfFeature::ExternallyDefinedHatch},
    };
    for (const tagP21VALUE& member : graph.Index().Children(*members)) {
        const tagP21INSTANCE* instance = graph.Ref(&member);
        for (int i = 0; i < 4; ++i) {
            if (instance && graph.Index().HasRecord(*instance, kinds[i].first) && i + 1 > rank) {
                rank = i + 1;
                out.type = kinds[i].second;
            }
        }
        if (instance && graph.Index().HasRecord(*instance, "FILL_AREA_STYLE_COLOUR")) {
            const tagP21VALUE* colour = graph.Param(*instance, "FILL_AREA_STYLE_COLOUR", 1);
            // The colour is kept even if a higher kind wins, and with several colour members the
            // last reference counts.
            if (colour && colour->type == EP21Type::Ref)
                hatch.attr.colour = tagP21CODES::Code(map.codes.colours, colour->ref);
        }
        tagSXFHATCHLINES lines;
        // A line set that cannot be read is left out, but its member has already counted towards
        // the kind, so the hatch survives with fewer lines.
        if (instance && graph.Index().HasRecord(*instance, "FILL_AREA_STYLE_HATCHING") &&
            ReadHatchingLines(map, *instance, lines))
            hatch.lines.push_back(lines);
    }
    if (rank == 0)
        return EP21Result::Dropped;
    // The writers list the line sets in the reverse of their order in an SFC file.
    std::reverse(hatch.lines.begin(), hatch.lines.end());
    // The final kind is known only after the loop, so line sets are collected on the way and
    // thrown away here if tiles or an external hatch won.
    if (out.type != ESxfFeature::FillAreaStyleHatching)
        hatch.lines.clear();
    hatch.attr.layer = GetP21Layer(map, occurrence.number);
    hatch.bFill = out.type == ESxfFeature::FillAreaStyleColour;
    const tagP21INSTANCE* area = GetP21StyledItem(map, occurrence);
    const tagP21RECORD* record = area ? graph.Simple(area, "ANNOTATION_FILL_AREA") : nullptr;
    const tagP21VALUE* boundaries = record ? graph.Param(*record, 1) : nullptr;
    bool first = true;
    // An empty span stands in when the fill area or its boundary list is not found. The hatch is
    // then still mapped, with its outline at the initial value and no islands.
    for (const tagP21VALUE& boundary : boundaries ? graph.Index().Children(*boundaries)
                                                  : std::span<const tagP21VALUE>()) {
        const tagP21INSTANCE* curve = graph.Ref(&boundary);
        // A boundary without a known composite code keeps -1 but still takes its place. Otherwise
        // the first island would move up and become the outline.
        int code = -1;
        if (curve && map.compositeCodes) {
            const auto found = map.compositeCodes->find(curve->number);
            if (found != map.compositeCodes->end())
                code = found->second;
        }
        if (first)
            hatch.outline = code;
        else
            hatch.islands.push_back(code);
        first = false;
    }
    out.body = std::move(hatch);
    return EP21Result::Mapped;
}

EP21Result MapText(const tagP21MAP& map, const tagP21INSTANCE& occurrence, tagSXFFEATURE& out)
{
    tagP21TEXT text;
    if (!MapP21Text(map, occurrence, text))
        return EP21Result::Dropped;
    out.type = ESxfFeature::Text;
    out.body = tagSXFTEXT{text.attr, std::move(text.text), text.place};
    return EP21Result::Mapped;
}

EP21Result MapOccurrence(const tagP21MAP& map, const tagP21INSTANCE& occurrence, tagSXFFEATURE& out)
{
    const CP21Index& index = map.graph.Index();
    const tagP21INSTANCE* item = GetP21StyledItem(map, occurrence);
    if (!item)
        return EP21Result::Dropped;
    // Either test is enough, and both come before the others, so a MAPPED_ITEM is treated as a
    // placement whatever kind of occurrence styles it.
    if (index.HasRecord(occurrence, "ANNOTATION_SUBFIGURE_OCCURRENCE") || index.HasRecord(*item, "MAPPED_ITEM"))
        return MapLocate(map, occurrence, *item, out);
    if (index.HasRecord(occurrence, "ANNOTATION_CURVE_OCCURRENCE")) {
        // A composite curve is an assembly of its own, not an element.
        if (map.graph.Simple(item, "COMPOSITE_CURVE"))
            return EP21Result::Skipped;
        return MapP21Curve(map, *item, GetP21CurveAttributes(map, occurrence), out);
    }
    if (index.HasRecord(occurrence, "ANNOTATION_TEXT_OCCURRENCE"))
        return MapText(map, occurrence, out);
    if (index.HasRecord(occurrence, "ANNOTATION_FILL_AREA_OCCURRENCE"))
        return MapFill(map, occurrence, out);
    if (index.HasRecord(occurrence, "ANNOTATION_SYMBOL_OCCURRENCE"))
        return MapSymbol(map, occurrence, *item, out);
    // A styled item of unknown kind is noted and skipped, which spares it the second note that
    // MapP21Element adds for Dropped.
    AddNote(map.notes, "sxf: p21 unknown occurrence");
    return EP21Result::Skipped;
}

}  // namespace

// Maps the geometry by the keyword of the curve's single record and copies attr into the result
// unchanged. Both drawn occurrences and callout curves come through here, the latter with empty
// attributes when only the shape matters. A LINE has an extent only inside a TRIMMED_CURVE; on its
// own it ends as an unsupported curve.
EP21Result MapP21Curve(const tagP21MAP& map, const tagP21INSTANCE& curve, const tagSXFATTR& attr, tagSXFFEATURE& out)
{
    const CP21Graph& graph = map.graph;
    const tagP21RECORD* record = graph.Index().SimpleRecord(curve);
    if (!record)
        return EP21Result::Dropped;
    const std::string_view keyword = record->keyword;
    if (EqualsIgnoringCase(keyword, "TRIMMED_CURVE"))
        return MapTrimmedCurve(map, *record, attr, out);
    if (EqualsIgnoringCase(keyword, "POLYLINE")) {
        tagSXFPOLYLINE polyline;
        polyline.attr = attr;
        if (!ReadPoints(graph, graph.Param(*record, 1), polyline.points))
            return EP21Result::Dropped;
        out.type = ESxfFeature::Polyline;
        out.body = std::move(polyline);
        return EP21Result::Mapped;
    }
    if (EqualsIgnoringCase(keyword, "BEZIER_CURVE")) {
        tagSXFSPLINE spline;
        spline.attr = attr;
        // The closed flag is inverted: T gives 0, and any other value gives 1.
        spline.openClose = graph.IsEnum(graph.Param(*record, 4), "T") ? 0 : 1;
        if (!ReadPoints(graph, graph.Param(*record, 2), spline.points))
            return EP21Result::Dropped;
        out.type = ESxfFeature::Spline;
        out.body = std::move(spline);
        return EP21Result::Mapped;
    }
    const bool ellipse = EqualsIgnoringCase(keyword, "ELLIPSE");
    if (!ellipse && !EqualsIgnoringCase(keyword, "CIRCLE")) {
        AddNote(map.notes, "sxf: p21 unsupported curve");
        return EP21Result::Skipped;
    }
    tagP21PLACE place;
    double rx = 0, ry = 0;
    if (!ReadConic(graph, *record, ellipse, place, rx, ry))
        return EP21Result::Dropped;
    // Reached only by whole conics, since trimmed ones went through MapTrimmedCurve. The centre's
    // angle is kept for an ellipse and left out for a circle, where it would change nothing.
    if (ellipse) {
        out.type = ESxfFeature::Ellipse;
        out.body = tagSXFELLIPSE{attr, place.x, place.y, rx, ry, place.angle};
    } else {
        out.type = ESxfFeature::Circle;
        out.body = tagSXFCIRCLE{attr, place.x, place.y, rx};
    }
    return EP21Result::Mapped;
}

EP21Result MapP21Element(const tagP21MAP& map, const tagP21INSTANCE& item, tagSXFFEATURE& out)
{
    const CP21Index& index = map.graph.Index();
    // Clears whatever an earlier item left behind. This matters for results that set only a type,
    // such as clothoids, curve dimensions and external symbols, which would otherwise carry the
    // previous body.
    out = {};
    // Instance numbers have 64 bits and the field is an int, so larger ones are clamped:
    // 3000000000 is stored as 2147483647. Beyond that limit the number no longer tells items
    // apart.
    out.instance = static_cast<int>(std::min<uint64_t>(item.number, INT32_MAX));
    EP21Result result = EP21Result::Skipped;
    if (index.HasRecord(item, "STYLED_ITEM"))
        result = MapOccurrence(map, item, out);
    else if (index.HasRecord(item, "DRAUGHTING_CALLOUT"))
        result = MapP21Callout(map, item, out);
    else if (!map.graph.Simple(&item, "AXIS2_PLACEMENT_2D") && !map.graph.Simple(&item, "PLANAR_BOX"))
        AddNote(map.notes, "sxf: p21 unknown element");
    // The single place that notes a dropped element, so the mapping functions just return Dropped.
    // Skipped gets no note here; where one is wanted, it is added at the point of skipping.
    if (result == EP21Result::Dropped)
        AddNote(map.notes, "sxf: p21 element dropped");
    return result;
}

const tagP21INSTANCE* GetP21StyledItem(const tagP21MAP& map, const tagP21INSTANCE& occurrence)
{
    return map.graph.Ref(map.graph.Param(occurrence, "STYLED_ITEM", 1));
}

// Follows STYLED_ITEM to each PRESENTATION_STYLE_ASSIGNMENT and then to its styles, and returns
// the first instance that carries the keyword. Entries that do not resolve are passed over. Null
// means not found among the entries looked at, and callers then fall back on default attributes or
// drop the fill.
const tagP21INSTANCE* FindP21Style(const tagP21MAP& map, const tagP21INSTANCE& occurrence, std::string_view keyword)
{
    const CP21Graph& graph = map.graph;
    const tagP21VALUE* assignments = graph.Param(occurrence, "STYLED_ITEM", 0);
    if (!assignments)
        return nullptr;
    // Style lists are shared between occurrences, so only their first entries are looked at.
    for (const tagP21VALUE& ref : graph.Index().Children(*assignments).first(std::min<size_t>(assignments->count, kMaxStyles))) {
        const tagP21RECORD* assignment = graph.RefRecord(&ref, "PRESENTATION_STYLE_ASSIGNMENT");
        const tagP21VALUE* styles = assignment ? graph.Param(*assignment, 0) : nullptr;
        auto list = styles ? graph.Index().Children(*styles) : std::span<const tagP21VALUE>();
        // The limit is lowered to the list's size because taking more elements than a span holds
        // is undefined behaviour.
        for (const tagP21VALUE& style : list.first(std::min<size_t>(list.size(), kMaxStyles))) {
            const tagP21INSTANCE* instance = graph.Ref(&style);
            if (instance && graph.Index().HasRecord(*instance, keyword))
                return instance;
        }
    }
    return nullptr;
}

int GetP21Layer(const tagP21MAP& map, uint64_t number)
{
    // Layers are recorded against the number of the occurrence or callout itself, not that of its
    // geometry or style. Callers treat 0 as no layer.
    return tagP21CODES::Code(map.codes.layers, number);
}

// CURVE_STYLE(' ', curve font, width, colour).
tagSXFATTR GetP21CurveAttributes(const tagP21MAP& map, const tagP21INSTANCE& occurrence)
{
    const CP21Graph& graph = map.graph;
    tagSXFATTR attr;
    attr.layer = GetP21Layer(map, occurrence.number);
    const tagP21INSTANCE* style = FindP21Style(map, occurrence, "CURVE_STYLE");
    if (!style)
        return attr;
    // Uses the same parameter positions as CurveStyleCodes. The layer set above stays valid when
    // no CURVE_STYLE is found.
    auto code = [&](const std::unordered_map<uint64_t, int>& codes, size_t i) {
        const tagP21VALUE* value = graph.Param(*style, "CURVE_STYLE", i);
        return value && value->type == EP21Type::Ref ? tagP21CODES::Code(codes, value->ref) : 0;
    };
    attr.lineType = code(map.codes.fonts, 1);
    attr.width = code(map.codes.widths, 2);
    attr.colour = code(map.codes.colours, 3);
    // A width may be written as a plain number instead of a reference, which leaves the code at 0.
    // It is then matched by value against the declared widths: 0.2504 finds a declared 0.25, since
    // they differ by 0.0004, but 0.26 does not. Without a match the code stays 0, and if several
    // match, the last one counts.
    if (attr.width == 0) {
        double width = 0;
        if (graph.Number(graph.Param(*style, "CURVE_STYLE", 2), width))
            for (const tagSXFWIDTHREC& declared : map.tables.widths)
                if (std::fabs(declared.width - width) < 0.001)
                    attr.width = declared.code;
    }
    return attr;
}

// SYMBOL_STYLE(' ', SYMBOL_COLOUR(colour)).
int GetP21SymbolColour(const tagP21MAP& map, const tagP21INSTANCE& occurrence)
{
    const CP21Graph& graph = map.graph;
    const tagP21INSTANCE* style = FindP21Style(map, occurrence, "SYMBOL_STYLE");
    const tagP21RECORD* colour = style ? graph.RefRecord(graph.Param(*style, "SYMBOL_STYLE", 1), "SYMBOL_COLOUR") : nullptr;
    const tagP21VALUE* ref = colour ? graph.Param(*colour, 0) : nullptr;
    // Only a colour given by reference has a code; a missing style, or a colour written in place,
    // gives 0.
    return ref && ref->type == EP21Type::Ref ? tagP21CODES::Code(map.codes.colours, ref->ref) : 0;
}

// SYMBOL_TARGET(' ', placement, scale x, scale y).
bool ReadP21Target(const tagP21MAP& map, const tagP21VALUE* ref, tagP21TARGET& out)
{
    const CP21Graph& graph = map.graph;
    const tagP21RECORD* target = graph.Simple(graph.Ref(ref), "SYMBOL_TARGET");
    // Placement and both scales are all required. They are read in turn straight into out, so
    // after false it may be partly filled and must not be used.
    return target && graph.Placement(graph.Param(*target, 1), out.place) &&
           graph.Number(graph.Param(*target, 2), out.scaleX) && graph.Number(graph.Param(*target, 3), out.scaleY);
}

// Removes one known prefix from the name in place and returns its kind: "$$SXF_FG_BOLT" becomes
// "BOLT" with 2. Without a prefix the name is unchanged and the result is 0. The comparison is
// case-sensitive, unlike the keyword tests above. No prefix is the start of another, so the table
// order does not affect the match.
int SplitP21SubfigureName(std::string& name)
{
    static const std::pair<std::string_view, int> prefixes[] = {
        {"$$SXF_FM_", 1}, {"$$SXF_FG_", 2}, {"$$SXF_G_", 3}, {"$$SXF_P_", 4}};
    for (const auto& [prefix, kind] : prefixes) {
        if (name.starts_with(prefix)) {
            name.erase(0, prefix.size());
            return kind;
        }
    }
    return 0;
}
