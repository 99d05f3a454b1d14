// The STEP physical-file form (P21, AP202 subset): the entity instances of the DATA section
// indexed by number, and the SXF features recovered from their graph.
#pragma once

#include <string_view>

#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "readers/sxf/sxfrecords.h"

// Parses the whole file: tables from the colour, curve font, width, text font and layer
// instances; the sheet (DRAWING_SHEET_REVISION), sub-figures (DRAUGHTING_SUBFIGURE_REPRESENTATION)
// and composite curves with their members as features; curve, text and symbol occurrences,
// placements (MAPPED_ITEM), dimension and leader callouts. Unresolvable references and unknown
// entities are skipped and noted. Fails with BadSignature for a file that is not ISO 10303-21
// or whose schema is not ASSOCIATIVE_DRAUGHTING, Truncated when DATA never starts.
ELoadStatus ParseP21(std::string_view file, tagSXFMODEL& model, tagLOADNOTES* notes);
