// SXF curves into store records under a placement: lines, polylines, splines, circles, arcs,
// ellipses and elliptic arcs. Arcs stay arc records while they remain circular;
// anything flattened becomes a polyline.
#pragma once

#include "model/geometry.h"
#include "readers/sxf/sxfdrawcontext.h"
#include "readers/sxf/sxfdrawplace.h"
#include "readers/sxf/sxfrecords.h"

// Counterclockwise start and sweep of an arc that runs from start to end, counterclockwise for
// direction 0 and clockwise otherwise; the sweep lies in [0, 360], the start in [0, 360).
void GetSxfArcAngles(int direction, double start, double end, double& outStart, double& outSweep);

// A line is dropped when its placed ends coincide within 0.001.
void DrawSxfLine(CSxfDrawContext& ctx, const tagSXFLINE& line, const tagSXFRECATTR& a, const tagSXFPLACEMENT& pl);
// One polyline through the placed points (none with fewer than 2).
void DrawSxfPoints(CSxfDrawContext& ctx, const tagSXFPOINTS& points, const tagSXFRECATTR& a,
                   const tagSXFPLACEMENT& pl);
// The curve through the placed points (a closed spline returns smoothly to its first point) as
// one polyline; the points themselves when they give no curve.
void DrawSxfSpline(CSxfDrawContext& ctx, const tagSXFSPLINE& spline, const tagSXFRECATTR& a,
                   const tagSXFPLACEMENT& pl);
// A full circle; under a non-uniform placement an elliptic polyline.
void DrawSxfCircle(CSxfDrawContext& ctx, tagBPOINT centre, double radius, const tagSXFRECATTR& a,
                   const tagSXFPLACEMENT& pl);
void DrawSxfArc(CSxfDrawContext& ctx, const tagSXFARC& arc, const tagSXFRECATTR& a, const tagSXFPLACEMENT& pl);
void DrawSxfEllipse(CSxfDrawContext& ctx, const tagSXFELLIPSE& ellipse, const tagSXFRECATTR& a,
                    const tagSXFPLACEMENT& pl);
void DrawSxfEllipseArc(CSxfDrawContext& ctx, const tagSXFELLIPSEARC& arc, const tagSXFRECATTR& a,
                       const tagSXFPLACEMENT& pl);
