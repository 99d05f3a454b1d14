// A sink that draws nothing and lists every call as one line of text, for tests of every
// display layer. Lines, with colours as 6 hex digits of 0x00BBGGRR and boxes as l t r b:
//   pen c=0000ff w=1 s=2                 move 10 20                 line 30 20
//   ellipse 1 2 9 10                     arc 0 0 20 20 20 10 0 10   (box, start point, end point)
//   fill black 0 0 10 10                 fill white ...             fill brush c=808080 ...
//   polygon c=0000ff 0 0 10 0 10 10 | 2 2 4 2 4 4                   (points, rings split by |)
//   font "@ＭＳ ゴシック" h=12 w=6 e=-900  (" wt=700" follows when the weight is not 400)
//   textcolour 0000ff    align 24    extra 2    text 5 6 "abc"
//   wrapped 3 3 97 97 c=ffffff font "ＭＳ Ｐゴシック" h=-12 w=0 e=0 "text"
//   picture 100x50 2 2 98 48             icon 32x32 10 10
// Texts are quoted with \r, \n, \" and \\ escaped. A failing Ellipse or Arc is listed with
// " failed" at the end.
#pragma once

#include <string>
#include <vector>

#include "display/drawsink.h"

class CRecordingSink final : public CDrawSink {
public:
    const std::vector<std::string>& Calls() const { return m_vecCalls; }
    void Clear() { m_vecCalls.clear(); }
    // From now on Ellipse (Arc) records the call and returns false.
    void SetEllipseFails(bool fails) { m_bEllipseFails = fails; }
    void SetArcFails(bool fails) { m_bArcFails = fails; }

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
    std::vector<std::string> m_vecCalls;
    bool m_bEllipseFails = false;
    bool m_bArcFails = false;
};
