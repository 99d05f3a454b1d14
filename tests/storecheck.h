// Consistency of a loaded store: what the renderer relies on when it indexes tables.
#pragma once

#include <cmath>
#include <string>

#include "base/textcodec.h"
#include "model/drawstore.h"

// Empty when consistent, else the first fault found.
inline std::string CheckStoreConsistency(const CDrawStore& s)
{
    if (s.m_nPaletteCount < 0 || s.m_nPaletteCount > CDrawStore::kMaxPalette)
        return "palette count";
    for (const tagDRAWTEXT& t : s.Texts()) {
        if (t.textStyle >= s.TextStyles().size())
            return "text style index";
        if (!IsValidUtf8(t.text))
            return "text not UTF-8";
        if (t.colour >= s.m_nPaletteCount)
            return "text colour";
    }
    for (const tagDRAWPOLY& p : s.Polys()) {
        if (p.pointCount < 2 || s.GetPolyPoints(p).size() != static_cast<size_t>(p.pointCount))
            return "polyline points";
        if (p.colour >= s.m_nPaletteCount)
            return "polyline colour";
    }
    for (const tagDRAWLINE& l : s.Lines())
        if (l.colour >= s.m_nPaletteCount || l.lineStyle >= 15)
            return "line colour or style";
    for (const tagDRAWARC& a : s.Arcs())
        if (a.colour >= s.m_nPaletteCount || a.lineStyle >= 15 || !(a.sweep > 0 && a.sweep <= 360))
            return "arc colour, style or sweep";
    if (!IsValidUtf8(s.m_strTitle) || !IsValidUtf8(s.m_strComment))
        return "header text not UTF-8";
    return {};
}
