// The BLOCKS and ENTITIES sections: every entity the viewer shows becomes lines, polylines,
// arcs or texts; blocks are kept as normalised group text and replayed where they are placed.
#pragma once

#include <cstdint>

#include "readers/dxf/dxfgroup.h"
#include "readers/dxf/dxfstate.h"

// Origin, scales and rotation (degrees); a point is scaled, rotated, then moved.
struct tagDXFXFORM {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    // An entity in a tilted plane: before the rest, a point (px, py) of its plane becomes
    // px * (ax, ay) + py * (bx, by) + (ox, oy), its plane's axes and elevation seen from above.
    bool bTilted = false;
    double ax = 1;
    double ay = 0;
    double bx = 0;
    double by = 1;
    double ox = 0;
    double oy = 0;
};

struct tagDXFREPLAYBUDGET;

// The referring INSERT or DIMENSION while its block is replayed.
struct tagDXFINSERT {
    int32_t block = -1;
    int colour = 7;         // DXF colour number after the referring entity's own rules
    uint8_t lineStyle = 0;
    size_t layer = 0;
    int depth = 0;          // nesting of replays
    const tagDXFINSERT* parent = nullptr;  // the replay this one runs in, null at the top
    tagDXFREPLAYBUDGET* budget = nullptr;  // shared by every replay of one ENTITIES section
};

// Starts at the group after the section's name; stops at "ENDSEC", "SECTION", "EOF" or the end,
// left in group.
void ReadDxfBlocks(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state);
// The entities of the ENTITIES section (insert null, identity placement) or of a block being
// replayed (reader over its lines).
void ReadDxfEntities(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state, const tagDXFXFORM& xform,
                     const tagDXFINSERT* insert);
