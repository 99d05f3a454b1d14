// The sink on a QPainter: draws in device pixels on a widget, a QImage or a PDF page. Faces map
// to the IPA fonts; "@" faces write each character upright down a column.
#pragma once

#include <QFont>
#include <QPainter>

#include "display/drawsink.h"

class CPainterDrawSink final : public CDrawSink {
public:
    // The painter is not owned and must stay active while the sink is used. antialias: lines,
    // arcs and texts ("Settings/Antialias").
    CPainterDrawSink(QPainter& painter, bool antialias);

    void SelectPen(const tagSINKPEN& pen) override;
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    bool Ellipse(const tagPIXRECT& box) override;
    bool Arc(const tagPIXRECT& box, tagPIXPOINT start, tagPIXPOINT end) override;
    void Fill(const tagPIXRECT& rect, EFill kind, uint32_t colour) override;
    void SelectFont(const tagSINKFONT& font) override;
    void SetTextColour(uint32_t colour) override;
    void SetTextAlign(uint32_t flags) override;
    void SetCharacterExtra(int32_t extra) override;
    void TextOut(int32_t x, int32_t y, std::string_view text) override;
    void DrawWrappedText(const tagPIXRECT& rect, std::string_view text, const tagSINKFONT& font,
                         uint32_t colour) override;
    void DrawPicture(const tagPICTURE& picture, const tagPIXRECT& dest) override;
    void DrawIcon(const tagPICTURE& icon, int32_t x, int32_t y) override;

private:
    QPainter& m_painter;
    bool m_bAntialias;
    tagPIXPOINT m_ptCurrent;
    tagSINKFONT m_font;
    uint32_t m_clrText = 0;
    uint32_t m_nTextAlign = 0;
    int32_t m_nCharExtra = 0;
};
