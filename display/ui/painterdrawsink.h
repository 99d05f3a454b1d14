// The sink on a QPainter: draws in device pixels on a widget, a QImage or a PDF page. Faces map
// to the IPA fonts; "@" faces write each character upright down a column.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QVector>
#include <optional>

#include "display/drawsink.h"
#include "display/ui/sinkfont.h"

class CPainterDrawSink final : public CDrawSink {
public:
    // The painter is not owned and must stay active until the sink is destroyed (lines are
    // drawn in batches, the last when the sink goes); the sink sets its
    // render hints, pen and brush. antialias: lines, arcs, fills and texts ("Settings/Antialias"); off,
    // one-pixel lines are drawn pixel for pixel as GDI draws them. On a painter whose transform
    // mirrors (y up on paper) arcs still run counterclockwise and texts stay upright as seen.
    CPainterDrawSink(QPainter& painter, bool antialias);
    // Draws the lines still held back.
    ~CPainterDrawSink() override;

    void SelectPen(const tagSINKPEN& pen) override;
    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    bool Ellipse(const tagPIXRECT& box) override;
    bool Arc(const tagPIXRECT& box, tagPIXPOINT start, tagPIXPOINT end) override;
    void Fill(const tagPIXRECT& rect, EFill kind, uint32_t colour) override;
    void FillPolygon(std::span<const tagPIXPOINT> points, std::span<const uint32_t> ringSizes,
                     uint32_t colour) override;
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
    bool IsPixelExact() const;
    void FlushLines();
    void DrawPixelLine(tagPIXPOINT from, tagPIXPOINT to);
    // Pixel centres in antialiased drawing, so that a one-pixel line covers one row of pixels.
    double PixelOffset() const { return m_bAntialias ? 0.5 : 0.0; }

    QPainter& m_painter;
    bool m_bAntialias;
    QPen m_pen;
    QVector<QLineF> m_vecLines;  // drawn at the next operation that is not a line
    int32_t m_nPenWidth = 1;
    tagPIXPOINT m_ptCurrent;
    tagSINKFONT m_font;
    // Resolved at the first text: resolving a font starts fontconfig, which a drawing without
    // texts never needs.
    std::optional<CSinkFont> m_sinkFont;
    uint32_t m_clrText = 0;
    uint32_t m_nTextAlign = 0;
    int32_t m_nCharExtra = 0;
};
