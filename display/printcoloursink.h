// A sink in front of the printer's: monochrome turns every pen and text black, colour keeps the
// palette but turns white (the paper's colour) black, so that nothing vanishes on the sheet.
#pragma once

#include "display/drawsink.h"

// The colour a line or text prints in on white paper.
uint32_t GetPrintedColour(uint32_t colour, bool colourPrint);

class CPrintColourSink final : public CDrawSink {
public:
    // target is not owned and must outlive the sink.
    CPrintColourSink(CDrawSink& target, bool colourPrint) : m_target(target), m_bColour(colourPrint) {}

    void SelectPen(const tagSINKPEN& pen) override;
    void MoveTo(int32_t x, int32_t y) override { m_target.MoveTo(x, y); }
    void LineTo(int32_t x, int32_t y) override { m_target.LineTo(x, y); }
    bool Ellipse(const tagPIXRECT& box) override { return m_target.Ellipse(box); }
    bool Arc(const tagPIXRECT& box, tagPIXPOINT start, tagPIXPOINT end) override
    {
        return m_target.Arc(box, start, end);
    }
    void Fill(const tagPIXRECT& rect, EFill kind, uint32_t colour) override { m_target.Fill(rect, kind, colour); }
    // Filled areas lie under the lines: a white one masks as on screen and stays white, others
    // are black in monochrome.
    void FillPolygon(std::span<const tagPIXPOINT> points, std::span<const uint32_t> ringSizes,
                     uint32_t colour) override;
    void SelectFont(const tagSINKFONT& font) override { m_target.SelectFont(font); }
    void SetTextColour(uint32_t colour) override;
    void SetTextAlign(uint32_t flags) override { m_target.SetTextAlign(flags); }
    void SetCharacterExtra(int32_t extra) override { m_target.SetCharacterExtra(extra); }
    void TextOut(int32_t x, int32_t y, std::string_view text) override { m_target.TextOut(x, y, text); }
    void DrawWrappedText(const tagPIXRECT& rect, std::string_view text, const tagSINKFONT& font,
                         uint32_t colour) override;
    void DrawPicture(const tagPICTURE& picture, const tagPIXRECT& dest) override
    {
        m_target.DrawPicture(picture, dest);
    }
    void DrawIcon(const tagPICTURE& icon, int32_t x, int32_t y) override { m_target.DrawIcon(icon, x, y); }

private:
    CDrawSink& m_target;
    bool m_bColour;
};
