// A dash pattern laid along a polyline, addressed by the distance from its start, so that a
// walk can start anywhere instead of stepping through everything before.
#pragma once

#include <algorithm>
#include <cmath>

#include "display/drawrenderer.h"

// The pieces are the first dash [0, first), the elements of the repetitions, then the last
// dash to the end. The pattern must outlive the cursor.
class CDashCursor {
public:
    CDashCursor(const tagDASHPATTERN& dash, const tagDASHPLAN<double>& plan, double length)
        : m_dash(dash), m_plan(plan), m_dLength(length),
          m_dShift(dash.elements.empty() ? 0 : std::fabs(dash.elements[0]) - plan.first),
          m_dFinal(plan.repeats >= 1 ? length - plan.first : 0)
    {
    }

    // Moves to the piece that holds distance t.
    void Seek(double t)
    {
        if (m_plan.repeats < 1 || t >= m_dFinal)
            return SetFinal();
        m_bFinal = false;
        if (t < m_plan.first) {
            m_dRep = 0;
            m_nIndex = 0;
            return SetPiece();
        }
        const double u = t + m_dShift;
        m_dRep = std::clamp(std::floor(u / m_dash.total), 0.0, m_plan.repeats - 1);
        const double phase = u - m_dRep * m_dash.total;
        m_nIndex = 0;
        double prefix = 0;
        while (m_nIndex + 1 < m_dash.elements.size() && prefix + std::fabs(m_dash.elements[m_nIndex]) <= phase)
            prefix += std::fabs(m_dash.elements[m_nIndex++]);
        if (m_dRep == 0 && m_nIndex == 0 && m_dash.elements.size() > 1)
            m_nIndex = 1;
        SetPiece();
    }

    // The piece after the current one; the last dash stays the last.
    void Next()
    {
        if (m_bFinal)
            return;
        if (++m_nIndex == m_dash.elements.size()) {
            m_nIndex = 0;
            if (++m_dRep >= m_plan.repeats)
                return SetFinal();
        }
        SetPiece();
    }

    bool IsFinal() const { return m_bFinal; }
    bool IsDash() const { return m_bFinal || m_dash.elements[m_nIndex] > 0; }
    double Start() const { return m_dStart; }
    double End() const { return m_dEnd; }

private:
    void SetFinal()
    {
        m_bFinal = true;
        m_dStart = m_dFinal;
        m_dEnd = m_dLength;
    }

    void SetPiece()
    {
        if (m_dRep == 0 && m_nIndex == 0) {
            m_dStart = 0;
            m_dEnd = m_plan.first;
            return;
        }
        double prefix = 0;
        for (size_t i = 0; i < m_nIndex; ++i)
            prefix += std::fabs(m_dash.elements[i]);
        m_dStart = m_dRep * m_dash.total + prefix - m_dShift;
        m_dEnd = m_dStart + std::fabs(m_dash.elements[m_nIndex]);
    }

    const tagDASHPATTERN& m_dash;
    tagDASHPLAN<double> m_plan;
    double m_dLength;
    double m_dShift;  // how far into the pattern the first dash ends early
    double m_dFinal;  // where the last dash starts
    double m_dRep = 0;
    size_t m_nIndex = 0;
    bool m_bFinal = true;
    double m_dStart = 0;
    double m_dEnd = 0;
};
