// P21 text occurrences into SXF texts: string, extent, style, and the base point recovered by
// undoing the writer's shift of the placement point along the text's up direction.
#include <charconv>
#include <cmath>

#include "p21map.h"

namespace {

// "baseline left" ... "topline right": 1 to 9, or 0.
int BasePointOfWords(std::string_view words)
{
    // The order of the rows and columns sets the number, r * 3 + c + 1: "middleline centre" is 1 *
    // 3 + 1 + 1 = 5 and "topline right" is 2 * 3 + 2 + 1 = 9.
    static const std::string_view rows[] = {"baseline", "middleline", "topline"};
    static const std::string_view columns[][2] = {{"left", "left"}, {"centre", "center"}, {"right", "right"}};
    // Splits at the first blank only, so a second blank stays in the column word and the result is
    // 0.
    size_t space = words.find(' ');
    if (space == std::string_view::npos)
        return 0;
    std::string_view row = words.substr(0, space), column = words.substr(space + 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (EqualsIgnoringCase(row, rows[r]) && (EqualsIgnoringCase(column, columns[c][0]) || EqualsIgnoringCase(column, columns[c][1])))
                return r * 3 + c + 1;
    return 0;
}

// The base point from the name "$$SXF_<row> <column>", else from the alignment parameter.
int BasePointOf(const std::string& name, const std::string& alignment)
{
    constexpr std::string_view prefix = "$$SXF_";
    // A prefixed name whose words are not recognised falls through to the alignment, and if that
    // fails too the base point is 1, baseline left.
    if (name.starts_with(prefix))
        if (int basePoint = BasePointOfWords(std::string_view(name).substr(prefix.size())))
            return basePoint;
    int basePoint = BasePointOfWords(alignment);
    return basePoint ? basePoint : 1;
}

// Takes a "-<number>" off the end of the name and shortens the name, so calls can be chained:
// "Font-0.8-0.2" gives 0.2 and leaves "Font-0.8". On failure the name is unchanged, but value may
// have been written and must not be used.
bool ParseTrailingNumber(std::string_view& name, double& value)
{
    size_t dash = name.rfind('-');
    if (dash == std::string_view::npos || dash + 1 == name.size())
        return false;
    std::string_view digits = name.substr(dash + 1);
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || !std::isfinite(value))
        return false;
    name = name.substr(0, dash);
    return true;
}

// The text style's spacing (TEXT_STYLE_WITH_SPACING), slant (BOX_SLANT_ANGLE, radians) and
// height (BOX_HEIGHT), and the colour of TEXT_STYLE_FOR_DEFINED_FONT.
struct tagSTYLE {
    int colour = 0;
    double spacing = 0;
    // Held in degrees, after ReadTextStyle has converted it.
    double slant = 0;
    double height = 0;
};

bool ReadTextStyle(const tagP21MAP& map, const tagP21INSTANCE& occurrence, tagSTYLE& out)
{
    const CP21Graph& graph = map.graph;
    const tagP21INSTANCE* style = FindP21Style(map, occurrence, "TEXT_STYLE");
    // Having no text style is not an error and leaves the defaults. False is kept for numbers that
    // are present but unreadable.
    if (!style)
        return true;
    const tagP21RECORD* font = graph.RefRecord(graph.Param(*style, "TEXT_STYLE", 1), "TEXT_STYLE_FOR_DEFINED_FONT");
    const tagP21VALUE* colour = font ? graph.Param(*font, 0) : nullptr;
    if (colour && colour->type == EP21Type::Ref)
        out.colour = tagP21CODES::Code(map.codes.colours, colour->ref);
    const tagP21VALUE* spacing = graph.Param(*style, "TEXT_STYLE_WITH_SPACING", 0);
    if (spacing && !graph.Number(spacing, out.spacing))
        return false;
    const tagP21VALUE* box = graph.Param(*style, "TEXT_STYLE_WITH_BOX_CHARACTERISTICS", 0);
    for (const tagP21VALUE& value : box ? graph.Index().Children(*box) : std::span<const tagP21VALUE>()) {
        // The box characteristics are told apart by their type name, as in BOX_HEIGHT(5.), so a
        // bare value has no meaning here and is skipped.
        if (value.type != EP21Type::Typed)
            continue;
        double number = 0;
        if (!graph.Number(&value, number))
            return false;
        // Radians to degrees: 0.261799 becomes 15.
        if (EqualsIgnoringCase(value.text, "BOX_SLANT_ANGLE"))
            out.slant = number * 180.0 / kP21Pi;
        else if (EqualsIgnoringCase(value.text, "BOX_HEIGHT"))
            out.height = number;
    }
    return true;
}

}  // namespace

// Returns the shift as a fraction of the text height. The font name may end in ascent and descent:
// "Font-0.8-0.2" gives c = (0.8 - 0.5) / 1 = 0.3, so the rows return 0.3, -0.3 and -0.8. Without
// them the ascent is 1 and the descent 0, and the rows return 0.5, -0.5 and -1.
double GetP21TextShift(std::string_view fontName, int basePoint)
{
    double ascent = 1, descent = 0;
    std::string_view rest = fontName;
    double last = 0, first = 0;
    // The last number is read first, as the descent. Both numbers are needed and their sum must be
    // positive, which keeps the divisions below from dividing by 0.
    if (ParseTrailingNumber(rest, last) && ParseTrailingNumber(rest, first) && first + last > 0) {
        ascent = first;
        descent = last;
    }
    const double total = ascent + descent;
    const double c = (ascent - total / 2) / total;
    // Base points 1 to 3 are row 0, 4 to 6 row 1 and 7 to 9 row 2.
    const int row = (basePoint - 1) / 3;
    return row == 0 ? c : row == 1 ? -c : -ascent / total;
}

// TEXT_LITERAL_WITH_EXTENT(name, literal, placement, alignment, path, font, PLANAR_EXTENT(' ', width, height)).
bool MapP21Text(const tagP21MAP& map, const tagP21INSTANCE& occurrence, tagP21TEXT& out)
{
    const CP21Graph& graph = map.graph;
    const tagP21INSTANCE* item = GetP21StyledItem(map, occurrence);
    const tagP21RECORD* literal = graph.Simple(item, "TEXT_LITERAL_WITH_EXTENT");
    // A plain TEXT_LITERAL is read by the same parameter positions.
    if (!literal)
        literal = graph.Simple(item, "TEXT_LITERAL");
    tagP21PLACE place;
    tagSTYLE style;
    if (!literal || !graph.Placement(graph.Param(*literal, 2), place) || !ReadTextStyle(map, occurrence, style))
        return false;
    out.text = graph.Text(graph.Param(*literal, 1));
    tagSXFTEXTPLACE& text = out.place;
    // The style's height is only a default; the extent replaces it when there is one, and an
    // extent with unreadable numbers fails the text.
    text.height = style.height;
    if (const tagP21RECORD* extent = graph.RefRecord(graph.Param(*literal, 6), "PLANAR_EXTENT")) {
        if (!graph.Number(graph.Param(*extent, 1), text.width) || !graph.Number(graph.Param(*extent, 2), text.height))
            return false;
    }
    text.spacing = style.spacing;
    text.slant = style.slant;
    text.angle = place.angle;
    text.direction = graph.IsEnum(graph.Param(*literal, 4), "DOWN") ? 2 : 1;
    text.basePoint = BasePointOf(graph.Text(graph.Param(*literal, 0)), graph.Text(graph.Param(*literal, 3)));

    const tagP21VALUE* font = graph.Param(*literal, 5);
    const int fontCode = font && font->type == EP21Type::Ref ? tagP21CODES::Code(map.codes.textFonts, font->ref) : 0;
    std::string_view fontName;
    // Font codes count from 1, the vector from 0. An unknown font leaves the name empty, so the
    // shift uses ascent 1 and descent 0.
    if (fontCode >= 1 && fontCode <= static_cast<int>(map.tables.textFonts.size()))
        fontName = map.tables.textFonts[fontCode - 1];
    const double k = GetP21TextShift(fontName, text.basePoint);
    // The writer moved S to P = S + k * h * u with u = (-sin a, cos a).
    const double shift = k * text.height;
    // Subtracts the shift again. For base point 1, k = 0.5 and height 10 the shift is 5, so an
    // unrotated text (dx = 1, dy = 0) placed at (100, 50) gets its base point at (100, 45).
    text.x = place.x + shift * place.dy;
    text.y = place.y - shift * place.dx;

    out.attr.layer = GetP21Layer(map, occurrence.number);
    out.attr.colour = style.colour;
    // For a text the line type field carries the text font code.
    out.attr.lineType = fontCode;
    return true;
}
