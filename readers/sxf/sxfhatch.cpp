// Rings from composite curves and the hatches drawn over them.
#include "sxfhatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "readers/common/ellipse.h"
#include "readers/common/spline.h"
#include "readers/sxf/sxfdrawshape.h"

namespace {

constexpr double kWhole = 360;

// The points of one member in its own coordinates, in the direction it runs.
void MemberPoints(const tagSXFFEATURE& member, std::vector<tagBPOINT>& out)
{
    out.clear();
    std::visit(
        [&](const auto& body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, tagSXFLINE>) {
                out = {{body.x1, body.y1}, {body.x2, body.y2}};
            } else if constexpr (std::is_same_v<T, tagSXFPOLYLINE>) {
                const size_t count = std::min(body.points.x.size(), body.points.y.size());
                for (size_t i = 0; i < count; ++i)
                    out.push_back({body.points.x[i], body.points.y[i]});
            } else if constexpr (std::is_same_v<T, tagSXFSPLINE>) {
                std::vector<tagBPOINT> fit;
                const size_t count = std::min(body.points.x.size(), body.points.y.size());
                for (size_t i = 0; i < count; ++i)
                    fit.push_back({body.points.x[i], body.points.y[i]});
                if (!TessellateFitPoints(fit, std::nullopt, std::nullopt, out))
                    out = std::move(fit);
            } else if constexpr (std::is_same_v<T, tagSXFCIRCLE>) {
                if (IsSxfSize(body.radius))
                    TessellateEllipse({{body.cx, body.cy}, body.radius, 1, 0, 0, kWhole}, out);
            } else if constexpr (std::is_same_v<T, tagSXFARC> || std::is_same_v<T, tagSXFELLIPSEARC>) {
                double start = 0;
                double sweep = 0;
                GetSxfArcAngles(body.direction, body.start, body.end, start, sweep);
                tagELLIPSEARC arc{{body.cx, body.cy}, 0, 1, 0, start, start + sweep};
                if constexpr (std::is_same_v<T, tagSXFARC>) {
                    arc.radius = body.radius;
                } else {
                    arc.radius = body.radiusX;
                    arc.flatness = body.radiusX > 0 ? body.radiusY / body.radiusX : 0;
                    arc.tilt = body.rotation;
                }
                if (IsSxfSize(arc.radius) && IsSxfSize(arc.flatness))
                    TessellateEllipse(arc, out);
                // A clockwise arc runs from its start to its end the other way round.
                if (body.direction != 0)
                    std::reverse(out.begin(), out.end());
            } else if constexpr (std::is_same_v<T, tagSXFELLIPSE>) {
                if (IsSxfSize(body.radiusX) && IsSxfSize(body.radiusY))
                    TessellateEllipse({{body.cx, body.cy}, body.radiusX, body.radiusY / body.radiusX, body.rotation,
                                       0, kWhole},
                                      out);
            }
        },
        member.body);
}

// The rings of one hatch, their points one after the other, and the curve each came from.
struct tagHATCHRINGS {
    std::vector<tagBPOINT> points;
    std::vector<uint32_t> sizes;
    std::vector<const tagSXFCURVEREC*> curves;
};

uint8_t LineStyleOf(CSxfDrawContext& ctx, int lineType)
{
    if (lineType >= 0 && lineType < kSxfLineTypeCodes)
        return ctx.LineTypes()[lineType];
    ctx.Note("sxf: line type out of range");
    return 0;
}

// Boundaries longer than this (points over all rings) are refused.
constexpr size_t kMaxHatchPoints = size_t{1} << 20;

// Lines of a set more than this are not drawn: spacing that small against the area is no
// pattern a person can see, and a hostile file could ask for billions.
constexpr double kMaxHatchLines = 20000;

// One set of parallel lines cut to the area by the even-odd rule: along each line the crossings
// with the ring edges, sorted, pair up into the pieces inside. The set's point, direction and
// spacing go through the placement as three points, so that a non-uniform placement keeps the
// lines parallel through the placed area.
void DrawHatchLines(CSxfDrawContext& ctx, const tagHATCHRINGS& rings, const tagSXFHATCHLINES& set,
                    const tagSXFPLACEMENT& pl, int16_t layer)
{
    const double rad = set.angle / kDegPerRad;
    const tagBPOINT along{std::cos(rad), std::sin(rad)};
    const tagBPOINT o = PlaceSxfPoint(pl, {set.x, set.y});
    const tagBPOINT a = PlaceSxfPoint(pl, {set.x + along.x, set.y + along.y});
    const tagBPOINT b = PlaceSxfPoint(pl, {set.x - along.y * set.spacing, set.y + along.x * set.spacing});
    const double ux0 = a.x - o.x;
    const double uy0 = a.y - o.y;
    const double ulen = std::hypot(ux0, uy0);
    if (!(ulen > 0) || !std::isfinite(ulen))
        return;
    const tagBPOINT u{ux0 / ulen, uy0 / ulen};
    const tagBPOINT n{-u.y, u.x};
    const double spacing = std::fabs((b.x - o.x) * n.x + (b.y - o.y) * n.y);
    auto across = [&](tagBPOINT p) { return (p.x - o.x) * n.x + (p.y - o.y) * n.y; };
    auto alongOf = [&](tagBPOINT p) { return (p.x - o.x) * u.x + (p.y - o.y) * u.y; };
    double low = INFINITY;
    double high = -INFINITY;
    for (const tagBPOINT& p : rings.points) {
        low = std::min(low, across(p));
        high = std::max(high, across(p));
    }
    // Counted in whole lines: far from the set's point a line number may be too large for a step
    // of one to change it.
    const double first = std::ceil(low / spacing);
    const double last = std::floor(high / spacing);
    if (!(spacing > 0) || !(last - first <= kMaxHatchLines)) {
        ctx.Note("sxf: hatch lines not drawn");
        return;
    }
    const int64_t count = last >= first ? static_cast<int64_t>(last - first) + 1 : 0;
    const tagSXFRECATTR lineAttr{layer, LineStyleOf(ctx, set.attr.lineType), ctx.MapColour(set.attr.colour)};
    std::vector<double> crossings;
    for (int64_t i = 0; i < count; ++i) {
        if (ctx.IsExhausted())
            return;
        const double t = (first + static_cast<double>(i)) * spacing;
        crossings.clear();
        size_t first = 0;
        for (uint32_t size : rings.sizes) {
            for (uint32_t i = 0; i < size; ++i) {
                const tagBPOINT p = rings.points[first + i];
                const tagBPOINT q = rings.points[first + (i + 1) % size];
                const double tp = across(p);
                const double tq = across(q);
                // Half-open, so that a line through a corner crosses the two edges there once.
                if ((tp <= t) != (tq <= t))
                    crossings.push_back(alongOf(p) + (t - tp) / (tq - tp) * (alongOf(q) - alongOf(p)));
            }
            first += size;
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const tagBPOINT base{o.x + n.x * t, o.y + n.y * t};
            ctx.AddLine(lineAttr, {base.x + u.x * crossings[i], base.y + u.y * crossings[i]},
                        {base.x + u.x * crossings[i + 1], base.y + u.y * crossings[i + 1]});
        }
    }
}

}  // namespace

void BuildSxfRing(std::span<const tagSXFFEATURE* const> members, const tagSXFPLACEMENT& pl,
                  std::vector<tagBPOINT>& ring)
{
    ring.clear();
    std::vector<tagBPOINT> piece;
    for (const tagSXFFEATURE* member : members) {
        MemberPoints(*member, piece);
        if (piece.empty())
            continue;
        for (tagBPOINT& p : piece)
            p = PlaceSxfPoint(pl, p);
        if (!ring.empty() && !PointsEqual(ring.back(), piece.front()) && PointsEqual(ring.back(), piece.back()))
            std::reverse(piece.begin(), piece.end());
        for (const tagBPOINT& p : piece)
            if (ring.empty() || !PointsEqual(ring.back(), p))
                ring.push_back(p);
    }
    if (ring.size() > 1 && PointsEqual(ring.front(), ring.back()))
        ring.pop_back();
}

// A colour fill fills, a hatching draws its lines; every kind draws the rings whose composite
// curve is shown, and a ring whose curve is hidden only bounds the area.
void DrawSxfHatch(CSxfDrawContext& ctx, const tagSXFHATCH& hatch, const SxfCurveMap& curves,
                  const tagSXFPLACEMENT& pl, const tagSXFLOCATE* ref)
{
    const auto outline = curves.find(hatch.outline);
    if (outline == curves.end() || !outline->second.record) {
        ctx.Note("sxf: hatch without its outline");
        return;
    }
    tagHATCHRINGS rings;
    std::vector<tagBPOINT> ring;
    auto addRing = [&](const tagSXFCURVEREF& curve) {
        BuildSxfRing(curve.members, pl, ring);
        if (ring.size() < 3) {
            ctx.Note("sxf: hatch boundary without area");
            return;
        }
        rings.points.insert(rings.points.end(), ring.begin(), ring.end());
        rings.sizes.push_back(static_cast<uint32_t>(ring.size()));
        rings.curves.push_back(curve.record);
    };
    addRing(outline->second);
    for (int code : hatch.islands) {
        const auto island = curves.find(code);
        if (island == curves.end() || code == hatch.outline || !island->second.record) {
            ctx.Note("sxf: hatch island unknown");
            continue;
        }
        addRing(island->second);
        if (rings.points.size() > kMaxHatchPoints) {
            ctx.Note("sxf: hatch boundary too long");
            return;
        }
    }
    if (rings.sizes.empty())
        return;
    const int16_t layer = ctx.MapLayer(ref && ref->layer > 0 ? ref->layer : hatch.attr.layer);
    if (hatch.bFill)
        ctx.AddFill({layer, 0, ctx.MapColour(hatch.attr.colour)}, rings.points, rings.sizes);
    for (const tagSXFHATCHLINES& set : hatch.lines)
        DrawHatchLines(ctx, rings, set, pl, layer);
    size_t first = 0;
    for (size_t i = 0; i < rings.sizes.size(); ++i) {
        const tagSXFCURVEREC& curve = *rings.curves[i];
        const uint32_t size = rings.sizes[i];
        if (curve.display != 0) {
            const tagSXFRECATTR a{layer, LineStyleOf(ctx, curve.lineType), ctx.MapColour(curve.colour)};
            ring.assign(rings.points.begin() + first, rings.points.begin() + first + size);
            ring.push_back(ring.front());
            ctx.AddPoly(a, ring);
        }
        first += size;
    }
}
