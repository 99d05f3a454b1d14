// The SXF reader over the layer: header values, the tables (layers, colours, line types), the
// assemblies with their members, and the drawing of the sheet and of the sub-figures placed on
// it, nested placements included, with cycles, depth and total output bounded.
#include "sxfdraw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "model/linestyles.h"
#include "model/paper.h"
#include "readers/common/standardpalette.h"
#include "readers/sxf/sxfdim.h"
#include "readers/sxf/sxfdrawcontext.h"
#include "readers/sxf/sxfdrawplace.h"
#include "readers/sxf/sxfdrawshape.h"
#include "readers/sxf/sxfhatch.h"
#include "readers/sxf/sxftext.h"

namespace {

// The 16 predefined SXF colours as this system draws them (0x00BBGGRR).
constexpr uint32_t kSxfColours[16] = {
    0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    0x9900CC, 0x3399CC, 0x0099FF, 0x99CC99, 0xFF9900, 0xFF3399, 0xCCCCCC, 0x999999,
};

// Built-in line styles of the predefined line types 1 to 15.
constexpr uint8_t kPreFontStyles[15] = {0, 2, 3, 5, 7, 12, 1, 4, 6, 8, 10, 9, 11, 13, 14};

constexpr int kUprightStep = 5;  // paper code of the upright form of sizes 0 to 4

// The reader's copy of an assembly: its name (sub-figures) and members, pointing into the
// layer's records.
struct tagSXFASSEMBLYREF {
    std::string name;
    std::vector<const tagSXFFEATURE*> features;
    std::vector<const tagSXFLOCATE*> references;
};

void SetHeaderValues(const tagSXFHEADER& header, CDrawStore& store)
{
    store.m_strVersion = header.version;
    store.m_strTitle.clear();
    const size_t ver = header.version.find("_Ver");
    if (ver != std::string::npos && ver > 0) {
        store.m_strTitle = header.version.substr(ver + 4);
        store.m_strTitle += '/';
    }
    store.m_strComment = header.comment;
    store.m_strOriginator = header.author;
    if (!header.author.empty() && !header.organisation.empty())
        store.m_strOriginator += '@';
    store.m_strOriginator += header.organisation;
}

// Calls f(code, record) for every entry of a table the library hands out.
template <typename F>
void ForEachTableEntry(CSxfLibrary& library, int table, F&& f)
{
    SxfTableRecord record;
    bool end = false;
    do {
        const int code = library.ReadTable(table, record, end);
        if (code >= 1)
            f(code, record);
    } while (!end);
}

// The built-in style with the segment count whose first length is nearest to the first pitch;
// the first wins a tie, and 0 when no style has that count.
uint8_t MatchLineStyle(const tagSXFUSERFONTREC& font)
{
    const double pitch = font.pitch.empty() ? 0 : font.pitch[0];
    uint8_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 1; i < kLineStyleCount; ++i) {
        if (tabLineStyles[i].count != font.segment)
            continue;
        const double distance = std::fabs(tabLineStyles[i].lengths[0] - pitch);
        if (distance < bestDistance) {
            best = static_cast<uint8_t>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void ReadTables(CSxfLibrary& library, CSxfDrawContext& ctx)
{
    CDrawStore& store = ctx.Store();
    size_t layer = 0;
    ForEachTableEntry(library, kSxfTableLayer, [&](int, const SxfTableRecord& record) {
        const auto* rec = std::get_if<tagSXFLAYERREC>(&record);
        if (rec && layer < store.m_layerVisible.size())
            store.m_layerVisible[layer++] = rec->display != 0 ? 1 : 0;
    });
    store.m_groupVisible.fill(1);

    std::copy(std::begin(kSxfColours), std::end(kSxfColours), store.m_clrPalette.begin());
    ForEachTableEntry(library, kSxfTableUserColour, [&](int code, const SxfTableRecord& record) {
        const auto* rec = std::get_if<tagSXFUSERCOLOURREC>(&record);
        if (!rec || code > CDrawStore::kMaxPalette)
            return;
        const auto channel = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
        store.m_clrPalette[code - 1] = channel(rec->red) | channel(rec->green) << 8 | channel(rec->blue) << 16;
    });

    SxfLineTypeMap& lineTypes = ctx.LineTypes();
    ForEachTableEntry(library, kSxfTablePreFont, [&](int code, const SxfTableRecord&) {
        if (code <= static_cast<int>(std::size(kPreFontStyles)))
            lineTypes[code] = kPreFontStyles[code - 1];
    });
    ForEachTableEntry(library, kSxfTableUserFont, [&](int code, const SxfTableRecord& record) {
        const auto* rec = std::get_if<tagSXFUSERFONTREC>(&record);
        if (rec && code < kSxfLineTypeCodes)
            lineTypes[code] = MatchLineStyle(*rec);
    });
}

// Hatches are kept when they carry their boundary (a body); the rest are drawn by type.
bool IsKeptFeature(const tagSXFFEATURE& feature)
{
    if (std::holds_alternative<tagSXFHATCH>(feature.body))
        return true;
    return static_cast<int>(feature.type) >= static_cast<int>(ESxfFeature::PointMarker) &&
           static_cast<int>(feature.type) <= static_cast<int>(ESxfFeature::Balloon);
}

// The members of the current assembly: drawable features and sub-figure references.
void ReadMembers(CSxfLibrary& library, tagSXFASSEMBLYREF& assembly)
{
    const char* name = nullptr;
    const tagSXFFEATURE* feature = nullptr;
    bool end = false;
    do {
        if (library.ReadNextFeature(name, feature, end) < 0 || !feature)
            continue;
        if (const auto* locate = std::get_if<tagSXFLOCATE>(&feature->body))
            assembly.references.push_back(locate);
        else if (IsKeptFeature(*feature))
            assembly.features.push_back(feature);
    } while (!end);
}

void ApplySheet(const tagSXFSHEETREC& sheet, CDrawStore& store)
{
    store.m_dScale = 1;
    if (sheet.sizeCode == kSxfFreeSize) {
        store.m_nPaperCode = -1;
        store.m_rcExtents = {0, 0, static_cast<double>(sheet.width), static_cast<double>(sheet.height)};
    } else {
        store.m_nPaperCode = sheet.orientation == 0 ? sheet.sizeCode + kUprightStep : sheet.sizeCode;
        store.m_rcExtents = PaperRect(store.m_nPaperCode);
    }
    store.m_rcView = store.m_rcExtents;
}

// The sheet (list entry 0) and its members; false when the library has no sheet.
bool ReadSheet(CSxfLibrary& library, tagSXFASSEMBLYREF& sheet, CDrawStore& store)
{
    SxfAssemblyRecord record;
    bool end = false;
    do {
        if (library.ReadAssemblyName(kSxfAssemblySheet, record, end) < 0)
            return false;
        const auto* rec = std::get_if<const tagSXFSHEETREC*>(&record);
        if (!rec || !*rec)
            return false;
        ApplySheet(**rec, store);
        ReadMembers(library, sheet);
    } while (!end);
    return true;
}

// Sub-figure definitions in file order, appended after the sheet.
void ReadSubfigures(CSxfLibrary& library, std::vector<tagSXFASSEMBLYREF>& list)
{
    SxfAssemblyRecord record;
    bool end = false;
    do {
        if (library.ReadAssemblyName(kSxfAssemblySubfigure, record, end) < 0)
            continue;
        const auto* rec = std::get_if<const tagSXFSUBFIGUREREC*>(&record);
        if (!rec || !*rec)
            continue;
        tagSXFASSEMBLYREF& sub = list.emplace_back();
        sub.name = (*rec)->name;
        ReadMembers(library, sub);
    } while (!end);
}

// Composite curves by their assembly code, with every member: they are drawn only as the
// boundaries of the hatches that name them.
void ReadCompositeCurves(CSxfLibrary& library, SxfCurveMap& curves)
{
    SxfAssemblyRecord record;
    bool end = false;
    do {
        const int code = library.ReadAssemblyName(kSxfAssemblyComposite, record, end);
        const auto* rec = std::get_if<const tagSXFCURVEREC*>(&record);
        if (code < 0 || !rec || !*rec)
            continue;
        tagSXFCURVEREF& curve = curves[code];
        curve.record = *rec;
        curve.members.clear();
        const char* name = nullptr;
        const tagSXFFEATURE* feature = nullptr;
        bool last = false;
        do {
            if (library.ReadNextFeature(name, feature, last) >= 0 && feature)
                curve.members.push_back(feature);
        } while (!last);
    } while (!end);
}

template <typename T>
void DrawBody(CSxfDrawContext& ctx, const T& body, const tagSXFPLACEMENT& pl, const tagSXFLOCATE* ref)
{
    if constexpr (std::is_same_v<T, tagSXFTEXT>) {
        // A text keeps its own layer whatever the placement's layer.
        DrawSxfText(ctx, body.text, body.place, ctx.MapLayer(body.attr.layer), ctx.MapColour(body.attr.colour), pl);
    } else if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, tagSXFPOINTMARKER> ||
                         std::is_same_v<T, tagSXFLOCATE> || std::is_same_v<T, tagSXFHATCH>) {
        // Point markers draw nothing; references and hatches (which need the composite curves)
        // are drawn by the assembly drawer.
    } else {
        const tagSXFRECATTR a = ctx.MapAttributes(body.attr, ref);
        if constexpr (std::is_same_v<T, tagSXFLINE>)
            DrawSxfLine(ctx, body, a, pl);
        else if constexpr (std::is_same_v<T, tagSXFPOLYLINE>)
            DrawSxfPoints(ctx, body.points, a, pl);
        else if constexpr (std::is_same_v<T, tagSXFSPLINE>)
            DrawSxfSpline(ctx, body, a, pl);
        else if constexpr (std::is_same_v<T, tagSXFCIRCLE>)
            DrawSxfCircle(ctx, {body.cx, body.cy}, body.radius, a, pl);
        else if constexpr (std::is_same_v<T, tagSXFARC>)
            DrawSxfArc(ctx, body, a, pl);
        else if constexpr (std::is_same_v<T, tagSXFELLIPSE>)
            DrawSxfEllipse(ctx, body, a, pl);
        else if constexpr (std::is_same_v<T, tagSXFELLIPSEARC>)
            DrawSxfEllipseArc(ctx, body, a, pl);
        else if constexpr (std::is_same_v<T, tagSXFLINEARDIM>)
            DrawSxfLinearDim(ctx, body, a, pl);
        else if constexpr (std::is_same_v<T, tagSXFANGULARDIM>)
            DrawSxfAngularDim(ctx, body, a, pl);
        else if constexpr (std::is_same_v<T, tagSXFRADIUSDIM>)
            DrawSxfRadiusDim(ctx, body, a, pl);
        else if constexpr (std::is_same_v<T, tagSXFDIAMETERDIM>)
            DrawSxfDiameterDim(ctx, body, a, pl);
        else if constexpr (std::is_same_v<T, tagSXFLABEL>)
            DrawSxfLabel(ctx, body, a, pl);
        else
            DrawSxfBalloon(ctx, body, a, pl);
    }
}

// Draws the sheet and, through the references, the sub-figures: a sub-figure drawn through a
// reference draws its own references with itself as parent. The chain of sub-figures being drawn
// stops cycles; its length is bounded, and so is the output.
class CSxfAssemblyDrawer {
public:
    CSxfAssemblyDrawer(CSxfDrawContext& ctx, const std::vector<tagSXFASSEMBLYREF>& list, const SxfCurveMap& curves,
                       const tagSXFDRAWLIMITS& limits)
        : m_ctx(ctx), m_list(list), m_curves(curves), m_limits(limits)
    {
        // The first sub-figure of a name is the one placed.
        for (size_t i = 1; i < list.size(); ++i)
            m_byName.emplace(list[i].name, i);
    }

    void DrawSheet()
    {
        const tagSXFASSEMBLYREF& sheet = m_list[0];
        DrawFeatures(sheet, tagSXFPLACEMENT{}, nullptr);
        for (const tagSXFLOCATE* ref : sheet.references)
            Place(*ref, nullptr);
    }

private:
    bool IsStopped()
    {
        if (!m_bStopped && m_ctx.IsExhausted()) {
            m_bStopped = true;
            m_ctx.Note("sxf: output budget exceeded");
        }
        return m_bStopped;
    }

    void DrawFeatures(const tagSXFASSEMBLYREF& assembly, const tagSXFPLACEMENT& pl, const tagSXFLOCATE* ref)
    {
        for (const tagSXFFEATURE* feature : assembly.features) {
            if (IsStopped())
                return;
            if (const auto* hatch = std::get_if<tagSXFHATCH>(&feature->body))
                DrawSxfHatch(m_ctx, *hatch, m_curves, pl, ref);
            else
                std::visit([&](const auto& body) { DrawBody(m_ctx, body, pl, ref); }, feature->body);
        }
    }

    void Place(const tagSXFLOCATE& ref, const tagSXFPLACEMENT* parent)
    {
        const auto found = m_byName.find(ref.name);
        if (found == m_byName.end()) {
            m_ctx.Note("sxf: unknown sub-figure");
            return;
        }
        const size_t index = found->second;
        if (IsStopped())
            return;
        // Scales that are not positive (mirrored or collapsed sub-figures) are refused, as SXF
        // allows none: drawn, they would lose their circles and arcs and keep their lines.
        if (!(ref.scaleX > 0 && ref.scaleY > 0 && std::isfinite(ref.scaleX) && std::isfinite(ref.scaleY))) {
            m_ctx.Note("sxf: bad placement scale");
            return;
        }
        if (std::find(m_chain.begin(), m_chain.end(), index) != m_chain.end()) {
            m_ctx.Note("sxf: recursive placement");
            return;
        }
        if (static_cast<int>(m_chain.size()) >= m_limits.maxDepth) {
            m_ctx.Note("sxf: placement too deep");
            return;
        }
        m_ctx.ChargePlacement();
        m_chain.push_back(index);
        const tagSXFPLACEMENT pl = MakeSxfPlacement(ref, parent);
        const tagSXFASSEMBLYREF& sub = m_list[index];
        DrawFeatures(sub, pl, &ref);
        for (const tagSXFLOCATE* child : sub.references)
            Place(*child, &pl);
        m_chain.pop_back();
    }

    CSxfDrawContext& m_ctx;
    const std::vector<tagSXFASSEMBLYREF>& m_list;
    const SxfCurveMap& m_curves;
    tagSXFDRAWLIMITS m_limits;
    std::unordered_map<std::string, size_t> m_byName;
    std::vector<size_t> m_chain;
    bool m_bStopped = false;
};

}  // namespace

ELoadStatus ReadSxfLibrary(CSxfLibrary& library, const tagSXFHEADER& header, CDrawStore& store,
                           tagLOADNOTES* notes, const tagSXFDRAWLIMITS& limits)
{
    SetHeaderValues(header, store);
    CSxfDrawContext ctx(store, notes, limits.budget);
    LoadStandardPalette(store);
    ReadTables(library, ctx);
    store.FixBackgroundColours();

    std::vector<tagSXFASSEMBLYREF> list(1);
    if (!ReadSheet(library, list[0], store)) {
        AddNote(notes, "sxf: no sheet");
        return ELoadStatus::BadValue;
    }
    ReadSubfigures(library, list);
    SxfCurveMap curves;
    ReadCompositeCurves(library, curves);
    CSxfAssemblyDrawer(ctx, list, curves, limits).DrawSheet();
    return ELoadStatus::Ok;
}
