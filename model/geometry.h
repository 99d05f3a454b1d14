// Plain, re-entrant geometry on points, segments, rectangles, arcs and affine matrices in
// drawing coordinates (y up, degrees counterclockwise). Lengths and coordinates are equal within
// 0.001, direction tests use 0.01 and angle lists 0.0001.
#pragma once

#include <array>
#include <optional>

constexpr double kDegPerRad = 57.29577951471995;
constexpr double kFullTurn = 6.283185307;          // 2 pi as the arc lengths use it
constexpr double kLengthTolerance = 0.001;
constexpr double kDirectionTolerance = 0.01;
constexpr double kAngleListTolerance = 0.0001;
constexpr int kMaxArcPieces = 10;  // 2 end angles and 2 crossings with each of 4 edges

struct tagBPOINT {
    double x = 0;
    double y = 0;
};

struct tagSEGMENT {
    tagBPOINT start;
    tagBPOINT end;
};

// Lower left (x1, y1) and upper right (x2, y2).
struct tagDRECT {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// A circular arc: counterclockwise from start through sweep degrees; sweep 360 is a full circle.
struct tagARC {
    tagBPOINT centre;
    double radius = 0;
    double start = 0;
    double sweep = 0;
};

struct tagDIRECTION {
    double length = 0;
    double cos = 1;
    double sin = 0;
};

// ---- angles

double NormAngle0(double a);  // remainder of a / 360 with the sign of a; near 0 and 360 give 0
double NormAngle(double a);   // [0, 360)
double AngleDeg(double y, double x);  // (-180, 180]
double AngleOf(tagBPOINT p, tagBPOINT q);            // normalised direction p -> q
double RawAngleOf(tagBPOINT p, tagBPOINT q);         // AngleDeg of q - p
double SegmentAngle(const tagSEGMENT& s);            // AngleOf(start, end)
double RawSegmentAngle(const tagSEGMENT& s);         // AngleDeg of end - start
double ArcAngleOf(const tagARC& arc, tagBPOINT p);   // normalised angle from the centre to p

// ---- distances and directions

double Distance(tagBPOINT p, tagBPOINT q);
double SegmentLength(const tagSEGMENT& s);
tagDIRECTION UnitDirection(const tagSEGMENT& s);  // (1, 0) when shorter than 0.001
int SegmentClass(const tagSEGMENT& s);            // 0 vertical (or a point), 1 horizontal, 2 oblique
double ArcLength(const tagARC& arc);
bool IsFullCircle(const tagARC& arc);  // a sweep of exactly 360

// ---- points

bool PointsEqual(tagBPOINT p, tagBPOINT q, double tol = kLengthTolerance);  // a box test
tagBPOINT Midpoint(tagBPOINT p, tagBPOINT q);
tagBPOINT PolarPoint(tagBPOINT p, double angle, double d);  // p itself when |d| < 0.001
tagSEGMENT PolarSegment(tagBPOINT p, double angle, double d);
tagBPOINT ArcPoint(const tagARC& arc, double angle);
tagBPOINT ArcMidpoint(const tagARC& arc);
tagBPOINT FootOfPerpendicular(tagBPOINT p, const tagSEGMENT& line);
std::array<tagBPOINT, 5> RectToPolygon(const tagDRECT& rect);  // closed: the first point again
double MinX(const tagSEGMENT& s);
double MaxX(const tagSEGMENT& s);
double MinY(const tagSEGMENT& s);
double MaxY(const tagSEGMENT& s);

// ---- segments

// Both ends moved by d along the unit normal: side 0 left of the direction, side 1 right.
tagSEGMENT OffsetSegment(const tagSEGMENT& s, int side, double d);
tagSEGMENT CentredSegment(tagBPOINT p, double angle, double length);
// Moves a by d along dir, or along a -> b when dir is null (then the result lies d beyond b).
tagBPOINT StepAlong(const tagSEGMENT* dir, tagBPOINT a, tagBPOINT b, double d);

// ---- intersections and tests

std::optional<tagBPOINT> IntersectLines(const tagSEGMENT& s1, const tagSEGMENT& s2);
// The crossings of a segment with an arc, counted points first; returns 0, 1 or 2.
int IntersectSegmentArc(const tagSEGMENT& s, const tagARC& arc, tagBPOINT out[2]);
bool InSegmentBox(tagBPOINT p, const tagSEGMENT& s);  // the segment's box widened by 0.001
bool IsOnSegment(tagBPOINT p, const tagSEGMENT& s);
bool IsOnArc(tagBPOINT p, const tagARC& arc);
bool SegmentMayHitRect(const tagSEGMENT& s, const tagDRECT& rect);
unsigned RegionCode(tagBPOINT p, const tagDRECT& rect);  // 0x1 left, 0x10 right, 0x100 below, 0x1000 above

// ---- boxes

// A box starts as min = (+max double, +max double), max = (-max double, -max double).
void AddToBox(tagBPOINT p, tagBPOINT& min, tagBPOINT& max);
void ArcBox(const tagARC& arc, tagBPOINT& min, tagBPOINT& max);
void InflateRect(tagDRECT& rect, double f);  // each side moves out by f times the size

// ---- arc clipping

// Orders angles counterclockwise from the first and drops near-duplicates; returns the count.
int SortAngles(double* list, int count);
// Mode 1 keeps the parts inside rect, mode 0 those outside. Returns -1 (nothing to draw),
// 0 (draw the whole arc) or the number of pieces written to pieces (may be null; room for
// kMaxArcPieces).
int ClipArcToRect(int mode, const tagARC& arc, const tagDRECT& rect, tagARC* pieces);
