// SXF text records: the box becomes a text style (height, width of a full-width character,
// spacing), the base point an alignment, and the placement moves the anchor and turns the angle.
#include "sxftext.h"

#include <cmath>
#include <utility>

#include "base/textcodec.h"
#include "readers/common/justify.h"
#include "readers/common/textstyles.h"

namespace {

constexpr double kStyleTolerance = 0.0001;
constexpr int kVerticalDirection = 2;

// Base points 1 (bottom left) to 9 (top right) to the nine-way justification, top row first;
// a vertical text's box is turned by -90 degrees.
constexpr int kHorizontalJustify[9] = {6, 7, 8, 3, 4, 5, 0, 1, 2};
constexpr int kVerticalJustify[9] = {8, 5, 2, 7, 4, 1, 6, 3, 0};

bool IsSameStyle(const tagTEXTSTYLE& a, const tagTEXTSTYLE& b)
{
    return a.kind == b.kind && std::fabs(a.height - b.height) < kStyleTolerance &&
           std::fabs(a.spacing - b.spacing) < kStyleTolerance && std::fabs(a.width - b.width) < kStyleTolerance;
}

uint8_t PickStyle(CDrawStore& store, const tagTEXTSTYLE& candidate)
{
    const std::vector<tagTEXTSTYLE>& styles = store.TextStyles();
    for (size_t i = 0; i < styles.size(); ++i)
        if (IsSameStyle(styles[i], candidate))
            return static_cast<uint8_t>(i);
    if (styles.size() < kMaxSxfTextStyles)
        return static_cast<uint8_t>(store.AddTextStyle(candidate));
    return static_cast<uint8_t>(NearestTextStyle(styles, candidate));
}

}  // namespace

void DrawSxfText(CSxfDrawContext& ctx, const std::string& text, const tagSXFTEXTPLACE& place, int16_t layer,
                 uint8_t colour, const tagSXFPLACEMENT& pl)
{
    const tagCHARCOUNT chars = CountCharWidths(text);
    const double units = chars.single / 2.0 + chars.dbl;
    if (units <= 0) {
        ctx.Note("sxf: empty text");
        return;
    }
    const double boxHeight = PlaceSxfLength(pl, place.height, place.angle + 90);
    const double boxWidth = PlaceSxfLength(pl, place.width, place.angle);
    if (!IsSxfSize(place.height) || !IsSxfSize(place.width) || !IsSxfSize(boxHeight) || !IsSxfSize(boxWidth)) {
        ctx.NoteBadSize();
        return;
    }
    const double spacing = PlaceSxfLength(pl, place.spacing, 0);
    const double spacingTotal = spacing * (chars.single + chars.dbl - 1);
    const bool vertical = place.direction == kVerticalDirection;
    tagTEXTSTYLE style;
    style.spacing = spacing;
    if (vertical) {
        style.height = (boxHeight - spacingTotal) / units;
        style.width = boxWidth;
        style.kind = kTextKindVertical;
    } else {
        style.height = boxHeight;
        style.width = (boxWidth - spacingTotal) / units;
        style.kind = kTextKindHorizontal;
    }
    int basePoint = place.basePoint;
    if (basePoint < 1 || basePoint > 9) {
        ctx.Note("sxf: base point out of range");
        basePoint = 1;
    }
    const int justify = (vertical ? kVerticalJustify : kHorizontalJustify)[basePoint - 1];

    tagDRAWTEXT record;
    record.layer = layer;
    record.colour = colour;
    const tagBPOINT anchor = PlaceSxfPoint(pl, {place.x, place.y});
    record.x = anchor.x;
    record.y = anchor.y;
    record.angle = pl.placed ? NormAngle(place.angle + pl.angle) : place.angle;
    if (vertical)
        record.angle -= 90;
    // Checked before the style is picked, so that a dropped text adds no style.
    if (!std::isfinite(style.height) || !std::isfinite(style.width) || !std::isfinite(style.spacing) ||
        !std::isfinite(record.x) || !std::isfinite(record.y) || !std::isfinite(record.angle)) {
        ctx.Note("sxf: not finite");
        return;
    }
    record.textStyle = PickStyle(ctx.Store(), style);
    record.hAlign = HAlignFromJustify(justify);
    record.vAlign = VAlignFromJustify(justify);
    record.linePitch = -1;
    record.text = text;
    ctx.AddText(std::move(record));
}
