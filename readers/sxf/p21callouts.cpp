// P21 callouts into SXF dimensions, labels and balloons: the parts of a DRAUGHTING_CALLOUT are
// sorted by role (dimension curve, projection curves, terminators, value text, leader, circle).
#include <cmath>

#include "p21map.h"

namespace {

// The position in this table plus one is the terminator code that ReadTerminator stores, so the
// order is part of the output: "blanked arrow" gives 1, "filled arrow" 6 and "unfilled arrow" 11.
// The search loop there has its bound of 11 written out, so the two must change together.
const char* const kTerminatorNames[] = {"blanked arrow", "blanked box", "blanked dot", "dimension origin",
                                        "filled box",    "filled arrow", "filled dot", "integral symbol",
                                        "open arrow",    "slash",        "unfilled arrow"};

// The parts of one callout by role; null when absent.
struct tagPARTS {
    const tagP21INSTANCE* curve = nullptr;  // DIMENSION_CURVE, or the LEADER_CURVE
    // Slot 0 is read into ext1 of a dimension and slot 1 into ext2.
    const tagP21INSTANCE* projection[2] = {};
    const tagP21INSTANCE* terminator[2] = {};  // origin, target
    const tagP21INSTANCE* text = nullptr;
    const tagP21INSTANCE* circle = nullptr;  // a balloon's circle
};

// 0 or 1 from a trailing "_1" / "_2" of the name, else -1.
int IndexOfName(const std::string& name)
{
    // The length test comes first because the next operand indexes the last character but one.
    // "DIM_1" gives 0 and "DIM_2" gives 1, while "DIM_3", "1" and an empty name give -1.
    if (name.size() < 2 || name[name.size() - 2] != '_')
        return -1;
    char last = name.back();
    return last == '1' ? 0 : last == '2' ? 1 : -1;
}

// Puts a part into one of two slots, where the first part to claim a slot keeps it and a later one
// is ignored. A negative index means that neither the record nor the name chose a slot: the part
// then takes slot 0 if it is free, otherwise slot 1 if that is free. So a "_2" part that comes
// first goes to slot 1, and an unnamed one after it still lands in slot 0.
void PlaceIn(const tagP21INSTANCE* (&slots)[2], int index, const tagP21INSTANCE* part)
{
    if (index < 0)
        index = slots[0] ? 1 : 0;
    if (!slots[index])
        slots[index] = part;
}

// Makes one pass over the callout's list and stores pointers obtained from the graph, not copies.
// References that do not resolve, and parts without a STYLED_ITEM record, are passed over without
// failing the callout; whether enough parts were found is left to MapDimension and MapLeader.
void SortParts(const tagP21MAP& map, const tagP21VALUE& list, tagPARTS& parts)
{
    const CP21Graph& graph = map.graph;
    const CP21Index& index = graph.Index();
    for (const tagP21VALUE& ref : index.Children(list)) {
        const tagP21INSTANCE* part = graph.Ref(&ref);
        if (!part || !index.HasRecord(*part, "STYLED_ITEM"))
            continue;
        const std::string name = graph.Text(graph.Param(*part, "REPRESENTATION_ITEM", 0));
        if (index.HasRecord(*part, "ANNOTATION_TEXT_OCCURRENCE")) {
            if (!parts.text)
                parts.text = part;
        } else if (index.HasRecord(*part, "ANNOTATION_SYMBOL_OCCURRENCE")) {
            const tagP21VALUE* end = graph.Param(*part, "DIMENSION_CURVE_TERMINATOR", 0);
            // An ORIGIN or TARGET role in the file outranks the name suffix. A terminator with
            // neither gets -1 and so the first free slot.
            int slot = graph.IsEnum(end, "ORIGIN") ? 0 : graph.IsEnum(end, "TARGET") ? 1 : IndexOfName(name);
            PlaceIn(parts.terminator, slot, part);
        } else if (index.HasRecord(*part, "ANNOTATION_CURVE_OCCURRENCE")) {
            // The roles are tested from the most specific record down. A plain curve occurrence
            // with none of the three roles counts only when its item is a CIRCLE, and MapLeader
            // relies on that test when it reads the circle again.
            if (index.HasRecord(*part, "PROJECTION_CURVE"))
                PlaceIn(parts.projection, IndexOfName(name), part);
            else if (index.HasRecord(*part, "DIMENSION_CURVE") || index.HasRecord(*part, "LEADER_CURVE"))
                parts.curve = parts.curve ? parts.curve : part;
            else if (graph.Simple(GetP21StyledItem(map, *part), "CIRCLE"))
                parts.circle = parts.circle ? parts.circle : part;
        }
    }
}

// An absent projection curve is a success that leaves out as it was, with its flag not set. False
// means that the part is there but cannot be read, and MapDimension then drops the whole
// dimension.
bool ReadExtension(const tagP21MAP& map, const tagP21INSTANCE* part, tagSXFEXTLINE& out)
{
    if (!part)
        return true;
    const CP21Graph& graph = map.graph;
    const tagP21INSTANCE* item = GetP21StyledItem(map, *part);
    tagSXFFEATURE feature;
    // Empty attributes are passed because only the geometry is used. The type test has to precede
    // the std::get below, which throws when the body holds another alternative.
    if (!item || MapP21Curve(map, *item, {}, feature) != EP21Result::Mapped || feature.type != ESxfFeature::Line)
        return false;
    const tagSXFLINE& line = std::get<tagSXFLINE>(feature.body);
    // The base point is the LINE's own point.
    const tagP21RECORD* trimmed = graph.Simple(item, "TRIMMED_CURVE");
    const tagP21RECORD* basis = trimmed ? graph.RefRecord(graph.Param(*trimmed, 1), "LINE") : nullptr;
    if (!basis || !graph.Point(graph.Param(*basis, 1), out.x0, out.y0))
        return false;
    // Set only after the base point has been read, so the flag marks an extension line whose
    // points are all filled in. The base point may lie outside the trimmed stretch from (x1, y1)
    // to (x2, y2).
    out.flag = 1;
    out.x1 = line.x1;
    out.y1 = line.y1;
    out.x2 = line.x2;
    out.y2 = line.y2;
    return true;
}

// DEFINED_SYMBOL(' ', PRE_DEFINED_TERMINATOR_SYMBOL(name), SYMBOL_TARGET(...)): code, point,
// size and direction.
bool ReadTerminator(const tagP21MAP& map, const tagP21INSTANCE* part, tagSXFTERMINATOR& out, double& dx, double& dy)
{
    // With no terminator the call succeeds and leaves out, dx and dy as the caller initialised
    // them, so a dimension or leader without arrows still maps.
    if (!part)
        return true;
    const CP21Graph& graph = map.graph;
    const tagP21RECORD* symbol = graph.Simple(GetP21StyledItem(map, *part), "DEFINED_SYMBOL");
    const tagP21RECORD* definition =
        symbol ? graph.RefRecord(graph.Param(*symbol, 1), "PRE_DEFINED_TERMINATOR_SYMBOL") : nullptr;
    tagP21TARGET target;
    if (!definition || !ReadP21Target(map, graph.Param(*symbol, 2), target))
        return false;
    const std::string name = graph.Text(graph.Param(*definition, 0));
    // A name that is not in the table keeps code 0, and the terminator is still accepted with its
    // point, size and direction.
    out.code = 0;
    for (int i = 0; i < 11; ++i)
        if (EqualsIgnoringCase(name, kTerminatorNames[i]))
            out.code = i + 1;
    out.x = target.place.x;
    out.y = target.place.y;
    out.size = target.scaleX;
    dx = target.place.dx;
    dy = target.place.dy;
    return true;
}

// Kind 1 when the terminator points away from the dimension line at its end (tx, ty is the
// line's direction at that end, pointing from origin to target), kind 2 when it points along it.
void SetKind(tagSXFTERMINATOR& term, bool origin, double dx, double dy, double tx, double ty)
{
    // Only the sign of the dot product counts, so neither vector needs unit length. For a line
    // from (0, 0) to (10, 0), an origin terminator with direction (-1, 0) gives -10 and kind 1,
    // and a target terminator with direction (1, 0) gives 10 and also kind 1. A product of exactly
    // 0 gives kind 2 at both ends.
    double dot = dx * tx + dy * ty;
    term.kind = (origin ? dot < 0 : dot > 0) ? 1 : 2;
}

bool ReadValue(const tagP21MAP& map, const tagP21INSTANCE* part, tagSXFDIMTEXT& out)
{
    // A dimension or leader without value text is valid: the flag keeps its initial value and the
    // call succeeds.
    if (!part)
        return true;
    tagP21TEXT text;
    if (!MapP21Text(map, *part, text))
        return false;
    out.flag = 1;
    // MapP21Text hands over the font code in the lineType field of the text's attributes.
    out.font = text.attr.lineType;
    out.text = std::move(text.text);
    out.place = text.place;
    return true;
}

// The dimension curve as a line or an arc.
bool ReadCurve(const tagP21MAP& map, const tagP21INSTANCE* part, tagSXFFEATURE& feature)
{
    const tagP21INSTANCE* item = part ? GetP21StyledItem(map, *part) : nullptr;
    return item && MapP21Curve(map, *item, {}, feature) == EP21Result::Mapped;
}

// Layer, colour, line type and width of the dimension or leader curve; its layer falls back on
// the callout's and the text's.
tagSXFATTR CalloutAttributes(const tagP21MAP& map, const tagP21INSTANCE& callout, const tagPARTS& parts)
{
    // Dereferences the curve without a test, so callers must first return when parts.curve is
    // null. Layer 0 counts as no layer found and starts the fallbacks, the callout's own number
    // before the text's.
    tagSXFATTR attr = GetP21CurveAttributes(map, *parts.curve);
    if (attr.layer == 0)
        attr.layer = GetP21Layer(map, callout.number);
    if (attr.layer == 0 && parts.text)
        attr.layer = GetP21Layer(map, parts.text->number);
    return attr;
}

// Fills the end points and terminators that the linear, diameter and radius dimensions have in
// common, as a template because it relies only on their field names. terms says where each
// terminator goes; a null entry makes the loop ignore that slot even if the file filled it.
template <typename TDim>
bool ReadLinearParts(const tagP21MAP& map, const tagPARTS& parts, const tagSXFLINE& line, TDim& dim,
                     tagSXFTERMINATOR* (&terms)[2])
{
    dim.x1 = line.x1;
    dim.y1 = line.y1;
    dim.x2 = line.x2;
    dim.y2 = line.y2;
    for (int i = 0; i < 2; ++i) {
        double dx = 1, dy = 0;
        if (!parts.terminator[i] || !terms[i])
            continue;
        if (!ReadTerminator(map, parts.terminator[i], *terms[i], dx, dy))
            return false;
        // Both ends get the same origin to target vector, and SetKind turns the test round for the
        // origin.
        SetKind(*terms[i], i == 0, dx, dy, line.x2 - line.x1, line.y2 - line.y1);
    }
    return true;
}

EP21Result MapDimension(const tagP21MAP& map, const tagP21INSTANCE& callout, const tagPARTS& parts, ESxfFeature type,
                        tagSXFFEATURE& out)
{
    tagSXFFEATURE curve;
    if (!parts.curve || !ReadCurve(map, parts.curve, curve))
        return EP21Result::Dropped;
    const tagSXFATTR attr = CalloutAttributes(map, callout, parts);
    // Null when the dimension curve is not a line. The linear, diameter and radius branches are
    // then not entered, ok stays false and the callout is dropped.
    const tagSXFLINE* line = std::get_if<tagSXFLINE>(&curve.body);
    bool ok = false;
    if (type == ESxfFeature::LinearDimension && line) {
        tagSXFLINEARDIM dim;
        dim.attr = attr;
        tagSXFTERMINATOR* terms[2] = {&dim.term1, &dim.term2};
        ok = ReadLinearParts(map, parts, *line, dim, terms) && ReadExtension(map, parts.projection[0], dim.ext1) &&
             ReadExtension(map, parts.projection[1], dim.ext2) && ReadValue(map, parts.text, dim.text);
        out.body = std::move(dim);
    } else if (type == ESxfFeature::DiameterDimension && line) {
        tagSXFDIAMETERDIM dim;
        dim.attr = attr;
        tagSXFTERMINATOR* terms[2] = {&dim.term1, &dim.term2};
        ok = ReadLinearParts(map, parts, *line, dim, terms) && ReadValue(map, parts.text, dim.text);
        out.body = std::move(dim);
    } else if (type == ESxfFeature::RadiusDimension && line) {
        // One terminator, at whichever end the file puts it.
        tagSXFRADIUSDIM dim;
        dim.attr = attr;
        // Exactly one entry is non-null, and its index also tells ReadLinearParts which end to
        // judge the direction by. If both slots are filled, the origin terminator is used and the
        // other ignored.
        tagSXFTERMINATOR* terms[2] = {parts.terminator[0] ? &dim.term : nullptr, parts.terminator[0] ? nullptr : &dim.term};
        ok = ReadLinearParts(map, parts, *line, dim, terms) && ReadValue(map, parts.text, dim.text);
        out.body = std::move(dim);
    } else if (type == ESxfFeature::AngularDimension && curve.type == ESxfFeature::Arc) {
        const tagSXFARC& arc = std::get<tagSXFARC>(curve.body);
        tagSXFANGULARDIM dim;
        dim.attr = attr;
        dim.cx = arc.cx;
        dim.cy = arc.cy;
        dim.radius = arc.radius;
        dim.start = arc.start;
        dim.end = arc.end;
        // Direction 1 marks an arc whose sense in the file is false. Swapping its ends lets the
        // dimension run counterclockwise without a direction field: 90 to 30 becomes 30 to 90.
        if (arc.direction == 1)
            std::swap(dim.start, dim.end);
        ok = ReadExtension(map, parts.projection[0], dim.ext1) && ReadExtension(map, parts.projection[1], dim.ext2) &&
             ReadValue(map, parts.text, dim.text);
        tagSXFTERMINATOR* terms[2] = {&dim.term1, &dim.term2};
        for (int i = 0; ok && i < 2; ++i) {
            double dx = 1, dy = 0;
            if (!parts.terminator[i])
                continue;
            ok = ReadTerminator(map, parts.terminator[i], *terms[i], dx, dy);
            // The counterclockwise tangent at the arc's end.
            double a = (i == 0 ? dim.start : dim.end) * kP21Pi / 180.0;
            // At 0 degrees this tangent is (0, 1), so an origin terminator with direction (0, -1)
            // gives a product of -1 and kind 1.
            SetKind(*terms[i], i == 0, dx, dy, -std::sin(a), std::cos(a));
        }
        out.body = std::move(dim);
    }
    // By now the body may hold a partly read dimension, so out has meaning only when Mapped is
    // returned.
    if (!ok)
        return EP21Result::Dropped;
    out.type = type;
    return EP21Result::Mapped;
}

// LEADER_DIRECTED_CALLOUT: the leader polyline, its terminator, the text and a balloon's circle.
EP21Result MapLeader(const tagP21MAP& map, const tagP21INSTANCE& callout, const tagPARTS& parts, tagSXFFEATURE& out)
{
    const CP21Graph& graph = map.graph;
    tagSXFFEATURE curve;
    // The leader must be a POLYLINE in the file. A leader given as a trimmed line maps to a Line
    // and is dropped here.
    if (!parts.curve || !ReadCurve(map, parts.curve, curve) || curve.type != ESxfFeature::Polyline)
        return EP21Result::Dropped;
    const tagSXFATTR attr = CalloutAttributes(map, callout, parts);
    tagSXFTERMINATOR term;
    double dx = 0, dy = 0;
    tagSXFDIMTEXT text;
    // A leader has one terminator, usually without a role and so in slot 0; slot 1 covers one
    // marked as target or named with "_2". Its direction is read but not used, since labels and
    // balloons store only code and size.
    const tagP21INSTANCE* terminator = parts.terminator[0] ? parts.terminator[0] : parts.terminator[1];
    if (!ReadTerminator(map, terminator, term, dx, dy) || !ReadValue(map, parts.text, text))
        return EP21Result::Dropped;
    tagSXFPOINTS& points = std::get<tagSXFPOLYLINE>(curve.body).points;
    if (!parts.circle) {
        out.type = ESxfFeature::Label;
        out.body = tagSXFLABEL{attr, std::move(points), term.code, term.size, std::move(text)};
        return EP21Result::Mapped;
    }
    // Not tested for null, because SortParts fills parts.circle only when this same lookup
    // succeeds.
    const tagP21RECORD* circle = graph.Simple(GetP21StyledItem(map, *parts.circle), "CIRCLE");
    tagP21PLACE centre;
    double radius = 0;
    if (!graph.Placement(graph.Param(*circle, 1), centre) || !graph.Number(graph.Param(*circle, 2), radius))
        return EP21Result::Dropped;
    out.type = ESxfFeature::Balloon;
    out.body = tagSXFBALLOON{attr, std::move(points), centre.x, centre.y, radius, term.code, term.size, std::move(text)};
    return EP21Result::Mapped;
}

}  // namespace

EP21Result MapP21Callout(const tagP21MAP& map, const tagP21INSTANCE& callout, tagSXFFEATURE& out)
{
    const CP21Index& index = map.graph.Index();
    // The value is read with its dimension; the structured callout repeats it.
    if (index.HasRecord(callout, "STRUCTURED_DIMENSION_CALLOUT"))
        return EP21Result::Skipped;
    const tagP21VALUE* list = map.graph.Param(callout, "DRAUGHTING_CALLOUT", 0);
    if (!list || list->type != EP21Type::List)
        return EP21Result::Dropped;
    tagPARTS parts;
    SortParts(map, *list, parts);
    static const std::pair<const char*, ESxfFeature> kinds[] = {
        {"LINEAR_DIMENSION", ESxfFeature::LinearDimension},
        {"RADIUS_DIMENSION", ESxfFeature::RadiusDimension},
        {"DIAMETER_DIMENSION", ESxfFeature::DiameterDimension},
        {"ANGULAR_DIMENSION", ESxfFeature::AngularDimension},
    };
    // The first keyword of the table that the callout carries decides the type, so the table order
    // settles a callout with several.
    for (const auto& [keyword, type] : kinds)
        if (index.HasRecord(callout, keyword))
            return MapDimension(map, callout, parts, type, out);
    // Only the type is reported here; the sorted parts are not used and the body stays as the
    // caller passed it.
    if (index.HasRecord(callout, "CURVE_DIMENSION")) {
        out.type = ESxfFeature::CurveDimension;
        return EP21Result::Mapped;
    }
    if (index.HasRecord(callout, "LEADER_DIRECTED_CALLOUT"))
        return MapLeader(map, callout, parts, out);
    // Skipped rather than Dropped, so MapP21Element does not add its own note on top of this one.
    AddNote(map.notes, "sxf: p21 unknown callout");
    return EP21Result::Skipped;
}
