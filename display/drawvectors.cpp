// The store walks of a paint: fills first to last, lines, polylines and arcs, then texts, each
// of these from its last record to its first, skipping hidden layers.
#include "display/drawvectors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

constexpr const char* kFaceHorizontal = "ＭＳ ゴシック";
constexpr const char* kFaceVertical = "@ＭＳ ゴシック";
constexpr int32_t kMinPrintedHeight = 3;
constexpr int32_t kMaxTinyHeight = 2;

// Tenths of a degree, truncated toward zero.
int32_t ToEscapement(double angle)
{
    constexpr double kLimit = std::numeric_limits<int32_t>::max();
    const double tenths = angle * 10;
    if (std::isnan(tenths))
        return 0;
    return static_cast<int32_t>(std::clamp(tenths, -kLimit, kLimit));
}

tagBPOINT Middle(tagBPOINT p, tagBPOINT q)
{
    return {(p.x + q.x) / 2, (p.y + q.y) / 2};
}

void WriteText(CDrawSink& sink, const CDrawRenderer& renderer, tagBPOINT at, std::string_view text)
{
    if (!text.empty())
        sink.TextOut(renderer.ToDeviceX(at.x), renderer.ToDeviceY(at.y), text);
}

// The reference point of a one-line text: a middle-aligned text is written bottom-aligned
// from its box's lower edge, since the device has no middle alignment.
void WriteOneLine(CDrawSink& sink, const CDrawRenderer& renderer, const tagDRAWTEXT& text,
                  const std::array<tagBPOINT, 5>& box)
{
    if (text.vAlign != kAlignMiddle) {
        sink.SetTextAlign(text.hAlign | text.vAlign);
        WriteText(sink, renderer, {text.x, text.y}, text.text);
        return;
    }
    sink.SetTextAlign(text.hAlign | kTextAlignBottom);
    tagBPOINT at = box[0];
    if (text.hAlign == kAlignRight)
        at = box[1];
    else if (text.hAlign == kAlignCentre)
        at = Middle(box[0], box[1]);
    WriteText(sink, renderer, at, text.text);
}

// Lines end at a carriage return; a line feed right after it belongs to the break. Each line
// starts one line height plus the pitch further along the box's start edge.
void WriteLines(CDrawSink& sink, const CDrawRenderer& renderer, const tagDRAWTEXT& text,
                const std::array<tagBPOINT, 5>& box, double lineHeight)
{
    sink.SetTextAlign(kTextAlignLeft | kTextAlignTop);
    tagBPOINT start = box[3];
    const std::string_view all = text.text;
    if (text.linePitch < 0) {
        WriteText(sink, renderer, start, all);
        return;
    }
    const tagSEGMENT edge{box[3], box[0]};
    size_t from = 0;
    for (size_t cr = all.find('\r'); cr != std::string_view::npos; cr = all.find('\r', from)) {
        WriteText(sink, renderer, start, all.substr(from, cr - from));
        start = StepAlong(&edge, start, box[0], text.linePitch + lineHeight);
        from = cr + 1;
        if (from < all.size() && all[from] == '\n')
            ++from;
    }
    WriteText(sink, renderer, start, all.substr(from));
}

// Too small to read: a one-line text becomes a line through the middle of its box, a
// multi-line text the outline of its box.
void DrawTinyText(CDrawRenderer& renderer, const tagDRAWTEXT& text, const std::array<tagBPOINT, 5>& box,
                  uint32_t colour, int32_t height)
{
    if (text.text.find('\r') != std::string::npos) {
        renderer.SetPenNumber(colour, 0, 1);
        renderer.Polyline(box);
        return;
    }
    renderer.SetPenNumber(colour, 0, std::max(height, 1));
    const tagBPOINT from = Middle(box[0], box[3]);
    const tagBPOINT to = Middle(box[1], box[2]);
    renderer.Line(from.x, from.y, to.x, to.y);
}

void DrawText(const CDrawStore& store, CDrawRenderer& renderer, CDrawSink& sink, const tagDRAWTEXT& text,
              bool printing)
{
    const tagTEXTSTYLE& style = store.TextStyles()[text.textStyle];
    const bool vertical = style.kind == kTextKindVertical;
    const double lineHeight = vertical ? style.width : style.height;
    const double scale = renderer.GetScale();
    const int32_t height = RoundPixel(lineHeight * scale);
    if (printing && height < kMinPrintedHeight)
        return;
    const std::array<tagBPOINT, 5> box = store.GetTextBox(text);
    const uint32_t colour = store.m_clrPalette[text.colour];
    if (height <= kMaxTinyHeight) {
        DrawTinyText(renderer, text, box, colour, height);
        return;
    }
    tagSINKFONT& font = renderer.GetTextFont();
    font.face = vertical ? kFaceVertical : kFaceHorizontal;
    font.height = height;
    font.width = RoundPixel((vertical ? style.height : style.width) / 2 * scale);
    font.escapement = ToEscapement(text.angle);
    font.weight = 400;
    // The sink turns texts by their escapement as seen, also on paper where y points up, so
    // printing keeps the screen's angle; the print sink's colour rule makes it black in
    // monochrome.
    sink.SetTextColour(colour);
    sink.SelectFont(font);
    sink.SetCharacterExtra(RoundPixel(style.spacing * scale));
    if (text.text.find('\r') == std::string::npos)
        WriteOneLine(sink, renderer, text, box);
    else
        WriteLines(sink, renderer, text, box, lineHeight);
}

}  // namespace

void DrawVectors(const CDrawStore& store, CDrawRenderer& renderer)
{
    const auto& palette = store.m_clrPalette;
    // Fills go under every line and text, and a later fill over an earlier one, as CAD
    // programs draw them.
    for (const tagDRAWFILL& fill : store.Fills()) {
        if (store.IsLayerVisible(fill.layer))
            renderer.FillPolygon(store.GetFillPoints(fill), store.GetFillRings(fill), palette[fill.colour]);
    }
    const std::vector<tagDRAWLINE>& lines = store.Lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (!store.IsLayerVisible(it->layer))
            continue;
        renderer.SetPenNumber(palette[it->colour], it->lineStyle, 0);
        renderer.Line(it->x1, it->y1, it->x2, it->y2);
    }
    const std::vector<tagDRAWPOLY>& polys = store.Polys();
    for (auto it = polys.rbegin(); it != polys.rend(); ++it) {
        if (!store.IsLayerVisible(it->layer))
            continue;
        renderer.SetPenNumber(palette[it->colour], it->lineStyle, 0);
        renderer.Polyline(store.GetPolyPoints(*it));
    }
    const std::vector<tagDRAWARC>& arcs = store.Arcs();
    for (auto it = arcs.rbegin(); it != arcs.rend(); ++it) {
        if (!store.IsLayerVisible(it->layer))
            continue;
        renderer.SetPenNumber(palette[it->colour], it->lineStyle, 0);
        renderer.Arc(it->cx, it->cy, it->radius, it->start, it->sweep);
    }
}

void DrawTexts(const CDrawStore& store, CDrawRenderer& renderer, bool printing)
{
    CDrawSink* sink = renderer.GetSink();
    if (!sink)
        return;
    const std::vector<tagDRAWTEXT>& texts = store.Texts();
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        // A style index past the table comes only from a damaged file: nothing to measure.
        if (store.IsLayerVisible(it->layer) && it->textStyle < store.TextStyles().size())
            DrawText(store, renderer, *sink, *it, printing);
    }
}
