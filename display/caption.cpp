// Caption text and the rectangles and colours of a cell's caption bar.
#include "display/caption.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Works out the text, sizes, rectangles and colours of a cell's caption bar without drawing
// anything. CaptionHeight comes first, since its result is an input to both CaptionBarRect and
// DrawingRect, which split the cell between them. The bar rectangle then goes into
// PlanCaptionFill, CaptionIconOffset and CaptionTextRect. The functions keep no state, so the
// caller has to pass the same caption height, background and icon flag throughout for the parts to
// line up.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kSelectedFrame = 0xFF0000;  // blue, 0x00BBGGRR
constexpr int kCaptionMargin = 6;
constexpr int kIconExtra = 2;
constexpr int kBarGap = 2;         // between the bar and the drawing area
constexpr int kIconSize = 16;
constexpr int kTextLeft = 3;
constexpr int kTextRight = 2;
constexpr int kLighten = 48;
constexpr int kMaxFontHeight = 1 << 16;

// A rectangle whose right and bottom never fall before its left and top.
tagPIXRECT MakeRect(int left, int top, int right, int bottom)
{
    return tagPIXRECT{left, top, std::max(left, right), std::max(top, bottom)};
}

}  // namespace

std::string BuildCaptionText(const tagCAPTIONPARTS& parts)
{
    const std::string name = parts.fileName + parts.versionSuffix;
    std::string caption;
    // Handled apart so that an empty information text leaves no stray space beside the name.
    if (parts.captionInfo.empty())
        caption = name;
    else if (parts.viewAttr)
        caption = name + " " + parts.captionInfo;
    else
        caption = parts.captionInfo + " " + name;
    // The default memo of 4 shows title and comment on pages of 1 to 4 cells and hides them from 5
    // on.
    if (parts.memo >= parts.cellsPerPage && (!parts.title.empty() || !parts.comment.empty())) {
        caption += " : ";
        caption += parts.title;
        if (!parts.title.empty() && !parts.comment.empty())
            caption += " ";
        caption += parts.comment;
    }
    return caption;
}

int CaptionHeight(int fontHeightPixels, bool hasIcon)
{
    // abs of INT_MIN is undefined: clamp first.
    const int font = std::abs(std::clamp(fontHeightPixels, -kMaxFontHeight, kMaxFontHeight));
    // A font height of -12 with an icon gives 12 + 6 + 2 = 20.
    return font + kCaptionMargin + (hasIcon ? kIconExtra : 0);
}

tagPIXRECT DrawingRect(const tagPIXRECT& client, uint32_t background, int captionHeight)
{
    const int left = client.left + (background == kBlack ? 1 : 2);
    // On a black background a 200 x 150 client at 0,0 with a caption of 20 gives 1, 20, 198, 149.
    return MakeRect(left, client.top + captionHeight, client.right - 2, client.bottom - 1);
}

tagPIXRECT CaptionBarRect(const tagPIXRECT& client, int captionHeight, uint32_t background)
{
    const int right = client.right - (background == kBlack ? 1 : 0);
    // A caption of 20 puts the bar's bottom at 18; a caption below 2 gives an empty bar, not an
    // inverted one.
    return MakeRect(client.left, client.top, right, client.top + captionHeight - kBarGap);
}

uint32_t LightenColour(uint32_t colour)
{
    uint32_t lighter = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Capping each channel before it is merged stops a carry into the next one: 0xF01020
        // becomes 0xFF4050, as 240 + 48 is held at 255.
        const uint32_t channel = std::min<uint32_t>(((colour >> shift) & 0xFF) + kLighten, 0xFF);
        lighter |= channel << shift;
    }
    return lighter;
}

tagCAPTIONFILL PlanCaptionFill(const tagPIXRECT& bar, uint32_t barColour, bool gradient)
{
    // The quarter is rounded down, so a short bar is all gradient.
    const int split = bar.bottom - bar.Height() / 4;
    tagCAPTIONFILL fill;
    fill.upper = MakeRect(bar.left, bar.top, bar.right, split);
    // Starting at the upper part's bottom makes the two meet exactly: a bar 18 high splits into 14
    // and 4.
    fill.lower = MakeRect(bar.left, fill.upper.bottom, bar.right, bar.bottom);
    fill.gradient = gradient;
    // Without a gradient both ends get the same colour.
    fill.topColour = gradient ? LightenColour(barColour) : barColour;
    fill.bottomColour = barColour;
    return fill;
}

tagCAPTIONCOLOURS ChooseCaptionColours(bool hasFocus, uint32_t gradientFrom, uint32_t gradientTo, uint32_t text,
                                       uint32_t secondText)
{
    return hasFocus ? tagCAPTIONCOLOURS{gradientTo, secondText} : tagCAPTIONCOLOURS{gradientFrom, text};
}

int CaptionIconOffset(const tagPIXRECT& bar)
{
    // An 18-pixel bar gives 1. A bar 14 high gives -1, so the icon then starts outside the bar.
    return (bar.Height() - kIconSize) / 2;
}

tagPIXRECT CaptionTextRect(const tagPIXRECT& bar, bool hasIcon)
{
    // The icon's width is added whole, so with an icon the text starts 19 pixels in.
    const int left = bar.left + kTextLeft + (hasIcon ? kIconSize : 0);
    return MakeRect(left, bar.top, bar.right - kTextRight, bar.bottom);
}

uint32_t SelectionFrameColour(bool selected, uint32_t background)
{
    return selected ? kSelectedFrame : background;
}
