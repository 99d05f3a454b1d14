// The store's tables from a JWW or JWS header: palette with the SXF colour map, the SXF line
// type map, text styles, extents, layer flags, scale and paper code.
#include "jwwtables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "model/linestyles.h"
#include "model/palette.h"
#include "model/paper.h"

namespace {

constexpr int kPenCount = 10;
constexpr uint32_t kFirstSxfVersion = 420;
constexpr uint32_t kFirstRaisedPaperCode = 8;
constexpr int kPaperCodeRaise = 12;
constexpr uint32_t kRgbMask = 0x00FFFFFF;  // a stored colour's high byte has no meaning

constexpr std::array<uint32_t, kPenCount> tabSymbolPens = {
    0x00FFFFFF, 0x00C0C000, 0x00000000, 0x0000C000, 0x0000C0C0,
    0x00C000C0, 0x00FF0000, 0x00808000, 0x008000FF, 0x00C0C0C0,
};

// The standard SXF colours of files without their own table; the complement of the
// background follows as the eighteenth.
constexpr uint32_t tabSxfStandardColours[] = {
    0x00000000, 0x00000000, 0x000000FF, 0x0000FF00, 0x00FF0000, 0x0000FFFF,
    0x00FF00FF, 0x00FFFF00, 0x00FFFFFF, 0x008000C0, 0x004080C0, 0x000080FF,
    0x0080C080, 0x00FF8000, 0x00FF4080, 0x00C0C0C0, 0x00808080,
};

// Line styles of the SXF line types 30 to 45; 46 to 62 are solid.
constexpr uint8_t tabSxfStandardLineTypes[] = {0, 0, 2, 3, 5, 7, 12, 1, 4, 6, 8, 9, 10, 11, 13, 14};

constexpr double tabSymbolTextSizes[] = {2.0, 2.5, 3.2, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};

void BuildPalette(const tagJWWHEADER& header, CDrawStore& store, tagJWWMAPS& maps)
{
    const auto& pens = header.bSymbol ? tabSymbolPens : header.penColours;
    for (int i = 0; i < kPenCount; ++i)
        store.m_clrPalette[i] = pens[i] & kRgbMask;
    store.m_nPaletteCount = kPenCount;

    if (!header.bSymbol && header.version >= kFirstSxfVersion) {
        for (size_t i = 0; i < maps.sxfColour.size(); ++i)
            maps.sxfColour[i] = FindOrAddColour(store, header.sxfColours[i] & kRgbMask);
        return;
    }
    size_t n = 0;
    for (uint32_t clr : tabSxfStandardColours)
        maps.sxfColour[n++] = FindOrAddColour(store, clr);
    maps.sxfColour[n] = FindOrAddColour(store, (store.m_options.clrBackground ^ kRgbMask) & kRgbMask);
    for (size_t i = n + 1; i < maps.sxfColour.size(); ++i)
        maps.sxfColour[i] = maps.sxfColour[n];
}

uint8_t StandardLineStyle(size_t type)
{
    return type < std::size(tabSxfStandardLineTypes) ? tabSxfStandardLineTypes[type] : 0;
}

// A stored SXF line type as a built-in style: its standard style when the segment counts agree,
// else the style of that count whose first length is nearest (the first wins a tie).
uint8_t MatchLineStyle(size_t type, const tagJWWSXFLINETYPE& stored)
{
    if (stored.segments == 0)
        return 0;
    const uint8_t standard = StandardLineStyle(type);
    if (type < std::size(tabSxfStandardLineTypes) &&
        static_cast<uint32_t>(tabLineStyles[standard].count) == stored.segments)
        return standard;
    int best = -1;
    double bestDistance = 0;
    for (int s = 0; s < kLineStyleCount; ++s) {
        if (static_cast<uint32_t>(tabLineStyles[s].count) != stored.segments)
            continue;
        const double distance = std::fabs(stored.first - tabLineStyles[s].lengths[0]);
        if (best < 0 || distance < bestDistance) {
            best = s;
            bestDistance = distance;
        }
    }
    return best < 0 ? 0 : static_cast<uint8_t>(best);
}

void BuildLineTypeMap(const tagJWWHEADER& header, tagJWWMAPS& maps)
{
    const bool stored = !header.bSymbol && header.version >= kFirstSxfVersion;
    for (size_t i = 0; i < maps.sxfLineType.size(); ++i)
        maps.sxfLineType[i] = stored ? MatchLineStyle(i, header.sxfLineTypes[i]) : StandardLineStyle(i);
}

void BuildTextStyles(const tagJWWHEADER& header, CDrawStore& store)
{
    if (!header.bSymbol) {
        for (const tagJWWTEXTSIZE& size : header.textSizes)
            store.AddTextStyle({size.height, size.spacing, size.width, kTextKindHorizontal});
        return;
    }
    // Symbols carry no text sizes: the standard sizes at full scale, horizontal then vertical.
    for (uint8_t kind : {kTextKindHorizontal, kTextKindVertical})
        for (double size : tabSymbolTextSizes)
            store.AddTextStyle({size, 0, size, kind});
}

void SetDrawingPaperAndLayers(const tagJWWHEADER& header, CDrawStore& store)
{
    const int64_t raised = header.paperCode >= kFirstRaisedPaperCode ? int64_t(header.paperCode) + kPaperCodeRaise
                                                                     : int64_t(header.paperCode);
    const int code = static_cast<int>(std::min<int64_t>(raised, INT32_MAX));
    store.m_rcExtents = PaperRect(code);
    store.m_nPaperCode = code;

    for (int g = 0; g < CDrawStore::kGroupCount; ++g) {
        const tagJWWLAYERGROUP& group = header.groups[g];
        store.m_groupVisible[g] = group.state != 0;
        for (int l = 0; l < 16; ++l)
            store.m_layerVisible[g * 16 + l] = group.layerState[l] != 0;
    }
    if (header.writeGroup < header.groups.size()) {
        const double scale = header.groups[header.writeGroup].scale;
        if (std::isfinite(scale) && scale > 0)
            store.m_dScale = scale;
    }
}

}  // namespace

uint8_t FindOrAddColour(CDrawStore& store, uint32_t clr)
{
    for (int i = store.m_nPaletteCount - 1; i >= 0; --i)
        if (store.m_clrPalette[i] == clr)
            return static_cast<uint8_t>(i);
    if (store.m_nPaletteCount < CDrawStore::kMaxPalette) {
        store.m_clrPalette[store.m_nPaletteCount] = clr;
        return static_cast<uint8_t>(store.m_nPaletteCount++);
    }
    return static_cast<uint8_t>(NearestPaletteIndex(clr, store.m_clrPalette.data(), store.m_nPaletteCount));
}

void BuildJwwTables(const tagJWWHEADER& header, CDrawStore& store, tagJWWMAPS& maps)
{
    BuildPalette(header, store, maps);
    BuildLineTypeMap(header, maps);
    BuildTextStyles(header, store);
    if (header.bSymbol) {
        const tagDRECT& e = header.symbolExtents;
        const tagBPOINT& o = header.origin;
        store.m_rcExtents = {e.x1 - o.x, e.y1 - o.y, e.x2 - o.x, e.y2 - o.y};
        store.SetAllLayersVisible();
    } else {
        SetDrawingPaperAndLayers(header, store);
    }
    store.m_rcView = store.m_rcExtents;
    store.m_nFormatVersion = header.version;
    store.FixBackgroundColours();
}
