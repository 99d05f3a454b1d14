// NURBS evaluation by de Boor's algorithm in homogeneous coordinates, and fit-point curves as C2
// cubic Hermite pieces whose slopes solve the usual tridiagonal system; both sampled per span
// by its length (8 to 32 segments a span, about one per 2 units), within kMaxSplinePoints.
#include "spline.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kMinSpanSegments = 8;
constexpr int kMaxSpanSegments = 32;

bool IsFinite(tagBPOINT p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Spans whose end point is taken: every one, or every stride-th (and the last) of a curve with
// more spans than the point bound allows.
size_t SpanStride(size_t spans)
{
    // The stride is larger than spans / (kMaxSplinePoints / 2), so fewer than half the bound are
    // taken by stride, which leaves room for the first and last points.
    return spans < kMaxSplinePoints ? 1 : spans / (kMaxSplinePoints / 2) + 1;
}

int SpanSegments(double length, size_t spans)
{
    // Sharing the bound less one among the spans leaves room for the curve's first point. The
    // inner max avoids a division by zero, the outer one keeps at least one segment.
    const size_t budget = std::max<size_t>(1, (kMaxSplinePoints - 1) / std::max<size_t>(spans, 1));
    double count = std::ceil(length / 2);
    // Written as a negation so that a NaN length also ends up at the minimum. A length of 10 gives
    // 5 and is raised to 8, 30 gives 15, and 100 gives 50 and is cut to 32, all before the budget
    // applies.
    if (!(count >= kMinSpanSegments))
        count = kMinSpanSegments;
    count = std::min<double>(count, kMaxSpanSegments);
    return static_cast<int>(std::min<double>(count, static_cast<double>(budget)));
}

void AppendPoint(std::vector<tagBPOINT>& out, tagBPOINT p)
{
    if (!IsFinite(p))
        return;
    if (!out.empty() && std::fabs(out.back().x - p.x) < 1e-9 && std::fabs(out.back().y - p.y) < 1e-9)
        return;
    out.push_back(p);
}

// A control point in homogeneous form: x and y are already multiplied by w, so plain linear blends
// of these give the rational curve after one final division.
struct tagHPOINT {
    double x = 0;
    double y = 0;
    double w = 1;
};

// The point at t in the span [knots[span], knots[span + 1]).
tagBPOINT EvaluateSpan(const tagNURBS& c, size_t span, double t)
{
    // Needs a curve that passed IsNurbsUsable and a span from degree to control count - 1; the
    // indexes below are unsigned and unchecked. Only control points span - p to span affect the
    // result.
    const int p = c.degree;
    std::array<tagHPOINT, kMaxSplineDegree + 1> d;
    for (int j = 0; j <= p; ++j) {
        const size_t k = span - static_cast<size_t>(p) + static_cast<size_t>(j);
        const double w = c.weights.empty() ? 1 : c.weights[k];
        d[static_cast<size_t>(j)] = {c.control[k].x * w, c.control[k].y * w, w};
    }
    for (int r = 1; r <= p; ++r) {
        // j runs downwards because d[j - 1] must still hold the previous round's value when d[j]
        // is replaced.
        for (int j = p; j >= r; --j) {
            const double left = c.knots[span + static_cast<size_t>(j) - static_cast<size_t>(p)];
            const double right = c.knots[span + 1 + static_cast<size_t>(j) - static_cast<size_t>(r)];
            // Equal knots would divide by zero, so they give 0. With degree 2, knots 0 0 0 1 1 1,
            // span 2 and t = 0.5, each a is 0.5, and the control points are weighted 1/4, 1/2,
            // 1/4.
            const double a = right > left ? (t - left) / (right - left) : 0;
            tagHPOINT& cur = d[static_cast<size_t>(j)];
            const tagHPOINT& prev = d[static_cast<size_t>(j - 1)];
            cur = {(1 - a) * prev.x + a * cur.x, (1 - a) * prev.y + a * cur.y, (1 - a) * prev.w + a * cur.w};
        }
    }
    const tagHPOINT& h = d[static_cast<size_t>(p)];
    return {h.x / h.w, h.y / h.w};
}

double PolygonLength(std::span<const tagBPOINT> points)
{
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Distance(points[i - 1], points[i]);
    return length;
}

// Yields nothing for a missing, non-finite or nearly zero tangent, which makes SolveSlopes treat
// that end as free. Only the direction of a tangent counts, because slopes are measured per unit
// of chord length.
std::optional<tagBPOINT> UnitVector(std::optional<tagBPOINT> v)
{
    if (!v || !IsFinite(*v))
        return std::nullopt;
    const double length = std::hypot(v->x, v->y);
    if (!(length > 1e-12))
        return std::nullopt;
    return tagBPOINT{v->x / length, v->y / length};
}

// The slopes (derivatives by chord length) at every fit point of a C2 cubic through them.
std::vector<tagBPOINT> SolveSlopes(const std::vector<tagBPOINT>& p, const std::vector<double>& h,
                                   std::optional<tagBPOINT> start, std::optional<tagBPOINT> end)
{
    // Needs at least two points and positive chord lengths, with h one shorter than p. Row i of
    // the system reads lower * slope[i - 1] + diag * slope[i] + upper * slope[i + 1] = rhs.
    const size_t n = p.size();
    std::vector<double> lower(n, 0), diag(n, 0), upper(n, 0);
    std::vector<tagBPOINT> rhs(n);
    auto chordSlope = [&](size_t i) {  // of the piece from i to i + 1
        return tagBPOINT{(p[i + 1].x - p[i].x) / h[i], (p[i + 1].y - p[i].y) / h[i]};
    };
    if (start) {
        diag[0] = 1;
        rhs[0] = *start;
    } else {
        // Without a tangent the curve has zero second derivative at this end, which gives 2 * d0 +
        // d1 = 3 * chord slope.
        diag[0] = 2;
        upper[0] = 1;
        const tagBPOINT s = chordSlope(0);
        rhs[0] = {3 * s.x, 3 * s.y};
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        // Each inner row makes the second derivatives of the two adjoining pieces equal. With
        // chord lengths 1 and 3 the row is 3, 8, 1 and the right side 9a + 3b, so the shorter
        // piece has more influence.
        lower[i] = h[i];
        diag[i] = 2 * (h[i - 1] + h[i]);
        upper[i] = h[i - 1];
        const tagBPOINT a = chordSlope(i - 1);
        const tagBPOINT b = chordSlope(i);
        rhs[i] = {3 * (h[i] * a.x + h[i - 1] * b.x), 3 * (h[i] * a.y + h[i - 1] * b.y)};
    }
    if (end) {
        diag[n - 1] = 1;
        rhs[n - 1] = *end;
    } else {
        lower[n - 1] = 1;
        diag[n - 1] = 2;
        const tagBPOINT s = chordSlope(n - 2);
        rhs[n - 1] = {3 * s.x, 3 * s.y};
    }
    // Thomas algorithm: the system is diagonally dominant, so no pivoting is needed.
    for (size_t i = 1; i < n; ++i) {
        const double m = lower[i] / diag[i - 1];
        diag[i] -= m * upper[i - 1];
        rhs[i] = {rhs[i].x - m * rhs[i - 1].x, rhs[i].y - m * rhs[i - 1].y};
    }
    std::vector<tagBPOINT> slopes(n);
    slopes[n - 1] = {rhs[n - 1].x / diag[n - 1], rhs[n - 1].y / diag[n - 1]};
    // Back substitution from n - 2 down to 0; testing before the decrement lets the unsigned index
    // stop after 0.
    for (size_t i = n - 1; i-- > 0;)
        slopes[i] = {(rhs[i].x - upper[i] * slopes[i + 1].x) / diag[i],
                     (rhs[i].y - upper[i] * slopes[i + 1].y) / diag[i]};
    return slopes;
}

}  // namespace

bool IsNurbsUsable(const tagNURBS& c)
{
    // These checks are what keep the indexing in EvaluateSpan and TessellateNurbs within bounds. A
    // cubic with 7 control points needs exactly 11 knots.
    const size_t n = c.control.size();
    if (c.degree < 1 || c.degree > kMaxSplineDegree || n < static_cast<size_t>(c.degree) + 1 ||
        c.knots.size() != n + static_cast<size_t>(c.degree) + 1)
        return false;
    if (!c.weights.empty() && c.weights.size() != n)
        return false;
    for (size_t i = 0; i < c.knots.size(); ++i)
        if (!std::isfinite(c.knots[i]) || (i > 0 && c.knots[i] < c.knots[i - 1]))
            return false;
    // The curve is defined from knots[degree] to knots[n]. Requiring a positive length there
    // guarantees TessellateNurbs at least one non-empty span.
    if (!(c.knots[static_cast<size_t>(c.degree)] < c.knots[n]))
        return false;
    // Positive weights keep the divisor h.w in EvaluateSpan above zero.
    for (const double w : c.weights)
        if (!(w > 0) || !std::isfinite(w))
            return false;
    return std::all_of(c.control.begin(), c.control.end(), IsFinite);
}

std::vector<double> ClampedUniformKnots(int degree, size_t controlCount)
{
    std::vector<double> knots;
    if (degree < 1 || controlCount < static_cast<size_t>(degree) + 1)
        return knots;
    // Degree 3 with 5 control points gives inner = 2 and the knots 0 0 0 0 1 2 2 2 2, which is 5 +
    // 3 + 1 = 9 values.
    const size_t inner = controlCount - static_cast<size_t>(degree);
    for (int i = 0; i < degree; ++i)
        knots.push_back(0);
    for (size_t i = 0; i <= inner; ++i)
        knots.push_back(static_cast<double>(i));
    for (int i = 0; i < degree; ++i)
        knots.push_back(static_cast<double>(inner));
    return knots;
}

bool TessellateNurbs(const tagNURBS& c, std::vector<tagBPOINT>& out)
{
    out.clear();
    if (!IsNurbsUsable(c))
        return false;
    const size_t p = static_cast<size_t>(c.degree);
    const size_t n = c.control.size();
    // Repeated knots make empty spans. The others are counted first because both the stride and
    // the segment budget depend on the total.
    size_t spans = 0;
    for (size_t i = p; i < n; ++i)
        spans += c.knots[i] < c.knots[i + 1] ? 1 : 0;
    const size_t stride = SpanStride(spans);
    size_t seen = 0;
    for (size_t i = p; i < n; ++i) {
        const double t0 = c.knots[i];
        const double t1 = c.knots[i + 1];
        if (!(t0 < t1))
            continue;
        // Only the first span adds its start, as later ones begin where the previous one ended.
        // From here on seen counts from 1.
        if (seen++ == 0)
            AppendPoint(out, EvaluateSpan(c, i, t0));
        if (stride > 1) {
            // With 10 spans and a stride of 3, the ends of spans 3, 6, 9 and 10 are taken.
            if (seen % stride == 0 || seen == spans)
                AppendPoint(out, EvaluateSpan(c, i, t1));
            continue;
        }
        // The control points that shape this span; the length of their polygon stands in for the
        // arc length.
        const std::span<const tagBPOINT> hull(c.control.data() + (i - p), p + 1);
        const int segments = SpanSegments(PolygonLength(hull), spans);
        for (int s = 1; s <= segments; ++s) {
            // The span's end is evaluated inside it: de Boor's recursion holds on the closed span.
            const double t = s == segments ? t1 : t0 + (t1 - t0) * s / segments;
            AppendPoint(out, EvaluateSpan(c, i, t));
        }
    }
    return out.size() >= 2;
}

bool TessellateFitPoints(std::span<const tagBPOINT> fit, std::optional<tagBPOINT> startTangent,
                         std::optional<tagBPOINT> endTangent, std::vector<tagBPOINT>& out)
{
    out.clear();
    std::vector<tagBPOINT> p;
    // Dropping repeated points keeps every chord length above zero, which SolveSlopes divides by.
    for (const tagBPOINT& q : fit)
        if (IsFinite(q) && (p.empty() || Distance(p.back(), q) > 1e-9))
            p.push_back(q);
    if (p.size() < 2)
        return false;
    std::vector<double> h(p.size() - 1);
    for (size_t i = 0; i + 1 < p.size(); ++i)
        h[i] = Distance(p[i], p[i + 1]);
    const std::vector<tagBPOINT> d = SolveSlopes(p, h, UnitVector(startTangent), UnitVector(endTangent));
    out.push_back(p[0]);
    const size_t stride = SpanStride(h.size());
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        if (stride > 1) {
            if ((i + 1) % stride == 0 || i + 2 == p.size())
                out.push_back(p[i + 1]);
            continue;
        }
        const int segments = SpanSegments(h[i], h.size());
        for (int s = 1; s <= segments; ++s) {
            // u runs from 0 to 1 over the piece, and h00 to h11 are the cubic Hermite weights. At
            // u = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
            const double u = static_cast<double>(s) / segments;
            const double u2 = u * u;
            const double u3 = u2 * u;
            const double h00 = 2 * u3 - 3 * u2 + 1;
            const double h10 = u3 - 2 * u2 + u;
            const double h01 = -2 * u3 + 3 * u2;
            const double h11 = u3 - u2;
            // The slopes are per unit of chord length, so h[i] scales them to the 0 to 1 range of
            // u.
            AppendPoint(out, {h00 * p[i].x + h10 * h[i] * d[i].x + h01 * p[i + 1].x + h11 * h[i] * d[i + 1].x,
                              h00 * p[i].y + h10 * h[i] * d[i].y + h01 * p[i + 1].y + h11 * h[i] * d[i + 1].y});
        }
    }
    return out.size() >= 2;
}
