// The colour rule of printing, in front of the printer's sink.
#include "display/printcoloursink.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kPaper = 0xFFFFFF;

}  // namespace

uint32_t GetPrintedColour(uint32_t colour, bool colourPrint)
{
    // The high byte is dropped first, so that white is recognised whatever that byte holds.
    colour &= 0xFFFFFF;
    if (!colourPrint || colour == kPaper)
        return kBlack;
    return colour;
}

void CPrintColourSink::SelectPen(const tagSINKPEN& pen)
{
    // The caller's pen is const, so a copy carries the new colour while its other fields pass
    // unchanged.
    tagSINKPEN printed = pen;
    printed.colour = GetPrintedColour(pen.colour, m_bColour);
    m_target.SelectPen(printed);
}

void CPrintColourSink::SetTextColour(uint32_t colour)
{
    m_target.SetTextColour(GetPrintedColour(colour, m_bColour));
}

void CPrintColourSink::DrawWrappedText(const tagPIXRECT& rect, std::string_view text, const tagSINKFONT& font,
                                       uint32_t colour)
{
    // The colour comes as an argument here and not through SetTextColour, so the rule has to be
    // applied again.
    m_target.DrawWrappedText(rect, text, font, GetPrintedColour(colour, m_bColour));
}

void CPrintColourSink::FillPolygon(std::span<const tagPIXPOINT> points, std::span<const uint32_t> ringSizes,
                                   uint32_t colour)
{
    // GetPrintedColour would turn white black, so it is not used here: in both modes a white area
    // must keep hiding what was drawn beneath it.
    colour &= 0xFFFFFF;
    m_target.FillPolygon(points, ringSizes, m_bColour || colour == kPaper ? colour : kBlack);
}
