// The P21 form: the Part 21 envelope and schema, the DATA section indexed by instance number,
// and the SXF tables, assemblies and features recovered from it.
#include "p21parser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "readers/sxf/p21lexer.h"
#include "readers/sxf/p21map.h"
#include "readers/sxf/p21tables.h"
#include "readers/sxf/sxfheader.h"

namespace {

// Turns the bytes of a P21 file into an SXF model. The envelope and schema are checked first, then
// the DATA section is indexed, then the tables are read, and last the sheet, sub-figures and
// composite curves are mapped, because mapping an element needs the codes the tables gave out.
// Mapping walks the instances twice, once to number the assemblies and once to fill them, and both
// walks must count the same records in the same order. One byte budget is shared by the assemblies
// and limits how far the model can grow.
constexpr std::string_view kSchema = "ASSOCIATIVE_DRAUGHTING";

// FILE_SCHEMA names ASSOCIATIVE_DRAUGHTING (optionally followed by an object identifier).
bool HasDraughtingSchema(const tagSXFHEADER& header)
{
    for (std::string_view text : header.schemas) {
        // A blank entry is skipped, not refused, so a later entry can still match. The name ends
        // at the first blank or brace: " associative_draughting{1 2}" matches, and a text with
        // neither is compared whole, because substr accepts npos as its length.
        const size_t begin = text.find_first_not_of(' ');
        if (begin == std::string_view::npos)
            continue;
        text.remove_prefix(begin);
        if (EqualsIgnoringCase(text.substr(0, text.find_first_of(" {")), kSchema))
            return true;
    }
    return false;
}

// The model may hold this many bytes of features per byte of the file (a real drawing needs
// less than one).
constexpr size_t kModelBytesPerFileByte = 16;
// The fixed 1 MiB gives small files room: a file of 1000 bytes may hold 16000 + 1048576 = 1064576
// bytes of features.
constexpr size_t kModelBytesExtra = 1 << 20;

// What refers to the assemblies: the sheet's box, revision and title, the occurrence styling
// each composite curve.
struct tagRELATIONS {
    // The maps are keyed by instance number and filled with emplace, so when two records name the
    // same key the one met first in instance order wins.
    std::unordered_map<uint64_t, uint64_t> boxOfSheet;
    std::unordered_map<uint64_t, uint64_t> revisionOfSheet;
    std::unordered_map<uint64_t, uint64_t> titleOfRevision;
    // Points at instances the index owns, so the index must outlive these relations.
    std::unordered_map<uint64_t, const tagP21INSTANCE*> occurrenceOfCurve;
};

uint64_t RefNumber(const tagP21VALUE* value)
{
    // A parameter that is absent or not a reference becomes 0, so callers can store a relation
    // without testing each parameter.
    return value && value->type == EP21Type::Ref ? value->ref : 0;
}

void CollectRelations(const CP21Graph& graph, tagRELATIONS& out)
{
    const CP21Index& index = graph.Index();
    for (const tagP21INSTANCE& instance : index.Instances()) {
        if (const tagP21RECORD* size = graph.Simple(&instance, "PRESENTATION_SIZE")) {
            out.boxOfSheet.emplace(RefNumber(graph.Param(*size, 0)), RefNumber(graph.Param(*size, 1)));
        } else if (const tagP21RECORD* usage = graph.Simple(&instance, "DRAWING_SHEET_REVISION_USAGE")) {
            out.revisionOfSheet.emplace(RefNumber(graph.Param(*usage, 0)), RefNumber(graph.Param(*usage, 1)));
        } else if (const tagP21RECORD* title = graph.Simple(&instance, "DRAUGHTING_TITLE")) {
            // One title can list several revisions, and each of them is mapped back to the number
            // of the title itself.
            const tagP21VALUE* items = graph.Param(*title, 0);
            for (const tagP21VALUE& item : items ? index.Children(*items) : std::span<const tagP21VALUE>())
                if (item.type == EP21Type::Ref)
                    out.titleOfRevision.emplace(item.ref, instance.number);
        } else if (const tagP21VALUE* styled = graph.Param(instance, "STYLED_ITEM", 1)) {
            // styled->ref is read only once a COMPOSITE_CURVE has been found behind it; styled
            // items that show anything else are left out.
            if (graph.Simple(graph.Ref(styled), "COMPOSITE_CURVE"))
                out.occurrenceOfCurve.emplace(styled->ref, &instance);
        }
    }
}

template <typename TMap>
const tagP21INSTANCE* Related(const CP21Index& index, const TMap& map, uint64_t number)
{
    // Two lookups, number to related number and then to its instance: with 12 -> 40 in the map,
    // sheet 12 gives instance 40. Null means there is no such relation or the index does not find
    // the number.
    auto it = map.find(number);
    return it == map.end() ? nullptr : index.Find(it->second);
}

// "A0_horizontal" ... "A4_vertical", or "FREE" with the box's size.
void ReadSheetSize(const CP21Graph& graph, const std::string& name, const tagP21INSTANCE* box, tagSXFSHEETREC& sheet,
                   tagLOADNOTES* notes)
{
    double width = 0, height = 0;
    const tagP21RECORD* planar = graph.Simple(box, "PLANAR_BOX");
    // The upper bound of 1e9 is below INT_MAX, so the rounded sizes stored at the end fit an int.
    bool sized = planar && graph.Number(graph.Param(*planar, 1), width) &&
                 graph.Number(graph.Param(*planar, 2), height) && width > 0 && height > 0 && width < 1e9 &&
                 height < 1e9;
    std::string_view text = name;
    size_t underscore = text.find('_');
    // "A3_vertical" splits into "A3" and "vertical". Without an underscore the whole name is the
    // size and the orientation is empty.
    std::string_view size = text.substr(0, underscore);
    std::string_view orientation = underscore == std::string_view::npos ? "" : text.substr(underscore + 1);
    // A standard size ignores the box altogether. "A3_vertical" gives size code 3 and orientation
    // 0; "A3" alone gives orientation 1, as does any word but "vertical".
    if (size.size() == 2 && (size[0] == 'A' || size[0] == 'a') && size[1] >= '0' && size[1] <= '4') {
        sheet.sizeCode = size[1] - '0';
        sheet.orientation = EqualsIgnoringCase(orientation, "vertical") ? 0 : 1;
        SetSxfPaperSize(sheet);
        return;
    }
    // An unknown name is noted but then handled like FREE, so a usable box still sets the size.
    if (!EqualsIgnoringCase(size, "FREE"))
        AddNote(notes, "sxf: p21 unknown sheet size");
    if (!sized) {
        AddNote(notes, "sxf: p21 sheet without size");
        // Without a usable box the sheet falls back to code 4, the one an "A4" name gets above;
        // the orientation keeps its default.
        sheet.sizeCode = 4;
        SetSxfPaperSize(sheet);
        return;
    }
    sheet.sizeCode = kSxfFreeSize;
    sheet.width = static_cast<int>(std::lround(width));
    sheet.height = static_cast<int>(std::lround(height));
}

// Bytes a feature holds, for the bound on the model: instances may be listed and shared any
// number of times, so the model could otherwise grow far beyond the file.
size_t FeatureCost(const tagSXFFEATURE& feature)
{
    size_t cost = sizeof(tagSXFFEATURE);
    std::visit(
        [&cost](const auto& body) {
            // Each body type is asked at compile time which members it has, so one without points,
            // text or name costs only the fixed size. 100 points add 100 * 2 * 8 = 1600 bytes,
            // counting y as long as x.
            if constexpr (requires { body.points.x; })
                cost += body.points.x.size() * 2 * sizeof(double);
            if constexpr (requires { body.text.size(); })
                cost += body.text.size();
            // Some bodies hold a structure that has the string inside it, where the test above
            // finds no size().
            if constexpr (requires { body.text.text; })
                cost += body.text.text.size();
            if constexpr (requires { body.name.size(); })
                cost += body.name.size();
        },
        feature.body);
    return cost;
}

// Keeps a mapped feature while the model stays within its bound.
void Keep(const tagP21MAP& map, tagSXFFEATURE&& feature, std::vector<tagSXFFEATURE>& features, size_t& budget)
{
    const size_t cost = FeatureCost(feature);
    if (cost > budget) {
        // Dropping the remainder to 0 makes the budget a stop signal: MapItems and AddComposite
        // test for 0 before they map, so no smaller feature slips in later and the note is not
        // repeated. A cost equal to the budget still fits.
        budget = 0;
        AddNote(map.notes, "sxf: p21 model size limit reached");
        return;
    }
    budget -= cost;
    features.push_back(std::move(feature));
}

void MapItems(const tagP21MAP& map, const tagP21VALUE* list, std::vector<tagSXFFEATURE>& features, size_t& budget)
{
    const CP21Index& index = map.graph.Index();
    for (const tagP21VALUE& ref : list ? index.Children(*list) : std::span<const tagP21VALUE>()) {
        const tagP21INSTANCE* item = map.graph.Ref(&ref);
        tagSXFFEATURE feature;
        // Tested before the reference is looked at, so a long list costs nothing more once the
        // limit is reached.
        if (budget == 0)
            return;
        if (!item)
            AddNote(map.notes, "sxf: p21 unresolved reference");
        else if (MapP21Element(map, *item, feature) == EP21Result::Mapped)
            Keep(map, std::move(feature), features, budget);
    }
}

// DRAWING_SHEET_REVISION(size name, items, context, revision).
void AddSheet(const tagP21MAP& map, const tagRELATIONS& relations, const tagP21INSTANCE& instance,
              const tagP21RECORD& record, int code, tagSXFMODEL& model, size_t& budget)
{
    const CP21Graph& graph = map.graph;
    if (model.sheet) {
        AddNote(map.notes, "sxf: p21 second sheet refused");
        // The caller has already counted this sheet's code, so the codes of later assemblies still
        // agree with the first walk.
        return;
    }
    // The sheet is built in place in the model, so it exists from here on even if its size, title
    // or items cannot be read.
    tagSXFSHEET& sheet = model.sheet.emplace();
    sheet.code = code;
    const CP21Index& index = graph.Index();
    const tagP21INSTANCE* box = Related(index, relations.boxOfSheet, instance.number);
    ReadSheetSize(graph, graph.Text(graph.Param(record, 0)), box, sheet.record, map.notes);
    // The name is reached in two steps, sheet to revision and revision to title; if either link is
    // missing it keeps its default.
    if (const tagP21INSTANCE* revision = Related(index, relations.revisionOfSheet, instance.number))
        if (const tagP21INSTANCE* title = Related(index, relations.titleOfRevision, revision->number))
            sheet.record.name = graph.Text(graph.Param(*title, "DRAUGHTING_TITLE", 2));
    MapItems(map, graph.Param(record, 1), sheet.features, budget);
}

// DRAUGHTING_SUBFIGURE_REPRESENTATION(name, items, context); the kind comes from the name.
void AddSubfigure(const tagP21MAP& map, const tagP21RECORD& record, int code, tagSXFMODEL& model,
                  std::unordered_set<std::string>& names, size_t& budget)
{
    tagSXFSUBFIGURE figure;
    figure.code = code;
    figure.record.name = map.graph.Text(map.graph.Param(record, 0));
    int kind = SplitP21SubfigureName(figure.record.name);
    if (kind == 0)
        AddNote(map.notes, "sxf: p21 sub-figure without kind");
    // A name without a kind does not lose the figure, which is kept as kind 4.
    figure.record.kind = kind ? kind : 4;
    // The set is shared by the sub-figures of the file. A repeated name is refused before its
    // items are mapped, so it spends none of the budget, though its code stays used.
    if (!names.insert(figure.record.name).second) {
        AddNote(map.notes, "sxf: p21 sub-figure name repeated");
        return;
    }
    MapItems(map, map.graph.Param(record, 1), figure.features, budget);
    model.subfigures.push_back(std::move(figure));
}

// COMPOSITE_CURVE(' ', (COMPOSITE_CURVE_SEGMENT(transition, sense, curve), ...), self-intersect),
// drawn with the style of the occurrence that shows it; hidden when INVISIBILITY lists that
// occurrence or none shows it.
void AddComposite(const tagP21MAP& map, const tagRELATIONS& relations, const tagP21INSTANCE& instance,
                  const tagP21RECORD& record, int code, tagSXFMODEL& model, size_t& budget)
{
    const CP21Graph& graph = map.graph;
    tagSXFCOMPOSITE composite;
    composite.code = code;
    // Stays 0 when no occurrence shows the curve.
    composite.record.display = 0;
    auto it = relations.occurrenceOfCurve.find(instance.number);
    if (it != relations.occurrenceOfCurve.end()) {
        tagSXFATTR attr = GetP21CurveAttributes(map, *it->second);
        composite.record.colour = attr.colour;
        composite.record.lineType = attr.lineType;
        composite.record.width = attr.width;
        // Visibility is looked up by the number of the occurrence, not of the curve.
        composite.record.display = map.codes.invisible.count(it->second->number) ? 0 : 1;
    }
    const tagP21VALUE* segments = graph.Param(record, 1);
    for (const tagP21VALUE& ref : segments ? graph.Index().Children(*segments) : std::span<const tagP21VALUE>()) {
        const tagP21RECORD* segment = graph.Simple(graph.Ref(&ref), "COMPOSITE_CURVE_SEGMENT");
        const tagP21INSTANCE* curve = segment ? graph.Ref(graph.Param(*segment, 2)) : nullptr;
        tagSXFFEATURE feature;
        // Instance numbers have 64 bits and this field is an int, so 3000000000 is stored as
        // 2147483647. A segment without a curve gets 0.
        feature.instance = curve ? static_cast<int>(std::min<uint64_t>(curve->number, INT32_MAX)) : 0;
        // Leaves the loop but not the function, so the composite is still stored with the segments
        // it has.
        if (budget == 0)
            break;
        if (curve && MapP21Curve(map, *curve, {}, feature) == EP21Result::Mapped)
            Keep(map, std::move(feature), composite.features, budget);
        else
            AddNote(map.notes, "sxf: p21 composite curve segment dropped");
    }
    // Stored even when it has no segments, because its code was given out in the first walk and a
    // hatch may already name it.
    model.composites.push_back(std::move(composite));
}

void MapAssemblies(const CP21Graph& graph, const tagP21CODES& codes, size_t fileSize, tagSXFMODEL& model,
                   tagLOADNOTES* notes)
{
    // The codes count sheets, sub-figures and composite curves in instance order; a hatch may
    // name a composite curve that comes after it, so the curves' codes are known first.
    std::unordered_map<uint64_t, int> compositeCodes;
    // The three kinds share one counter: a sheet #10, a sub-figure #20 and a composite curve #30
    // get the codes 1, 2 and 3. Only the composite curves' codes are recorded.
    int code = 0;
    for (const tagP21INSTANCE& instance : graph.Index().Instances()) {
        const tagP21RECORD* record = graph.Index().SimpleRecord(instance);
        if (!record)
            continue;
        if (EqualsIgnoringCase(record->keyword, "COMPOSITE_CURVE"))
            compositeCodes.emplace(instance.number, ++code);
        else if (EqualsIgnoringCase(record->keyword, "DRAWING_SHEET_REVISION") ||
                 EqualsIgnoringCase(record->keyword, "DRAUGHTING_SUBFIGURE_REPRESENTATION"))
            ++code;
    }
    // The map keeps the address of compositeCodes, which must therefore stay alive while elements
    // are being mapped.
    const tagP21MAP map{graph, codes, model.tables, notes, &compositeCodes};
    tagRELATIONS relations;
    CollectRelations(graph, relations);
    std::unordered_set<std::string> names;
    size_t budget = kModelBytesPerFileByte * fileSize + kModelBytesExtra;
    // Restarts the count, so the second walk gives each assembly the code it had in the first. A
    // kind added to one walk must be added to the other, or hatches would name the wrong curve.
    code = 0;
    for (const tagP21INSTANCE& instance : graph.Index().Instances()) {
        const tagP21RECORD* record = graph.Index().SimpleRecord(instance);
        if (!record)
            continue;
        // The code is incremented in the call itself, so it advances even when the assembly is
        // then refused.
        if (EqualsIgnoringCase(record->keyword, "DRAWING_SHEET_REVISION"))
            AddSheet(map, relations, instance, *record, ++code, model, budget);
        else if (EqualsIgnoringCase(record->keyword, "DRAUGHTING_SUBFIGURE_REPRESENTATION"))
            AddSubfigure(map, *record, ++code, model, names, budget);
        else if (EqualsIgnoringCase(record->keyword, "COMPOSITE_CURVE"))
            AddComposite(map, relations, instance, *record, ++code, model, budget);
    }
}

}  // namespace

ELoadStatus ParseP21(std::string_view file, tagSXFMODEL& model, tagLOADNOTES* notes)
{
    // Clears what an earlier load left, so a failed parse cannot return old features.
    model = {};
    if (!IsPart21File(file))
        return ELoadStatus::BadSignature;
    // The result is an offset into the file, and indexing starts there. It is tested before the
    // schema, so a file with no DATA section reports Truncated whatever its schema says.
    const size_t data = ParseSxfHeader(file, model.header);
    if (data == std::string_view::npos)
        return ELoadStatus::Truncated;
    if (!HasDraughtingSchema(model.header))
        return ELoadStatus::BadSignature;

    CP21Index index;
    index.BuildData(file.substr(data), notes);
    // A missing end of DATA is only noted, and the instances indexed so far are still mapped.
    if (!index.IsComplete())
        AddNote(notes, "sxf: p21 DATA section not closed");
    const CP21Graph graph(index);
    tagP21CODES codes;
    // Must come before MapAssemblies, which looks up colours, layers and visibility in these
    // codes.
    ReadP21Tables(graph, model.tables, codes, notes);
    MapAssemblies(graph, codes, file.size(), model, notes);
    return ELoadStatus::Ok;
}
