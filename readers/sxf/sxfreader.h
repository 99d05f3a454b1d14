// The SXF reader: SFC and P21 drawings through the SXF layer into a drawing store.
#pragma once

#include "base/filea.h"
#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "model/drawstore.h"
#include "readers/sxf/sxfrecords.h"

// Reads the whole file in the given form: header values (version text, the title from the text
// after "_Ver", comment, originator), the palette with the 16 SXF colours and the user colours,
// layer and group flags, the line type map, the sheet's paper code and extents (free size: code
// -1), scale 1, and every feature of the sheet and of the sub-figures placed on it (nested
// placements included; a sub-figure is never drawn inside itself). The view rectangle is a copy
// of the extents.
ELoadStatus ReadSxf(CFileA& file, ESxfMode mode, CDrawStore& store, tagLOADNOTES* notes);
