// JWC and JWK conversion. Coordinates are scaled in single precision, as the format's own
// program does, so that the same file gives the same points.
#include "jwcconvert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "base/textcodec.h"
#include "model/paper.h"
#include "readers/common/ellipse.h"

namespace {

// Turns a decoded drawing or symbol into store records. The palette and text styles go in first,
// because the texts added later refer to styles by their position. A drawing then sets its paper,
// scale, visibility and titles, and the paper's extent yields the factor for its coordinates; a
// symbol keeps a factor of 1 and shows all layers. Lines, arcs and texts follow, and records that
// cannot or need not be drawn are skipped one by one without stopping the conversion. A symbol's
// extents come last, since they depend on the geometry added.
constexpr uint32_t tabJwcPalette[] = {0x00CCCCCC, 0x00FFFF00, 0x00FFFFFF, 0x0000FF00,
                                      0x0000FFFF, 0x00FF00FF, 0x00FF0000, 0x00CCCCCC};
constexpr int kJwcPaletteCount = 7;  // the eighth entry lies beyond the count
// Indexed directly by text size, so entry 0 is only a placeholder: texts of size 0 are dropped.
constexpr uint8_t tabSymbolPens[kJwcSizeCount] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
constexpr double tabStandardTextSizes[] = {2.0, 2.5, 3.2, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0};
constexpr int kTextSizes = 10;
constexpr uint8_t kVerticalStyleBase = 10;
constexpr uint8_t kHiddenPen = 7;
constexpr int kFirstRaisedPaperCode = 8;
constexpr int kPaperCodeRaise = 12;
constexpr double kFixedPointOne = 65536;
constexpr uint16_t kCircularFlatness = 10000;
constexpr uint8_t kSymbolOnly = 0xFE;

// Line types 0 to 19; 9 and 10 are drawn only in symbols.
constexpr uint8_t tabLineTypes[20] = {0, 0, 1, 2, 3, 4, 5, 6, 7, kSymbolOnly, kSymbolOnly,
                                      0, 0, 0, 0, 0, 5, 7, 3, 3};

struct tagJWCSCALE {
    float unit = 1;
    // The casts keep each product in single precision even where the compiler evaluates float
    // expressions more widely.
    tagBPOINT Point(float x, float y) const { return {static_cast<float>(x * unit), static_cast<float>(y * unit)}; }
};

bool IsFinite(tagBPOINT p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void SetPalette(CDrawStore& store)
{
    for (size_t i = 0; i < std::size(tabJwcPalette); ++i)
        store.m_clrPalette[i] = tabJwcPalette[i];
    store.m_nPaletteCount = kJwcPaletteCount;
    store.FixBackgroundColours();
}

void AddTextStyles(const tagJWCHEADER& header, const tagJWCBODY& body, CDrawStore& store)
{
    tagJWCTEXTSIZE sizes[kTextSizes];
    if (header.bSymbol) {
        for (int n = 0; n < kTextSizes; ++n) {
            // A symbol's sizes are the standard ones times its scale: at scale 2, size 3 is 6.4
            // high and wide.
            const double size = tabStandardTextSizes[n] * header.scale;
            sizes[n] = {size, size, 0};
        }
    } else {
        BuildJwcTextSizes(body, sizes);
    }
    // All ten horizontal styles come before the ten vertical ones. AddTexts computes its style
    // numbers from this order, so changing it would give texts the wrong style.
    for (uint8_t kind : {kTextKindHorizontal, kTextKindVertical})
        for (const tagJWCTEXTSIZE& s : sizes)
            store.AddTextStyle({s.height, s.spacing, s.width, kind});
}

void SetDrawingFrame(const tagJWCHEADER& header, const tagJWCBODY& body, CDrawStore& store)
{
    // Codes from 8 up move by 12, so 7 stays 7 and 8 becomes 20. The sum is made in 64 bits
    // because a code near the 32-bit maximum would overflow; the next line clamps it.
    const int64_t raised = header.paperCode >= kFirstRaisedPaperCode ? int64_t(header.paperCode) + kPaperCodeRaise
                                                                     : int64_t(header.paperCode);
    const int code = static_cast<int>(std::min<int64_t>(raised, INT32_MAX));
    store.m_nPaperCode = code;
    store.m_rcExtents = PaperRect(code);
    // A zero, negative or non-finite scale leaves the store's own value in place.
    if (std::isfinite(header.scale) && header.scale > 0)
        store.m_dScale = header.scale;
    for (int g = 0; g < CDrawStore::kGroupCount; ++g)
        store.m_groupVisible[g] = body.groupStates[g] != 0;
    for (int l = 0; l < CDrawStore::kLayerCount; ++l)
        store.m_layerVisible[l] = body.layerStates[l] != 0;
    if (!header.title.empty())
        store.m_strTitle = Cp932ToUtf8(header.title);
    if (!header.comment.empty())
        store.m_strComment = Cp932ToUtf8(header.comment);
}

void AddLines(const tagJWCHEADER& header, const tagJWCBODY& body, const tagJWCSCALE& scale, CDrawStore& store,
              tagLOADNOTES* notes)
{
    for (const tagJWCLINE& l : body.lines) {
        const std::optional<uint8_t> style = MapJwcLineType(l.lineType, header.bSymbol);
        if (!style)
            continue;
        const tagBPOINT p = scale.Point(l.x1, l.y1);
        const tagBPOINT q = scale.Point(l.x2, l.y2);
        // Tested after scaling, so that a finite coordinate that overflows in the multiplication
        // is caught too.
        if (!IsFinite(p) || !IsFinite(q)) {
            AddNote(notes, "jwc.nonfinite");
            continue;
        }
        if (PointsEqual(p, q))
            continue;
        store.AddLine({l.layer, *style, l.colour, p.x, p.y, q.x, q.y});
    }
}

void AddArc(const tagJWCARC& a, uint8_t style, const tagJWCSCALE& scale, CDrawStore& store,
            std::vector<tagBPOINT>& scratch)
{
    const double radius = static_cast<float>(a.radius * scale.unit);
    const tagBPOINT centre = scale.Point(a.cx, a.cy);
    // The negated comparison also rejects a NaN radius, which a plain "less than" test would let
    // through.
    if (!(radius >= kLengthTolerance) || !std::isfinite(radius) || !IsFinite(centre))
        return;
    double start = 0;
    double end = 360;
    double sweep = 360;
    // Equal start and end angles mean a full turn, so the defaults of 0 to 360 stand. Otherwise
    // the angles are degrees in 1/65536 steps: 5898240 is 90.
    if (a.start != a.end) {
        start = NormAngle(a.start / kFixedPointOne);
        end = a.end / kFixedPointOne;
        if (a.flatness == kCircularFlatness) {
            // The sweep is taken before the tilt turns the start, so tilt moves the arc without
            // changing its length. From 90 to 180 with a tilt of 30, the arc starts at 120 and
            // sweeps 90.
            sweep = NormAngle(end - start);
            if (a.tilt > 0)
                start = NormAngle(start + a.tilt / kFixedPointOne);
            // Different raw angles can still describe a whole turn, such as 0 and 360. These
            // become a full circle, while a tiny remaining sweep is dropped below.
            if (sweep == 0 || 360 - sweep < kLengthTolerance) {
                start = 0;
                sweep = 360;
            } else if (sweep < kLengthTolerance) {
                return;
            }
        } else if (end > 360) {
            end = NormAngle(end);
        }
    }
    if (a.flatness == kCircularFlatness) {
        store.AddArc({a.layer, style, a.colour, centre.x, centre.y, radius, start, sweep});
        return;
    }
    // Flatness is the axis ratio in ten-thousandths: 5000 gives 0.5. Tilt is passed separately
    // here, not added to the start angle.
    const tagELLIPSEARC ellipse{centre, radius, a.flatness / 10000.0, a.tilt / kFixedPointOne, start, end};
    AppendEllipse(ellipse, a.layer, style, a.colour, store, scratch);
}

void AddArcs(const tagJWCHEADER& header, const tagJWCBODY& body, const tagJWCSCALE& scale, CDrawStore& store)
{
    // One buffer is shared by all arcs, to save an allocation for each ellipse.
    std::vector<tagBPOINT> scratch;
    for (const tagJWCARC& a : body.arcs) {
        const std::optional<uint8_t> style = MapJwcLineType(a.lineType, header.bSymbol);
        if (style)
            AddArc(a, *style, scale, store, scratch);
    }
}

void AddTexts(const tagJWCHEADER& header, const tagJWCBODY& body, const tagJWCSCALE& scale, CDrawStore& store,
              tagLOADNOTES* notes)
{
    for (const tagJWCTEXT& t : body.texts) {
        // This check must precede the pen lookup, which uses the size as an index.
        if (t.size > kTextSizes) {
            AddNote(notes, "jwc.textsize");
            continue;
        }
        const uint8_t colour = header.bSymbol ? tabSymbolPens[t.size] : body.pens[t.size];
        if (t.size == 0 || colour == kHiddenPen || !t.bHasString)
            continue;
        const tagBPOINT p = scale.Point(t.x, t.y);
        // Despite their names, dx and dy are scaled as a second point; the text's angle is the
        // direction from the first point to it.
        const tagBPOINT q = scale.Point(t.dx, t.dy);
        if (!IsFinite(p) || !IsFinite(q)) {
            AddNote(notes, "jwc.nonfinite");
            continue;
        }
        tagDRAWTEXT text;
        text.layer = t.layer;
        // Matches the order in AddTextStyles: size 3 is style 2 when horizontal and 12 when
        // vertical.
        text.textStyle = static_cast<uint8_t>(t.size - 1 + ((t.flags & kJwcVerticalFlag) ? kVerticalStyleBase : 0));
        text.colour = colour;
        text.x = p.x;
        text.y = p.y;
        text.angle = AngleDeg(q.y - p.y, q.x - p.x);
        text.text = Cp932ToUtf8(t.bytes);
        text.hAlign = kAlignLeft;
        text.vAlign = kAlignBottom;
        text.linePitch = -1;
        store.AddText(std::move(text));
    }
}

}  // namespace

std::optional<uint8_t> MapJwcLineType(uint8_t type, bool symbol)
{
    // Keeps the table index in range; type 19 is the last one mapped.
    if (type >= std::size(tabLineTypes))
        return std::nullopt;
    const uint8_t style = tabLineTypes[type];
    // The marker must not reach the store as a style: in a symbol it becomes style 1, in a drawing
    // nothing.
    if (style == kSymbolOnly)
        return symbol ? std::optional<uint8_t>(1) : std::nullopt;
    return style;
}

void BuildJwcTextSizes(const tagJWCBODY& body, tagJWCTEXTSIZE (&sizes)[10])
{
    tagJWCTEXTSIZE last{tabStandardTextSizes[0], tabStandardTextSizes[0], 0};
    for (int n = 1; n <= kTextSizes; ++n) {
        // Stored values are tenths of a unit. If only size 3 has a height, 30, sizes 1 and 2 get
        // the standard 2.0 and sizes 3 to 10 all get 3.0.
        if (body.heights[n] != 0)
            last = {body.heights[n] / 10.0, body.widths[n] / 10.0, body.spacings[n] / 10.0};
        sizes[n - 1] = last;
    }
}

void ConvertJwc(const tagJWCHEADER& header, const tagJWCBODY& body, CDrawStore& store, tagLOADNOTES* notes)
{
    SetPalette(store);
    AddTextStyles(header, body, store);
    tagJWCSCALE scale;
    if (header.bSymbol) {
        store.SetAllLayersVisible();
    } else {
        SetDrawingFrame(header, body, store);
        // Needs the extents just set by SetDrawingFrame. With a right edge of 420 and the default
        // divisor 518 the unit is about 0.81, so x = 518 lands on that edge.
        scale.unit = static_cast<float>(store.m_rcExtents.x2 / header.divisor);
    }
    store.Reserve(body.lines.size(), body.arcs.size(), body.texts.size(), 0);
    AddLines(header, body, scale, store, notes);
    AddArcs(header, body, scale, store);
    AddTexts(header, body, scale, store, notes);
    if (header.bSymbol) {
        store.CalcExtents();
        tagBPOINT min{store.m_rcExtents.x1, store.m_rcExtents.y1};
        tagBPOINT max{store.m_rcExtents.x2, store.m_rcExtents.y2};
        // The origin always belongs to a symbol's extents: geometry from (3, 4) to (10, 8) gives a
        // box from (0, 0) to (10, 8).
        AddToBox({0, 0}, min, max);
        store.m_rcExtents = {min.x, min.y, max.x, max.y};
    }
    store.m_rcView = store.m_rcExtents;
}
