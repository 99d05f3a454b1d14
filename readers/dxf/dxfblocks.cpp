// The BLOCKS section kept as normalised group text, and the INSERT and DIMENSION references that
// replay it with their placement and colour context.
#include "dxfconvert.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <cmath>

#include "readers/dxf/dxfblocklines.h"

namespace {

// What only links objects to each other (handles, owners, reactors) is not kept in a block.
bool IsStoredCode(int code)
{
    return code != 5 && code != 102 && code != 105 && !(code >= 320 && code <= 369) && !(code >= 390 && code <= 399);
}

// Writes one entity's groups into the block lines as they were read, in file order. Its points
// stay in block coordinates: the replay moves them by the base point, after their own object
// coordinate system has placed them.
void StoreEntity(tagDXFSTATE& state, const std::string& name, const CDxfGroups& g)
{
    std::vector<std::string>& lines = state.blockLines;
    lines.push_back("0");
    lines.push_back(name);
    // The layer is created now, in the order of the file; an entity without one takes layer 0.
    if (const std::string* layer = g.String(8)) {
        GetLayer(state, *layer);
    } else {
        lines.push_back("8");
        lines.emplace_back();
    }
    for (const tagDXFGROUP& group : g.All()) {
        if (!IsStoredCode(group.code))
            continue;
        lines.push_back(std::to_string(group.code));
        lines.push_back(group.value);
    }
}

// The entities of one block up to ENDBLK, BLOCK or the end of the section.
void StoreBlockEntities(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state)
{
    CDxfGroups groups;
    for (;;) {
        const int cls = ClassifyDxfEntity(group.value);
        if (cls < 13)
            return;
        const std::string name = group.value;
        ReadEntityGroups(reader, group, groups);
        if (cls == kDxfOther && !HasProxyGraphics(groups)) {
            NoteUnsupported(state.notes, name);
            continue;
        }
        StoreEntity(state, name, groups);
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
    // The block's points are relative to its base point: the placement takes it to the origin.
    tagDXFXFORM based = xform;
    const tagBPOINT shift = PlaceVector(xform, block.base);
    based.x -= shift.x;
    based.y -= shift.y;
    ReadDxfEntities(lines, group, e.state, based, &context);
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
    // A negative z scale, a downward extrusion and a tilted plane seen from its back each mirror
    // the reference in x; two cancel.
    const bool backFacing = e.xform.bTilted && e.xform.ax * e.xform.by - e.xform.ay * e.xform.bx < 0;
    const bool flip = (g.Double(43).value_or(1) < 0) != (e.bMirrored || backFacing);
    tagDXFXFORM xform = e.outer;
    tagBPOINT origin = PlacePoint(e.outer, {flip ? -p.first : p.first, p.second});
    double rotation = g.Double(50).value_or(0);
    double scaleX = g.Double(41).value_or(1);
    double scaleY = g.Double(42).value_or(1);
    if (e.xform.bTilted) {
        // A block in a tilted plane is drawn with the plane's axes from above: the projected
        // direction of its x axis, its axes' projected lengths as scales.
        origin = PlacePoint(e.xform, {p.first, p.second});
        const double r = rotation / kDegPerRad;
        const double c = std::cos(r);
        const double s = std::sin(r);
        const tagBPOINT along{c * e.xform.ax + s * e.xform.bx, c * e.xform.ay + s * e.xform.by};
        const tagBPOINT across{-s * e.xform.ax + c * e.xform.bx, -s * e.xform.ay + c * e.xform.by};
        rotation = AngleDeg(along.y, along.x);
        scaleX *= std::hypot(along.x, along.y);
        scaleY *= std::hypot(across.x, across.y);
        if (flip)
            rotation = NormAngle(360 - rotation);
    }
    xform.x = origin.x;
    xform.y = origin.y;
    xform.scaleX *= scaleX;
    xform.scaleY *= scaleY;
    xform.rotation += rotation;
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
        if (const std::optional<std::pair<double, double>> base = groups.Point(0))
            block.base = {base->first, base->second};
        StoreBlockEntities(reader, group, state);
        state.blockLines.push_back("0");
        state.blockLines.push_back("ENDSEC");
        block.lineCount = state.blockLines.size() - block.firstLine;
        state.blocks.push_back(std::move(block));
    }
}
