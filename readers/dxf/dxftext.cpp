// TEXT, ATTRIB and MTEXT: the text value decoded to UTF-8, MTEXT formatting codes stripped, the
// text style chosen by height and kind.
#include "dxfconvert.h"

#include <cmath>
#include <cstdio>

#include "base/asciitext.h"
#include "base/textcodec.h"

namespace {

constexpr std::string_view kFullWidthSpace = "\xE3\x80\x80";
constexpr std::string_view kParagraphBreak = "\r\n";
// The store's text height is the character cell the sink fits the drawing face into (its ascent
// and descent); IPA Gothic's capitals come out 0.64 of that cell, measured on rendered text.
constexpr double kDxfCellPerCapHeight = 1.5625;
constexpr double kMinWidthFactor = 0.01;
constexpr double kMaxWidthFactor = 100;

// \U+XXXX at pos: the character, or nullopt when the four hex digits are not there.
std::optional<char32_t> UnicodeEscape(std::string_view s, size_t pos)
{
    if (s.substr(pos, 3) != "\\U+" || s.size() - pos < 7)
        return std::nullopt;
    char32_t cp = 0;
    for (size_t i = pos + 3; i < pos + 7; ++i) {
        const int v = HexDigitValue(s[i]);
        if (v < 0)
            return std::nullopt;
        cp = cp << 4 | static_cast<char32_t>(v);
    }
    return cp;
}

// The byte length of the UTF-8 character at pos (valid UTF-8 assumed, one for a stray byte).
size_t CharLength(std::string_view s, size_t pos)
{
    size_t next = pos;
    DecodeUtf8(s, next);
    return next - pos;
}

// %%x at pos (pos at the first %): appends its replacement and returns the bytes it takes.
size_t ControlCode(std::string_view s, size_t pos, std::string& out)
{
    const char c = s[pos + 2];
    switch (c) {
    case 'd':
    case 'D':
        out += "°";
        return 3;
    case 'p':
    case 'P':
        out += "±";
        return 3;
    case 'c':
    case 'C':
        out += "⌀";
        return 3;
    case '%':
        out += '%';
        return 3;
    default:
        return 2 + CharLength(s, pos + 2);
    }
}

// A control character written as a caret and the character 0x40 above it ("^J" for a line feed);
// "^ " is the caret itself.
bool IsCaretCode(char c)
{
    return c == ' ' || (c >= '@' && c <= '_');
}

void AppendCaretCode(char c, std::string& out)
{
    if (c == ' ')
        out += '^';
    else if (c == 'J')
        out += kParagraphBreak;
    else if (c == 'I')
        out += '\t';
    else
        out += ' ';
}

// Codes with a parameter up to ";": font, height, colour, slant, tracking, width, alignment,
// and "\p" paragraph settings (indents, tabs), which a viewer would otherwise show raw.
bool IsMTextParameterCode(char c)
{
    return c == 'A' || c == 'C' || c == 'F' || c == 'H' || c == 'Q' || c == 'T' || c == 'W' || c == 'f' || c == 'p';
}

// Under-, over- and strike-through switches and the non-breaking space marker.
bool IsMTextSwitch(char c)
{
    return c == 'L' || c == 'O' || c == 'l' || c == 'o' || c == 'K' || c == 'k' || c == '~';
}

// "\S1^2;", "\S1/2;" and "\S1#2;" stack a fraction: shown as 1/2.
size_t AppendStackedFraction(std::string_view text, size_t pos, std::string& out)
{
    const size_t end = text.find(';', pos);
    const std::string_view stack = text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
    for (const char c : stack)
        out += c == '^' || c == '#' ? '/' : c;
    return end == std::string_view::npos ? text.size() : end + 1;
}

// The angle rule of vertical text styles; true when the style is vertical.
bool ApplyVerticalStyle(const tagDXFSTATE& state, const std::string* styleName, double& angle)
{
    const tagDXFVERTICALSTYLE* vertical = styleName ? FindVerticalStyle(state, *styleName) : nullptr;
    if (!vertical)
        return false;
    if (vertical->kind == kDxfVerticalByFlags)
        angle -= 90;
    return true;
}

// A mirrored entity's own angle is reflected in its y axis before the placement turns it.
// In a tilted plane the angle is that of the text's direction seen from above.
double ObjectAngle(const tagDXFENTITY& e, double angle)
{
    if (e.xform.bTilted) {
        const double a = angle / kDegPerRad;
        const double c = std::cos(a);
        const double s = std::sin(a);
        return AngleDeg(c * e.xform.ay + s * e.xform.by, c * e.xform.ax + s * e.xform.bx);
    }
    return e.bMirrored ? 180 - angle : angle;
}

std::string FormatHeight(double h)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", h);
    return buffer;
}

}  // namespace

void AppendText(tagDXFENTITY& e, tagBPOINT at, double height, double angle, bool vertical, std::string text,
                uint8_t hAlign, uint8_t vAlign, double linePitch, double widthFactor)
{
    if (text.empty())
        return;
    const std::optional<uint8_t> style = TextStyleFor(e.state.store, height, e.xform,
                                                      vertical ? kTextKindVertical : kTextKindHorizontal, widthFactor);
    if (!style)
        return;
    tagDRAWTEXT t;
    t.layer = -1;
    t.textStyle = *style;
    t.colour = e.colour;
    t.x = at.x;
    t.y = at.y;
    t.angle = angle;
    t.text = std::move(text);
    t.hAlign = hAlign;
    t.vAlign = vAlign;
    t.linePitch = linePitch;
    e.state.store.AddText(std::move(t));
}

std::string DecodeDxfString(const tagDXFSTATE& state, std::string_view raw)
{
    const std::string utf8 = DecodeDxfValue(state, raw);
    const std::string_view s = utf8;
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        if (s[pos] == '\\') {
            if (const std::optional<char32_t> cp = UnicodeEscape(s, pos)) {
                AppendUtf8(out, *cp);
                pos += 7;
                continue;
            }
        } else if (s[pos] == '%' && s.size() - pos >= 3 && s[pos + 1] == '%') {
            pos += ControlCode(s, pos, out);
            continue;
        } else if (s[pos] == '^' && pos + 1 < s.size() && IsCaretCode(s[pos + 1])) {
            AppendCaretCode(s[pos + 1], out);
            pos += 2;
            continue;
        }
        out += s[pos++];
    }
    return out;
}

std::string StripTrailingBlanks(std::string text)
{
    for (;;) {
        if (!text.empty() && text.back() == ' ')
            text.pop_back();
        else if (text.size() >= kFullWidthSpace.size() && text.ends_with(kFullWidthSpace))
            text.resize(text.size() - kFullWidthSpace.size());
        else
            return text;
    }
}

std::string StripMTextCodes(std::string_view text, bool& hasBreak)
{
    std::string out;
    out.reserve(text.size());
    int breaks = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '{' || c == '}') {
            ++pos;
            continue;
        }
        // Only ASCII bytes start a code: the bytes of a multi-byte UTF-8 character are all above 0x7F.
        if (c != '\\' || pos + 1 >= text.size()) {
            out += c;
            ++pos;
            continue;
        }
        const char code = text[pos + 1];
        if (IsMTextParameterCode(code)) {
            const size_t end = text.find(';', pos + 2);
            pos = end == std::string_view::npos ? text.size() : end + 1;
        } else if (IsMTextSwitch(code)) {
            pos += 2;
        } else if (code == 'S') {
            pos = AppendStackedFraction(text, pos + 2, out);
        } else if (code == 'P') {
            out += kParagraphBreak;
            ++breaks;
            pos += 2;
        } else if (code == '{' || code == '}') {
            out += code;
            pos += 2;
        } else {
            out += c;
            out += code;
            pos += 2;
        }
    }
    if (breaks == 1 && out.ends_with(kParagraphBreak)) {
        out.resize(out.size() - kParagraphBreak.size());
        breaks = 0;
    }
    hasBreak = breaks > 0;
    return out;
}

std::optional<uint8_t> TextStyleFor(CDrawStore& store, double h, const tagDXFXFORM& xform, uint8_t kind,
                                    double widthFactor)
{
    const double scaled = h * std::min(std::fabs(xform.scaleX), std::fabs(xform.scaleY));
    const double capHeight = scaled >= 0.1 ? scaled : h;
    if (!std::isfinite(capHeight) || FormatHeight(capHeight) == "0.0")
        return std::nullopt;
    if (!(widthFactor >= kMinWidthFactor && widthFactor <= kMaxWidthFactor))
        widthFactor = std::isfinite(widthFactor) && widthFactor > kMaxWidthFactor ? kMaxWidthFactor : 1;
    // A DXF height is the height of the capitals; the store's is the character cell's.
    const double height = capHeight * kDxfCellPerCapHeight;
    const double width = height * widthFactor;
    const std::string key = FormatHeight(height);
    const std::string widthKey = FormatHeight(width);
    const std::vector<tagTEXTSTYLE>& styles = store.TextStyles();
    std::optional<uint8_t> nearest;
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].kind != kind)
            continue;
        if (FormatHeight(styles[i].height) == key && FormatHeight(styles[i].width) == widthKey)
            return static_cast<uint8_t>(i);
        if (!nearest || std::fabs(styles[i].height - height) < std::fabs(styles[*nearest].height - height))
            nearest = static_cast<uint8_t>(i);
    }
    // A text style index is one byte: past 256 styles a text takes the nearest height of its kind.
    if (styles.size() >= CDrawStore::kMaxPalette)
        return nearest;
    return static_cast<uint8_t>(store.AddTextStyle({height, 0, width, kind}));
}

void ConvertText(tagDXFENTITY& e)
{
    const std::optional<std::pair<double, double>> p = e.groups.Point(0);
    const std::optional<double> height = e.groups.Double(40);
    const std::string* value = e.groups.String(1);
    if (!p || !height || !value)
        return;
    double angle = ObjectAngle(e, e.groups.Double(50).value_or(0)) + e.xform.rotation;
    const bool vertical = ApplyVerticalStyle(e.state, e.groups.String(7), angle);
    std::string text = StripTrailingBlanks(DecodeDxfString(e.state, *value));
    const double linePitch = text.find('\r') == std::string::npos ? -1 : 0;
    const std::string* styleName = e.groups.String(7);
    const double widthFactor =
        e.groups.Double(41).value_or(GetStyleWidthFactor(e.state, styleName ? *styleName : std::string("STANDARD")));
    AppendText(e, PlacePoint(e.xform, {p->first, p->second}), *height, angle, vertical, std::move(text), kAlignLeft,
               vertical ? kAlignMiddle : kAlignBottom, linePitch, widthFactor);
}

void ConvertMText(tagDXFENTITY& e)
{
    const std::optional<std::pair<double, double>> p = e.groups.Point(0);
    const std::optional<double> height = e.groups.Double(40);
    const std::optional<int32_t> attachment = e.groups.Int(71);
    if (!p || !height || !attachment)
        return;
    double angle = 0;
    if (const std::optional<double> rotation = e.groups.Double(50))
        angle = NormAngle(*rotation);  // degrees, as writers store it (the reference says radians)
    else if (const std::optional<std::pair<double, double>> direction = e.groups.Point(1))
        angle = AngleDeg(direction->second, direction->first);
    angle = ObjectAngle(e, angle) + e.xform.rotation;
    const int32_t drawing = e.groups.Int(72).value_or(0);
    bool vertical = false;
    if (drawing == 3)
        angle -= 90;
    else if (drawing == 7)
        vertical = ApplyVerticalStyle(e.state, e.groups.String(7), angle);

    std::string raw;
    for (const tagDXFGROUP& g : e.groups.All()) {
        if (g.code == 3) {
            raw += g.value;
        } else if (g.code == 1) {
            raw += g.value;
            break;
        }
    }
    bool hasBreak = false;
    std::string text = StripMTextCodes(DecodeDxfString(e.state, raw), hasBreak);
    hasBreak = hasBreak || text.find('\r') != std::string::npos;  // a caret line break
    const int32_t a = *attachment >= 1 && *attachment <= 9 ? *attachment - 1 : 0;
    static constexpr uint8_t kHAlign[3] = {kAlignLeft, kAlignCentre, kAlignRight};
    static constexpr uint8_t kVAlign[3] = {kAlignTop, kAlignMiddle, kAlignBottom};
    AppendText(e, PlacePoint(e.xform, {p->first, p->second}), *height, angle, vertical, std::move(text),
               kHAlign[a % 3], kVAlign[a / 3], hasBreak ? 0 : -1);
}
