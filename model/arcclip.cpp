// Clipping of circular arcs to a rectangle: the arc is cut at its crossings with the edges and
// each piece is kept or dropped by where its middle lies.
#include "model/geometry.h"

#include <cmath>

namespace {

// An angle's place counterclockwise from first: angles before first come a turn later.
double TurnFrom(double first, double a)
{
    return a < first ? a + 360.0 : a;
}

// Adds a to the list unless an angle within the list tolerance is already there.
void AddAngle(double* list, int& count, double a)
{
    for (int i = 0; i < count; ++i) {
        if (std::fabs(list[i] - a) < kAngleListTolerance)
            return;
    }
    list[count++] = a;
}

// Collects the arc's end angles (not for a full circle) and the angles of its crossings with the
// rectangle's edges; returns the count. list has room for kMaxArcPieces angles.
int CollectAngles(const tagARC& arc, const tagDRECT& rect, double* list)
{
    int count = 0;
    if (!IsFullCircle(arc)) {
        list[count++] = NormAngle(arc.start);
        list[count++] = NormAngle(arc.start + arc.sweep);
    }
    const std::array<tagBPOINT, 5> corners = RectToPolygon(rect);
    for (int i = 0; i < 4; ++i) {
        tagBPOINT hits[2];
        // A tangent gives one point: two crossings lie at least 0.002 apart, never equal.
        const int n = IntersectSegmentArc({corners[i], corners[i + 1]}, arc, hits);
        for (int j = 0; j < n; ++j)
            AddAngle(list, count, ArcAngleOf(arc, hits[j]));
    }
    return count;
}

}  // namespace

int SortAngles(double* list, int count)
{
    if (count <= 1)
        return count;
    const double first = list[0];
    // Insertion sort of the rest by its place after the first: at most a few angles.
    for (int i = 2; i < count; ++i) {
        const double a = list[i];
        int j = i;
        for (; j > 1 && TurnFrom(first, list[j - 1]) > TurnFrom(first, a); --j)
            list[j] = list[j - 1];
        list[j] = a;
    }
    int kept = 1;
    for (int i = 1; i < count; ++i) {
        if (std::fabs(TurnFrom(first, list[i]) - TurnFrom(first, list[kept - 1])) >= kLengthTolerance)
            list[kept++] = list[i];
    }
    return kept;
}

int ClipArcToRect(int mode, const tagARC& arc, const tagDRECT& rect, tagARC* pieces)
{
    if (pieces)
        pieces[0] = arc;
    const tagBPOINT& c = arc.centre;
    const unsigned low = RegionCode({c.x - arc.radius, c.y - arc.radius}, rect);
    const unsigned high = RegionCode({c.x + arc.radius, c.y + arc.radius}, rect);
    if (low == 0 && high == 0)
        return 0;
    const bool full = IsFullCircle(arc);
    if (full && ((low & (0x10 | 0x1000)) || (high & (0x1 | 0x100))))
        return -1;

    double angles[kMaxArcPieces];
    int count = CollectAngles(arc, rect, angles);
    if (count == 0)
        return -1;
    if (!full && count == 2) {
        tagDRECT widened = rect;
        widened.x1 -= kLengthTolerance;
        widened.y1 -= kLengthTolerance;
        widened.x2 += kLengthTolerance;
        widened.y2 += kLengthTolerance;
        return RegionCode(ArcMidpoint(arc), widened) == 0 ? 0 : -1;
    }
    count = SortAngles(angles, count);
    if (full)
        angles[count++] = angles[0];  // a circle has no end angles: at most 8 crossings, room for 1 more

    int passed = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const double a = angles[i];
        const double b = angles[i + 1];
        const double middle = (a + b) / 2 + (a > b ? 180.0 : 0.0);
        const bool inside = RegionCode(ArcPoint(arc, middle), rect) == 0;
        if (inside != (mode == 1))
            continue;
        if (pieces)
            pieces[passed] = {arc.centre, arc.radius, a, NormAngle(b - a)};
        ++passed;
    }
    return passed;
}
