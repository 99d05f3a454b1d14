// The SXF reader's work on an opened layer: header values, palette, layers and line types from
// the tables, the sheet and the sub-figures with their members, and the drawing of the sheet
// and of every sub-figure placed on it.
#pragma once

#include <cstddef>

#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "model/drawstore.h"
#include "readers/sxf/sxflibrary.h"
#include "readers/sxf/sxfrecords.h"

constexpr int kSxfMaxPlacementDepth = 32;
constexpr size_t kSxfOutputBudget = size_t{1} << 24;

// Bounds on nested placements: deeper chains are not drawn, and drawing stops once the store
// holds budget records, polyline points and placements together (noted; the load succeeds).
struct tagSXFDRAWLIMITS {
    int maxDepth = kSxfMaxPlacementDepth;
    size_t budget = kSxfOutputBudget;
};

// Reads everything the drawing needs from the opened library into store. header holds the
// buffers the library's open filled. Fails (BadValue) only when the sheet cannot be read.
ELoadStatus ReadSxfLibrary(CSxfLibrary& library, const tagSXFHEADER& header, CDrawStore& store,
                           tagLOADNOTES* notes, const tagSXFDRAWLIMITS& limits = {});
