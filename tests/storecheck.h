// Consistency of a loaded store: what the renderer relies on when it indexes tables.
#pragma once

#include <cmath>
#include <string>

#include "base/textcodec.h"
#include "model/drawstore.h"

// The check walks texts, polylines, lines and arcs in turn and returns a short label for the first
// record that breaks a rule, so tests can compare the result with an empty string. Indexes must
// lie inside their tables, and coordinates and angles must be neither infinite nor NaN.
inline bool IsFinitePoint(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}

// Empty when consistent, else the first fault found.
inline std::string CheckStoreConsistency(const CDrawStore& s)
{
    // Checked first because every colour test below uses this count as its upper bound.
    if (s.m_nPaletteCount < 0 || s.m_nPaletteCount > CDrawStore::kMaxPalette)
        return "palette count";
    for (const tagDRAWTEXT& t : s.Texts()) {
        if (t.textStyle >= s.TextStyles().size())
            return "text style index";
        if (!IsValidUtf8(t.text))
            return "text not UTF-8";
        if (t.colour >= s.m_nPaletteCount)
            return "text colour";
        if (!IsFinitePoint(t.x, t.y) || !std::isfinite(t.angle))
            return "text position";
    }
    for (const tagDRAWPOLY& p : s.Polys()) {
        // A polyline needs at least two points, and the range looked up for it must hold exactly
        // the number it states.
        if (p.pointCount < 2 || s.GetPolyPoints(p).size() != static_cast<size_t>(p.pointCount))
            return "polyline points";
        if (p.colour >= s.m_nPaletteCount)
            return "polyline colour";
        for (const tagBPOINT& pt : s.GetPolyPoints(p))
            if (!IsFinitePoint(pt.x, pt.y))
                return "polyline point";
    }
    // Line styles run from 0 to 14, for arcs as well.
    for (const tagDRAWLINE& l : s.Lines())
        if (l.colour >= s.m_nPaletteCount || l.lineStyle >= 15 || !IsFinitePoint(l.x1, l.y1) ||
            !IsFinitePoint(l.x2, l.y2))
            return "line colour, style or ends";
    // The sweep test is written as a negated range so that NaN fails too; 0 is refused and a full
    // 360 passes.
    for (const tagDRAWARC& a : s.Arcs()) {
        if (a.colour >= s.m_nPaletteCount || a.lineStyle >= 15 || !(a.sweep > 0 && a.sweep <= 360))
            return "arc colour, style or sweep";
        if (!IsFinitePoint(a.cx, a.cy) || !std::isfinite(a.start))
            return "arc centre or start";
        if (!std::isfinite(a.radius))  // the sign is the file's: Jw_cad arcs keep theirs as stored
            return "arc radius";
    }
    if (!IsValidUtf8(s.m_strTitle) || !IsValidUtf8(s.m_strComment))
        return "header text not UTF-8";
    return {};
}
