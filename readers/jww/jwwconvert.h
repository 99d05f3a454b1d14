// Entity conversion: places every entity of the decoded lists, expands block inserts and
// appends lines, arcs, elliptic polylines, texts and text styles to the store.
#pragma once

#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "model/drawstore.h"
#include "readers/jww/jwwrecords.h"

// The placement the top-level entity list is converted with.
tagJWWXFORM MakeJwwTopTransform(tagBPOINT translation);

// BadValue for a colour above 356 or a text style beyond the table; records already appended
// stay (the caller discards them with the failed load).
ELoadStatus ConvertJwwEntities(const tagJWWDOCUMENT& doc, const tagJWWMAPS& maps, const tagJWWXFORM& top,
                               CDrawStore& store, tagLOADNOTES* notes);
