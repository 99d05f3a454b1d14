// Drawing store tables and the store's own operations: layer visibility, text boxes, extents.
#include "drawstore.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string_view>

#include "base/textcodec.h"
#include "model/paper.h"

// Fills the record tables of a vector drawing and works out what they cover. Polylines and fills
// keep only an offset and a count into point and ring pools that they share, so the tables and
// pools grow and are cleared together. FitExtents is the step after loading: it empties the store
// when the load failed, or else may call CalcExtents, which boxes the records that IsLayerVisible
// lets through and takes text corners from GetTextBox. Options, layer flags and text styles must
// therefore be in place before it runs.
CDrawStore::CDrawStore()
{
    // The extents start as a real page, so FitExtents has a usable rectangle to keep when the
    // content gives none.
    m_rcExtents = PaperRect(kPaperA4Landscape);
    m_rcView = m_rcExtents;
}

size_t CDrawStore::AddTextStyle(const tagTEXTSTYLE& style)
{
    m_vecTextStyles.push_back(style);
    return m_vecTextStyles.size() - 1;
}

size_t CDrawStore::AddLine(const tagDRAWLINE& line)
{
    m_vecLines.push_back(line);
    return m_vecLines.size() - 1;
}

size_t CDrawStore::AddArc(const tagDRAWARC& arc)
{
    m_vecArcs.push_back(arc);
    return m_vecArcs.size() - 1;
}

size_t CDrawStore::AddText(tagDRAWTEXT text)
{
    m_vecTexts.push_back(std::move(text));
    return m_vecTexts.size() - 1;
}

size_t CDrawStore::AddPoly(int16_t layer, uint8_t lineStyle, uint8_t colour, std::span<const tagBPOINT> points)
{
    // The upper limits protect the casts below: pointCount is a signed 32-bit value and firstPoint
    // an unsigned one. The check comes before any change, so a refused polyline leaves the store
    // as it was.
    if (points.size() < 2 || points.size() > INT32_MAX || m_vecPolyPoints.size() + points.size() > UINT32_MAX)
        return SIZE_MAX;
    tagDRAWPOLY poly;
    poly.layer = layer;
    poly.lineStyle = lineStyle;
    poly.colour = colour;
    poly.pointCount = static_cast<int32_t>(points.size());
    // The offset is the pool size before the insert; taken afterwards it would point past the new
    // points.
    poly.firstPoint = static_cast<uint32_t>(m_vecPolyPoints.size());
    m_vecPolyPoints.insert(m_vecPolyPoints.end(), points.begin(), points.end());
    m_vecPolys.push_back(poly);
    return m_vecPolys.size() - 1;
}

size_t CDrawStore::AddFill(int16_t layer, uint8_t colour, std::span<const tagBPOINT> points,
                           std::span<const uint32_t> ringSizes)
{
    // The first pass only counts, in 64 bits so that the sum of the sizes cannot wrap. Sizes 4, 2,
    // 3 with 9 points give total 9, kept 7 and rings 2.
    uint64_t total = 0;
    uint64_t kept = 0;
    uint32_t rings = 0;
    for (uint32_t size : ringSizes) {
        total += size;
        if (size >= 3) {
            kept += size;
            ++rings;
        }
    }
    if (total != points.size() || rings == 0 || m_vecPolyPoints.size() + kept > UINT32_MAX ||
        m_vecFillRings.size() + rings > UINT32_MAX)
        return SIZE_MAX;
    tagDRAWFILL fill;
    fill.layer = layer;
    fill.colour = colour;
    fill.firstPoint = static_cast<uint32_t>(m_vecPolyPoints.size());
    fill.pointCount = static_cast<uint32_t>(kept);
    fill.firstRing = static_cast<uint32_t>(m_vecFillRings.size());
    fill.ringCount = rings;
    size_t at = 0;
    for (uint32_t size : ringSizes) {
        if (size >= 3) {
            m_vecPolyPoints.insert(m_vecPolyPoints.end(), points.begin() + at, points.begin() + at + size);
            m_vecFillRings.push_back(size);
        }
        // The read position also moves past a ring that is left out. With sizes 4, 2, 3 the last
        // ring is read from point 6, although it is stored right after the first.
        at += size;
    }
    m_vecFills.push_back(fill);
    return m_vecFills.size() - 1;
}

size_t CDrawStore::AddFill(int16_t layer, uint8_t colour, std::span<const tagBPOINT> points)
{
    // A count too large for 32 bits becomes 0; that no longer matches the number of points, so the
    // general overload refuses it.
    const uint32_t size = points.size() > UINT32_MAX ? 0 : static_cast<uint32_t>(points.size());
    return AddFill(layer, colour, points, std::span<const uint32_t>(&size, 1));
}

void CDrawStore::Reserve(size_t lines, size_t arcs, size_t texts, size_t polys)
{
    // vector::reserve takes a total capacity, so the records already held are added to the new
    // ones.
    m_vecLines.reserve(m_vecLines.size() + lines);
    m_vecArcs.reserve(m_vecArcs.size() + arcs);
    m_vecTexts.reserve(m_vecTexts.size() + texts);
    m_vecPolys.reserve(m_vecPolys.size() + polys);
}

// The view points into the pool: a later AddPoly or AddFill may move the pool and leave the view
// dangling.
std::span<const tagBPOINT> CDrawStore::GetPolyPoints(const tagDRAWPOLY& poly) const
{
    return {m_vecPolyPoints.data() + poly.firstPoint, static_cast<size_t>(poly.pointCount)};
}

std::span<const tagBPOINT> CDrawStore::GetFillPoints(const tagDRAWFILL& fill) const
{
    return {m_vecPolyPoints.data() + fill.firstPoint, fill.pointCount};
}

std::span<const uint32_t> CDrawStore::GetFillRings(const tagDRAWFILL& fill) const
{
    return {m_vecFillRings.data() + fill.firstRing, fill.ringCount};
}

size_t CDrawStore::GetRecordCount() const
{
    return m_vecLines.size() + m_vecPolys.size() + m_vecArcs.size() + m_vecTexts.size() + m_vecFills.size();
}

void CDrawStore::ClearDrawing()
{
    m_vecTextStyles.clear();
    m_vecLines.clear();
    m_vecPolys.clear();
    m_vecArcs.clear();
    m_vecTexts.clear();
    m_vecFills.clear();
    m_vecPolyPoints.clear();
    m_vecFillRings.clear();
}

bool CDrawStore::IsLayerVisible(int layer) const
{
    if (m_options.bShowAllLayers || layer < 0)
        return true;
    // The range check must come before the table lookups, which have none of their own.
    if (layer >= kLayerCount)
        return false;
    // A layer shows only when its own flag and its group's flag are both set: layer 35 needs
    // m_layerVisible[35] and m_groupVisible[2].
    return m_layerVisible[layer] != 0 && m_groupVisible[layer / 16] != 0;
}

// Both tables start zeroed, so with bShowAllLayers off only negative layers show until flags are
// set.
void CDrawStore::SetAllLayersVisible()
{
    m_groupVisible.fill(1);
    m_layerVisible.fill(1);
}

namespace {

struct tagTEXTEXTENT {
    double width = 0;
    int lines = 0;
};

// The longest line and the number of lines; a CR ends a line and an LF after it is skipped.
tagTEXTEXTENT MeasureText(std::string_view text, const tagTEXTSTYLE& style)
{
    tagTEXTEXTENT extent;
    size_t begin = 0;
    for (;;) {
        size_t end = text.find('\r', begin);
        // Empty text still passes through the loop once and counts as one line of width 0.
        const std::string_view line = text.substr(begin, end == std::string_view::npos ? text.npos : end - begin);
        const tagCHARCOUNT c = CountCharWidths(line);
        const int chars = c.single + c.dbl;
        double length = 0;
        if (style.kind == kTextKindVertical) {
            // Spacing lies between characters only, so an empty line must not count -1 gaps. Four
            // characters of height 3 with spacing 1 measure 4 * 3 + 3 * 1 = 15.
            if (chars > 0)
                length = chars * style.height + (chars - 1) * style.spacing;
        } else {
            // With width 4 and spacing 1, three half-width and two full-width characters measure 3
            // * 2 + 2 * 4 + 4 * 1 = 18.
            length = c.single * (style.width / 2) + c.dbl * style.width;
            if (style.spacing != 0 && chars > 0)
                length += (chars - 1) * style.spacing;
        }
        extent.width = std::max(extent.width, length);
        ++extent.lines;
        if (end == std::string_view::npos)
            break;
        begin = end + 1;
        // Only CR breaks a line, so a lone LF stays within it. Text that ends in CR LF counts one
        // more, empty line.
        if (begin < text.size() && text[begin] == '\n')
            ++begin;
    }
    return extent;
}

}  // namespace

// Lays a base segment as long as the widest line through the anchor, placed by hAlign, then moves
// it square to itself by the box height to get the opposite edge, as vAlign asks.
std::array<tagBPOINT, 5> CDrawStore::GetTextBox(const tagDRAWTEXT& text) const
{
    const tagBPOINT anchor{text.x, text.y};
    // A text without a valid style shrinks to its anchor, which CalcExtents still counts.
    if (text.textStyle >= m_vecTextStyles.size())
        return {anchor, anchor, anchor, anchor, anchor};
    const tagTEXTSTYLE& style = m_vecTextStyles[text.textStyle];
    const double lineHeight = style.kind == kTextKindVertical ? style.width : style.height;
    const tagTEXTEXTENT extent = MeasureText(text.text, style);
    // A pitch of -1 means the format gives none: the lines then simply stack.
    const double pitch = text.linePitch > 0 ? text.linePitch : 0;
    // Pitch applies between lines only: three lines of height 5 with pitch 2 give 15 + 4 = 19.
    const double boxHeight = extent.lines * lineHeight + (extent.lines - 1) * pitch;

    tagSEGMENT base;
    switch (text.hAlign) {
    case kAlignRight:
        base.end = anchor;
        base.start = PolarPoint(anchor, text.angle + 180, extent.width);
        break;
    case kAlignCentre:
        base.start = PolarPoint(anchor, text.angle + 180, extent.width / 2);
        base.end = PolarPoint(anchor, text.angle, extent.width / 2);
        break;
    default:
        base.start = anchor;
        base.end = PolarPoint(anchor, text.angle, extent.width);
        break;
    }
    tagSEGMENT lower;
    tagSEGMENT upper;
    // A zero-width base has no direction of its own: it moves square to the text's angle.
    auto offset = [&](int side, double d) {
        // OffsetSegment would read a base without length as pointing along angle 0 and ignore the
        // text's angle.
        if (PointsEqual(base.start, base.end)) {
            const double a = text.angle + (side == 0 ? 90 : -90);
            return tagSEGMENT{PolarPoint(base.start, a, d), PolarPoint(base.end, a, d)};
        }
        return OffsetSegment(base, side, d);
    };
    // Side 0 is above the base for text at angle 0. With the anchor at y 10 and a height of 5,
    // bottom alignment spans 10 to 15, middle 7.5 to 12.5 and top 5 to 10.
    switch (text.vAlign) {
    case kAlignBottom:
        lower = base;
        upper = offset(0, boxHeight);
        break;
    case kAlignMiddle:
        lower = offset(1, boxHeight / 2);
        upper = offset(0, boxHeight / 2);
        break;
    default:
        upper = base;
        lower = offset(1, boxHeight);
        break;
    }
    return {lower.start, lower.end, upper.end, upper.start, lower.start};
}

void CDrawStore::CalcExtents()
{
    // The box starts inside out, so if no visible record adds a point, min stays above max and
    // FitExtents can tell.
    tagBPOINT min{DBL_MAX, DBL_MAX};
    tagBPOINT max{-DBL_MAX, -DBL_MAX};
    for (const tagDRAWLINE& l : m_vecLines) {
        if (!IsLayerVisible(l.layer))
            continue;
        AddToBox({l.x1, l.y1}, min, max);
        AddToBox({l.x2, l.y2}, min, max);
    }
    for (const tagDRAWPOLY& p : m_vecPolys) {
        if (!IsLayerVisible(p.layer))
            continue;
        for (const tagBPOINT& pt : GetPolyPoints(p))
            AddToBox(pt, min, max);
    }
    for (const tagDRAWFILL& f : m_vecFills) {
        if (!IsLayerVisible(f.layer))
            continue;
        for (const tagBPOINT& pt : GetFillPoints(f))
            AddToBox(pt, min, max);
    }
    for (const tagDRAWARC& a : m_vecArcs)
        if (IsLayerVisible(a.layer))
            ArcBox(ArcGeometry(a), min, max);
    for (const tagDRAWTEXT& t : m_vecTexts) {
        if (!IsLayerVisible(t.layer))
            continue;
        const std::array<tagBPOINT, 5> box = GetTextBox(t);
        // The fifth corner repeats the first and adds nothing.
        for (int i = 0; i < 4; ++i)
            AddToBox(box[i], min, max);
    }
    m_rcExtents = {min.x, min.y, max.x, max.y};
}

void CDrawStore::FitExtents(bool loadFailed)
{
    if (loadFailed) {
        ClearDrawing();
        return;
    }
    if (m_options.bFitToContent) {
        const tagDRECT kept = m_rcExtents;
        CalcExtents();
        // Content without area, such as nothing visible or a single horizontal line, cannot serve
        // as extents, so the earlier rectangle is put back.
        if (!(m_rcExtents.x2 > m_rcExtents.x1 && m_rcExtents.y2 > m_rcExtents.y1)) {
            m_rcExtents = kept;
            return;
        }
    }
    // Call this once per load: when the content is not fitted, each further call widens the same
    // rectangle again.
    InflateRect(m_rcExtents, 0.01);
}

void CDrawStore::FixBackgroundColours()
{
    // The top byte is dropped because palette entries are compared as whole values. A second call
    // changes nothing, since a complement never equals its original.
    const uint32_t background = m_options.clrBackground & 0x00FFFFFF;
    for (int i = 0; i < m_nPaletteCount; ++i)
        if (m_clrPalette[i] == background)
            m_clrPalette[i] ^= 0x00FFFFFF;
}
