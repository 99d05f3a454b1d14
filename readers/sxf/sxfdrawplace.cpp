// Placement arithmetic of SXF sub-figures.
#include "sxfdrawplace.h"

#include <cmath>

// Composes a sub-figure's placement with its parent's once, caching cosine and sine, so that
// points and lengths then map straight to the sheet without revisiting the nesting.
tagSXFPLACEMENT MakeSxfPlacement(const tagSXFLOCATE& ref, const tagSXFPLACEMENT* parent)
{
    tagSXFPLACEMENT p;
    p.placed = true;
    p.x = ref.x;
    p.y = ref.y;
    p.angle = ref.angle;
    p.scaleX = ref.scaleX;
    p.scaleY = ref.scaleY;
    if (parent) {
        const tagBPOINT origin = PlaceSxfPoint(*parent, {ref.x, ref.y});
        p.x = origin.x;
        p.y = origin.y;
        p.angle += parent->angle;
        p.scaleX *= parent->scaleX;
        p.scaleY *= parent->scaleY;
    }
    // Taken after the parent's angle is added, so they match the total rotation.
    p.cos = std::cos(p.angle / kDegPerRad);
    p.sin = std::sin(p.angle / kDegPerRad);
    return p;
}

tagBPOINT PlaceSxfPoint(const tagSXFPLACEMENT& p, tagBPOINT pt)
{
    double x = pt.x * p.scaleX;
    double y = pt.y * p.scaleY;
    if (p.angle != 0) {
        // The unrotated x is still needed for y.
        const double rx = x * p.cos - y * p.sin;
        y = x * p.sin + y * p.cos;
        x = rx;
    }
    return {x + p.x, y + p.y};
}

double PlaceSxfLength(const tagSXFPLACEMENT& p, double length, double angle)
{
    if (!p.placed)
        return length;
    const double a = angle / kDegPerRad;
    // With scales 2 and 1, length 3 gives 6 at 0 degrees but 3 at 90.
    const tagBPOINT end = PlaceSxfPoint(p, {length * std::cos(a), length * std::sin(a)});
    return std::hypot(end.x - p.x, end.y - p.y);
}

bool IsSxfUniform(const tagSXFPLACEMENT& p)
{
    // Mirrored scales such as 2 and -2 count as uniform, as do two zeros.
    return std::fabs(p.scaleY) == std::fabs(p.scaleX);
}
