// Where an SXF sub-figure is drawn: the placement taken from its SFIG_LOCATE record (composed with
// the placement of the sub-figure that places it) and the point, length and angle rules under it.
#pragma once

#include "model/geometry.h"
#include "readers/sxf/sxfrecords.h"

struct tagSXFPLACEMENT {
    double x = 0, y = 0;  // the placed origin
    double angle = 0;     // degrees
    double scaleX = 1, scaleY = 1;
    double cos = 1, sin = 0;
    bool placed = false;  // drawn through a reference; false: the identity
};

// The placement of a sub-figure drawn through ref, inside the sub-figure placed by parent (null
// on the sheet): the origin goes through the parent's placement, the rotations add and the
// scales multiply.
tagSXFPLACEMENT MakeSxfPlacement(const tagSXFLOCATE& ref, const tagSXFPLACEMENT* parent);

// Scaled, rotated (unless the angle is exactly 0), moved by the origin.
tagBPOINT PlaceSxfPoint(const tagSXFPLACEMENT& p, tagBPOINT pt);

// A length given at an angle (degrees): the distance from the placed origin to the placed point
// at that length and angle from (0, 0); the length itself without a placement.
double PlaceSxfLength(const tagSXFPLACEMENT& p, double length, double angle);

// |scale y / scale x| is 1, compared without dividing.
bool IsSxfUniform(const tagSXFPLACEMENT& p);
