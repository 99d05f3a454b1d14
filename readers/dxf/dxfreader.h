// The DXF reader: text and binary DXF files into a drawing store.
#pragma once

#include "base/filea.h"
#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "model/drawstore.h"

// What the document needs besides the store: the flags of the version suffix and the originator.
struct tagDXFRESULT {
    bool bBinary = false;        // "B"
    bool bPaperSkipped = false;  // "P"
};

// Reads the whole file: palette, scale 1, version text and comment ($ACADVER), title (a leading
// 999 comment), the originator, the records. Sections must come in the order HEADER, TABLES,
// BLOCKS, ENTITIES; a repeated or late section is skipped, nothing after OBJECTS is read. The
// extents are left for the document.
ELoadStatus ReadDxf(CFileA& file, CDrawStore& store, tagDXFRESULT& result, tagLOADNOTES* notes);
