// Table codes of the SXF forms: the predefined colour, line type and width tables and the
// rules that refuse a declaration (a refused one takes no code).
#include "sxftables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Assigns codes to table declarations and keeps each table in the order its codes require. The
// lookups turn a predefined name or width into its position plus one, with 0 for no match. The Add
// functions check a declaration, store it and return its code; a refusal leaves the tables
// unchanged, adds a note and returns 0. Since codes come from positions or from the number of
// entries stored so far, declarations must be added in file order and the constant arrays must not
// be reordered.
constexpr std::array<std::string_view, 16> kColourNames = {
    "black", "red",      "green",  "blue",       "yellow",    "magenta",  "cyan",      "white",
    "deeppink", "brown", "orange", "lightgreen", "lightblue", "lavender", "lightgray", "darkgray",
};

// The position sets the code: "continuous" is 1 and "dashed" is 2.
constexpr std::array<std::string_view, 15> kFontNames = {
    "continuous",
    "dashed",
    "dashed spaced",
    "long dashed dotted",
    "long dashed double-dotted",
    "long dashed triplicate-dotted",
    "dotted",
    "chain",
    "chain double dash",
    "dashed dotted",
    "double-dashed dotted",
    "dashed double-dotted",
    "double-dashed double-dotted",
    "dashed triplicate-dotted",
    "double-dashed triplicate-dotted",
};

constexpr std::array<double, 9> kWidths = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
// Far smaller than the narrowest gap between neighbouring widths, 0.05, so a value can match at
// most one of them.
constexpr double kWidthTolerance = 0.001;
constexpr int kMinSegments = 2;
constexpr int kMaxSegments = 8;

template <size_t N>
int CodeOfName(const std::array<std::string_view, N>& names, std::string_view name)
{
    // The match is exact, so a difference in case or spacing gives 0.
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? 0 : static_cast<int>(it - names.begin()) + 1;
}

int Refuse(tagLOADNOTES* notes, std::string_view key)
{
    AddNote(notes, key);
    return 0;
}

// Adds a predefined code to an ascending list; false when it is there already.
bool InsertCode(std::vector<int>& codes, int code)
{
    // Finds the first code not below the new one, which is both the duplicate check and the
    // insertion point: 3 added to {1, 5} goes before the 5.
    const auto it = std::lower_bound(codes.begin(), codes.end(), code);
    if (it != codes.end() && *it == code)
        return false;
    codes.insert(it, code);
    return true;
}

}  // namespace

int SxfPredefinedColourCode(std::string_view name)
{
    return CodeOfName(kColourNames, name);
}

int SxfPredefinedFontCode(std::string_view name)
{
    return CodeOfName(kFontNames, name);
}

int SxfPredefinedWidthCode(double width)
{
    // For example 0.3504 lies within the tolerance of 0.35 at index 3 and gives code 4.
    for (size_t i = 0; i < kWidths.size(); ++i)
        if (std::fabs(width - kWidths[i]) <= kWidthTolerance)
            return static_cast<int>(i) + 1;
    return 0;
}

int AddSxfLayer(tagSXFTABLES& tables, std::string name, int display, tagLOADNOTES* notes)
{
    if (name.empty() || (display != 0 && display != 1) ||
        static_cast<int>(tables.layers.size()) >= kSxfMaxLayers)
        return Refuse(notes, "sxf: layer refused");
    // Layer names must be unique; a repeated name is refused rather than given the earlier layer's
    // code.
    for (const tagSXFLAYERREC& layer : tables.layers)
        if (layer.name == name)
            return Refuse(notes, "sxf: layer refused");
    tables.layers.push_back({std::move(name), display});
    return static_cast<int>(tables.layers.size());
}

int AddSxfPredefinedColour(tagSXFTABLES& tables, std::string_view name, tagLOADNOTES* notes)
{
    const int code = SxfPredefinedColourCode(name);
    if (code == 0 || !InsertCode(tables.preColours, code))
        return Refuse(notes, "sxf: colour refused");
    return code;
}

int AddSxfUserColour(tagSXFTABLES& tables, int red, int green, int blue, tagLOADNOTES* notes)
{
    const auto inRange = [](int channel) { return channel >= 0 && channel <= 255; };
    // Worked out before the entry is stored: with two user colours present the next code is 17 + 2
    // = 19.
    const int code = kSxfFirstUserColour + static_cast<int>(tables.userColours.size());
    if (!inRange(red) || !inRange(green) || !inRange(blue) || code > kSxfMaxColourCode)
        return Refuse(notes, "sxf: colour refused");
    tables.userColours.push_back({red, green, blue});
    return code;
}

int AddSxfPredefinedFont(tagSXFTABLES& tables, std::string_view name, tagLOADNOTES* notes)
{
    const int code = SxfPredefinedFontCode(name);
    if (code == 0 || !InsertCode(tables.preFonts, code))
        return Refuse(notes, "sxf: line type refused");
    return code;
}

int AddSxfUserFont(tagSXFTABLES& tables, std::string name, int segment, std::span<const double> pitch,
                   tagLOADNOTES* notes)
{
    const int code = kSxfFirstUserFont + static_cast<int>(tables.userFonts.size());
    // The range test comes before the cast, so a negative count never reaches the comparison with
    // the number of pitch values.
    if (segment % 2 != 0 || segment < kMinSegments || segment > kMaxSegments ||
        static_cast<size_t>(segment) != pitch.size() || code > kSxfMaxFontCode)
        return Refuse(notes, "sxf: line type refused");
    tables.userFonts.push_back({std::move(name), segment, std::vector<double>(pitch.begin(), pitch.end())});
    return code;
}

int AddSxfWidth(tagSXFTABLES& tables, double width, tagLOADNOTES* notes)
{
    // The finite test is needed as well, since a NaN would pass the comparison with 0.
    if (!std::isfinite(width) || width <= 0)
        return Refuse(notes, "sxf: width refused");
    int code = SxfPredefinedWidthCode(width);
    if (code != 0) {
        // The list is in code order, so the first entry with an equal or higher code is either the
        // duplicate or the place to insert: with codes 1, 4 and 11 stored, width 0.25 has code 3
        // and goes before 4.
        const auto it = std::find_if(tables.widths.begin(), tables.widths.end(),
                                     [code](const tagSXFWIDTHREC& w) { return w.code >= code; });
        if (it != tables.widths.end() && it->code == code)
            return Refuse(notes, "sxf: width refused");
        // Keeps the width as declared, not the table value it matched.
        tables.widths.insert(it, {code, width});
        return code;
    }
    code = kSxfFirstUserWidth;
    // Counts only the user widths, as predefined ones share the list: with codes 2, 5, 11 and 12
    // stored the next is 13. Being the highest code, it can go at the end without breaking the
    // order.
    for (const tagSXFWIDTHREC& w : tables.widths)
        if (w.code >= kSxfFirstUserWidth)
            ++code;
    if (code > kSxfMaxWidthCode)
        return Refuse(notes, "sxf: width refused");
    tables.widths.push_back({code, width});
    return code;
}

int AddSxfTextFont(tagSXFTABLES& tables, std::string name, tagLOADNOTES* notes)
{
    // Only an empty name or a full table is refused; a repeated name gets a new code.
    if (name.empty() || static_cast<int>(tables.textFonts.size()) >= kSxfMaxTextFonts)
        return Refuse(notes, "sxf: text font refused");
    tables.textFonts.push_back(std::move(name));
    return static_cast<int>(tables.textFonts.size());
}
