// Placement of JWW arcs and block transforms: angles in degrees and mirroring under negative
// scales; ellipses under a non-uniform scale go through the shared exact mapping.
#include "jwwplace.h"

#include <cmath>
#include <utility>

namespace {

// Absolute, not relative: scales 1 and 1.005 count as uniform, and scale x is then used for both
// axes.
constexpr double kUniformTolerance = 0.01;
constexpr double kWhole = 360;

// The arc angles as the record gives them, before any placement.
void SetRecordAngles(const tagJWWENKO& enko, bool circular, tagPLACEDARC& arc)
{
    if (enko.fullCircle == 1) {
        arc.start = 0;
        arc.sweep = kWhole;
        return;
    }
    arc.start = NormAngle(enko.start * kDegPerRad);
    arc.sweep = enko.arc * kDegPerRad;
    // Sweeps are kept positive by starting from the other end: start 90 with sweep -30 becomes
    // start 60 with sweep 30.
    if (arc.sweep < 0) {
        arc.start = NormAngle(arc.start + arc.sweep);
        arc.sweep = -arc.sweep;
    }
    // A circle has no axis to tilt, so its tilt moves the start angle; an ellipse keeps the tilt
    // separate.
    if (circular && arc.tilt != 0)
        arc.start = NormAngle(arc.start + arc.tilt);
}

// Mirroring reverses direction, so the old end becomes the new start and the sweep stays. Start 30
// with sweep 60 gives start 90 under a negative x scale; a negative y scale as well then gives
// 210, a half turn from 30.
void MirrorArc(const tagJWWXFORM& x, tagPLACEDARC& arc)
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

}  // namespace

tagJWWXFORM MakeJwwChildTransform(const tagJWWXFORM& x, const tagJWWBLOCK& insert)
{
    tagJWWXFORM child;
    const tagBPOINT origin = PlaceJwwPoint(x, {insert.refX, insert.refY});
    child.tx = origin.x;
    child.ty = origin.y;
    child.angle = x.angle + insert.rotation * kDegPerRad;
    child.scaleX = x.scaleX * insert.scaleX;
    child.scaleY = x.scaleY * insert.scaleY;
    // Judged on the combined scales: a parent of 2 by 1 with an insert of 1 by 2 is uniform again.
    child.bUniform = std::fabs(std::fabs(child.scaleX) - std::fabs(child.scaleY)) < kUniformTolerance;
    child.cos = std::cos(child.angle / kDegPerRad);
    child.sin = std::sin(child.angle / kDegPerRad);
    return child;
}

bool PlaceJwwArc(const tagJWWENKO& enko, const tagJWWXFORM& x, tagPLACEDARC& out)
{
    tagPLACEDARC arc;
    arc.centre = PlaceJwwPoint(x, {enko.cx, enko.cy});
    arc.radius = enko.radius;
    arc.flatness = enko.flatness;
    arc.tilt = enko.tilt * kDegPerRad;
    const bool circular = IsArcCircular(enko.flatness);
    SetRecordAngles(enko, circular, arc);
    if (circular) {
        // For circular arcs a sweep of 0 means a full circle, as does one just short of 360 or
        // beyond it.
        if (arc.sweep == 0 || kWhole - arc.sweep < kLengthTolerance) {
            arc.start = 0;
            arc.sweep = kWhole;
        } else if (arc.sweep < kLengthTolerance) {
            return false;
        }
    }
    const bool whole = arc.sweep == kWhole;
    // Mirroring precedes the rotation below because points are also scaled before they are
    // rotated.
    if (!whole)
        MirrorArc(x, arc);
    if (circular) {
        arc.radius *= std::fabs(x.scaleX);
        // The circle becomes an ellipse: radius 10 under scales 2 and 1 gives radius 20 and
        // flatness 0.5. The rotation goes into the tilt, so the start angle must not receive it
        // too.
        if (!x.bUniform) {
            arc.flatness = std::fabs(x.scaleY / x.scaleX);
            arc.tilt = x.angle;
        } else if (!whole) {
            arc.start = NormAngle(arc.start + x.angle);
        }
    } else if (!x.bUniform) {
        MapEllipseThroughScale(x.scaleX, x.scaleY, x.angle, arc);
    } else {
        arc.radius *= std::fabs(x.scaleX);
        arc.tilt += x.angle;
    }
    out = arc;
    return true;
}
