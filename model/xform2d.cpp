// Affine matrices: applying, composing and building translations, rotations and scalings about
// a point, each recording the angle and scale factors it was built from.
#include "model/xform2d.h"

#include <cmath>

// Builders fill a matrix, MatCompose chains two of them, and MatApply maps points through the six
// coefficients without looking at the recorded angle or factors. MatClear leaves a matrix that
// sends all points to the origin, not the identity, so each builder that calls it must set both
// diagonal entries itself. The segment and in-place forms go through MatApply and so follow the
// same formula.
void MatClear(tagXFORM2D& m)
{
    m = tagXFORM2D{0, 0, 0, 0, 0, 0, 0, 1, 1};
}

tagBPOINT MatApply(const tagXFORM2D& m, tagBPOINT p)
{
    return {p.x * m.m00 + p.y * m.m01 + m.tx, p.x * m.m10 + p.y * m.m11 + m.ty};
}

void MatApplyInPlace(const tagXFORM2D& m, tagBPOINT& p)
{
    p = MatApply(m, p);
}

tagSEGMENT MatApplySegment(const tagXFORM2D& m, const tagSEGMENT& s)
{
    return {MatApply(m, s.start), MatApply(m, s.end)};
}

tagXFORM2D MatCompose(const tagXFORM2D& first, const tagXFORM2D& then)
{
    tagXFORM2D r;
    r.m00 = then.m00 * first.m00 + then.m01 * first.m10;
    r.m01 = then.m00 * first.m01 + then.m01 * first.m11;
    // The first translation passes through the second matrix: a move by (10, 0) followed by a 90
    // degree turn gives the translation (0, 10).
    r.tx = then.m00 * first.tx + then.m01 * first.ty + then.tx;
    r.m10 = then.m10 * first.m00 + then.m11 * first.m10;
    r.m11 = then.m10 * first.m01 + then.m11 * first.m11;
    r.ty = then.m10 * first.tx + then.m11 * first.ty + then.ty;
    r.angle = first.angle + then.angle;
    r.scaleX = first.scaleX * then.scaleX;
    r.scaleY = first.scaleY * then.scaleY;
    return r;
}

bool MatTranslate(tagXFORM2D& m, tagBPOINT v)
{
    MatClear(m);
    m.m00 = 1;
    m.m11 = 1;
    m.tx = v.x;
    m.ty = v.y;
    return v.x != 0 || v.y != 0;
}

bool MatRotateAbout(tagXFORM2D& m, tagBPOINT p, double angle)
{
    MatClear(m);
    const double rad = angle / kDegPerRad;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    m.m00 = c;
    m.m01 = -s;
    m.m10 = s;
    m.m11 = c;
    // This translation keeps p fixed: 90 degrees about (1, 1) gives tx = 2 and ty = 0, so (1, 1)
    // maps to itself.
    m.tx = (1 - c) * p.x + s * p.y;
    m.ty = (1 - c) * p.y - s * p.x;
    m.angle = angle;
    // Only an angle of exactly 0 counts as no effect; 360 still returns true.
    return angle != 0;
}

bool MatScaleAbout(tagXFORM2D& m, tagBPOINT p, double sx, double sy)
{
    MatClear(m);
    m.m00 = sx;
    m.m11 = sy;
    m.tx = (1 - sx) * p.x;
    m.ty = (1 - sy) * p.y;
    m.scaleX = sx;
    m.scaleY = sy;
    return sx != 1 || sy != 1;
}
