// The mapping from drawing units to pixels, the dash patterns prepared for it, the pen, and
// lines, polylines and marks clipped in drawing units before they reach the sink (arcs in
// rendererarcs.cpp).
#include "display/drawrenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "display/dashcursor.h"
#include "model/linestyles.h"

namespace {

// With both values a target of 0 to 100 becomes 2 to 94: two pixels off the left and top, six off
// the right and bottom.
constexpr int32_t kShrink = 2;            // every side of the target
constexpr int32_t kShrinkRightBottom = 4;  // more at the right and the bottom
constexpr int32_t kMinDashPixels = 3;
constexpr int kMaxClipSteps = 8;

// The lower limit is -INT32_MAX, not INT32_MIN, so a clamped value can be negated without
// overflow.
int32_t ClampPixel(int64_t v)
{
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(v, -kLimit, kLimit));
}

// The parameter range [t0, t1] of a -> b that lies inside rect (Liang-Barsky); false when none.
bool ClipParameters(tagBPOINT a, tagBPOINT b, const tagDRECT& rect, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Each pair is one edge: p is the direction of travel across it, q the distance inside it.
    // From (0,5) to (10,5) with x limited to 2..6, the left edge gives -2/-10 = 0.2 and the right
    // edge 6/10 = 0.6, so the range is [0.2, 0.6].
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - rect.x1, rect.x2 - a.x, a.y - rect.y1, rect.y2 - a.y};
    for (int k = 0; k < 4; ++k) {
        // A line parallel to this edge never crosses it, so it is either wholly outside or not
        // limited here; the test also keeps the division below from a zero divisor.
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        // A negative p means the line is entering across this edge and can only raise t0; a
        // positive one means it is leaving and can only lower t1. The range is empty once the two
        // pass each other.
        if (p[k] < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
    }
    return true;
}

}  // namespace

// Adds a half and then truncates towards zero, so 2.5 gives 3 but -2.7 gives -2. NaN becomes 0,
// and the clamp comes before the cast because converting an out-of-range double to an integer is
// undefined.
int32_t RoundPixel(double v)
{
    constexpr double kLimit = std::numeric_limits<int32_t>::max();
    const double r = v + 0.5;
    if (std::isnan(r))
        return 0;
    return static_cast<int32_t>(std::clamp(r, -kLimit, kLimit));
}

CDrawRenderer::CDrawRenderer()
{
    Init();
}

// Copies the dash lengths afresh from the style table, which discards the rounded lengths that
// earlier fits wrote back. Style 0 is a solid line and has no pattern, so style n is kept at index
// n - 1. The sink stack is emptied, but source, target and scale stay as they are.
void CDrawRenderer::Init(double factor)
{
    for (int style = 1; style <= kDashStyleCount; ++style) {
        const tabLINESTYLE& row = tabLineStyles[style];
        tagDASHPATTERN& dash = m_dashDrawing[style - 1];
        dash.elements.assign(row.lengths, row.lengths + row.count);
        dash.total = 0;
        for (double& e : dash.elements) {
            e *= factor;
            dash.total += std::fabs(e);
        }
        m_dashDevice[style - 1] = {};
    }
    m_nSinks = 0;
    m_bPenSelected = false;
    m_bUsePenWidths = false;
    m_nPenWidth = 1;
    m_nDashStyle = 0;
}

// Only stores the rectangle; scale, centre and clip change at the next Fit or FitPrint.
void CDrawRenderer::SetSource(const tagDRECT& source)
{
    m_rcSource = source;
}

// Read by Fit alone, since FitPrint takes its own rectangle.
void CDrawRenderer::SetTarget(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_rcTargetSet = {left, top, right, bottom};
}

void CDrawRenderer::Fit(const tagDRECT* limit)
{
    const tagPIXRECT& set = m_rcTargetSet;
    // Widened to 64 bits before the subtraction so that extreme coordinates are clamped instead of
    // overflowing.
    m_rcTarget = {ClampPixel(int64_t{set.left} + kShrink), ClampPixel(int64_t{set.top} + kShrink),
                  ClampPixel(int64_t{set.right} - kShrink - kShrinkRightBottom),
                  ClampPixel(int64_t{set.bottom} - kShrink - kShrinkRightBottom)};
    const tagPIXRECT& t = m_rcTarget;
    m_nCx = ClampPixel((int64_t{t.left} + t.right) >> 1);
    m_nCy = ClampPixel((int64_t{t.top} + t.bottom) >> 1);
    // ToDeviceY subtracts from this sum to turn the y axis over. Keeping the sum, rather than
    // twice the halved centre, preserves the odd pixel when top + bottom is odd.
    m_nTopBottom = ClampPixel(int64_t{t.top} + t.bottom);
    m_dX0 = (m_rcSource.x1 + m_rcSource.x2) / 2;
    m_dY0 = (m_rcSource.y1 + m_rcSource.y2) / 2;
    const double width = static_cast<double>(int64_t{t.right} - t.left);
    const double height = static_cast<double>(int64_t{t.bottom} - t.top);
    // The smaller ratio makes the whole source fit in both directions, and the other direction is
    // left with an even margin around the centre.
    m_dScale = std::min(width / (m_rcSource.x2 - m_rcSource.x1), height / (m_rcSource.y2 - m_rcSource.y1));

    // The clip reaches one pixel past the target on each side, so a line cut there does not stop
    // short inside the visible area. These conversions need the centre and scale set above.
    m_rcClip = {ToDrawingX(ClampPixel(int64_t{t.left} - 1)), ToDrawingY(ClampPixel(int64_t{t.bottom} + 1)),
                ToDrawingX(ClampPixel(int64_t{t.right} + 1)), ToDrawingY(ClampPixel(int64_t{t.top} - 1))};
    // After shrinking, a target 8 pixels wide or less has no width left, so the bounds worked out
    // from a zero or negative scale are replaced.
    if (width < 1)
        m_rcClip.x1 = m_rcClip.x2 = 0;
    if (height < 1)
        m_rcClip.y1 = m_rcClip.y2 = 0;
    // A limit in drawing units can only narrow the clip. If the two do not overlap, x1 ends up
    // greater than x2 or y1 greater than y2, a range that no point passes in Mark.
    if (limit) {
        m_rcClip.x1 = std::max(m_rcClip.x1, limit->x1);
        m_rcClip.y1 = std::max(m_rcClip.y1, limit->y1);
        m_rcClip.x2 = std::min(m_rcClip.x2, limit->x2);
        m_rcClip.y2 = std::min(m_rcClip.y2, limit->y2);
    }
    PrepareDashes();
    m_bMapped = true;
    m_bPrinting = false;
}

// Maps onto a page whose y axis grows upwards, so top must be greater than bottom for a positive
// height. Unlike Fit, it neither shrinks the rectangle nor widens the clip by a pixel.
void CDrawRenderer::FitPrint(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Set before the clip is computed, because ToDrawingY chooses its formula by this flag.
    m_bPrinting = true;
    m_rcTarget = {left, top, right, bottom};
    m_nCx = ClampPixel((int64_t{left} + right) >> 1);
    m_nCy = ClampPixel((int64_t{top} + bottom) >> 1);
    m_nTopBottom = ClampPixel(int64_t{top} + bottom);
    m_dX0 = (m_rcSource.x1 + m_rcSource.x2) / 2;
    m_dY0 = (m_rcSource.y1 + m_rcSource.y2) / 2;
    const double width = static_cast<double>(int64_t{right} - left);
    const double height = static_cast<double>(int64_t{top} - bottom);
    m_dScale = std::min(width / (m_rcSource.x2 - m_rcSource.x1), height / (m_rcSource.y2 - m_rcSource.y1));
    m_rcClip = {ToDrawingX(left), ToDrawingY(bottom), ToDrawingX(right), ToDrawingY(top)};
    // Written as negated comparisons so that a NaN scale also ends in the empty clip.
    if (!(width >= 1 && height >= 1) || !(m_dScale > 0))
        m_rcClip = {0, 0, 0, 0};
    PrepareDashes();
    m_bMapped = false;
}

// Rounds every dash and gap to whole pixels, at least 3 long, and writes the result back in
// drawing units so that both patterns agree. At scale 2 a dash of 1.2 rounds to 2, is raised to 3
// pixels and becomes 1.5; a gap of -0.8 becomes -3 pixels and -1.5. The next fit starts from these
// changed lengths, until Init restores the table's.
void CDrawRenderer::PrepareDashes()
{
    // A target too small to map gives no usable scale: the lengths carried to the next Fit
    // must not be turned into nonsense (a dash divided by a negative scale becomes a gap).
    const bool carry = m_dScale > 0 && std::isfinite(m_dScale);
    for (int i = 0; i < kDashStyleCount; ++i) {
        tagDASHPATTERN& drawing = m_dashDrawing[i];
        tagDEVICEDASH& device = m_dashDevice[i];
        device.elements.clear();
        int64_t deviceTotal = 0;
        drawing.total = 0;
        for (double& e : drawing.elements) {
            int32_t p = RoundPixel(e * m_dScale);
            if (IsDashElement(e))
                p = std::max(p, kMinDashPixels);
            else if (p >= -(kMinDashPixels - 1))
                p = -kMinDashPixels;
            device.elements.push_back(p);
            deviceTotal += std::abs(p);
            if (carry)
                e = p / m_dScale;
            drawing.total += std::fabs(e);
        }
        device.total = ClampPixel(deviceTotal);
    }
}

// The top sink receives all drawing. A null sink, or one beyond kMaxSinks, is ignored without
// notice. The pointer is only stored, and PopDC does not delete it, so the sink must outlive its
// time on the stack.
void CDrawRenderer::PushDC(CDrawSink* sink)
{
    if (!sink || m_nSinks == kMaxSinks)
        return;
    m_pSinks[m_nSinks++] = sink;
    // The new sink has not been given the remembered pen, so the next selection must be sent even
    // if it is equal.
    m_bPenSelected = false;
}

void CDrawRenderer::PopDC()
{
    if (m_nSinks > 0)
        --m_nSinks;
    m_bPenSelected = false;
}

void CDrawRenderer::ResetDC()
{
    m_nDashStyle = 0;
    m_nPenWidth = 1;
    // Forces the default pen out to the sink even when it matches the one last sent.
    m_bPenSelected = false;
    SelectCurrentPen(0, 1);
}

CDrawSink* CDrawRenderer::GetSink() const
{
    return m_nSinks > 0 ? m_pSinks[m_nSinks - 1] : nullptr;
}

// Skips the call when the sink already holds an equal pen. With no sink nothing is recorded, so
// the pen is sent once a sink exists and a pen is selected again.
void CDrawRenderer::SelectCurrentPen(uint32_t colour, int32_t width)
{
    const tagSINKPEN pen{colour, width, static_cast<uint8_t>(m_nDashStyle)};
    CDrawSink* sink = GetSink();
    if (!sink || (m_bPenSelected && pen == m_penSelected))
        return;
    sink->SelectPen(pen);
    m_penSelected = pen;
    m_bPenSelected = true;
}

// An unknown style falls back to solid, which keeps the later index m_nDashStyle - 1 in range. The
// width stays whatever the last SetPenNumber chose.
void CDrawRenderer::SetPen(uint32_t colour, unsigned style)
{
    m_nDashStyle = style <= kDashStyleCount ? style : 0;
    SelectCurrentPen(colour, m_nPenWidth);
}

void CDrawRenderer::SetPenNumber(uint32_t colour, unsigned style, int n)
{
    m_nDashStyle = style <= kDashStyleCount ? style : 0;
    // A number outside the table keeps the previous width instead of resetting it.
    if (m_bUsePenWidths && n >= 0 && n < kPenNumbers)
        m_nPenWidth = m_nPenWidths[n];
    SelectCurrentPen(colour, m_nPenWidth);
}

// Takes effect at the next SetPenNumber. A width of 0 suppresses lines and polylines while
// printing, through DrawsNothing.
void CDrawRenderer::SetPenWidths(const std::array<int32_t, kPenNumbers>& widths)
{
    m_nPenWidths = widths;
    m_bUsePenWidths = true;
}

void CDrawRenderer::ClearPenWidths()
{
    m_bUsePenWidths = false;
    m_nPenWidth = 1;
}

int32_t CDrawRenderer::ToDeviceX(double x) const
{
    return ClampPixel(int64_t{RoundPixel((x - m_dX0) * m_dScale)} + m_nCx);
}

int32_t CDrawRenderer::ToDeviceY(double y) const
{
    if (m_bPrinting)
        return ClampPixel(int64_t{RoundPixel((y - m_dY0) * m_dScale)} + m_nCy);
    // Flips y for a screen, where rows grow downwards. With target rows 2 to 94 the sum is 96 and
    // the centre 48, so a point 10 pixels above the centre lands on row 96 - 10 - 48 = 38.
    return ClampPixel(int64_t{m_nTopBottom} - RoundPixel((y - m_dY0) * m_dScale) - m_nCy);
}

// The inverse of ToDeviceX apart from rounding; it divides by the scale, so a fit must have set a
// usable one.
double CDrawRenderer::ToDrawingX(int32_t px) const
{
    return (static_cast<double>(px) - m_nCx) / m_dScale + m_dX0;
}

double CDrawRenderer::ToDrawingY(int32_t py) const
{
    if (m_bPrinting)
        return (static_cast<double>(py) - m_nCy) / m_dScale + m_dY0;
    return (static_cast<double>(m_nTopBottom) - py - m_nCy) / m_dScale + m_dY0;
}

int32_t CDrawRenderer::ToDeviceLength(double length) const
{
    return RoundPixel(length * m_dScale);
}

tagPIXPOINT CDrawRenderer::ToDevice(tagBPOINT p) const
{
    return {ToDeviceX(p.x), ToDeviceY(p.y)};
}

// Centre and radius are rounded separately, which keeps the box symmetrical about the centre
// pixel.
tagPIXRECT CDrawRenderer::DeviceBox(const tagARC& arc) const
{
    const tagPIXPOINT c = ToDevice(arc.centre);
    const int64_t r = ToDeviceLength(arc.radius);
    return {ClampPixel(c.x - r), ClampPixel(c.y - r), ClampPixel(c.x + r), ClampPixel(c.y + r)};
}

// Style 0 and unknown styles give a shared empty pattern. The returned reference is to live data,
// whose lengths the next fit or Init changes.
const tagDASHPATTERN& CDrawRenderer::GetDrawingDash(unsigned style) const
{
    static const tagDASHPATTERN kNone;
    return style >= 1 && style <= kDashStyleCount ? m_dashDrawing[style - 1] : kNone;
}

const tagDEVICEDASH& CDrawRenderer::GetDeviceDash(unsigned style) const
{
    static const tagDEVICEDASH kNone;
    return style >= 1 && style <= kDashStyleCount ? m_dashDevice[style - 1] : kNone;
}

// Cohen-Sutherland in drawing units. Every step puts one end on an edge; the step limit only
// guards against rounding that keeps an end flickering across a corner.
bool CDrawRenderer::ClipToView(tagBPOINT& p, tagBPOINT& q) const
{
    const tagDRECT& r = m_rcClip;
    unsigned cp = RegionCode(p, r);
    unsigned cq = RegionCode(q, r);
    for (int step = 0; cp | cq; ++step) {
        // A shared bit means both ends lie beyond the same edge, so nothing can be visible. Both
        // points may already have been altered when false is returned.
        if ((cp & cq) || step == kMaxClipSteps)
            return false;
        // The end being moved must be the outside one. The swap is not undone, so the caller may
        // get the line back in the opposite direction.
        if (cp == 0) {
            std::swap(p, q);
            std::swap(cp, cq);
        }
        tagBPOINT m;
        // The divisor cannot be zero: q is not beyond the same side as p, or the shared-bit test
        // would have returned. With x from 0 to 10, a line from (-10,0) to (10,10) is cut at x =
        // 0, y = 0 + 10 * 10 / 20 = 5.
        if (cp & (0x1 | 0x10)) {
            m.x = (cp & 0x1) ? r.x1 : r.x2;
            m.y = p.y + (q.y - p.y) * (m.x - p.x) / (q.x - p.x);
        } else {
            m.y = (cp & 0x100) ? r.y1 : r.y2;
            m.x = p.x + (q.x - p.x) * (m.y - p.y) / (q.y - p.y);
        }
        p = m;
        cp = RegionCode(p, r);
    }
    return true;
}

// Clips before mapping, because clamping far-off pixel coordinates afterwards would change the
// slope. The sink is not checked here, so callers must have passed DrawsNothing first.
void CDrawRenderer::SolidLine(tagBPOINT p, tagBPOINT q)
{
    if (!ClipToView(p, q))
        return;
    CDrawSink* sink = GetSink();
    const tagPIXPOINT a = ToDevice(p);
    const tagPIXPOINT b = ToDevice(q);
    sink->MoveTo(a.x, a.y);
    sink->LineTo(b.x, b.y);
}

bool CDrawRenderer::DrawsNothing() const
{
    return !GetSink() || (m_bPrinting && m_nPenWidth == 0);
}

void CDrawRenderer::Line(double x1, double y1, double x2, double y2)
{
    if (DrawsNothing())
        return;
    if (m_nDashStyle == 0)
        return SolidLine({x1, y1}, {x2, y2});
    tagBPOINT p{x1, y1};
    tagBPOINT q{x2, y2};
    // The pattern is laid over the visible part only, so it starts at the clip edge;
    // DashedPolyline instead keeps its phase from the start of the path.
    if (ClipToView(p, q))
        DrawDashedPixels(ToDevice(p), ToDevice(q), m_dashDevice[m_nDashStyle - 1]);
}

void CDrawRenderer::DrawDashedPixels(tagPIXPOINT p, tagPIXPOINT q, const tagDEVICEDASH& dash)
{
    // Also takes the case where both points coincide, so the length divided by below is never
    // zero.
    if (p.x == q.x || p.y == q.y)
        return DrawAxisDashes(p, q, dash);
    CDrawSink* sink = GetSink();
    const double dx = static_cast<double>(q.x) - p.x;
    const double dy = static_cast<double>(q.y) - p.y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length;
    const double uy = dy / length;
    const double first = dash.elements.empty() ? 0 : dash.elements[0];
    const tagDASHPLAN<double> plan = PlanDashes<double>(length, dash.total, first);
    // The position is kept in doubles and rounded only for the sink, so rounding errors do not add
    // up. In the direction (0.6, 0.8) a dash of 5 moves 3 across and 4 down.
    double x = p.x;
    double y = p.y;
    for (double rep = 0; rep < plan.repeats; ++rep) {
        for (size_t i = 0; i < dash.elements.size(); ++i) {
            // The plan sets its own length for the very first element; the others use the
            // pattern's, with the sign that marks a gap removed.
            const double len = rep == 0 && i == 0 ? plan.first : std::abs(dash.elements[i]);
            const double nx = x + len * ux;
            const double ny = y + len * uy;
            if (IsDashElement(dash.elements[i])) {
                sink->MoveTo(RoundPixel(x), RoundPixel(y));
                sink->LineTo(RoundPixel(nx), RoundPixel(ny));
            }
            x = nx;
            y = ny;
        }
    }
    // Whatever remains is drawn as a closing dash, so the line ends exactly on q.
    sink->MoveTo(RoundPixel(x), RoundPixel(y));
    sink->LineTo(q.x, q.y);
}

// Horizontal and vertical lines in whole pixels, walked in the direction their coordinate grows.
void CDrawRenderer::DrawAxisDashes(tagPIXPOINT p, tagPIXPOINT q, const tagDEVICEDASH& dash)
{
    CDrawSink* sink = GetSink();
    const bool horizontal = p.y == q.y;
    int64_t from = horizontal ? p.x : p.y;
    int64_t to = horizontal ? q.x : q.y;
    // Ordering the ends gives the same dashes whichever way the line was drawn.
    if (from > to)
        std::swap(from, to);
    auto lineTo = [&](int64_t a, int64_t b) {
        const int32_t ia = static_cast<int32_t>(a);
        const int32_t ib = static_cast<int32_t>(b);
        if (horizontal) {
            sink->MoveTo(ia, p.y);
            sink->LineTo(ib, p.y);
        } else {
            sink->MoveTo(p.x, ia);
            sink->LineTo(p.x, ib);
        }
    };
    const int64_t first = dash.elements.empty() ? 0 : dash.elements[0];
    const tagDASHPLAN<int64_t> plan = PlanDashes<int64_t>(to - from, dash.total, first);
    int64_t at = from;
    // With the pattern 6, -3, a planned first dash of 5 and two repeats from 10, the dashes are 10
    // to 15 and 18 to 24, and the closing one runs from 27 to the end.
    for (int64_t rep = 0; rep < plan.repeats; ++rep) {
        for (size_t i = 0; i < dash.elements.size(); ++i) {
            const int64_t len = rep == 0 && i == 0 ? plan.first : std::abs(dash.elements[i]);
            if (IsDashElement(dash.elements[i]))
                lineTo(at, at + len);
            at += len;
        }
    }
    lineTo(at, to);
}

void CDrawRenderer::Polyline(std::span<const tagBPOINT> points)
{
    if (DrawsNothing() || points.size() < 2)
        return;
    // Dashes here use drawing-unit lengths, so that the pattern can be measured along the whole
    // path and carried round corners.
    if (m_nDashStyle != 0)
        return DashedPolyline(points, m_dashDrawing[m_nDashStyle - 1]);
    for (size_t i = 1; i < points.size(); ++i)
        SolidLine(points[i - 1], points[i]);
}

// The drawing-unit pattern runs on from one segment into the next. Each segment is walked only
// over the part that the clip rectangle keeps, with every dash that touches that part drawn
// whole within the segment (Line clipping cuts it), as a walk over the whole segment would.
void CDrawRenderer::DashedPolyline(std::span<const tagBPOINT> points, const tagDASHPATTERN& dash)
{
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += Distance(points[i - 1], points[i]);
    const double first = dash.elements.empty() ? 0 : dash.elements[0];
    // Cursor positions are distances from the start of the path, planned over its full length,
    // hidden parts included.
    CDashCursor cursor(dash, PlanDashes<double>(total, dash.total, first), total);
    double from = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const tagBPOINT a = points[i - 1];
        const tagBPOINT b = points[i];
        const double length = Distance(a, b);
        double t0 = 0;
        double t1 = 0;
        if (!(length > 0) || !ClipParameters(a, b, m_rcClip, t0, t1)) {
            // A hidden segment still advances the distance, or the pattern would shift on the
            // segments after it. Zero and NaN lengths add nothing.
            from += length > 0 ? length : 0;
            continue;
        }
        auto pointAt = [&](double t) {
            // Turns a distance along the path into a point: in a segment of length 5 starting at
            // 10, distance 12 is the fraction 0.4.
            const double f = (t - from) / length;
            return tagBPOINT{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        };
        const double end = from + length;
        const double visibleEnd = from + t1 * length;
        cursor.Seek(from + t0 * length);
        for (;;) {
            // A dash that runs over a corner is cut to this segment, and its remainder is drawn
            // when the next segment seeks to its own start.
            const double s = std::max(cursor.Start(), from);
            const double e = std::min(cursor.End(), end);
            if (cursor.IsDash() && e > s)
                SolidLine(pointAt(s), pointAt(e));
            const double pieceEnd = cursor.End();
            if (cursor.IsFinal() || pieceEnd >= visibleEnd)
                break;
            cursor.Next();
            // Stops when the next piece does not end further along, since the loop would otherwise
            // never reach visibleEnd.
            if (!(cursor.End() > pieceEnd))
                break;
        }
        from = end;
    }
}

// Draws a circle of fixed pixel radius, whatever the scale. Only its centre is tested against the
// clip, and the negated test also rejects NaN coordinates.
void CDrawRenderer::Mark(double x, double y)
{
    CDrawSink* sink = GetSink();
    const tagDRECT& r = m_rcClip;
    if (!sink || !(x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2))
        return;
    const tagPIXPOINT c = ToDevice({x, y});
    sink->Ellipse({c.x - kMarkRadius, c.y - kMarkRadius, c.x + kMarkRadius, c.y + kMarkRadius});
}
