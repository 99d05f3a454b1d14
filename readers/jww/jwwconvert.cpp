// JWW entity conversion: walks the entity list, maps line types and colours, places lines, arcs,
// texts, dimensions and solids, and expands block inserts through the block definitions.
#include "jwwconvert.h"

#include <algorithm>
#include <array>
#include <utility>

#include "readers/common/ellipse.h"
#include "readers/jww/jwwplace.h"
#include "readers/jww/jwwtables.h"
#include "readers/jww/jwwtextconvert.h"

namespace {

// An insert met in a list at depth 64 is skipped with a note, so ConvertList and ConvertInsert
// call each other at most 64 levels below the top list and the stack stays bounded.
constexpr int kMaxBlockDepth = 64;
// Blocks inside blocks multiply: the entries converted inside inserts are capped, in proportion
// to what the file holds, so that a small file cannot ask for a huge store.
constexpr size_t kMinExpansionCap = size_t{1} << 20;
// The minimum cap of 1048576 entries decides up to 16384 decoded objects, where 64 * 16384 equals
// it. A document of 20000 objects may expand 1280000 entries.
constexpr size_t kExpansionPerObject = 64;
constexpr uint16_t kDimensionLineFlag = 0x2000;
constexpr uint32_t kDimensionArcFlag = 0x80;
constexpr uint32_t kExtensionLinesVersion = 420;
constexpr int kLastPenColour = 8;
constexpr uint16_t kSolidRgbColour = 10;  // the solid carries its own colour
constexpr uint32_t kRgbMask = 0x00FFFFFF;
constexpr int kFirstSxfColour = 100;
// Both ends are included: the range takes 257 entries of sxfColour, and the line types 30 to 62
// take 33 entries of sxfLineType.
constexpr int kLastSxfColour = 356;
constexpr int kFirstSxfLineType = 30;
constexpr int kLastSxfLineType = 62;

// Line style of the line types below 30; -1 has none.
constexpr int8_t kLineStyleOfType[kFirstSxfLineType] = {
    0, 0, 1, 2, 3, 4, 5, 6, 7, 1, 1, 0, 0, 0, 0, 0, 5, 7, 3, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
};

// The values index both m_counts and kNoteKeys, so a new note needs its key at the same position
// in that table. A key left out at the end would compile and leave a null pointer there.
enum ENote : int {
    kNoteSkippedData,
    kNoteSkippedPoint,
    kNoteUnmappedSolid,
    kNoteSkippedDefinition,
    kNoteUnmappedAttribute,
    kNoteTinyArc,
    kNoteEmptyEllipse,
    kNoteNonFinite,
    kNoteRepeatedEntry,
    kNoteBadReference,
    kNoteImageWithoutFrame,
    kNoteMissingBlock,
    kNoteRecursiveBlock,
    kNoteBlockDepth,
    kNoteExpansionLimit,
    kNoteCount,
};

constexpr const char* kNoteKeys[kNoteCount] = {
    "jww.skipped-data",
    "jww.skipped-point",
    "jww.unmapped-solid",
    "jww.skipped-definition",
    "jww.unmapped-attribute",
    "jww.tiny-arc",
    "jww.empty-ellipse",
    "jww.non-finite",
    "jww.repeated-entry",
    "jww.bad-reference",
    "jww.image-without-frame",
    "jww.missing-block",
    "jww.recursive-block",
    "jww.block-depth",
    "jww.expansion-limit",
};

// Keeps an attribute that merely has no drawn counterpart apart from one outside the known range.
// Settle turns the first into a note and the second into BadValue.
enum class EMapResult {
    Ok,
    Skip,  // the entity is not drawn
    Bad,   // the load fails
};

struct tagATTRS {
    int16_t layer = 0;
    uint8_t lineStyle = 0;
    uint8_t colour = 0;
};

// References are checked here and not when they are listed: an index past its table gives null,
// which ConvertEntry counts as a bad reference.
template <typename T>
const T* Resolve(const std::vector<T>& table, uint32_t index)
{
    return index < table.size() ? &table[index] : nullptr;
}

// Walks the decoded document and writes drawable records to the store. The constructor builds the
// attribute tables and the definition index, then Run starts ConvertList on the top list;
// ConvertEntry sends each entry to the method for its class, and ConvertInsert comes back to
// ConvertList with the block's own transform. The dimension layer carry and the expansion count
// run through the whole walk, so the result depends on the order of entries. The document, maps
// and store are held by reference and must outlive the converter.
class CJwwConverter {
public:
    CJwwConverter(const tagJWWDOCUMENT& doc, const tagJWWMAPS& maps, CDrawStore& store)
        : m_doc(doc), m_maps(maps), m_store(store), m_vecExpanding(doc.lists.size(), 0)
    {
        const size_t objects = doc.datas.size() + doc.sens.size() + doc.enkos.size() + doc.tens.size() +
                               doc.mojis.size() + doc.sunpous.size() + doc.solids.size() + doc.blocks.size() +
                               doc.lists.size();
        m_nMaxExpanded = std::max(kMinExpansionCap, kExpansionPerObject * objects);
        BuildAttributeTables();
        IndexDefinitions();
    }

    ELoadStatus Run(const tagJWWXFORM& top) { return ConvertList(m_doc.entities, top, 0); }

    // Notes are only counted during the walk, so a drawing with thousands of skipped points
    // reports one key with a count. Kinds that did not occur are left out.
    void FlushNotes(tagLOADNOTES* notes) const
    {
        for (int i = 0; i < kNoteCount; ++i)
            if (m_counts[i] != 0)
                AddNote(notes, kNoteKeys[i], m_counts[i]);
    }

private:
    void BuildAttributeTables();
    void IndexDefinitions();
    const tagJWWLIST* FindDefinition(uint32_t number, uint32_t& index) const;
    EMapResult MapColour(uint16_t colour, uint8_t& out) const;
    EMapResult MapAttributes(const tagJWWDATA& data, tagATTRS& out) const;
    ELoadStatus ConvertList(const std::vector<tagJWWOBJREF>& list, const tagJWWXFORM& x, int depth);
    ELoadStatus ConvertEntry(tagJWWOBJREF ref, const tagJWWXFORM& x, int depth);
    ELoadStatus ConvertLine(const tagJWWSEN& sen, int16_t layer, const tagJWWXFORM& x);
    ELoadStatus ConvertArc(const tagJWWENKO& enko, const tagJWWXFORM& x);
    ELoadStatus ConvertText(const tagJWWMOJI& moji, int16_t layer, const tagJWWXFORM& x);
    ELoadStatus ConvertDimension(const tagJWWSUNPOU& sunpou, const tagJWWXFORM& x);
    ELoadStatus ConvertInsert(const tagJWWBLOCK& block, const tagJWWXFORM& x, int depth);
    void ConvertSolid(const tagJWWSOLID& solid, const tagJWWXFORM& x);
    // Ok to go on; a skipped entity is counted.
    ELoadStatus Settle(EMapResult result)
    {
        if (result == EMapResult::Skip)
            Note(kNoteUnmappedAttribute);
        return result == EMapResult::Bad ? ELoadStatus::BadValue : ELoadStatus::Ok;
    }
    // Layer 0 is a valid carried layer, which is why the empty state is -1 and the test is for
    // zero or more.
    int16_t CarriedLayer(int16_t own) const { return m_nDimLayer >= 0 ? static_cast<int16_t>(m_nDimLayer) : own; }
    void Note(ENote note) { ++m_counts[note]; }

    const tagJWWDOCUMENT& m_doc;
    const tagJWWMAPS& m_maps;
    CDrawStore& m_store;
    // Set or cleared by each line and arc whose attributes map, and read by the next dimension. It
    // is not reset on entering or leaving a block, so a flagged line at the end of an insert still
    // reaches a dimension after it.
    int m_nDimLayer = -1;  // the dimension layer carry: a layer, or -1
    // Total of entries met at depth 1 and deeper over the whole run. It is never lowered when an
    // insert ends, so many shallow inserts use up the cap just as deep ones do.
    size_t m_nExpanded = 0;
    size_t m_nMaxExpanded = 0;
    std::vector<std::pair<uint32_t, uint32_t>> m_vecDefinitions;  // block number, list index
    std::vector<uint8_t> m_vecExpanding;  // per list: 1 while its entities are being converted
    std::vector<tagBPOINT> m_vecScratch;
    std::array<int16_t, 256> m_lineStyleOfType{};                // by line type; -1: not drawn
    std::array<int16_t, kLastSxfColour + 1> m_colourOfNumber{};  // by colour number; -1: not drawn
    long m_counts[kNoteCount] = {};
};

void CJwwConverter::IndexDefinitions()
{
    m_vecDefinitions.reserve(m_doc.blockDefs.size());
    // Entries that are not definitions or whose index is out of range are left out here, so
    // FindDefinition can index the lists and m_vecExpanding without another check.
    for (const tagJWWOBJREF& ref : m_doc.blockDefs)
        if (ref.cls == EJwwClass::List && ref.index < m_doc.lists.size())
            m_vecDefinitions.emplace_back(m_doc.lists[ref.index].number, ref.index);
    // Stable: among definitions with one number the first in the list stays first.
    std::stable_sort(m_vecDefinitions.begin(), m_vecDefinitions.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

const tagJWWLIST* CJwwConverter::FindDefinition(uint32_t number, uint32_t& index) const
{
    // The search stops at the first entry not below the number. With the pairs (3,5), (7,0),
    // (7,2), number 7 gives list 0, while number 5 stops at the first 7 and counts as missing. The
    // index is written only on success.
    const auto it = std::lower_bound(m_vecDefinitions.begin(), m_vecDefinitions.end(), number,
                                     [](const auto& entry, uint32_t n) { return entry.first < n; });
    if (it == m_vecDefinitions.end() || it->first != number)
        return nullptr;
    index = it->second;
    return &m_doc.lists[index];
}

void CJwwConverter::BuildAttributeTables()
{
    // One lookup per attribute in the walk: the fixed line types below 30 and the SXF maps
    // merged into a table over every byte value, and the colours up to 356 likewise.
    m_lineStyleOfType.fill(-1);
    for (int type = 0; type < kFirstSxfLineType; ++type)
        m_lineStyleOfType[type] = kLineStyleOfType[type];
    for (int type = kFirstSxfLineType; type <= kLastSxfLineType; ++type)
        m_lineStyleOfType[type] = m_maps.sxfLineType[type - kFirstSxfLineType];
    m_colourOfNumber.fill(-1);
    for (int colour = 0; colour <= kLastPenColour; ++colour)
        m_colourOfNumber[colour] = static_cast<int16_t>(colour);
    for (int colour = kFirstSxfColour; colour <= kLastSxfColour; ++colour)
        m_colourOfNumber[colour] = m_maps.sxfColour[colour - kFirstSxfColour];
}

// The range test comes first because the colour is a 16-bit value and the table ends at 356.
// Colour 8 maps to 8, colour 50 is skipped, and colour 400 fails the load unless the caller is a
// solid.
inline EMapResult CJwwConverter::MapColour(uint16_t colour, uint8_t& out) const
{
    if (colour > kLastSxfColour)
        return EMapResult::Bad;
    const int16_t index = m_colourOfNumber[colour];
    if (index < 0)
        return EMapResult::Skip;
    out = static_cast<uint8_t>(index);
    return EMapResult::Ok;
}

inline EMapResult CJwwConverter::MapAttributes(const tagJWWDATA& data, tagATTRS& out) const
{
    // The line type is tested before the colour, so an entity with an undrawn line type is skipped
    // even if its colour is out of range and would otherwise fail the load. After a result other
    // than Ok, the output may be partly filled and must not be used.
    const int16_t style = m_lineStyleOfType[data.lineType];
    if (style < 0)
        return EMapResult::Skip;
    out.lineStyle = static_cast<uint8_t>(style);
    out.layer = data.layer;
    return MapColour(data.colour, out.colour);
}

ELoadStatus CJwwConverter::ConvertList(const std::vector<tagJWWOBJREF>& list, const tagJWWXFORM& x, int depth)
{
    const tagJWWOBJREF* previous = nullptr;
    for (const tagJWWOBJREF& ref : list) {
        // Only neighbours are compared: A, A, A converts once with two notes, while A, B, A
        // converts all three. Repeats are dropped before the count, so they do not use up the
        // expansion cap.
        if (previous && *previous == ref) {
            Note(kNoteRepeatedEntry);
            continue;
        }
        previous = &ref;
        // Reaching the cap ends this list but not the load. The enclosing block lists stop at
        // their next new entry in the same way, while the top list, which is not counted, carries
        // on with its own entities.
        if (depth > 0 && ++m_nExpanded > m_nMaxExpanded) {
            Note(kNoteExpansionLimit);
            return ELoadStatus::Ok;
        }
        const ELoadStatus status = ConvertEntry(ref, x, depth);
        if (status != ELoadStatus::Ok)
            return status;
    }
    return ELoadStatus::Ok;
}

ELoadStatus CJwwConverter::ConvertEntry(tagJWWOBJREF ref, const tagJWWXFORM& x, int depth)
{
    // A break out of the switch means that the index did not resolve. Points, definitions and
    // plain data entries are only counted, so their index is not looked at.
    switch (ref.cls) {
    case EJwwClass::Sen:
        if (const tagJWWSEN* sen = Resolve(m_doc.sens, ref.index))
            return ConvertLine(*sen, sen->data.layer, x);
        break;
    case EJwwClass::Enko:
        if (const tagJWWENKO* enko = Resolve(m_doc.enkos, ref.index))
            return ConvertArc(*enko, x);
        break;
    case EJwwClass::Moji:
        if (const tagJWWMOJI* moji = Resolve(m_doc.mojis, ref.index))
            return ConvertText(*moji, moji->data.layer, x);
        break;
    case EJwwClass::Sunpou:
        if (const tagJWWSUNPOU* sunpou = Resolve(m_doc.sunpous, ref.index))
            return ConvertDimension(*sunpou, x);
        break;
    case EJwwClass::Block:
        if (const tagJWWBLOCK* block = Resolve(m_doc.blocks, ref.index))
            return ConvertInsert(*block, x, depth);
        break;
    case EJwwClass::Ten:
        Note(kNoteSkippedPoint);
        return ELoadStatus::Ok;
    case EJwwClass::Solid:
        if (const tagJWWSOLID* solid = Resolve(m_doc.solids, ref.index)) {
            ConvertSolid(*solid, x);
            return ELoadStatus::Ok;
        }
        break;
    case EJwwClass::List:
        Note(kNoteSkippedDefinition);
        return ELoadStatus::Ok;
    case EJwwClass::Data:
        Note(kNoteSkippedData);
        return ELoadStatus::Ok;
    }
    Note(kNoteBadReference);
    return ELoadStatus::Ok;
}

ELoadStatus CJwwConverter::ConvertLine(const tagJWWSEN& sen, int16_t layer, const tagJWWXFORM& x)
{
    tagATTRS a;
    const EMapResult mapped = MapAttributes(sen.data, a);
    if (mapped != EMapResult::Ok)
        return Settle(mapped);
    // The caller's layer replaces the line's own, since a dimension may pass a carried one.
    a.layer = layer;
    // A line without the flag clears the carry. This happens before the coordinates are checked,
    // so a line dropped as non-finite still decides the layer of the next dimension.
    m_nDimLayer = (sen.data.flags & kDimensionLineFlag) ? a.layer : -1;
    const tagBPOINT p1 = PlaceJwwPoint(x, {sen.x1, sen.y1});
    const tagBPOINT p2 = PlaceJwwPoint(x, {sen.x2, sen.y2});
    if (!AreFinite(p1.x, p1.y, p2.x, p2.y)) {
        Note(kNoteNonFinite);
        return ELoadStatus::Ok;
    }
    m_store.AddLine({a.layer, a.lineStyle, a.colour, p1.x, p1.y, p2.x, p2.y});
    return ELoadStatus::Ok;
}

ELoadStatus CJwwConverter::ConvertArc(const tagJWWENKO& enko, const tagJWWXFORM& x)
{
    tagATTRS a;
    const EMapResult mapped = MapAttributes(enko.data, a);
    if (mapped != EMapResult::Ok)
        return Settle(mapped);
    // For arcs the carry flag is a bit of the full-circle field, not of the common flags that
    // lines use. It is applied even when the arc then turns out too small to draw.
    m_nDimLayer = (enko.fullCircle & kDimensionArcFlag) ? a.layer : -1;
    tagPLACEDARC arc;
    if (!PlaceJwwArc(enko, x, arc)) {
        Note(kNoteTinyArc);
        return ELoadStatus::Ok;
    }
    if (!AreFinite(arc.centre.x, arc.centre.y, arc.radius, arc.start, arc.sweep, arc.flatness, arc.tilt)) {
        Note(kNoteNonFinite);
        return ELoadStatus::Ok;
    }
    if (IsArcCircular(arc.flatness)) {
        m_store.AddArc({a.layer, a.lineStyle, a.colour, arc.centre.x, arc.centre.y, arc.radius, arc.start, arc.sweep});
        return ELoadStatus::Ok;
    }
    // The ellipse wants an end parameter where the placed arc has a sweep: start 1.0 and sweep 0.5
    // end at 1.5.
    const tagELLIPSEARC ellipse{arc.centre, arc.radius, arc.flatness, arc.tilt, arc.start, arc.start + arc.sweep};
    if (!AppendEllipse(ellipse, a.layer, a.lineStyle, a.colour, m_store, m_vecScratch))
        Note(kNoteEmptyEllipse);
    return ELoadStatus::Ok;
}

ELoadStatus CJwwConverter::ConvertText(const tagJWWMOJI& moji, int16_t layer, const tagJWWXFORM& x)
{
    uint8_t colour = 0;
    // Only the colour is mapped. The line type of a text is not looked at, so one that would hide
    // a line does not hide the text, and the carry stays as it was.
    const EMapResult mapped = MapColour(moji.data.colour, colour);
    if (mapped != EMapResult::Ok)
        return Settle(mapped);
    switch (AppendJwwText(moji, x, layer, colour, m_store)) {
    case EJwwTextResult::Added:
        break;
    case EJwwTextResult::NoStyle:
        // This is the one text result that fails the load; the others leave at most a note.
        return ELoadStatus::BadValue;
    case EJwwTextResult::NoFrame:
        Note(kNoteImageWithoutFrame);
        break;
    case EJwwTextResult::NonFinite:
        Note(kNoteNonFinite);
        break;
    }
    return ELoadStatus::Ok;
}

ELoadStatus CJwwConverter::ConvertDimension(const tagJWWSUNPOU& sunpou, const tagJWWXFORM& x)
{
    tagATTRS a;
    // The dimension's own attributes act only as a gate: if they do not map, all its parts are
    // dropped. The parts are then drawn with their own colours and line types.
    const EMapResult mapped = MapAttributes(sunpou.data, a);
    if (mapped != EMapResult::Ok)
        return Settle(mapped);
    // Taken before the line is converted, because ConvertLine rewrites the carry. With a carry of
    // 37 and an unflagged dimension line, both line and text go to layer 37, and the carry is then
    // empty for the extension lines.
    const int16_t textLayer = CarriedLayer(sunpou.text.data.layer);
    ELoadStatus status = ConvertLine(sunpou.line, CarriedLayer(sunpou.line.data.layer), x);
    if (status == ELoadStatus::Ok)
        status = ConvertText(sunpou.text, textLayer, x);
    if (status != ELoadStatus::Ok || m_doc.header.version < kExtensionLinesVersion || sunpou.sxfMode == 0)
        return status;
    // Both layers are fixed before either line is drawn, so they see the carry left by the
    // dimension line, and a flag on the first extension line cannot move the second.
    const int16_t layer1 = CarriedLayer(sunpou.ext1.data.layer);
    const int16_t layer2 = CarriedLayer(sunpou.ext2.data.layer);
    status = ConvertLine(sunpou.ext1, layer1, x);
    if (status == ELoadStatus::Ok)
        status = ConvertLine(sunpou.ext2, layer2, x);
    return status;
}

ELoadStatus CJwwConverter::ConvertInsert(const tagJWWBLOCK& block, const tagJWWXFORM& x, int depth)
{
    tagATTRS a;
    // As with dimensions, the insert's attributes only decide whether it is expanded. Its layer
    // and colour are not handed down to the entities of the block.
    const EMapResult mapped = MapAttributes(block.data, a);
    if (mapped != EMapResult::Ok)
        return Settle(mapped);
    uint32_t index = 0;
    const tagJWWLIST* definition = FindDefinition(block.number, index);
    if (!definition) {
        Note(kNoteMissingBlock);
        return ELoadStatus::Ok;
    }
    // A definition that inserts itself, directly or through others, is not expanded again.
    if (m_vecExpanding[index]) {
        Note(kNoteRecursiveBlock);
        return ELoadStatus::Ok;
    }
    if (depth >= kMaxBlockDepth) {
        Note(kNoteBlockDepth);
        return ELoadStatus::Ok;
    }
    // Once the cap is used up, later inserts stop here, including those in the top list, which
    // ConvertList does not count.
    if (m_nExpanded >= m_nMaxExpanded) {
        Note(kNoteExpansionLimit);
        return ELoadStatus::Ok;
    }
    const tagJWWXFORM child = MakeJwwChildTransform(x, block);
    // Checked once for the whole block, so a broken insert gives one note and not one for each
    // entity in it.
    if (!AreFinite(child.tx, child.ty, child.angle, child.scaleX, child.scaleY, child.cos, child.sin)) {
        Note(kNoteNonFinite);
        return ELoadStatus::Ok;
    }
    // The mark covers only the time of the expansion and is cleared on failure too. Two inserts of
    // one block side by side both expand; only an insert of a block inside its own expansion is
    // refused.
    m_vecExpanding[index] = 1;
    const ELoadStatus status = ConvertList(definition->entities, child, depth + 1);
    m_vecExpanding[index] = 0;
    return status;
}

// A solid has no line type, and a colour its lines could not have is no reason to fail a load
// that drew everything else: it is skipped. Its own RGB colour follows the background rule of
// the palette (the background colour becomes its complement).
void CJwwConverter::ConvertSolid(const tagJWWSOLID& solid, const tagJWWXFORM& x)
{
    uint8_t colour = 0;
    // Colour 10 has to be caught before MapColour, whose table has it as undrawn.
    if (solid.data.colour == kSolidRgbColour) {
        uint32_t rgb = solid.rgb & kRgbMask;
        // The top byte is masked off on both sides before comparing. On a background of 0xFFFFFF a
        // solid of 0xFFFFFF becomes 0x000000.
        if (rgb == (m_store.m_options.clrBackground & kRgbMask))
            rgb ^= kRgbMask;
        colour = FindOrAddColour(m_store, rgb);
    } else if (MapColour(solid.data.colour, colour) != EMapResult::Ok) {
        // Skip and Bad are treated alike here, unlike in Settle, so colour 400 on a solid does not
        // fail the load.
        Note(kNoteUnmappedSolid);
        return;
    }
    std::array<tagBPOINT, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i] = PlaceJwwPoint(x, solid.corners[i]);
        // The fill is added only after all four corners have passed, so one non-finite corner
        // drops the whole solid.
        if (!AreFinite(corners[i].x, corners[i].y)) {
            Note(kNoteNonFinite);
            return;
        }
    }
    m_store.AddFill(solid.data.layer, colour, corners);
}

}  // namespace

// Only the translation is set; angle and scales keep the defaults of tagJWWXFORM.
tagJWWXFORM MakeJwwTopTransform(tagBPOINT translation)
{
    tagJWWXFORM top;
    top.tx = translation.x;
    top.ty = translation.y;
    return top;
}

ELoadStatus ConvertJwwEntities(const tagJWWDOCUMENT& doc, const tagJWWMAPS& maps, const tagJWWXFORM& top,
                               CDrawStore& store, tagLOADNOTES* notes)
{
    // Each decoded object gives at most one record of its kind (a dimension three lines and a
    // text); inserts add more as they come.
    store.Reserve(doc.sens.size() + 3 * doc.sunpous.size(), doc.enkos.size(), doc.mojis.size() + doc.sunpous.size(), 0);
    CJwwConverter converter(doc, maps, store);
    const ELoadStatus status = converter.Run(top);
    // Notes are flushed before the status is returned, so a failed load still reports what was
    // skipped up to that point. Records added before the failure stay in the store.
    converter.FlushNotes(notes);
    return status;
}
