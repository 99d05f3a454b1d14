// POLYLINE with its VERTEX entities and LWPOLYLINE: straight and bulged segments, flushed as one
// polyline record when all are straight, else as lines and arcs; with widths, filled outlines.
#include "dxfconvert.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinBulgeAngle = 0.001;

// Widths beyond this are no drawing's: the segment is drawn as a line.
constexpr double kMaxWidth = 1e9;

struct tagDXFVERTEX {
    tagBPOINT p;
    std::optional<double> bulge;
    double startWidth = 0;  // of the segment that starts here
    double endWidth = 0;
};

// A width of the file, 0 when it is none (negative, not a number, absurd).
double UsableWidth(tagDXFENTITY& e, double w)
{
    if (w >= 0 && w <= kMaxWidth)
        return w;
    AddNote(e.state.notes, "dxf.polyline-width-ignored");
    return 0;
}

bool HasWidth(const std::vector<tagDXFVERTEX>& vertices)
{
    for (const tagDXFVERTEX& v : vertices)
        if (v.startWidth > 0 || v.endWidth > 0)
            return true;
    return false;
}

// The outline of one widened segment in the polyline's plane: the two offset sides of a straight
// piece, or the outer and inner arcs of a bulged one, the width changing evenly along it.
void WidenSegment(tagBPOINT p1, tagBPOINT p2, std::optional<double> bulge, double w1, double w2,
                  std::vector<tagBPOINT>& out)
{
    out.clear();
    const double angle = bulge ? 4 * std::atan(*bulge) : 0;
    if (!(std::fabs(angle) * kDegPerRad >= kMinBulgeAngle)) {
        const double length = Distance(p1, p2);
        const double nx = -(p2.y - p1.y) / length;
        const double ny = (p2.x - p1.x) / length;
        out = {{p1.x + nx * w1 / 2, p1.y + ny * w1 / 2}, {p2.x + nx * w2 / 2, p2.y + ny * w2 / 2},
               {p2.x - nx * w2 / 2, p2.y - ny * w2 / 2}, {p1.x - nx * w1 / 2, p1.y - ny * w1 / 2}};
        return;
    }
    const double k = (1 - *bulge * *bulge) / (4 * *bulge);
    const tagBPOINT c{(p1.x + p2.x) / 2 - k * (p2.y - p1.y), (p1.y + p2.y) / 2 + k * (p2.x - p1.x)};
    const double r = Distance(c, p1);
    const double a0 = std::atan2(p1.y - c.y, p1.x - c.x);
    const int steps = std::clamp(static_cast<int>(std::fabs(angle) * kDegPerRad / 5), 4, 72);
    std::vector<tagBPOINT> inner;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double a = a0 + angle * t;
        const double half = (w1 + (w2 - w1) * t) / 2;
        out.push_back({c.x + (r + half) * std::cos(a), c.y + (r + half) * std::sin(a)});
        inner.push_back({c.x + std::max(r - half, 0.0) * std::cos(a), c.y + std::max(r - half, 0.0) * std::sin(a)});
    }
    out.insert(out.end(), inner.rbegin(), inner.rend());
}

// A polyline with widths is drawn as its widened segments, each filled.
void FillWidePolyline(tagDXFENTITY& e, const std::vector<tagDXFVERTEX>& vertices, bool closed)
{
    std::vector<tagBPOINT> outline;
    auto fill = [&](const tagDXFVERTEX& from, tagBPOINT to) {
        WidenSegment(from.p, to, from.bulge, from.startWidth, from.endWidth, outline);
        AddPlaneFill(e, outline);
    };
    size_t last = 0;
    for (size_t i = 1; i < vertices.size(); ++i) {
        if (PointsEqual(vertices[last].p, vertices[i].p))
            continue;
        fill(vertices[last], vertices[i].p);
        last = i;
    }
    if (closed && !PointsEqual(vertices[last].p, vertices[0].p))
        fill(vertices[last], vertices[0].p);
}

// Segments between consecutive vertices that do not coincide, and the closing one.
void AddVertexSegments(tagDXFENTITY& e, const std::vector<tagDXFVERTEX>& vertices, bool closed)
{
    if (vertices.empty())
        return;
    size_t last = 0;
    for (size_t i = 1; i < vertices.size(); ++i) {
        if (PointsEqual(vertices[last].p, vertices[i].p))
            continue;
        AddSegment(e, vertices[last].p, vertices[i].p, vertices[last].bulge);
        last = i;
    }
    if (closed && !PointsEqual(vertices[last].p, vertices[0].p))
        AddSegment(e, vertices[last].p, vertices[0].p, vertices[last].bulge);
}

// Segments and their flush, or the widened fills when the polyline has widths.
void ConvertVertices(tagDXFENTITY& e, const std::vector<tagDXFVERTEX>& vertices, bool closed)
{
    if (HasWidth(vertices)) {
        FillWidePolyline(e, vertices, closed);
        return;
    }
    AddVertexSegments(e, vertices, closed);
    FlushPolyline(e, closed);
}

}  // namespace

void AddSegment(tagDXFENTITY& e, tagBPOINT p1, tagBPOINT p2, std::optional<double> bulge)
{
    const double angle = bulge ? 4 * std::atan(*bulge) * kDegPerRad : 0;
    if (!(std::fabs(angle) >= kMinBulgeAngle)) {
        e.straight.push_back({p1, p2});
        return;
    }
    const double chordAngle = RawAngleOf(p1, p2);
    const double chord = Distance(p1, p2);
    const tagBPOINT mid = Midpoint(p1, p2);
    const tagSEGMENT bisector = PolarSegment(mid, chordAngle + 90, chord);
    const tagSEGMENT radial = PolarSegment(p1, chordAngle + 90 - angle / 2, chord);
    const std::optional<tagBPOINT> centre = IntersectLines(bisector, radial);
    if (!centre)
        return;
    double start = AngleOf(*centre, p1);
    double sweep = angle;
    if (angle < 0) {
        start += angle;
        sweep = -angle;
    }
    e.arcs.push_back({*centre, Distance(*centre, p1), NormAngle(start), sweep});
}

void FlushPolyline(tagDXFENTITY& e, bool closed)
{
    const double scale = std::fabs(e.xform.scaleX);
    if (e.xform.bTilted && !e.arcs.empty()) {
        // In a tilted plane the arcs are ellipses from above: each drawn in the plane's terms.
        for (const tagSEGMENT& s : e.straight)
            AddLineRecord(e, PlacePoint(e.xform, s.start), PlacePoint(e.xform, s.end));
        for (const tagARC& a : e.arcs)
            AddPlaneArc(e, a.centre, a.radius, a.start, a.sweep);
    } else if (closed && e.arcs.size() == 2 && e.straight.empty()) {
        // Two half circles closing on each other are how a full circle is written as a polyline.
        const tagARC& a = e.arcs.front();
        AddArcRecord(e, PlacePoint(e.xform, a.centre), a.radius * scale, 0, 360);
    } else if (!e.arcs.empty() || e.straight.size() < 2) {
        for (const tagSEGMENT& s : e.straight)
            AddLineRecord(e, PlacePoint(e.xform, s.start), PlacePoint(e.xform, s.end));
        for (const tagARC& a : e.arcs) {
            double start = a.start;
            MirrorArc(e.xform, start, a.sweep);
            AddArcRecord(e, PlacePoint(e.xform, a.centre), a.radius * scale, start, a.sweep);
        }
    } else {
        e.scratch.clear();
        e.scratch.push_back(PlacePoint(e.xform, e.straight.front().start));
        for (const tagSEGMENT& s : e.straight)
            e.scratch.push_back(PlacePoint(e.xform, s.end));
        e.state.store.AddPoly(-1, e.lineStyle, e.colour, e.scratch);
    }
    e.straight.clear();
    e.arcs.clear();
}

void ConvertPolyline(tagDXFENTITY& e)
{
    const bool closed = (e.groups.Int(70).value_or(0) & 1) != 0;
    const double startWidth = UsableWidth(e, e.groups.Double(40).value_or(0));
    const double endWidth = UsableWidth(e, e.groups.Double(41).value_or(0));
    std::vector<tagDXFVERTEX> vertices;
    CDxfGroups vertex;
    while (e.group.value == "VERTEX") {
        ReadEntityGroups(e.reader, e.group, vertex);
        if (const std::optional<std::pair<double, double>> p = vertex.Point(0))
            vertices.push_back({{p->first, p->second}, vertex.Double(42),
                                UsableWidth(e, vertex.Double(40).value_or(startWidth)),
                                UsableWidth(e, vertex.Double(41).value_or(endWidth))});
    }
    if (e.group.value == "SEQEND")
        SkipEntity(e.reader, e.group);
    ConvertVertices(e, vertices, closed);
}

void ConvertLwPolyline(tagDXFENTITY& e)
{
    const std::optional<int32_t> count = e.groups.Int(90);
    if (!count || *count <= 0)
        return;
    const bool closed = (e.groups.Int(70).value_or(0) & 1) != 0;
    const double constantWidth = UsableWidth(e, e.groups.Double(43).value_or(0));
    std::vector<tagDXFVERTEX> vertices;
    double x = 0;
    bool hasX = false;
    bool open = false;  // a vertex is complete and no group 10 has come since
    for (const tagDXFGROUP& g : e.groups.All()) {
        if (g.code == 10) {
            if (vertices.size() >= static_cast<size_t>(*count))
                break;
            x = g.number;
            hasX = true;
            open = false;
        } else if (g.code == 20 && hasX) {
            vertices.push_back({{x, g.number}, std::nullopt, constantWidth, constantWidth});
            hasX = false;
            open = true;
        } else if ((g.code == 40 || g.code == 41) && open) {
            // A vertex's own widths come between its group 20 and its bulge.
            (g.code == 40 ? vertices.back().startWidth : vertices.back().endWidth) = UsableWidth(e, g.number);
        } else if (g.code == 42 && open) {
            vertices.back().bulge = g.number;
            open = false;
        }
    }
    if (vertices.size() < static_cast<size_t>(*count))
        return;
    ConvertVertices(e, vertices, closed);
}
