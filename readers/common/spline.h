// Spline curves shared by the readers: a NURBS given by its degree, knots, control points and
// weights, and a curve through fit points with optional end tangents, both tessellated into
// points about as finely as the readers tessellate elliptic arcs.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "model/geometry.h"

struct tagNURBS {
    int degree = 3;
    std::vector<double> knots;       // control count + degree + 1 values, not decreasing
    std::vector<tagBPOINT> control;
    std::vector<double> weights;     // empty, or one positive weight per control point
};

constexpr int kMaxSplineDegree = 25;
// Points a tessellated spline may give at most, whatever its counts.
constexpr size_t kMaxSplinePoints = 20000;

// Whether the knots fit the degree and the control points and the weights are usable; a curve
// that fails is not evaluated (callers may fall back to its control polygon).
bool IsNurbsUsable(const tagNURBS& curve);
// A clamped uniform knot vector for the degree and control count (the usual default).
std::vector<double> ClampedUniformKnots(int degree, size_t controlCount);

// The points of the curve from its first to its last knot span; replaces out. False, out empty,
// when the curve is not usable.
bool TessellateNurbs(const tagNURBS& curve, std::vector<tagBPOINT>& out);

// A C2 cubic through the fit points, parameterised by chord length, starting and ending in the
// directions of the tangents when given (natural ends otherwise); replaces out. False, out
// empty, with fewer than two distinct points.
bool TessellateFitPoints(std::span<const tagBPOINT> fit, std::optional<tagBPOINT> startTangent,
                         std::optional<tagBPOINT> endTangent, std::vector<tagBPOINT>& out);
