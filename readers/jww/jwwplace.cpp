// Placement of JWW arcs and block transforms: angles in degrees, mirroring under negative scales,
// and the exact mapping of an ellipse through a non-uniform scale.
#include "jwwplace.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kUniformTolerance = 0.01;
constexpr double kWhole = 360;

// The arc angles as the record gives them, before any placement.
void SetRecordAngles(const tagJWWENKO& enko, bool circular, tagJWWPLACEDARC& arc)
{
    if (enko.fullCircle == 1) {
        arc.start = 0;
        arc.sweep = kWhole;
        return;
    }
    arc.start = NormAngle(enko.start * kDegPerRad);
    arc.sweep = enko.arc * kDegPerRad;
    if (arc.sweep < 0) {
        arc.start = NormAngle(arc.start + arc.sweep);
        arc.sweep = -arc.sweep;
    }
    if (circular && arc.tilt != 0)
        arc.start = NormAngle(arc.start + arc.tilt);
}

void MirrorArc(const tagJWWXFORM& x, tagJWWPLACEDARC& arc)
{
    if (x.scaleX < 0) {
        arc.start = 180 - (arc.start + arc.sweep);
        if (arc.start < 0)
            arc.start += kWhole;
    }
    if (x.scaleY < 0) {
        arc.start = kWhole - (arc.start + arc.sweep);
        if (arc.start < 0)
            arc.start += kWhole;
    }
}

// The ellipse's semi-axes along the tilt, scaled by |scale x| and |scale y| in drawing axes,
// give a new ellipse whose axes and tilt follow from the two angles Z and W; the start moves
// by alpha on the new ellipse's parameter circle.
void MapEllipseThroughScale(const tagJWWXFORM& x, tagJWWPLACEDARC& arc)
{
    double A = arc.radius;
    double B = arc.radius * arc.flatness;
    double theta = arc.tilt;
    const bool swapped = arc.flatness > 1;
    if (swapped) {
        std::swap(A, B);
        theta += 90;
    }
    const double a = std::fabs(x.scaleX);
    const double b = std::fabs(x.scaleY);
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
    const bool whole = arc.sweep == kWhole;
    if (IsJwwArcCircular(arc.flatness)) {
        if (!whole)
            arc.start = NormAngle(arc.start + x.angle);
        return;
    }
    if (!whole)
        arc.start = NormAngle(arc.start + alpha * kDegPerRad);
    arc.tilt = NormAngle(arc.tilt + x.angle);
}

}  // namespace

bool IsJwwArcCircular(double flatness)
{
    return std::fabs(flatness - 1) < kLengthTolerance;
}

tagJWWXFORM MakeJwwChildTransform(const tagJWWXFORM& x, const tagJWWBLOCK& insert)
{
    tagJWWXFORM child;
    const tagBPOINT origin = PlaceJwwPoint(x, {insert.refX, insert.refY});
    child.tx = origin.x;
    child.ty = origin.y;
    child.angle = x.angle + insert.rotation * kDegPerRad;
    child.scaleX = x.scaleX * insert.scaleX;
    child.scaleY = x.scaleY * insert.scaleY;
    child.bUniform = std::fabs(std::fabs(child.scaleX) - std::fabs(child.scaleY)) < kUniformTolerance;
    child.cos = std::cos(child.angle / kDegPerRad);
    child.sin = std::sin(child.angle / kDegPerRad);
    return child;
}

bool PlaceJwwArc(const tagJWWENKO& enko, const tagJWWXFORM& x, tagJWWPLACEDARC& out)
{
    tagJWWPLACEDARC arc;
    arc.centre = PlaceJwwPoint(x, {enko.cx, enko.cy});
    arc.radius = enko.radius;
    arc.flatness = enko.flatness;
    arc.tilt = enko.tilt * kDegPerRad;
    const bool circular = IsJwwArcCircular(enko.flatness);
    SetRecordAngles(enko, circular, arc);
    if (circular) {
        if (arc.sweep == 0 || kWhole - arc.sweep < kLengthTolerance) {
            arc.start = 0;
            arc.sweep = kWhole;
        } else if (arc.sweep < kLengthTolerance) {
            return false;
        }
    }
    const bool whole = arc.sweep == kWhole;
    if (!whole)
        MirrorArc(x, arc);
    if (circular) {
        arc.radius *= std::fabs(x.scaleX);
        if (!x.bUniform) {
            arc.flatness = std::fabs(x.scaleY / x.scaleX);
            arc.tilt = x.angle;
        } else if (!whole) {
            arc.start = NormAngle(arc.start + x.angle);
        }
    } else if (!x.bUniform) {
        MapEllipseThroughScale(x, arc);
    } else {
        arc.radius *= std::fabs(x.scaleX);
        arc.tilt += x.angle;
    }
    out = arc;
    return true;
}
