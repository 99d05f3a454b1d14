// Arcs of the renderer: clipped against the view, drawn solid with the device's ellipse and arc
// where it can (the quadrant rule, the one-pixel and short cases, a polyline otherwise), or dashed
// along the arc length.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "display/drawrenderer.h"

namespace {

constexpr double kQuadrantSnap = 1.1;       // degrees past a multiple of 90 drawn straight
constexpr double kMinArcCallSweep = 12;    // degrees; shorter solid arcs become polylines
constexpr int64_t kMaxArcDiameter = 32767;  // the device's coordinate range for arcs
constexpr double kMinDashArcRadians = 0.06981317007777778;  // about 4 degrees
constexpr double kArcStepPixels = 3;
// Bounds for geometry that no sane drawing reaches: a visible arc piece is never longer than a
// few times the target, so these only stop corrupt coordinates from stalling a paint.
constexpr double kMaxArcSteps = 65536;
constexpr double kMaxArcDashRepeats = 65536;

}  // namespace

tagDASHPLAN<double> PlanArcDashes(double length, double total, double first)
{
    if (!(total > 0) || !(length >= 0))
        return {first, 0};
    const double rest = std::fabs(std::fmod(length, total));
    const double d = (rest + std::fabs(first)) / 2;
    return {IsDashElement(first) ? d : -d, std::floor(length / total)};
}

void CDrawRenderer::Arc(double cx, double cy, double radius, double start, double sweep)
{
    if (DrawsNothing())
        return;
    const tagARC arc{{cx, cy}, radius, start, sweep};
    tagARC pieces[kMaxArcPieces];
    int count = ClipArcToRect(1, arc, m_rcClip, pieces);
    if (count < 0)
        return;
    count = std::max(count, 1);
    if (m_nDashStyle == 0) {
        for (int i = count - 1; i >= 0; --i)
            SolidArc(pieces[i]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        tagARC piece = pieces[i];
        piece.start = NormAngle(piece.start);
        const double end = piece.start + piece.sweep;
        if (end > 360) {
            DashedArc({piece.centre, piece.radius, piece.start, 360 - piece.start});
            DashedArc({piece.centre, piece.radius, 0, end - 360});
        } else {
            DashedArc(piece);
        }
    }
}

void CDrawRenderer::SolidArc(const tagARC& arc)
{
    CDrawSink* sink = GetSink();
    const tagPIXRECT box = DeviceBox(arc);
    const tagPIXPOINT p = ToDevice(ArcPoint(arc, arc.start));
    const tagPIXPOINT q = ToDevice(ArcPoint(arc, arc.start + arc.sweep));
    if (IsFullCircle(arc)) {
        if (!sink->Ellipse(box))
            ArcPolyline(arc, arc.start, arc.sweep);
        return;
    }
    const int64_t manhattan = std::abs(int64_t{q.x} - p.x) + std::abs(int64_t{q.y} - p.y);
    const int64_t diameter = int64_t{box.right} - box.left;
    if (manhattan >= 2 && diameter > 2 && diameter < kMaxArcDiameter && arc.sweep > kMinArcCallSweep) {
        // An end just past a quadrant boundary makes the device draw the wrong way round: the
        // arc stops at the boundary and a straight piece covers the rest.
        const double rest = std::fmod(arc.start + arc.sweep, 90.0);
        if (rest <= 0 || rest > kQuadrantSnap) {
            if (sink->Arc(box, p, q))
                return;
        } else {
            const tagPIXPOINT corner = ToDevice(ArcPoint(arc, arc.start + arc.sweep - rest));
            if (sink->Arc(box, p, corner)) {
                if (corner != q) {
                    sink->MoveTo(corner.x, corner.y);
                    sink->LineTo(q.x, q.y);
                }
                return;
            }
        }
    }
    if (manhattan == 0) {
        const tagPIXPOINT m = ToDevice(ArcPoint(arc, arc.start + arc.sweep / 2));
        if (m == p) {
            sink->MoveTo(p.x, p.y);
            sink->LineTo(p.x + 1, p.y);
            return;
        }
        if (ToDeviceLength(ArcLength(arc)) < 2) {
            sink->MoveTo(p.x, p.y);
            sink->LineTo(m.x, m.y);
            return;
        }
    }
    ArcPolyline(arc, arc.start, arc.sweep);
}

// Straight pieces about kArcStepPixels long (at least 4), from the point at start to the point
// at start + sweep, skipping points that map to the pixel drawn last.
void CDrawRenderer::ArcPolyline(const tagARC& arc, double start, double sweep)
{
    CDrawSink* sink = GetSink();
    const double radians = sweep / kDegPerRad;
    double steps = std::floor(ToDeviceLength(arc.radius) * radians / kArcStepPixels);
    if (steps > 4)
        steps = std::min(steps - 1, kMaxArcSteps);
    else
        steps = 4;
    const double step = sweep / steps;
    tagPIXPOINT last = ToDevice(ArcPoint(arc, start));
    sink->MoveTo(last.x, last.y);
    for (double i = 1; i < steps; ++i) {
        const tagPIXPOINT p = ToDevice(ArcPoint(arc, start + i * step));
        if (p != last) {
            sink->LineTo(p.x, p.y);
            last = p;
        }
    }
    const tagPIXPOINT q = ToDevice(ArcPoint(arc, start + sweep));
    if (q != last)
        sink->LineTo(q.x, q.y);
}

void CDrawRenderer::DashedArc(const tagARC& arc)
{
    const tagDASHPATTERN& dash = m_dashDrawing[m_nDashStyle - 1];
    double end = arc.start + arc.sweep;
    const double rest = std::fmod(end, 90.0);
    const bool joint = rest > 0 && rest <= kQuadrantSnap && rest < arc.sweep &&
                       arc.radius * rest / kDegPerRad < dash.total;
    if (joint)
        end -= rest;
    const double length = arc.radius * (end - arc.start) / kDegPerRad;
    const double first = dash.elements.empty() ? 0 : dash.elements[0];
    const tagDASHPLAN<double> plan = PlanArcDashes(length, dash.total, first);
    if (plan.repeats > kMaxArcDashRepeats)
        return SolidArc(arc);
    double at = arc.start;
    for (double rep = 0; rep < plan.repeats; ++rep) {
        for (size_t i = 0; i < dash.elements.size(); ++i) {
            const double len = rep == 0 && i == 0 ? plan.first : dash.elements[i];
            const double angle = std::fabs(len) / arc.radius * kDegPerRad;
            if (IsDashElement(len))
                DrawArcDash(arc, at, angle);
            at += angle;
        }
    }
    DrawArcDash(arc, at, end - at);
    if (joint) {
        const tagPIXPOINT p = ToDevice(ArcPoint(arc, end));
        const tagPIXPOINT q = ToDevice(ArcPoint(arc, arc.start + arc.sweep));
        GetSink()->MoveTo(p.x, p.y);
        GetSink()->LineTo(q.x, q.y);
    }
}

void CDrawRenderer::DrawArcDash(const tagARC& arc, double start, double sweep)
{
    if (!(sweep > 0))
        return;
    const tagPIXPOINT p = ToDevice(ArcPoint(arc, start));
    const tagPIXPOINT q = ToDevice(ArcPoint(arc, start + sweep));
    if (p == q)
        return;
    const tagPIXRECT box = DeviceBox(arc);
    const int64_t diameter = int64_t{box.right} - box.left;
    if (diameter >= 2 && diameter < kMaxArcDiameter && sweep / kDegPerRad > kMinDashArcRadians &&
        GetSink()->Arc(box, p, q))
        return;
    ArcPolyline(arc, start, sweep);
}
