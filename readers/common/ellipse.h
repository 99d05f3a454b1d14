// Tessellation of elliptic arcs into polylines, shared by the JWW, JWC and DXF readers:
// 20 to 180 segments (even), about one per 2 units of arc length.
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

// The points of the arc, consecutive duplicates (within 0.001) left out; replaces out.
void TessellateEllipse(const tagELLIPSEARC& arc, std::vector<tagBPOINT>& out);

// Appends the tessellated arc as a polyline when it has more than one point; false otherwise.
bool AppendEllipse(const tagELLIPSEARC& arc, int16_t layer, uint8_t lineStyle, uint8_t colour,
                   CDrawStore& store, std::vector<tagBPOINT>& scratch);
