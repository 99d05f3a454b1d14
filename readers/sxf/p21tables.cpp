// Table instances of a P21 file into SXF table codes.
#include "p21tables.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "readers/sxf/sxftables.h"

namespace {

// Gives the colour, curve font, width, text font and layer instances of a P21 file their SXF table
// codes and records them by instance number. Visibility is collected first in a walk of its own,
// because an INVISIBILITY record may come after the layer it hides. A second walk in instance
// order then picks a reader by keyword, so new codes follow that order. A colour, font or width
// that cannot be read is recorded as 0, the same answer a lookup gives for an instance that is not
// in the map.
constexpr std::string_view kSxfColourPrefix = "$$SXF_";

bool IsDeclared(const std::vector<int>& codes, int code)
{
    // A code of 0 or less stands for no predefined entry and counts as undeclared, whatever the
    // list holds.
    return code > 0 && std::find(codes.begin(), codes.end(), code) != codes.end();
}

int AddPredefinedColour(tagSXFTABLES& tables, std::string_view name, tagLOADNOTES* notes)
{
    // Two instances that name the same colour share one code. A name not declared so far, known or
    // not, goes on to AddSxfPredefinedColour.
    int known = SxfPredefinedColourCode(name);
    if (IsDeclared(tables.preColours, known))
        return known;
    return AddSxfPredefinedColour(tables, name, notes);
}

int AddColourRgb(const CP21Graph& graph, const tagP21RECORD& record, tagSXFTABLES& tables, tagLOADNOTES* notes)
{
    std::string name = graph.Text(graph.Param(record, 0));
    // An RGB record named "$$SXF_red" is taken as the predefined colour "red", and its channels
    // are not read.
    if (name.starts_with(kSxfColourPrefix))
        return AddPredefinedColour(tables, std::string_view(name).substr(kSxfColourPrefix.size()), notes);
    double channel[3];
    for (int i = 0; i < 3; ++i) {
        // One bad channel refuses the whole colour; values outside 0 to 1 are not clamped.
        if (!graph.Number(graph.Param(record, 1 + i), channel[i]) || channel[i] < 0 || channel[i] > 1) {
            AddNote(notes, "sxf: p21 colour channel out of range");
            return 0;
        }
    }
    // Scales 0..1 to 0..255 and rounds to nearest: 0.5 gives 127.5, which becomes 128.
    auto byte = [](double c) { return static_cast<int>(std::lround(c * 255)); };
    return AddSxfUserColour(tables, byte(channel[0]), byte(channel[1]), byte(channel[2]), notes);
}

int AddPredefinedFont(tagSXFTABLES& tables, std::string_view name, tagLOADNOTES* notes)
{
    int known = SxfPredefinedFontCode(name);
    if (IsDeclared(tables.preFonts, known))
        return known;
    return AddSxfPredefinedFont(tables, name, notes);
}

// CURVE_STYLE_FONT(name, (CURVE_STYLE_FONT_PATTERN(dash, gap), ...)).
int AddCurveStyleFont(const CP21Graph& graph, const tagP21RECORD& record, tagSXFTABLES& tables,
                      tagLOADNOTES* notes)
{
    const tagP21VALUE* list = graph.Param(record, 1);
    std::vector<double> pitch;
    // Without a list the pitch stays empty, and the font is still passed on with a count of 0.
    if (list && list->type == EP21Type::List) {
        for (const tagP21VALUE& ref : graph.Index().Children(*list)) {
            const tagP21RECORD* pattern = graph.Simple(graph.Ref(&ref), "CURVE_STYLE_FONT_PATTERN");
            double dash = 0, gap = 0;
            if (!pattern || !graph.Number(graph.Param(*pattern, 0), dash) ||
                !graph.Number(graph.Param(*pattern, 1), gap)) {
                // One unreadable pattern refuses the font, since leaving it out would change the
                // line's rhythm.
                AddNote(notes, "sxf: p21 malformed curve font");
                return 0;
            }
            // Dashes and gaps alternate in one flat list: the patterns (3, 1) and (0.5, 1) become
            // 3, 1, 0.5, 1 with a count of 4.
            pitch.push_back(dash);
            pitch.push_back(gap);
        }
    }
    return AddSxfUserFont(tables, graph.Text(graph.Param(record, 0)), static_cast<int>(pitch.size()), pitch, notes);
}

int AddWidth(const CP21Graph& graph, const tagP21RECORD& record, tagSXFTABLES& tables, tagLOADNOTES* notes)
{
    double width = 0;
    if (!graph.Number(graph.Param(record, 0), width)) {
        AddNote(notes, "sxf: p21 malformed width");
        return 0;
    }
    // Predefined widths are recognised by value. One already in the table returns its code;
    // otherwise AddSxfWidth gets the value itself.
    int known = SxfPredefinedWidthCode(width);
    for (const tagSXFWIDTHREC& declared : tables.widths)
        if (known > 0 && declared.code == known)
            return known;
    return AddSxfWidth(tables, width, notes);
}

void ReadVisibility(const CP21Graph& graph, tagP21CODES& codes)
{
    for (const tagP21INSTANCE& instance : graph.Index().Instances()) {
        const tagP21RECORD* record = graph.Simple(&instance, "INVISIBILITY");
        const tagP21VALUE* list = record ? graph.Param(*record, 0) : nullptr;
        // The set mixes layers and occurrences: AddLayer asks it about a layer's number, the
        // composite curves about an occurrence's.
        for (const tagP21VALUE& item : list ? graph.Index().Children(*list) : std::span<const tagP21VALUE>())
            if (item.type == EP21Type::Ref)
                codes.invisible.insert(item.ref);
    }
}

// PRESENTATION_LAYER_ASSIGNMENT(name, description, (items)); the dummy layer takes no code.
void AddLayer(const CP21Graph& graph, const tagP21INSTANCE& instance, const tagP21RECORD& record,
              tagSXFTABLES& tables, tagP21CODES& codes, tagLOADNOTES* notes)
{
    std::string name = graph.Text(graph.Param(record, 0));
    int code = 0;
    // The dummy layer skips the table but still goes through its items below, recording them with
    // code 0.
    if (name != kP21DummyLayer) {
        int display = codes.invisible.count(instance.number) ? 0 : 1;
        code = AddSxfLayer(tables, std::move(name), display, notes);
        // A refused layer leaves before its items are recorded, so a later assignment that lists
        // them can still give them a layer.
        if (code == 0)
            return;
    }
    const tagP21VALUE* list = graph.Param(record, 2);
    // The first assignment wins, because emplace keeps an existing entry: an item listed under
    // code 1 and then under code 2 stays on 1.
    for (const tagP21VALUE& item : list ? graph.Index().Children(*list) : std::span<const tagP21VALUE>())
        if (item.type == EP21Type::Ref)
            codes.layers.emplace(item.ref, code);
}

}  // namespace

void ReadP21Tables(const CP21Graph& graph, tagSXFTABLES& tables, tagP21CODES& codes, tagLOADNOTES* notes)
{
    // Must run before the walk below, where AddLayer reads the finished set to choose each layer's
    // display flag.
    ReadVisibility(graph, codes);
    for (const tagP21INSTANCE& instance : graph.Index().Instances()) {
        const tagP21RECORD* record = graph.Index().SimpleRecord(instance);
        if (!record)
            continue;
        const std::string_view keyword = record->keyword;
        const uint64_t number = instance.number;
        if (EqualsIgnoringCase(keyword, "DRAUGHTING_PRE_DEFINED_COLOUR")) {
            codes.colours[number] = AddPredefinedColour(tables, graph.Text(graph.Param(*record, 0)), notes);
        } else if (EqualsIgnoringCase(keyword, "COLOUR_RGB")) {
            codes.colours[number] = AddColourRgb(graph, *record, tables, notes);
        } else if (EqualsIgnoringCase(keyword, "DRAUGHTING_PRE_DEFINED_CURVE_FONT")) {
            codes.fonts[number] = AddPredefinedFont(tables, graph.Text(graph.Param(*record, 0)), notes);
        } else if (EqualsIgnoringCase(keyword, "CURVE_STYLE_FONT")) {
            codes.fonts[number] = AddCurveStyleFont(graph, *record, tables, notes);
        } else if (EqualsIgnoringCase(keyword, "LENGTH_MEASURE_WITH_UNIT")) {
            codes.widths[number] = AddWidth(graph, *record, tables, notes);
        } else if (EqualsIgnoringCase(keyword, "EXTERNALLY_DEFINED_TEXT_FONT")) {
            codes.textFonts[number] = AddSxfTextFont(tables, graph.Text(graph.Param(*record, 0)), notes);
        } else if (EqualsIgnoringCase(keyword, "PRESENTATION_LAYER_ASSIGNMENT")) {
            AddLayer(graph, instance, *record, tables, codes, notes);
        }
    }
}
