// A sink font resolved to Qt: the IPA family for a drawing face, an integer pixel size as GDI
// picks it from a cell or character height, and the metrics the text layout needs.
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "display/drawsink.h"

// The installed family that stands in for a drawing face (without its "@"); other faces get
// the gothic one.
QString GetFontFamily(std::string_view face);

class CSinkFont {
public:
    CSinkFont() = default;
    CSinkFont(const tagSINKFONT& font, bool antialias);

    const QFont& GetFont() const { return m_font; }
    bool IsVertical() const { return m_bVertical; }
    // Degrees counterclockwise.
    double GetEscapement() const { return m_dEscapement; }
    // Pixels at the chosen pixel size: the cell is ascent + descent.
    double GetAscent() const { return m_dAscent; }
    double GetDescent() const { return m_dDescent; }
    // Horizontal text: the horizontal scale that makes a half-width character the requested
    // width (1 when none was requested).
    double GetStretch() const { return m_dStretch; }
    // The unstretched advance of a full-width character.
    double GetFullAdvance() const { return m_dFullAdvance; }
    // Vertical text: the column width (the requested cell height) and the advance of every
    // character down the column, full-width and half-width alike (twice the requested width).
    double GetColumnWidth() const { return m_dColumnWidth; }
    double GetCharAdvance() const { return m_dCharAdvance; }

private:
    QFont m_font;
    bool m_bVertical = false;
    double m_dEscapement = 0;
    double m_dAscent = 0;
    double m_dDescent = 0;
    double m_dStretch = 1;
    double m_dFullAdvance = 0;
    double m_dColumnWidth = 0;
    double m_dCharAdvance = 0;
};
