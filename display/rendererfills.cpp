// Filled areas: each ring cut to the clip rectangle in drawing units, then mapped to pixels.
#include "display/drawrenderer.h"

#include <algorithm>

namespace {

enum class EEdge { Left, Right, Bottom, Top };

bool IsInside(tagBPOINT p, EEdge edge, const tagDRECT& r)
{
    switch (edge) {
    case EEdge::Left:
        return p.x >= r.x1;
    case EEdge::Right:
        return p.x <= r.x2;
    case EEdge::Bottom:
        return p.y >= r.y1;
    case EEdge::Top:
        return p.y <= r.y2;
    }
    return true;
}

// Where p -> q crosses the edge's line; p and q lie on different sides of it.
tagBPOINT Crossing(tagBPOINT p, tagBPOINT q, EEdge edge, const tagDRECT& r)
{
    if (edge == EEdge::Left || edge == EEdge::Right) {
        const double x = edge == EEdge::Left ? r.x1 : r.x2;
        return {x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)};
    }
    const double y = edge == EEdge::Bottom ? r.y1 : r.y2;
    return {p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y};
}

// One step of Sutherland-Hodgman: the closed ring in cut by one edge of the rectangle. Cutting
// each ring by itself keeps the even-odd fill inside the rectangle: a point there lies inside
// a cut ring exactly when it lies inside the whole ring.
void CutRing(const std::vector<tagBPOINT>& in, std::vector<tagBPOINT>& out, EEdge edge, const tagDRECT& r)
{
    out.clear();
    if (in.empty())
        return;
    tagBPOINT prev = in.back();
    bool prevInside = IsInside(prev, edge, r);
    for (const tagBPOINT& p : in) {
        const bool inside = IsInside(p, edge, r);
        if (inside != prevInside)
            out.push_back(Crossing(prev, p, edge, r));
        if (inside)
            out.push_back(p);
        prev = p;
        prevInside = inside;
    }
}

bool IsInsideRect(tagBPOINT min, tagBPOINT max, const tagDRECT& r)
{
    return min.x >= r.x1 && max.x <= r.x2 && min.y >= r.y1 && max.y <= r.y2;
}

bool MissesRect(tagBPOINT min, tagBPOINT max, const tagDRECT& r)
{
    return max.x < r.x1 || min.x > r.x2 || max.y < r.y1 || min.y > r.y2;
}

}  // namespace

void CDrawRenderer::FillPolygon(std::span<const tagBPOINT> points, std::span<const uint32_t> ringSizes,
                                uint32_t colour)
{
    CDrawSink* sink = GetSink();
    if (!sink)
        return;
    m_vecFillPixels.clear();
    m_vecFillRings.clear();
    size_t at = 0;
    for (uint32_t size : ringSizes) {
        if (size > points.size() - at)
            break;
        AddFillRing(points.subspan(at, size));
        at += size;
    }
    if (!m_vecFillRings.empty())
        sink->FillPolygon(m_vecFillPixels, m_vecFillRings, colour);
}

// A ring wholly outside the clip rectangle adds nothing; a ring across its edges is cut first.
// Points that fall on the pixel before them are dropped: at a small scale a ring of thousands
// of points becomes a few pixels, and one that shrinks below 3 points has no area left.
void CDrawRenderer::AddFillRing(std::span<const tagBPOINT> ring)
{
    if (ring.size() < 3)
        return;
    tagBPOINT min{ring[0]};
    tagBPOINT max{ring[0]};
    for (const tagBPOINT& p : ring)
        AddToBox(p, min, max);
    if (MissesRect(min, max, m_rcClip))
        return;
    std::span<const tagBPOINT> kept = ring;
    if (!IsInsideRect(min, max, m_rcClip)) {
        m_vecClipIn.assign(ring.begin(), ring.end());
        for (EEdge edge : {EEdge::Left, EEdge::Right, EEdge::Bottom, EEdge::Top}) {
            CutRing(m_vecClipIn, m_vecClipOut, edge, m_rcClip);
            std::swap(m_vecClipIn, m_vecClipOut);
        }
        kept = m_vecClipIn;
    }
    const size_t first = m_vecFillPixels.size();
    for (const tagBPOINT& p : kept) {
        const tagPIXPOINT d = ToDevice(p);
        if (m_vecFillPixels.size() == first || !(d == m_vecFillPixels.back()))
            m_vecFillPixels.push_back(d);
    }
    while (m_vecFillPixels.size() - first > 1 && m_vecFillPixels.back() == m_vecFillPixels[first])
        m_vecFillPixels.pop_back();
    const size_t size = m_vecFillPixels.size() - first;
    if (size < 3) {
        m_vecFillPixels.resize(first);
        return;
    }
    m_vecFillRings.push_back(static_cast<uint32_t>(size));
}
