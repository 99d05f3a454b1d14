// JWW texts: anchor at the centre of the text box, text styles matched from index 10 on or added,
// mirrored texts turned to read forwards, and the frames of image references.
#include "jwwtextconvert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>

#include "readers/common/textstyles.h"
#include "readers/jww/jwwplace.h"

namespace {

constexpr uint32_t kTextTypeModulo = 10000;
constexpr uint16_t kVerticalFlag = 0x20;
constexpr size_t kFirstMatchedStyle = 10;  // the header's ten sizes are not matched against
constexpr size_t kMaxStyleIndex = 256;     // a text's style is an 8-bit index
constexpr double kStyleTolerance = 0.0001;
constexpr double kUnitScaleTolerance = 0.001;
constexpr uint8_t kImageFrameColour = 6;
constexpr std::string_view kImagePrefix = "^@BM";

bool SameStyle(const tagTEXTSTYLE& a, const tagTEXTSTYLE& b)
{
    return a.kind == b.kind && std::fabs(a.height - b.height) <= kStyleTolerance &&
           std::fabs(a.spacing - b.spacing) <= kStyleTolerance && std::fabs(a.width - b.width) <= kStyleTolerance;
}

// The style index for a text placed with size factor u, or -1 when the text type names a style
// beyond the table (or there is none).
int PickTextStyle(const tagJWWMOJI& moji, uint32_t type, uint8_t kind, double u, CDrawStore& store)
{
    const std::vector<tagTEXTSTYLE>& styles = store.TextStyles();
    tagTEXTSTYLE candidate{moji.height * u, moji.spacing * u, moji.width * u, kind};
    if (std::fabs(u - 1) < kUnitScaleTolerance) {
        candidate = {moji.height, moji.spacing, moji.width, kind};
        if (type != 0) {
            const size_t number = (type - 1) % kMaxStyleIndex;
            if (number >= styles.size())
                return -1;
            if (kind == kTextKindHorizontal)
                return static_cast<int>(number);
            const tagTEXTSTYLE& named = styles[number];
            candidate = {named.width, named.spacing, named.height, kind};
        }
    }
    const size_t count = std::min(styles.size(), kMaxStyleIndex);
    for (size_t i = kFirstMatchedStyle; i < count; ++i)
        if (SameStyle(styles[i], candidate))
            return static_cast<int>(i);
    if ((type == 0 || kind == kTextKindVertical) && styles.size() < kMaxJwwTextStyles)
        return static_cast<int>(store.AddTextStyle(candidate));
    if (styles.empty())
        return -1;
    return static_cast<int>(NearestTextStyle(std::span(styles).first(count), candidate));
}

// sscanf's "%lf,%lf,..." without its locale: numbers separated by single commas, each after
// optional white space; returns how many were read.
int ParseImageParameters(std::string_view text, std::array<double, 6>& values)
{
    int count = 0;
    size_t pos = 0;
    while (count < static_cast<int>(values.size())) {
        while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r')))
            ++pos;
        if (pos < text.size() && text[pos] == '+')
            ++pos;
        const char* first = text.data() + pos;
        const std::from_chars_result r = std::from_chars(first, text.data() + text.size(), values[count]);
        if (r.ec != std::errc())
            break;
        ++count;
        pos = static_cast<size_t>(r.ptr - text.data());
        if (pos >= text.size() || text[pos] != ',')
            break;
        ++pos;
    }
    return count;
}

// "^@BM" path "," width [, height, three unused values, rotation]: the frame of the picture at
// the placed start point, in drawing units whatever the block scale.
EJwwTextResult AppendImageFrame(const tagJWWMOJI& moji, const tagJWWXFORM& x, int16_t layer, CDrawStore& store)
{
    const std::string_view rest = std::string_view(moji.text).substr(kImagePrefix.size());
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos || comma == 0 || rest.substr(0, comma).find('.') == std::string_view::npos)
        return EJwwTextResult::NoFrame;
    std::array<double, 6> values{0, 0, 0, 0, 1, 0};
    const int count = ParseImageParameters(rest.substr(comma + 1), values);
    if (count < 1)
        return EJwwTextResult::NoFrame;
    if (count == 1)
        values[1] = values[0];
    const double width = values[0];
    const double height = values[1];
    const double rotation = values[5];
    const tagBPOINT origin = PlaceJwwPoint(x, {moji.x1, moji.y1});
    if (!AreFinite(width, height, rotation, origin.x, origin.y))
        return EJwwTextResult::NonFinite;
    std::array<tagBPOINT, 5> frame = RectToPolygon({origin.x, origin.y, origin.x + width, origin.y + height});
    if (rotation != 0) {
        const double c = std::cos(rotation / kDegPerRad);
        const double s = std::sin(rotation / kDegPerRad);
        for (tagBPOINT& p : frame) {
            const double dx = p.x - origin.x;
            const double dy = p.y - origin.y;
            p = {origin.x + dx * c - dy * s, origin.y + dx * s + dy * c};
        }
    }
    store.AddPoly(layer, 0, kImageFrameColour, frame);
    return EJwwTextResult::Added;
}

}  // namespace

EJwwTextResult AppendJwwText(const tagJWWMOJI& moji, const tagJWWXFORM& x, int16_t layer, uint8_t colour,
                             CDrawStore& store)
{
    if (moji.text.starts_with(kImagePrefix))
        return AppendImageFrame(moji, x, layer, store);

    const uint32_t type = moji.textType % kTextTypeModulo;
    const bool vertical = moji.font.starts_with('@') || (moji.data.flags & kVerticalFlag) != 0;
    const uint8_t kind = vertical ? kTextKindVertical : kTextKindHorizontal;
    const double lineHeight = vertical ? moji.width : moji.height;
    const tagSEGMENT line{{moji.x1, moji.y1}, {moji.x2, moji.y2}};
    const tagSEGMENT top = OffsetSegment(line, 0, lineHeight);
    const tagBPOINT anchor = PlaceJwwPoint(x, Midpoint(line.start, top.end));
    const tagSEGMENT placed{PlaceJwwPoint(x, line.start), PlaceJwwPoint(x, line.end)};
    const double angle = SegmentAngle(placed);
    const double u = std::max(std::fabs(x.scaleX), std::fabs(x.scaleY));
    if (!AreFinite(anchor.x, anchor.y, angle, moji.width * u, moji.height * u, moji.spacing * u))
        return EJwwTextResult::NonFinite;

    const int style = PickTextStyle(moji, type, kind, u, store);
    if (style < 0)
        return EJwwTextResult::NoStyle;
    tagDRAWTEXT text;
    text.layer = layer;
    text.textStyle = static_cast<uint8_t>(style);
    text.colour = colour;
    text.x = anchor.x;
    text.y = anchor.y;
    text.angle = angle;
    text.text = moji.text;
    text.hAlign = kAlignCentre;
    text.vAlign = kAlignMiddle;
    text.linePitch = -1;
    if (x.scaleX < 0) {
        // Mirrored text would read backwards: its upper edge, taken end to start, turns it round.
        const std::array<tagBPOINT, 5> box = store.GetTextBox(text);
        text.angle = AngleOf(box[2], box[3]);
    }
    store.AddText(std::move(text));
    return EJwwTextResult::Added;
}
