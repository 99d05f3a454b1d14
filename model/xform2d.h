// Affine matrices: x' = x m00 + y m01 + tx, y' = x m10 + y m11 + ty, with the rotation and
// scale factors their builder recorded.
#pragma once

#include "model/geometry.h"

struct tagXFORM2D {
    double m00 = 1;
    double m01 = 0;
    double tx = 0;
    double m10 = 0;
    double m11 = 1;
    double ty = 0;
    double angle = 0;   // degrees
    double scaleX = 1;
    double scaleY = 1;
};

void MatClear(tagXFORM2D& m);  // all 0 but the recorded scale factors, which are 1
tagBPOINT MatApply(const tagXFORM2D& m, tagBPOINT p);
void MatApplyInPlace(const tagXFORM2D& m, tagBPOINT& p);
tagSEGMENT MatApplySegment(const tagXFORM2D& m, const tagSEGMENT& s);
// Applies first, then then; the recorded scale factors multiply.
tagXFORM2D MatCompose(const tagXFORM2D& first, const tagXFORM2D& then);
// The builders fill m and return false when the matrix has no effect.
bool MatTranslate(tagXFORM2D& m, tagBPOINT v);
bool MatRotateAbout(tagXFORM2D& m, tagBPOINT p, double angle);
bool MatScaleAbout(tagXFORM2D& m, tagBPOINT p, double sx, double sy);
