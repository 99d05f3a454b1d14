// The feature-comment form (SFC): the /*SXF ... SXF*/ blocks of the DATA section into tables
// and assemblies.
#pragma once

#include <string_view>

#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "readers/sxf/sxfrecords.h"

// Parses the whole file. Blocks may be wrapped over several lines (joined after trimming);
// arguments are read with the SFC quoting rules and code page 932 strings; features with too
// few or malformed arguments and unknown keywords are skipped and noted. Members are grouped
// into the assembly feature that follows them. Fails with BadSignature for a file that is not
// ISO 10303-21 or has no feature block, Truncated when DATA never starts.
ELoadStatus ParseSfc(std::string_view file, tagSXFMODEL& model, tagLOADNOTES* notes);
