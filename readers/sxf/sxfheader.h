// The ISO 10303-21 envelope both SXF forms share: the HEADER section's FILE_DESCRIPTION and
// FILE_NAME entries, the Part 21 string escapes, and where the DATA section starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "readers/sxf/sxfrecords.h"

// Part 21 string contents (between the quotes) to UTF-8: "''" is one apostrophe, "\\" one
// backslash, \X2\hhhh...\X0\ and \X4\hhhhhhhh...\X0\ are UCS code units, \X\hh one ISO 8859-1
// byte, \S\c the upper half of c; other bytes of 0x80 and above are taken as code page 932.
// A malformed escape is kept as written.
std::string DecodePart21String(std::string_view raw);

// True when the file starts with "ISO-10303-21;" after optional white space.
bool IsPart21File(std::string_view file);

// Reads the HEADER section from the start of the file: "ISO-10303-21;" (after optional white
// space), then "HEADER;" ... "ENDSEC;". FILE_NAME fills the header only when it has exactly
// seven items; its absence leaves the texts empty. FILE_SCHEMA gives the schema names. Returns the offset just after "DATA;", or
// npos when the file is not an ISO 10303-21 file or has no DATA section.
size_t ParseSxfHeader(std::string_view file, tagSXFHEADER& header);
