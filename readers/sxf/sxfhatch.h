// SXF hatches: the composite curves that bound them turned into closed rings, a colour fill
// as one filled area with its islands open, a hatching as its line sets cut to the area; the
// rings whose curves are shown are drawn as outlines.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "model/geometry.h"
#include "readers/sxf/sxfdrawcontext.h"
#include "readers/sxf/sxfdrawplace.h"
#include "readers/sxf/sxfrecords.h"

// A composite curve as the hatches see it: its record and its members in file order.
struct tagSXFCURVEREF {
    const tagSXFCURVEREC* record = nullptr;
    std::vector<const tagSXFFEATURE*> members;
};

// Composite curves by assembly code.
using SxfCurveMap = std::unordered_map<int, tagSXFCURVEREF>;

// Appends the placed points of the members one after the other, each turned round when its end
// meets the points so far and its start does not; lines, polylines, splines, circles, arcs,
// ellipses and elliptic arcs count, anything else is passed over. Replaces ring; a ring whose
// last point repeats its first loses it.
void BuildSxfRing(std::span<const tagSXFFEATURE* const> members, const tagSXFPLACEMENT& pl,
                  std::vector<tagBPOINT>& ring);

// The outline and the islands found in curves (an unknown code is noted and left out; without
// its outline the hatch draws nothing), on the hatch's layer (ref's layer rules as for other
// features); the outlines in their curves' colours and line types.
void DrawSxfHatch(CSxfDrawContext& ctx, const tagSXFHATCH& hatch, const SxfCurveMap& curves,
                  const tagSXFPLACEMENT& pl, const tagSXFLOCATE* ref);
