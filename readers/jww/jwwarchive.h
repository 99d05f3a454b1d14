// The archive's persistent-object format: object lists with new classes, new objects of known
// classes and back-references through one load map that spans both lists.
#pragma once

#include "base/filea.h"
#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "readers/jww/jwwrecords.h"

// Reads the header and both object lists into doc. Any archive error (early end, unknown class,
// back-reference to an index never read, bounds) is returned as a status; doc is then partial.
ELoadStatus ReadJwwDocument(CFileA& file, tagJWWDOCUMENT& doc, tagLOADNOTES* notes);
