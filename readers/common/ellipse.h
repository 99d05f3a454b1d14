// Elliptic arcs shared by the readers: the exact mapping of an ellipse through a non-uniform
// scale, and tessellation into polylines of 20 to 180 segments (even), about one per 2 units of
// arc length.
#pragma once

#include <cstdint>
#include <vector>

#include "model/drawstore.h"
#include "model/geometry.h"

struct tagELLIPSEARC {
    tagBPOINT centre;
    double radius = 0;    // semi-axis along the tilt
    double flatness = 1;  // other semi-axis / radius
    double tilt = 0;      // degrees
    double start = 0;     // degrees, counterclockwise, on the unflattened circle
    double end = 0;       // degrees; a start above the end is taken 360 earlier
};

// An arc or ellipse in drawing coordinates; flatness within 0.001 of 1 is a circular arc.
struct tagPLACEDARC {
    tagBPOINT centre;
    double radius = 0;
    double start = 0;  // degrees
    double sweep = 0;  // degrees, positive; 360 = whole
    double flatness = 1;
    double tilt = 0;  // degrees
};

bool IsArcCircular(double flatness);

// Maps the ellipse through the scales |scaleX| and |scaleY| (in drawing axes) followed by a
// rotation of angle degrees: new semi-axes and tilt, and, unless the arc is whole, a start moved
// along the new ellipse's parameter circle (or by the rotation when the result is a circle).
// A degenerate case without a defined mapping leaves the arc unchanged.
void MapEllipseThroughScale(double scaleX, double scaleY, double angle, tagPLACEDARC& arc);

// The points of the arc, consecutive duplicates (within 0.001) left out; replaces out.
void TessellateEllipse(const tagELLIPSEARC& arc, std::vector<tagBPOINT>& out);

// The points of centre + u cos t + v sin t for t from start to start + sweep (degrees), u and v
// any two conjugate semi-diameters (an ellipse seen through an affine map); counted as an arc
// of the longer one's length. Replaces out; empty for unusable input.
void TessellateConjugateEllipse(tagBPOINT centre, tagBPOINT u, tagBPOINT v, double start, double sweep,
                                std::vector<tagBPOINT>& out);

// Appends the tessellated arc as a polyline when it has more than one point; false otherwise.
bool AppendEllipse(const tagELLIPSEARC& arc, int16_t layer, uint8_t lineStyle, uint8_t colour,
                   CDrawStore& store, std::vector<tagBPOINT>& scratch);
