// The recording sink: one text line per call.
#include "display/recordingsink.h"

#include <cstdio>

namespace {

// The mask keeps the text at six digits, as %06x sets only a minimum width: 0x010000FF is written
// as 0000ff.
std::string Colour(uint32_t colour)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06x", static_cast<unsigned>(colour & 0xFFFFFF));
    return buffer;
}

// No space before or after, so callers add their own separators.
std::string Rect(const tagPIXRECT& r)
{
    std::string s = std::to_string(r.left);
    s += ' ';
    s += std::to_string(r.top);
    s += ' ';
    s += std::to_string(r.right);
    s += ' ';
    s += std::to_string(r.bottom);
    return s;
}

std::string Point(int32_t x, int32_t y)
{
    std::string s = std::to_string(x);
    s += ' ';
    s += std::to_string(y);
    return s;
}

// Escaping line ends keeps one call on one line, and escaping quotes and backslashes keeps the end
// of the text unambiguous. Other bytes are copied unchanged, so multibyte UTF-8 characters come
// through whole.
std::string Quoted(std::string_view text)
{
    std::string s = "\"";
    for (char ch : text) {
        switch (ch) {
        case '\r':
            s += "\\r";
            break;
        case '\n':
            s += "\\n";
            break;
        case '"':
            s += "\\\"";
            break;
        case '\\':
            s += "\\\\";
            break;
        default:
            s += ch;
            break;
        }
    }
    s += '"';
    return s;
}

// Shared by SelectFont and DrawWrappedText, so a font reads the same in both kinds of line.
std::string Font(const tagSINKFONT& font)
{
    std::string s = "font ";
    s += Quoted(font.face);
    s += " h=";
    s += std::to_string(font.height);
    s += " w=";
    s += std::to_string(font.width);
    s += " e=";
    s += std::to_string(font.escapement);
    if (font.weight != 400) {
        s += " wt=";
        s += std::to_string(font.weight);
    }
    return s;
}

// Only the dimensions are recorded: two pictures of equal size give the same text even if their
// pixels differ.
std::string Size(const tagPICTURE& picture)
{
    std::string s = std::to_string(picture.width);
    s += 'x';
    s += std::to_string(picture.height);
    return s;
}

}  // namespace

// Each call adds a line even when the same pen is already selected, so redundant selections show
// up in the list.
void CRecordingSink::SelectPen(const tagSINKPEN& pen)
{
    std::string s = "pen c=";
    s += Colour(pen.colour);
    s += " w=";
    s += std::to_string(pen.width);
    s += " s=";
    s += std::to_string(pen.lineStyle);
    m_vecCalls.push_back(std::move(s));
}

void CRecordingSink::MoveTo(int32_t x, int32_t y)
{
    std::string s = "move ";
    s += Point(x, y);
    m_vecCalls.push_back(std::move(s));
}

void CRecordingSink::LineTo(int32_t x, int32_t y)
{
    std::string s = "line ";
    s += Point(x, y);
    m_vecCalls.push_back(std::move(s));
}

// The call is listed whether or not it fails. On false the renderer's SolidArc draws the circle as
// a polyline, so its move and line entries follow the failed one.
bool CRecordingSink::Ellipse(const tagPIXRECT& box)
{
    std::string s = "ellipse ";
    s += Rect(box);
    if (m_bEllipseFails)
        s += " failed";
    m_vecCalls.push_back(std::move(s));
    return !m_bEllipseFails;
}

// Start and end are recorded as given, without checking that they lie on the ellipse of the box. A
// false result sends SolidArc and DrawArcDash on to their polyline.
bool CRecordingSink::Arc(const tagPIXRECT& box, tagPIXPOINT start, tagPIXPOINT end)
{
    std::string s = "arc ";
    s += Rect(box);
    s += ' ';
    s += Point(start.x, start.y);
    s += ' ';
    s += Point(end.x, end.y);
    if (m_bArcFails)
        s += " failed";
    m_vecCalls.push_back(std::move(s));
    return !m_bArcFails;
}

void CRecordingSink::Fill(const tagPIXRECT& rect, EFill kind, uint32_t colour)
{
    std::string s = "fill ";
    // The colour is written for a brush only; for the other two kinds the argument is ignored.
    // Each case ends with a space to part it from the box.
    switch (kind) {
    case EFill::Blackness:
        s += "black ";
        break;
    case EFill::Whiteness:
        s += "white ";
        break;
    case EFill::Brush:
        s += "brush c=";
        s += Colour(colour);
        s += ' ';
        break;
    }
    s += Rect(rect);
    m_vecCalls.push_back(std::move(s));
}

void CRecordingSink::FillPolygon(std::span<const tagPIXPOINT> points, std::span<const uint32_t> ringSizes,
                                 uint32_t colour)
{
    std::string s = "polygon c=";
    s += Colour(colour);
    // Runs on across the rings, since all their points lie in one span: sizes 3 and 3 take points
    // 0 to 2, then 3 to 5.
    size_t at = 0;
    for (size_t ring = 0; ring < ringSizes.size(); ++ring) {
        if (ring > 0)
            s += " |";
        // Also stops at the end of the points, so ring sizes that add up to too much cannot read
        // past them: sizes 3 and 4 with 5 points list 3, the bar, then 2. Points beyond the last
        // ring are not listed.
        for (uint32_t i = 0; i < ringSizes[ring] && at < points.size(); ++i, ++at) {
            s += ' ';
            s += Point(points[at].x, points[at].y);
        }
    }
    m_vecCalls.push_back(std::move(s));
}

void CRecordingSink::SelectFont(const tagSINKFONT& font)
{
    m_vecCalls.push_back(Font(font));
}

void CRecordingSink::SetTextColour(uint32_t colour)
{
    std::string s = "textcolour ";
    s += Colour(colour);
    m_vecCalls.push_back(std::move(s));
}

// The flags are written as one decimal number, not split into their bits.
void CRecordingSink::SetTextAlign(uint32_t flags)
{
    std::string s = "align ";
    s += std::to_string(flags);
    m_vecCalls.push_back(std::move(s));
}

void CRecordingSink::SetCharacterExtra(int32_t extra)
{
    std::string s = "extra ";
    s += std::to_string(extra);
    m_vecCalls.push_back(std::move(s));
}

void CRecordingSink::TextOut(int32_t x, int32_t y, std::string_view text)
{
    std::string s = "text ";
    s += Point(x, y);
    s += ' ';
    s += Quoted(text);
    m_vecCalls.push_back(std::move(s));
}

// The font and colour stand inside this one line; no separate font or textcolour entry is added
// for them.
void CRecordingSink::DrawWrappedText(const tagPIXRECT& rect, std::string_view text, const tagSINKFONT& font,
                                     uint32_t colour)
{
    std::string s = "wrapped ";
    s += Rect(rect);
    s += " c=";
    s += Colour(colour);
    s += ' ';
    s += Font(font);
    s += ' ';
    s += Quoted(text);
    m_vecCalls.push_back(std::move(s));
}

void CRecordingSink::DrawPicture(const tagPICTURE& picture, const tagPIXRECT& dest)
{
    std::string s = "picture ";
    s += Size(picture);
    s += ' ';
    s += Rect(dest);
    m_vecCalls.push_back(std::move(s));
}

// An icon has a position but no target box, so the size listed is that of the picture itself.
void CRecordingSink::DrawIcon(const tagPICTURE& icon, int32_t x, int32_t y)
{
    std::string s = "icon ";
    s += Size(icon);
    s += ' ';
    s += Point(x, y);
    m_vecCalls.push_back(std::move(s));
}
