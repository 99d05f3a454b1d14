// The device the renderer draws onto, in device pixels with y down, with just the operations
// the renderer needs. The Qt painter sink draws them; the recording sink lists them for tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "readers/raster/picture.h"

struct tagPIXPOINT {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const tagPIXPOINT&) const = default;
};

// right and bottom lie outside, as in a device rectangle.
struct tagPIXRECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const tagPIXRECT&) const = default;
};

// Text alignment flags of TextOut: one horizontal, one vertical.
enum : uint32_t {
    kTextAlignLeft = 0,
    kTextAlignRight = 2,
    kTextAlignCentre = 6,
    kTextAlignTop = 0,
    kTextAlignBottom = 8,
    kTextAlignBaseline = 24,
};

// The renderer breaks dashed lines into solid pieces itself: the sink always draws solid lines.
// lineStyle is the style the pieces belong to (0 solid), kept for the recording sink.
struct tagSINKPEN {
    uint32_t colour = 0;  // 0x00BBGGRR
    int32_t width = 1;    // pixels; 0 draws the thinnest line the device has
    uint8_t lineStyle = 0;
    bool operator==(const tagSINKPEN&) const = default;
};

// Faces are the drawing faces' own names ("ＭＳ ゴシック"); a leading "@" asks for the vertical
// form, which writes each character upright down a column in the text's direction.
struct tagSINKFONT {
    std::string face;
    int32_t height = 0;      // > 0: cell height in pixels; < 0: character height (em)
    int32_t width = 0;       // average width of a half-width character; 0: the face's own
    int32_t escapement = 0;  // direction of the text line, tenths of a degree counterclockwise
    int32_t weight = 400;
    bool operator==(const tagSINKFONT&) const = default;
};

enum class EFill {
    Blackness,
    Whiteness,
    Brush,
};

class CDrawSink {
public:
    virtual ~CDrawSink() = default;

    virtual void SelectPen(const tagSINKPEN& pen) = 0;
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    // A line from the current position to (x, y), without its last pixel; (x, y) becomes the
    // current position.
    virtual void LineTo(int32_t x, int32_t y) = 0;
    // The hollow ellipse in box with the current pen. False when the device cannot draw it.
    virtual bool Ellipse(const tagPIXRECT& box) = 0;
    // The counterclockwise arc of the ellipse in box from the ray through start to the ray
    // through end (on screen, y down). False when the device cannot draw it.
    virtual bool Arc(const tagPIXRECT& box, tagPIXPOINT start, tagPIXPOINT end) = 0;
    // Blackness and Whiteness ignore colour.
    virtual void Fill(const tagPIXRECT& rect, EFill kind, uint32_t colour) = 0;
    // The rings whose sizes ringSizes gives (their points one after the other in points, each
    // ring closing by itself) filled with colour by the even-odd rule, without an outline.
    virtual void FillPolygon(std::span<const tagPIXPOINT> points, std::span<const uint32_t> ringSizes,
                             uint32_t colour) = 0;

    virtual void SelectFont(const tagSINKFONT& font) = 0;
    virtual void SetTextColour(uint32_t colour) = 0;
    virtual void SetTextAlign(uint32_t flags) = 0;
    virtual void SetCharacterExtra(int32_t extra) = 0;
    // One line of UTF-8 text with the selected font, colour, alignment and extra, on a
    // transparent background.
    virtual void TextOut(int32_t x, int32_t y, std::string_view text) = 0;
    // Text broken at words (and at any character where a word is too long) inside rect, from
    // its top left, cut at its bottom.
    virtual void DrawWrappedText(const tagPIXRECT& rect, std::string_view text, const tagSINKFONT& font,
                                 uint32_t colour) = 0;

    // The whole picture stretched into dest.
    virtual void DrawPicture(const tagPICTURE& picture, const tagPIXRECT& dest) = 0;
    // The icon at its own size with its top left corner at (x, y).
    virtual void DrawIcon(const tagPICTURE& icon, int32_t x, int32_t y) = 0;
};
