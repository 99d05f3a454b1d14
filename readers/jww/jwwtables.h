// What the header gives the store before any entity: extents, layer flags, scale, palette with
// the SXF colour map, the SXF line type map and the text styles.
#pragma once

#include "model/drawstore.h"
#include "readers/jww/jwwrecords.h"

// The store's options (background colour) must be set; ends with FixBackgroundColours.
void BuildJwwTables(const tagJWWHEADER& header, CDrawStore& store, tagJWWMAPS& maps);

// The palette index of a colour (0x00BBGGRR): the last equal entry, else a new entry while
// there is room, else the nearest entry.
uint8_t FindOrAddColour(CDrawStore& store, uint32_t clr);
