// POLYLINE with its VERTEX entities and LWPOLYLINE: straight and bulged segments, flushed as one
// polyline record when all are straight, else as lines and arcs.
#include "dxfconvert.h"

#include <cmath>

namespace {

constexpr double kMinBulgeAngle = 0.001;

struct tagDXFVERTEX {
    tagBPOINT p;
    std::optional<double> bulge;
};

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
    std::vector<tagDXFVERTEX> vertices;
    CDxfGroups vertex;
    while (e.group.value == "VERTEX") {
        ReadEntityGroups(e.reader, e.group, vertex);
        if (const std::optional<std::pair<double, double>> p = vertex.Point(0))
            vertices.push_back({{p->first, p->second}, vertex.Double(42)});
    }
    if (e.group.value == "SEQEND")
        SkipEntity(e.reader, e.group);
    AddVertexSegments(e, vertices, closed);
    FlushPolyline(e, closed);
}

void ConvertLwPolyline(tagDXFENTITY& e)
{
    const std::optional<int32_t> count = e.groups.Int(90);
    if (!count || *count <= 0)
        return;
    const bool closed = (e.groups.Int(70).value_or(0) & 1) != 0;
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
            vertices.push_back({{x, g.number}, std::nullopt});
            hasX = false;
            open = true;
        } else if (g.code == 42 && open) {
            // The bulge closes the vertex; widths (40, 41) may come between it and group 20.
            vertices.back().bulge = g.number;
            open = false;
        }
    }
    if (vertices.size() < static_cast<size_t>(*count))
        return;
    AddVertexSegments(e, vertices, closed);
    FlushPolyline(e, closed);
}
