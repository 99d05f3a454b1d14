// Decoded JWC and JWK records to store records: palette, text styles, layers, lines, arcs
// (elliptic ones as polylines), texts and the extents.
#pragma once

#include <cstdint>
#include <optional>

#include "base/loadnotes.h"
#include "model/drawstore.h"
#include "readers/jwc/jwcheader.h"
#include "readers/jwc/jwcrecords.h"

// The store's line style of a line type byte; none for the types that are not drawn (9 and 10
// in a drawing, 20 and above).
std::optional<uint8_t> MapJwcLineType(uint8_t type, bool symbol);

// Height, width and spacing (in units) of the drawing's text sizes 1 to 10. A size whose height
// is 0 takes the sizes of the nearest smaller size that has a height, or the standard size 1 when
// none has.
struct tagJWCTEXTSIZE {
    double height = 0;
    double width = 0;
    double spacing = 0;
};
void BuildJwcTextSizes(const tagJWCBODY& body, tagJWCTEXTSIZE (&sizes)[10]);

// Fills store (fresh) from the decoded file.
void ConvertJwc(const tagJWCHEADER& header, const tagJWCBODY& body, CDrawStore& store, tagLOADNOTES* notes);
