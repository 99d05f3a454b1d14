// HATCH: the boundary paths (polylines with bulges; edges of lines, arcs, elliptic arcs and
// splines) in the hatch's plane. A solid fill fills them as one area by the even-odd rule, so
// that islands stay open; a pattern hatch draws their outlines in the hatch's colour.
#include "dxfconvert.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "readers/common/ellipse.h"
#include "readers/common/spline.h"

namespace {

// Bounds on what one hatch may make, whatever its counts say.
constexpr size_t kMaxHatchPoints = 200000;
constexpr int32_t kMaxPathCount = 10000;
constexpr double kMinBulgeAngle = 0.001;

// Walks the hatch's groups in file order.
class CHatchGroups {
public:
    explicit CHatchGroups(const std::vector<tagDXFGROUP>& groups) : m_groups(groups) {}

    bool AtEnd() const { return m_nPos >= m_groups.size(); }
    // The next group when it has the code (consumed), else null.
    const tagDXFGROUP* Take(int code)
    {
        if (AtEnd() || m_groups[m_nPos].code != code)
            return nullptr;
        return &m_groups[m_nPos++];
    }
    // Skips to the first group with the code and takes it; null when there is none.
    const tagDXFGROUP* SkipTo(int code)
    {
        while (!AtEnd())
            if (m_groups[m_nPos++].code == code)
                return &m_groups[m_nPos - 1];
        return nullptr;
    }
    std::optional<double> Real(int code)
    {
        const tagDXFGROUP* g = Take(code);
        return g ? std::optional<double>(g->number) : std::nullopt;
    }
    std::optional<int32_t> Int(int code)
    {
        const tagDXFGROUP* g = Take(code);
        return g ? std::optional<int32_t>(g->integer) : std::nullopt;
    }
    std::optional<tagBPOINT> Point(int xCode)
    {
        const std::optional<double> x = Real(xCode);
        if (!x)
            return std::nullopt;
        const std::optional<double> y = Real(xCode + 10);
        if (!y)
            return std::nullopt;
        return tagBPOINT{*x, *y};
    }
    // Skips groups that the path does not need (z values, source object handles ...) up to one
    // of the codes that may come next.
    void SkipUnless(std::initializer_list<int> codes)
    {
        while (!AtEnd()) {
            const int code = m_groups[m_nPos].code;
            for (const int c : codes)
                if (c == code)
                    return;
            ++m_nPos;
        }
    }

private:
    const std::vector<tagDXFGROUP>& m_groups;
    size_t m_nPos = 0;
};

struct tagHATCHRINGS {
    std::vector<tagBPOINT> points;  // in the hatch's plane
    std::vector<uint32_t> sizes;
    bool bFull = false;             // the point bound was reached
};

void AddRingPoint(tagHATCHRINGS& rings, std::vector<tagBPOINT>& ring, tagBPOINT p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return;
    if (rings.points.size() + ring.size() >= kMaxHatchPoints) {
        rings.bFull = true;
        return;
    }
    if (ring.empty() || !PointsEqual(ring.back(), p, 1e-9))
        ring.push_back(p);
}

// Points of the arc from start through sweep degrees (negative: clockwise), without its start.
void AddArcPoints(tagHATCHRINGS& rings, std::vector<tagBPOINT>& ring, tagBPOINT c, tagBPOINT u, tagBPOINT v,
                  double start, double sweep)
{
    std::vector<tagBPOINT> points;
    if (sweep >= 0) {
        TessellateConjugateEllipse(c, u, v, start, sweep, points);
    } else {
        // Clockwise: the same points of the mirrored parameter, taken the other way.
        TessellateConjugateEllipse(c, u, {-v.x, -v.y}, -start, -sweep, points);
    }
    for (const tagBPOINT& p : points)
        AddRingPoint(rings, ring, p);
}

void AddBulge(tagHATCHRINGS& rings, std::vector<tagBPOINT>& ring, tagBPOINT p1, tagBPOINT p2, double bulge)
{
    const double angle = 4 * std::atan(bulge) * kDegPerRad;
    if (!(std::fabs(angle) >= kMinBulgeAngle) || PointsEqual(p1, p2, 1e-9)) {
        AddRingPoint(rings, ring, p2);
        return;
    }
    // The centre lies on the chord's perpendicular bisector, at the sagitta's distance.
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double k = (1 - bulge * bulge) / (4 * bulge);
    const tagBPOINT c{(p1.x + p2.x) / 2 - k * dy, (p1.y + p2.y) / 2 + k * dx};
    const double r = std::hypot(p1.x - c.x, p1.y - c.y);
    const double start = std::atan2(p1.y - c.y, p1.x - c.x) * kDegPerRad;
    AddArcPoints(rings, ring, c, {r, 0}, {0, r}, start, angle);
    AddRingPoint(rings, ring, p2);
}

void ClosePath(tagHATCHRINGS& rings, std::vector<tagBPOINT>& ring)
{
    if (ring.size() >= 2 && PointsEqual(ring.front(), ring.back(), 1e-9))
        ring.pop_back();
    if (ring.size() >= 3) {
        rings.points.insert(rings.points.end(), ring.begin(), ring.end());
        rings.sizes.push_back(static_cast<uint32_t>(ring.size()));
    }
    ring.clear();
}

void ReadPolylinePath(CHatchGroups& g, tagHATCHRINGS& rings)
{
    const bool hasBulge = g.Int(72).value_or(0) != 0;
    g.Int(73);
    const int32_t count = g.Int(93).value_or(0);
    std::vector<tagBPOINT> vertices;
    std::vector<double> bulges;
    for (int32_t i = 0; i < count && !g.AtEnd(); ++i) {
        const std::optional<tagBPOINT> p = g.Point(10);
        if (!p)
            break;
        vertices.push_back(*p);
        bulges.push_back(hasBulge ? g.Real(42).value_or(0) : 0);
    }
    std::vector<tagBPOINT> ring;
    for (size_t i = 0; i < vertices.size() && !rings.bFull; ++i) {
        if (i == 0)
            AddRingPoint(rings, ring, vertices[0]);
        const tagBPOINT& next = vertices[(i + 1) % vertices.size()];
        AddBulge(rings, ring, vertices[i], next, bulges[i]);
    }
    ClosePath(rings, ring);
}

void ReadSplineEdge(CHatchGroups& g, tagHATCHRINGS& rings, std::vector<tagBPOINT>& ring)
{
    tagNURBS curve;
    curve.degree = g.Int(94).value_or(3);
    const bool rational = g.Int(73).value_or(0) != 0;
    g.Int(74);
    const int32_t knots = g.Int(95).value_or(0);
    const int32_t controls = g.Int(96).value_or(0);
    for (int32_t i = 0; i < knots; ++i) {
        const std::optional<double> k = g.Real(40);
        if (!k)
            break;
        curve.knots.push_back(*k);
    }
    for (int32_t i = 0; i < controls; ++i) {
        const std::optional<tagBPOINT> p = g.Point(10);
        if (!p)
            break;
        curve.control.push_back(*p);
        if (rational)
            curve.weights.push_back(g.Real(42).value_or(1));
    }
    std::vector<tagBPOINT> fit;
    if (const std::optional<int32_t> fitCount = g.Int(97)) {
        for (int32_t i = 0; i < *fitCount; ++i) {
            const std::optional<tagBPOINT> p = g.Point(11);
            if (!p)
                break;
            fit.push_back(*p);
        }
    }
    const std::optional<tagBPOINT> startTangent = g.Point(12);
    const std::optional<tagBPOINT> endTangent = g.Point(13);
    std::vector<tagBPOINT> points;
    if (!TessellateNurbs(curve, points))
        TessellateFitPoints(fit, startTangent, endTangent, points);
    for (const tagBPOINT& p : points)
        AddRingPoint(rings, ring, p);
}

void ReadEdgePath(CHatchGroups& g, tagHATCHRINGS& rings)
{
    const int32_t count = g.Int(93).value_or(0);
    std::vector<tagBPOINT> ring;
    for (int32_t i = 0; i < count && !g.AtEnd() && !rings.bFull; ++i) {
        const std::optional<int32_t> type = g.Int(72);
        if (!type)
            break;
        if (*type == 1) {
            const std::optional<tagBPOINT> a = g.Point(10);
            const std::optional<tagBPOINT> b = g.Point(11);
            if (!a || !b)
                break;
            AddRingPoint(rings, ring, *a);
            AddRingPoint(rings, ring, *b);
        } else if (*type == 2 || *type == 3) {
            const std::optional<tagBPOINT> c = g.Point(10);
            std::optional<tagBPOINT> major{tagBPOINT{1, 0}};
            if (*type == 3)
                major = g.Point(11);
            const std::optional<double> size = g.Real(40);  // the radius, or the minor axis ratio
            const std::optional<double> a0 = g.Real(50);
            const std::optional<double> a1 = g.Real(51);
            const bool ccw = g.Int(73).value_or(1) != 0;
            if (!c || !major || !size || !a0 || !a1)
                break;
            const tagBPOINT u = *type == 2 ? tagBPOINT{*size, 0} : *major;
            const tagBPOINT v = *type == 2 ? tagBPOINT{0, *size} : tagBPOINT{-major->y * *size, major->x * *size};
            double sweep = *a1 - *a0;
            if (sweep <= 0)
                sweep += 360;
            // Clockwise arcs are written with their angles negated.
            AddArcPoints(rings, ring, *c, u, v, ccw ? *a0 : -*a0, ccw ? std::fmin(sweep, 360) : -std::fmin(sweep, 360));
        } else if (*type == 4) {
            ReadSplineEdge(g, rings, ring);
        } else {
            break;
        }
    }
    ClosePath(rings, ring);
}

// Every boundary path of the hatch in its plane; false when its groups end before them.
bool ReadBoundaries(const CDxfGroups& groups, tagHATCHRINGS& rings)
{
    CHatchGroups g(groups.All());
    const tagDXFGROUP* count = g.SkipTo(91);
    if (!count)
        return false;
    // The count only bounds the loop: each path must find its own groups.
    const int32_t paths = std::min(count->integer, kMaxPathCount);
    for (int32_t i = 0; i < paths && !g.AtEnd() && !rings.bFull; ++i) {
        g.SkipUnless({92});
        const std::optional<int32_t> flags = g.Int(92);
        if (!flags)
            break;
        if (*flags & 2)
            ReadPolylinePath(g, rings);
        else
            ReadEdgePath(g, rings);
    }
    return true;
}

}  // namespace

void ConvertHatch(tagDXFENTITY& e)
{
    tagHATCHRINGS rings;
    if (!ReadBoundaries(e.groups, rings) || rings.sizes.empty()) {
        AddNote(e.state.notes, "dxf.hatch-no-boundary");
        return;
    }
    if (rings.bFull)
        AddNote(e.state.notes, "dxf.hatch-points-limit");
    for (tagBPOINT& p : rings.points)
        p = PlacePoint(e.xform, p);
    if (e.groups.Int(70).value_or(0) & 1) {
        e.state.store.AddFill(-1, e.colour, rings.points, rings.sizes);
        return;
    }
    // A pattern's lines are not drawn: its boundaries show where it lies.
    size_t first = 0;
    for (const uint32_t size : rings.sizes) {
        e.scratch.assign(rings.points.begin() + static_cast<std::ptrdiff_t>(first),
                         rings.points.begin() + static_cast<std::ptrdiff_t>(first + size));
        e.scratch.push_back(e.scratch.front());
        e.state.store.AddPoly(-1, e.lineStyle, e.colour, e.scratch);
        first += size;
    }
}
