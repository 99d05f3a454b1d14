// The BLOCKS section kept as normalised group text, and the INSERT and DIMENSION references that
// replay it with their placement and colour context.
#include "dxfconvert.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <cmath>

#include "readers/dxf/dxfblocklines.h"

namespace {

// Writes one stored entity's groups into the block lines, points moved by the base point.
class CBlockWriter {
public:
    CBlockWriter(tagDXFSTATE& state, const CDxfGroups& groups, tagBPOINT base)
        : m_state(state), m_groups(groups), m_ptBase(base)
    {
    }

    void String(int code, const std::string& value)
    {
        m_state.blockLines.push_back(std::to_string(code));
        m_state.blockLines.push_back(value);
    }
    void Integer(int code, int32_t value) { String(code, std::to_string(value)); }
    void Double(int code, double value)
    {
        // The shortest text that reads back as the same double: replays see the file's values.
        char buffer[32];
        const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
        String(code, std::string(buffer, r.ptr));
    }
    // Each written only when present.
    void OptionalString(int code)
    {
        if (const std::string* s = m_groups.String(code))
            String(code, *s);
    }
    void OptionalInteger(int code)
    {
        if (const std::optional<int32_t> v = m_groups.Int(code))
            Integer(code, *v);
    }
    void OptionalDouble(int code)
    {
        if (const std::optional<double> v = m_groups.Double(code))
            Double(code, *v);
    }
    void Point(int i)
    {
        const std::optional<std::pair<double, double>> p = m_groups.Point(i);
        Double(10 + i, p->first - m_ptBase.x);
        Double(20 + i, p->second - m_ptBase.y);
    }
    void Attributes()
    {
        const std::string* layer = m_groups.String(8);
        if (layer)
            GetLayer(m_state, *layer);
        String(8, layer ? *layer : std::string());
        if (const std::optional<int32_t> colour = m_groups.Int(62); colour && *colour < 256)
            Integer(62, *colour);
        OptionalString(6);
    }
    // Every group of the codes in file order; codes 10 to 18 and 20 to 28 of positions are moved.
    void All(std::initializer_list<int> codes, bool positions)
    {
        for (const tagDXFGROUP& g : m_groups.All()) {
            if (std::find(codes.begin(), codes.end(), g.code) == codes.end())
                continue;
            if (g.code >= 1 && g.code <= 9)
                String(g.code, g.value);
            else if (positions && g.code >= 10 && g.code <= 18)
                Double(g.code, g.number - m_ptBase.x);
            else if (positions && g.code >= 20 && g.code <= 28)
                Double(g.code, g.number - m_ptBase.y);
            else
                Double(g.code, g.number);
        }
    }

private:
    tagDXFSTATE& m_state;
    const CDxfGroups& m_groups;
    tagBPOINT m_ptBase;
};

bool HasPoints(const CDxfGroups& groups, int count)
{
    for (int i = 0; i < count; ++i)
        if (!groups.Point(i))
            return false;
    return true;
}

bool Has(const CDxfGroups& g, std::initializer_list<int> codes)
{
    for (const int code : codes)
        if (!g.Find(code))
            return false;
    return true;
}

void WriteMTextDirection(CBlockWriter& w, const CDxfGroups& g)
{
    // The entity reader prefers the rotation; storing it keeps a replay drawing the same angle.
    if (g.Double(50))
        w.OptionalDouble(50);
    else if (g.Point(1)) {
        w.OptionalDouble(11);
        w.OptionalDouble(21);
    }
}

// Writes the entity of class cls when it has its required groups.
void StoreEntity(tagDXFSTATE& state, const std::string& name, int cls, const CDxfGroups& g, tagBPOINT base)
{
    CBlockWriter w(state, g, base);
    const size_t before = state.blockLines.size();
    auto start = [&](bool attributes) {
        w.String(0, name);
        if (attributes)
            w.Attributes();
    };
    switch (cls) {
    case kDxfLine:
    case kDxf3dLine:
        if (!HasPoints(g, 2))
            return;
        start(true);
        w.Point(1);
        w.Point(0);
        break;
    case kDxfCircle:
    case kDxfArc:
        if (!g.Point(0) || !Has(g, {40}) || (cls == kDxfArc && !Has(g, {50, 51})))
            return;
        start(true);
        w.Point(0);
        w.OptionalDouble(40);
        w.OptionalDouble(50);
        w.OptionalDouble(51);
        break;
    case kDxfTrace:
    case kDxfSolid:
    case kDxf3dFace:
        if (!HasPoints(g, 4))
            return;
        start(true);
        if (cls == kDxf3dFace)
            w.OptionalInteger(70);
        for (int i = 3; i >= 0; --i)
            w.Point(i);
        break;
    case kDxfText:
    case kDxfAttrib:
        if (!g.Point(0) || !Has(g, {1, 40}))
            return;
        start(true);
        w.Point(0);
        w.OptionalDouble(40);
        w.OptionalDouble(41);
        w.OptionalDouble(50);
        w.OptionalString(7);
        w.OptionalString(1);
        break;
    case kDxfDimension:
        if (!Has(g, {2}))
            return;
        start(false);
        w.OptionalString(2);
        w.OptionalDouble(12);
        w.OptionalDouble(22);
        w.Attributes();
        break;
    case kDxfInsert:
        if (!g.Point(0) || !Has(g, {2}))
            return;
        start(false);
        w.OptionalString(2);
        w.Attributes();
        w.Point(0);
        for (const int code : {41, 42, 43, 50})
            w.OptionalDouble(code);
        w.OptionalInteger(70);
        w.OptionalInteger(71);
        w.OptionalDouble(44);
        w.OptionalDouble(45);
        break;
    case kDxfPolyline:
        start(true);
        w.OptionalInteger(70);
        break;
    case kDxfVertex:
        if (!g.Point(0))
            return;
        start(false);
        w.Point(0);
        w.OptionalDouble(42);
        break;
    case kDxfEllipse:
        if (!HasPoints(g, 2) || !Has(g, {40, 41, 42}))
            return;
        start(true);
        w.All({11, 21}, false);
        w.Point(0);
        w.All({40, 41, 42}, false);
        break;
    case kDxfMLine:
        if (!Has(g, {71, 72}))
            return;
        start(true);
        w.OptionalInteger(71);
        w.OptionalInteger(72);
        w.All({11, 21, 42}, true);
        break;
    case kDxfMText:
        if (!g.Point(0) || !Has(g, {1, 40, 71, 72}))
            return;
        start(true);
        w.Point(0);
        WriteMTextDirection(w, g);
        w.OptionalDouble(40);
        w.OptionalInteger(71);
        w.OptionalInteger(72);
        w.OptionalString(7);
        w.All({1, 3}, false);
        break;
    case kDxfLeader:
        if (!Has(g, {76}))
            return;
        start(true);
        w.OptionalInteger(76);
        w.OptionalDouble(41);
        w.All({10, 20, 42}, true);
        break;
    case kDxfSpline:
        if (!Has(g, {70}))
            return;
        start(true);
        w.OptionalInteger(70);
        w.OptionalInteger(73);
        w.OptionalInteger(74);
        w.All({10, 11, 20, 21, 42}, true);
        break;
    case kDxfLwPolyline:
        if (!Has(g, {90}))
            return;
        start(true);
        w.OptionalInteger(70);
        w.OptionalInteger(90);
        w.All({10, 20, 42}, true);
        break;
    case kDxfSeqEnd:
        start(false);
        break;
    default:
        return;
    }
    if (state.blockLines.size() > before && ClassifyExtrusion(g) == EDxfExtrusion::Down) {
        w.Double(210, 0);
        w.Double(220, 0);
        w.Double(230, -1);
    }
}

// The entities of one block up to ENDBLK, BLOCK or the end of the section.
void StoreBlockEntities(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state, tagBPOINT base)
{
    CDxfGroups groups;
    for (;;) {
        const int cls = ClassifyDxfEntity(group.value);
        if (cls < 13)
            return;
        if (cls == kDxfOther) {
            NoteUnsupported(state.notes, group.value);
            SkipEntity(reader, group);
            continue;
        }
        const std::string name = group.value;
        ReadEntityGroups(reader, group, groups);
        if (ClassifyExtrusion(groups) == EDxfExtrusion::Tilted) {
            AddNote(state.notes, "dxf.extrusion-dropped");
            continue;
        }
        StoreEntity(state, name, cls, groups, base);
    }
}

void SkipEntitiesAbove(CDxfGroupReader& reader, tagDXFGROUP& group, int cls)
{
    while (ClassifyDxfEntity(group.value) > cls)
        SkipEntity(reader, group);
}

const tagDXFBLOCK* FindBlock(const tagDXFSTATE& state, const std::string& name, int32_t& index)
{
    for (size_t i = 0; i < state.blocks.size(); ++i)
        if (state.blocks[i].name == name) {
            index = static_cast<int32_t>(i);
            return &state.blocks[i];
        }
    return nullptr;
}

// Whether the block may be replayed inside the replays of e: not within itself, not too deep,
// not beyond the limits on replayed lines and records. Notes why not.
bool MayReplay(tagDXFENTITY& e, int32_t block)
{
    for (const tagDXFINSERT* outer = e.insert; outer; outer = outer->parent)
        if (outer->block == block) {
            AddNote(e.state.notes, "dxf.block-cycle");
            return false;
        }
    if (e.insert && e.insert->depth >= kMaxReplayDepth) {
        AddNote(e.state.notes, "dxf.block-depth");
        return false;
    }
    if (e.budget.lines >= kMaxReplayLines || StoreWeight(e.state.store) >= kMaxReplayWeight) {
        AddNote(e.state.notes, "dxf.replay-limit");
        return false;
    }
    return true;
}

tagDXFINSERT MakeContext(tagDXFENTITY& e, int32_t block)
{
    tagDXFINSERT context;
    context.block = block;
    context.colour = e.aci;
    context.lineStyle = e.lineStyle;
    context.layer = e.layer;
    context.depth = e.insert ? e.insert->depth + 1 : 1;
    context.parent = e.insert;
    context.budget = &e.budget;
    return context;
}

void ReplayBlock(tagDXFENTITY& e, const tagDXFINSERT& context, const tagDXFXFORM& xform)
{
    const tagDXFBLOCK& block = e.state.blocks[static_cast<size_t>(context.block)];
    e.budget.lines += block.lineCount;
    CDxfLineReader lines(e.state.blockLines, block.firstLine, block.lineCount);
    tagDXFGROUP group;
    lines.Read(group);
    ReadDxfEntities(lines, group, e.state, xform, &context);
}

}  // namespace

size_t StoreWeight(const CDrawStore& store)
{
    const std::vector<tagDRAWPOLY>& polys = store.Polys();
    const size_t points = polys.empty() ? 0 : polys.back().firstPoint + static_cast<size_t>(polys.back().pointCount);
    return store.GetRecordCount() + points;
}

void ReplayInsert(tagDXFENTITY& e)
{
    const CDxfGroups& g = e.groups;
    const std::string* name = g.String(2);
    int32_t index = -1;
    if (!name || !FindBlock(e.state, *name, index))
        return;
    const std::pair<double, double> p = g.Point(0).value_or(std::pair<double, double>{0, 0});
    // A negative z scale and a downward extrusion each mirror the reference in x; two cancel.
    const bool flip = (g.Double(43).value_or(1) < 0) != e.bMirrored;
    tagDXFXFORM xform = e.outer;
    const tagBPOINT origin = PlacePoint(e.outer, {flip ? -p.first : p.first, p.second});
    xform.x = origin.x;
    xform.y = origin.y;
    xform.scaleX *= g.Double(41).value_or(1);
    xform.scaleY *= g.Double(42).value_or(1);
    xform.rotation += g.Double(50).value_or(0);
    if (flip) {
        xform.scaleX = -xform.scaleX;
        xform.rotation = NormAngle(360 - xform.rotation);
    }
    const int32_t columns = g.Int(70).value_or(1);
    const int32_t rows = g.Int(71).value_or(1);
    if (columns < 1 || rows < 1)
        return;
    if (static_cast<long>(columns) * rows > kMaxInsertReplays) {
        AddNote(e.state.notes, "dxf.insert-array-limit");
        return;
    }
    const double columnSpacing = g.Double(44).value_or(0) * xform.scaleX;
    const double rowSpacing = g.Double(45).value_or(0) * xform.scaleY;
    const double c = std::cos(xform.rotation / kDegPerRad);
    const double s = std::sin(xform.rotation / kDegPerRad);
    const tagDXFINSERT context = MakeContext(e, index);
    tagBPOINT rowBase{xform.x, xform.y};
    for (int32_t row = 0; row < rows; ++row) {
        tagDXFXFORM cell = xform;
        cell.x = rowBase.x;
        cell.y = rowBase.y;
        for (int32_t column = 0; column < columns; ++column) {
            if (!MayReplay(e, index))
                return;
            ReplayBlock(e, context, cell);
            cell.x += columnSpacing * c;
            cell.y += columnSpacing * s;
        }
        rowBase.x -= rowSpacing * s;
        rowBase.y += rowSpacing * c;
    }
}

void ReplayDimension(tagDXFENTITY& e)
{
    const std::string* name = e.groups.String(2);
    int32_t index = -1;
    if (!name || !FindBlock(e.state, *name, index) || !MayReplay(e, index))
        return;
    tagDXFXFORM xform = e.xform;
    if (const std::optional<std::pair<double, double>> p = e.groups.Point(2)) {
        const tagBPOINT origin = PlacePoint(e.xform, {p->first, p->second});
        xform.x = origin.x;
        xform.y = origin.y;
    }
    ReplayBlock(e, MakeContext(e, index), xform);
}

void ReadDxfBlocks(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state)
{
    state.blocks.clear();
    state.blockLines.clear();
    while (group.code != 0)
        reader.Read(group);
    CDxfGroups groups;
    for (;;) {
        const int cls = ClassifyDxfEntity(group.value);
        if (cls <= kDxfEndSec)
            return;
        if (cls == kDxfEndBlk) {
            SkipEntity(reader, group);
            continue;
        }
        if (cls != kDxfBlock) {
            SkipEntitiesAbove(reader, group, kDxfEndBlk);
            continue;
        }
        ReadEntityGroups(reader, group, groups);
        const std::string* name = groups.String(2);
        if (!name) {
            SkipEntitiesAbove(reader, group, kDxfEndBlk);
            continue;
        }
        int32_t existing = -1;
        if (FindBlock(state, *name, existing)) {
            // A repeated name ends the section: later blocks are not defined.
            SkipEntitiesAbove(reader, group, kDxfEndSec);
            return;
        }
        tagDXFBLOCK block;
        block.firstLine = state.blockLines.size();
        block.name = *name;
        const tagBPOINT base = groups.Point(0) ? tagBPOINT{groups.Point(0)->first, groups.Point(0)->second}
                                               : tagBPOINT{0, 0};
        StoreBlockEntities(reader, group, state, base);
        state.blockLines.push_back("0");
        state.blockLines.push_back("ENDSEC");
        block.lineCount = state.blockLines.size() - block.firstLine;
        state.blocks.push_back(std::move(block));
    }
}
