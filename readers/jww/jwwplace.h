// Placement of JWW entities: points, the transform of a block insert, and arcs, which may turn
// into ellipses under a non-uniform scale.
#pragma once

#include <cmath>

#include "readers/common/ellipse.h"
#include "readers/jww/jwwrecords.h"

// Values from a file may be NaN or infinite; what is not finite is not drawn.
template <typename... T>
bool AreFinite(T... values)
{
    return (std::isfinite(values) && ...);
}

// Scale, rotate (unless the angle is exactly 0), translate.
inline tagBPOINT PlaceJwwPoint(const tagJWWXFORM& x, tagBPOINT p)
{
    double px = p.x * x.scaleX;
    double py = p.y * x.scaleY;
    if (x.angle != 0) {
        const double rx = px * x.cos - py * x.sin;
        py = px * x.sin + py * x.cos;
        px = rx;
    }
    return {px + x.tx, py + x.ty};
}

// The transform a block definition is converted with when insert is placed under x.
tagJWWXFORM MakeJwwChildTransform(const tagJWWXFORM& x, const tagJWWBLOCK& insert);

// Angles from the record, then placement under x. False for an arc too small to draw.
bool PlaceJwwArc(const tagJWWENKO& enko, const tagJWWXFORM& x, tagPLACEDARC& out);
