// The record kinds of a drawing store. Every vector reader flattens its file into these;
// the renderer draws nothing else.
#pragma once

#include <cstdint>
#include <string>

#include "model/geometry.h"

enum : uint8_t {
    kTextKindHorizontal = 0,
    kTextKindVertical = 3,
};

struct tagTEXTSTYLE {
    double height = 0;   // character height; for vertical text the advance of one character
    double spacing = 0;  // extra space between two characters
    double width = 0;    // full-width character width (half-width: half); vertical: column width
    uint8_t kind = kTextKindHorizontal;
};

// layer: group * 16 + layer (0..255), negative = always visible.
struct tagDRAWLINE {
    int16_t layer = 0;
    uint8_t lineStyle = 0;
    uint8_t colour = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The points live in the store's point pool: GetPolyPoints gives them.
struct tagDRAWPOLY {
    int16_t layer = 0;
    uint8_t lineStyle = 0;
    uint8_t colour = 0;
    int32_t pointCount = 0;  // at least 2
    uint32_t firstPoint = 0;
};

// A filled area of one or more closed rings, filled by the even-odd rule so that a ring inside
// another leaves an island open. The points of every ring follow each other in the store's
// point pool, the ring sizes in its ring pool: GetFillPoints and GetFillRings give them.
struct tagDRAWFILL {
    int16_t layer = 0;
    uint8_t colour = 0;
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;  // the sum of the ring sizes
    uint32_t firstRing = 0;
    uint32_t ringCount = 0;   // at least 1, each ring at least 3 points
};

struct tagDRAWARC {
    int16_t layer = 0;
    uint8_t lineStyle = 0;
    uint8_t colour = 0;
    double cx = 0, cy = 0, radius = 0;
    double start = 0, sweep = 0;  // degrees, counterclockwise; sweep 360 = full circle
};

enum : uint8_t {
    kAlignLeft = 0,
    kAlignRight = 2,
    kAlignCentre = 6,
    kAlignTop = 0,
    kAlignBottom = 8,
    kAlignMiddle = 24,
};

struct tagDRAWTEXT {
    int16_t layer = 0;
    uint8_t textStyle = 0;
    uint8_t colour = 0;
    double x = 0, y = 0;   // anchor
    double angle = 0;      // direction of the text line, degrees
    std::string text;      // UTF-8; lines separated by CR LF
    uint8_t hAlign = kAlignLeft;
    uint8_t vAlign = kAlignTop;
    double linePitch = -1;  // extra distance between lines; -1 when the format gives none
    int32_t loadOffset = 0; // reader scratch (the JWC string offset)
};

inline tagARC ArcGeometry(const tagDRAWARC& a)
{
    return {{a.cx, a.cy}, a.radius, a.start, a.sweep};
}
