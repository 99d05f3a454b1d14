// Elliptic arcs as polylines: about one segment per 2 units of arc length, 20 to 180 segments,
// the points taken on the circle, flattened in y and turned by the tilt about the centre.
#include "ellipse.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kMinSegments = 20;
constexpr int kMaxSegments = 180;

bool IsUsable(const tagELLIPSEARC& arc)
{
    // A radius below the length tolerance has no point that differs from the centre.
    return std::isfinite(arc.centre.x) && std::isfinite(arc.centre.y) && std::isfinite(arc.radius) &&
           std::isfinite(arc.flatness) && std::isfinite(arc.tilt) && std::isfinite(arc.start) &&
           std::isfinite(arc.end) && std::isfinite(arc.end - arc.start + 360) && arc.radius >= kLengthTolerance;
}

int SegmentCount(double radius, double sweep)
{
    // Compared as a double first: a huge length must not be converted to int.
    const double count = std::trunc(kFullTurn * radius * sweep / 360 / 2);
    if (count > kMaxSegments)
        return kMaxSegments;
    if (!(count >= kMinSegments))
        return kMinSegments;
    return static_cast<int>(count) & ~1;
}

}  // namespace

bool IsArcCircular(double flatness)
{
    return std::fabs(flatness - 1) < kLengthTolerance;
}

// The ellipse's semi-axes along the tilt, scaled by |scale x| and |scale y| in drawing axes,
// give a new ellipse whose axes and tilt follow from the two angles Z and W; the start moves
// by alpha on the new ellipse's parameter circle.
void MapEllipseThroughScale(double scaleX, double scaleY, double angle, tagPLACEDARC& arc)
{
    double A = arc.radius;
    double B = arc.radius * arc.flatness;
    double theta = arc.tilt;
    const bool swapped = arc.flatness > 1;
    if (swapped) {
        std::swap(A, B);
        theta += 90;
    }
    const double a = std::fabs(scaleX);
    const double b = std::fabs(scaleY);
    const double s = std::sin(theta / kDegPerRad);
    const double c = std::cos(theta / kDegPerRad);
    const double Z = std::atan2((A * b + B * a) * s, (A * a + B * b) * c);
    const double W = std::atan2((B * a - A * b) * s, (A * a - B * b) * c);
    const double alpha = (Z + W) / 2;
    const double beta = (Z - W) / 2;
    double U;
    double V;
    if (std::sin(Z) == 0 || std::sin(W) == 0) {
        if (std::cos(Z) == 0 || std::cos(W) == 0)
            return;
        U = (A * a + B * b) * c / std::cos(Z);
        V = (A * a - B * b) * c / std::cos(W);
    } else {
        U = (A * b + B * a) * s / std::sin(Z);
        V = (B * a - A * b) * s / std::sin(W);
    }
    double newA = (U + V) / 2;
    double newB = (U - V) / 2;
    arc.tilt = NormAngle(beta * kDegPerRad);
    if (swapped) {
        std::swap(newA, newB);
        arc.tilt -= 90;
    }
    arc.radius = newA;
    arc.flatness = std::fabs(newB / newA);
    const bool whole = arc.sweep == 360.0;
    if (IsArcCircular(arc.flatness)) {
        if (!whole)
            arc.start = NormAngle(arc.start + angle);
        return;
    }
    if (!whole)
        arc.start = NormAngle(arc.start + alpha * kDegPerRad);
    arc.tilt = NormAngle(arc.tilt + angle);
}

void TessellateEllipse(const tagELLIPSEARC& arc, std::vector<tagBPOINT>& out)
{
    out.clear();
    if (!IsUsable(arc))
        return;
    double start = arc.start;
    const double end = arc.end;
    if (start > end)
        start -= 360;
    const double sweep = end - start;
    const int n = SegmentCount(arc.radius, sweep);

    double tiltCos = 1;
    double tiltSin = 0;
    if (std::fmod(arc.tilt, 360) != 0) {
        tiltCos = std::cos(arc.tilt / kDegPerRad);
        tiltSin = std::sin(arc.tilt / kDegPerRad);
    }
    // The angle advances by a fixed step: the unit vector is turned by it instead of calling
    // cos and sin for every point; the last point is computed at the end angle itself.
    const double step = sweep / n / kDegPerRad;
    const double stepCos = std::cos(step);
    const double stepSin = std::sin(step);
    double c = std::cos(start / kDegPerRad);
    double s = std::sin(start / kDegPerRad);
    out.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        if (i == n) {
            c = std::cos(end / kDegPerRad);
            s = std::sin(end / kDegPerRad);
        }
        const double x = arc.radius * c;
        const double y = arc.radius * s * arc.flatness;
        const tagBPOINT p{arc.centre.x + x * tiltCos - y * tiltSin, arc.centre.y + x * tiltSin + y * tiltCos};
        if (out.empty() || !PointsEqual(out.back(), p))
            out.push_back(p);
        const double nextCos = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = nextCos;
    }
}

void TessellateConjugateEllipse(tagBPOINT centre, tagBPOINT u, tagBPOINT v, double start, double sweep,
                                std::vector<tagBPOINT>& out)
{
    out.clear();
    const double radius = std::max(std::hypot(u.x, u.y), std::hypot(v.x, v.y));
    if (!std::isfinite(radius) || radius < kLengthTolerance || !std::isfinite(centre.x) || !std::isfinite(centre.y) ||
        !std::isfinite(start) || !(sweep > 0) || !std::isfinite(sweep))
        return;
    sweep = std::min(sweep, 360.0);
    const int n = SegmentCount(radius, sweep);
    out.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        const double t = (start + sweep * i / n) / kDegPerRad;
        const double c = std::cos(t);
        const double s = std::sin(t);
        const tagBPOINT p{centre.x + u.x * c + v.x * s, centre.y + u.y * c + v.y * s};
        if (out.empty() || !PointsEqual(out.back(), p))
            out.push_back(p);
    }
}

bool AppendEllipse(const tagELLIPSEARC& arc, int16_t layer, uint8_t lineStyle, uint8_t colour,
                   CDrawStore& store, std::vector<tagBPOINT>& scratch)
{
    TessellateEllipse(arc, scratch);
    if (scratch.size() < 2)
        return false;
    return store.AddPoly(layer, lineStyle, colour, scratch) != SIZE_MAX;
}
