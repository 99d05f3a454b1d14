// Geometry on points, segments, rectangles and arcs with the library's tolerance rules:
// angles, distances, polar steps, offsets, intersections, on-segment and on-arc tests, boxes.
#include "model/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds everything from a few small steps: angles are reduced by NormAngle0 or NormAngle, and new
// points come mostly from Offset, which moves a point along a cosine and sine pair. Nearly
// vertical, horizontal or empty segments are sorted out by tolerance before a general formula
// divides by their size. The longest path is ArcBox, which finds an arc's extremes through
// IntersectSegmentArc, and that in turn relies on FootOfPerpendicular, IsOnSegment and IsOnArc. No
// state is kept between calls.
tagBPOINT Offset(tagBPOINT p, double d, double cos, double sin)
{
    return {p.x + d * cos, p.y + d * sin};
}

}  // namespace

// ---- angles

double NormAngle0(double a)
{
    if (std::fabs(a) < kLengthTolerance)
        return 0;
    const double r = std::fmod(a, 360.0);  // truncated quotient: r has the sign of a
    // A remainder just under a full turn snaps to 0, so 359.9995 and 0 count as the same
    // direction. The sign is kept otherwise: 365 gives 5 and -30 stays -30.
    if (std::fabs(r - 360.0) < kLengthTolerance)
        return 0;
    return r;
}

double NormAngle(double a)
{
    const double r = NormAngle0(a);
    // Only negative remainders need a turn added: -30 becomes 330.
    return r < 0 ? r + 360.0 : r;
}

double AngleDeg(double y, double x)
{
    // y + 0.0 turns -0 into +0, so that atan2 gives +180 rather than -180 on the negative x axis.
    return std::atan2(y + 0.0, x) * kDegPerRad;
}

double AngleOf(tagBPOINT p, tagBPOINT q)
{
    return NormAngle(RawAngleOf(p, q));
}

// Coinciding points give angle 0.
double RawAngleOf(tagBPOINT p, tagBPOINT q)
{
    return AngleDeg(q.y - p.y, q.x - p.x);
}

double SegmentAngle(const tagSEGMENT& s)
{
    return AngleOf(s.start, s.end);
}

double RawSegmentAngle(const tagSEGMENT& s)
{
    return RawAngleOf(s.start, s.end);
}

double ArcAngleOf(const tagARC& arc, tagBPOINT p)
{
    return AngleOf(arc.centre, p);
}

// ---- distances and directions

double Distance(tagBPOINT p, tagBPOINT q)
{
    return std::hypot(q.x - p.x, q.y - p.y);
}

double SegmentLength(const tagSEGMENT& s)
{
    return Distance(s.start, s.end);
}

tagDIRECTION UnitDirection(const tagSEGMENT& s)
{
    tagDIRECTION dir;
    dir.length = SegmentLength(s);
    // A shorter segment keeps the default direction (1, 0), which avoids a division by zero. The
    // true length is still returned, so a caller that needs a real direction must test it.
    if (dir.length >= kLengthTolerance) {
        dir.cos = (s.end.x - s.start.x) / dir.length;
        dir.sin = (s.end.y - s.start.y) / dir.length;
    }
    return dir;
}

int SegmentClass(const tagSEGMENT& s)
{
    // The x test comes first, so a segment that is short in both directions counts as vertical.
    if (std::fabs(s.end.x - s.start.x) < kLengthTolerance)
        return 0;
    if (std::fabs(s.end.y - s.start.y) < kLengthTolerance)
        return 1;
    return 2;
}

double ArcLength(const tagARC& arc)
{
    return arc.radius * kFullTurn * arc.sweep / 360.0;
}

bool IsFullCircle(const tagARC& arc)
{
    // The comparison is exact: a sweep of 359.9999 is still handled as an arc with two ends.
    return arc.sweep == 360.0;
}

// ---- points

bool PointsEqual(tagBPOINT p, tagBPOINT q, double tol)
{
    return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol;
}

tagBPOINT Midpoint(tagBPOINT p, tagBPOINT q)
{
    return {(p.x + q.x) / 2, (p.y + q.y) / 2};
}

tagBPOINT PolarPoint(tagBPOINT p, double angle, double d)
{
    // Returning p itself keeps its coordinates free of rounding. A negative d steps the opposite
    // way.
    if (std::fabs(d) < kLengthTolerance)
        return p;
    const double rad = NormAngle0(angle) / kDegPerRad;
    return Offset(p, d, std::cos(rad), std::sin(rad));
}

tagSEGMENT PolarSegment(tagBPOINT p, double angle, double d)
{
    return {p, PolarPoint(p, angle, d)};
}

tagBPOINT ArcPoint(const tagARC& arc, double angle)
{
    const double rad = NormAngle0(angle) / kDegPerRad;
    return Offset(arc.centre, arc.radius, std::cos(rad), std::sin(rad));
}

tagBPOINT ArcMidpoint(const tagARC& arc)
{
    return ArcPoint(arc, arc.start + arc.sweep / 2);
}

// Projects p on the infinite line, so the foot may lie beyond either end. For (3, 4) and the line
// (0, 0) to (10, 0), t is 3 and the foot (3, 0). A line shorter than the tolerance is taken as
// horizontal through its start.
tagBPOINT FootOfPerpendicular(tagBPOINT p, const tagSEGMENT& line)
{
    const tagDIRECTION dir = UnitDirection(line);
    const double t = (p.x - line.start.x) * dir.cos + (p.y - line.start.y) * dir.sin;
    return Offset(line.start, t, dir.cos, dir.sin);
}

std::array<tagBPOINT, 5> RectToPolygon(const tagDRECT& rect)
{
    return {{{rect.x1, rect.y1}, {rect.x2, rect.y1}, {rect.x2, rect.y2}, {rect.x1, rect.y2},
             {rect.x1, rect.y1}}};
}

double MinX(const tagSEGMENT& s)
{
    return std::min(s.start.x, s.end.x);
}

double MaxX(const tagSEGMENT& s)
{
    return std::max(s.start.x, s.end.x);
}

double MinY(const tagSEGMENT& s)
{
    return std::min(s.start.y, s.end.y);
}

double MaxY(const tagSEGMENT& s)
{
    return std::max(s.start.y, s.end.y);
}

// ---- segments

tagSEGMENT OffsetSegment(const tagSEGMENT& s, int side, double d)
{
    const bool left = side == 0;
    const double angle = RawSegmentAngle(s);
    // Near 0, 180 and 90 degrees the normal is exact, so offsets of axis lines keep their coordinates.
    tagBPOINT normal;
    if (std::fabs(angle) < kLengthTolerance) {
        normal = {0, left ? 1.0 : -1.0};
    } else if (std::fabs(angle - 180.0) < kLengthTolerance) {
        normal = {0, left ? -1.0 : 1.0};
    } else if (std::fabs(angle - 90.0) < kLengthTolerance) {
        normal = {left ? -1.0 : 1.0, 0};
    } else {
        // The raw angle runs from -180 to 180, so a segment pointing straight down has -90 and
        // comes here: its left normal is at angle 0, which is (1, 0).
        const double rad = (left ? angle + 90.0 : angle - 90.0) / kDegPerRad;
        normal = {std::cos(rad), std::sin(rad)};
    }
    return {Offset(s.start, d, normal.x, normal.y), Offset(s.end, d, normal.x, normal.y)};
}

// The angle must already lie in [0, 360), as NormAngle gives it, because the first branch takes
// everything below the tolerance as horizontal. The result runs in the direction of the angle, so
// at 180 it starts on the right.
tagSEGMENT CentredSegment(tagBPOINT p, double angle, double length)
{
    const double half = length / 2;
    if (angle < kLengthTolerance)
        return {{p.x - half, p.y}, {p.x + half, p.y}};
    if (std::fabs(angle - 180.0) < kLengthTolerance)
        return {{p.x + half, p.y}, {p.x - half, p.y}};
    if (std::fabs(angle - 90.0) < kLengthTolerance)
        return {{p.x, p.y - half}, {p.x, p.y + half}};
    if (std::fabs(angle - 270.0) < kLengthTolerance)
        return {{p.x, p.y + half}, {p.x, p.y - half}};
    return {PolarPoint(p, angle + 180.0, half), PolarPoint(p, angle, half)};
}

tagBPOINT StepAlong(const tagSEGMENT* dir, tagBPOINT a, tagBPOINT b, double d)
{
    const tagSEGMENT line = dir ? *dir : tagSEGMENT{a, b};
    // Without dir the step is measured from a but must end d beyond b: from (0, 0) to (10, 0) with
    // d 2, it becomes 12 and the result is (12, 0).
    if (!dir)
        d += Distance(a, b);
    switch (SegmentClass(line)) {
    case 1:
        // The sign comes from the positions of a and b, not from the direction in which dir was
        // drawn.
        return {a.x >= b.x ? a.x - d : a.x + d, a.y};
    case 0:
        return {a.x, a.y >= b.y ? a.y - d : a.y + d};
    default: {
        // Projecting a and b on dir gives a segment that runs from a towards b, so here too the
        // orientation of dir has no effect.
        const tagSEGMENT along =
            dir ? tagSEGMENT{FootOfPerpendicular(a, line), FootOfPerpendicular(b, line)} : line;
        const tagDIRECTION u = UnitDirection(along);
        return Offset(a, d, u.cos, u.sin);
    }
    }
}

// ---- intersections and tests

std::optional<tagBPOINT> IntersectLines(const tagSEGMENT& s1, const tagSEGMENT& s2)
{
    const int c1 = SegmentClass(s1);
    const int c2 = SegmentClass(s2);
    // Two lines of the same axis class are parallel; even coinciding ones give no point.
    if (c1 != 2 && c1 == c2)
        return std::nullopt;
    // Axis lines hand over their coordinates directly, which keeps them exact.
    if (c1 == 0 && c2 == 1)
        return tagBPOINT{s1.start.x, s2.start.y};
    if (c1 == 1 && c2 == 0)
        return tagBPOINT{s2.start.x, s1.start.y};
    const tagBPOINT d1{s1.start.x - s1.end.x, s1.start.y - s1.end.y};
    const tagBPOINT d2{s2.start.x - s2.end.x, s2.start.y - s2.end.y};
    // Slopes are compared only when both x differences are large enough to divide by.
    if (std::fabs(d1.x) > kLengthTolerance && std::fabs(d2.x) > kLengthTolerance &&
        std::fabs(d1.y / d1.x - d2.y / d2.x) < kAngleListTolerance)
        return std::nullopt;
    const double t = d1.y * d2.x - d1.x * d2.y;
    if (std::fabs(t) < kLengthTolerance)
        return std::nullopt;
    // m is the distance from the end of s1 back towards its start, as a fraction. For (0, 0)-(2,
    // 2) and (0, 2)-(2, 0), t is 8, m is 4 / 8 = 0.5 and the point is (1, 1).
    const double m =
        (d2.x * (s2.end.y - s1.end.y) - d2.y * (s2.end.x - s1.end.x)) / t;
    return tagBPOINT{s1.end.x + m * d1.x, s1.end.y + m * d1.y};
}

int IntersectSegmentArc(const tagSEGMENT& s, const tagARC& arc, tagBPOINT out[2])
{
    const tagDRECT circleBox{arc.centre.x - arc.radius, arc.centre.y - arc.radius,
                             arc.centre.x + arc.radius, arc.centre.y + arc.radius};
    // A cheap box test first; this and the other early exits leave out untouched.
    if (!SegmentMayHitRect(s, circleBox))
        return 0;
    const tagDIRECTION u = UnitDirection(s);
    if (u.length < kLengthTolerance)
        return 0;
    const tagBPOINT foot = FootOfPerpendicular(arc.centre, s);
    const double dist = Distance(arc.centre, foot);
    if (dist > arc.radius + kLengthTolerance)
        return 0;
    const double h2 = arc.radius * arc.radius - dist * dist;
    // Within the tolerance dist may exceed the radius slightly, and the square root of a negative
    // h2 would be NaN.
    const double h = h2 < 0 ? 0 : std::sqrt(h2);
    // The line touches the circle, so both crossings merge into the foot. It is written even when
    // the count is 0, so callers must go by the count.
    if (h < kLengthTolerance) {
        out[0] = foot;
        return IsOnSegment(foot, s) && IsOnArc(foot, arc) ? 1 : 0;
    }
    // The crossings lie h either side of the foot, the one nearer the segment's start first. For
    // radius 5 around the origin and a line at y 3, h is 4 and they are (-4, 3) and (4, 3).
    const tagBPOINT candidates[2] = {Offset(foot, -h, u.cos, u.sin), Offset(foot, h, u.cos, u.sin)};
    // Counted points go to the front; a candidate that fails follows them.
    int counted = 0;
    // One index climbs from 0 and the other falls from 2; two candidates fill the two places
    // without overlap.
    int last = 2;
    for (const tagBPOINT& p : candidates) {
        if (IsOnSegment(p, s) && IsOnArc(p, arc))
            out[counted++] = p;
        else
            out[--last] = p;
    }
    return counted;
}

bool InSegmentBox(tagBPOINT p, const tagSEGMENT& s)
{
    return p.x >= MinX(s) - kLengthTolerance && p.x <= MaxX(s) + kLengthTolerance &&
           p.y >= MinY(s) - kLengthTolerance && p.y <= MaxY(s) + kLengthTolerance;
}

bool IsOnSegment(tagBPOINT p, const tagSEGMENT& s)
{
    if (!InSegmentBox(p, s))
        return false;
    const double dx = s.end.x - s.start.x;
    const double dy = s.end.y - s.start.y;
    // For a nearly vertical or horizontal segment the widened box is already a thin strip, so
    // passing it is enough, and no division by a tiny difference follows.
    if (std::fabs(dx) < kLengthTolerance || std::fabs(dy) < kLengthTolerance)
        return true;
    // Solve along the steeper axis so that the slope stays at most 1.
    if (std::fabs(dx) <= std::fabs(dy))
        return std::fabs(s.start.x + (p.y - s.start.y) * dx / dy - p.x) <= kDirectionTolerance;
    return std::fabs(s.start.y + (p.x - s.start.x) * dy / dx - p.y) <= kDirectionTolerance;
}

// Tests the angle only, never the distance from the centre, so the caller must supply a point on
// the circle.
bool IsOnArc(tagBPOINT p, const tagARC& arc)
{
    if (IsFullCircle(arc))
        return true;
    double a = ArcAngleOf(arc, p);
    const double c = arc.start < 0 ? arc.start + 360.0 : arc.start;
    // Lifts angles past the 0 crossing into the range of the sweep: with start 350 and sweep 20, a
    // point at 5 becomes 365 and lies within 350 to 370. A point barely below the start is not
    // lifted, so the tolerance there can still accept it.
    if (a < c - kDirectionTolerance)
        a += 360.0;
    return c - kLengthTolerance <= a && a <= c + arc.sweep + kLengthTolerance;
}

// Compares boxes only: false rules out a hit, while true may still be a diagonal that passes a
// corner. Touching an edge counts as a possible hit.
bool SegmentMayHitRect(const tagSEGMENT& s, const tagDRECT& rect)
{
    return !(MaxX(s) < rect.x1 || MinX(s) > rect.x2 || MaxY(s) < rect.y1 || MinY(s) > rect.y2);
}

// Each side has its own hex digit, so codes combine: above and to the right gives 0x1010. A point
// on an edge counts as inside.
unsigned RegionCode(tagBPOINT p, const tagDRECT& rect)
{
    unsigned code = 0;
    if (p.x < rect.x1)
        code |= 0x1;
    if (p.x > rect.x2)
        code |= 0x10;
    if (p.y < rect.y1)
        code |= 0x100;
    if (p.y > rect.y2)
        code |= 0x1000;
    return code;
}

// ---- boxes

void AddToBox(tagBPOINT p, tagBPOINT& min, tagBPOINT& max)
{
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
}

void ArcBox(const tagARC& arc, tagBPOINT& min, tagBPOINT& max)
{
    const tagBPOINT c = arc.centre;
    const double r = arc.radius;
    // For a full circle two opposite corners of its square are enough.
    if (IsFullCircle(arc)) {
        AddToBox({c.x - r, c.y - r}, min, max);
        AddToBox({c.x + r, c.y + r}, min, max);
        return;
    }
    // The extreme points of the arc are where it crosses the axes through its centre.
    const tagSEGMENT axes[2] = {{{c.x - 2 * r, c.y}, {c.x + 2 * r, c.y}},
                                {{c.x, c.y - 2 * r}, {c.x, c.y + 2 * r}}};
    // Each axis reaches twice the radius both ways, so its ends never cut off a crossing. An arc
    // from 45 through 90 degrees with radius 1 meets only the upper half, at (0, 1), which is
    // higher than both of its ends.
    for (const tagSEGMENT& axis : axes) {
        tagBPOINT hits[2];
        const int n = IntersectSegmentArc(axis, arc, hits);
        // Entries from n onwards are not on the arc or not set, and would spoil the box.
        for (int i = 0; i < n; ++i)
            AddToBox(hits[i], min, max);
    }
    AddToBox(ArcPoint(arc, arc.start), min, max);
    AddToBox(ArcMidpoint(arc), min, max);
    AddToBox(ArcPoint(arc, arc.start + arc.sweep), min, max);
}

void InflateRect(tagDRECT& rect, double f)
{
    // Both margins are worked out before any side moves; otherwise the second side would grow by a
    // share of the already widened size.
    const double dx = f * (rect.x2 - rect.x1);
    const double dy = f * (rect.y2 - rect.y1);
    rect.x1 -= dx;
    rect.x2 += dx;
    rect.y1 -= dy;
    rect.y2 += dy;
}
