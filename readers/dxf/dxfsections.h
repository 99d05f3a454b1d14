// The HEADER and TABLES sections of a DXF file.
#pragma once

#include "readers/dxf/dxfgroup.h"
#include "readers/dxf/dxfstate.h"

// Both start at the group after the section's name and stop at the next group 0 they do not
// read ("ENDSEC", "SECTION", "EOF" or the end), left in group.
void ReadDxfHeader(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state);
void ReadDxfTables(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state);
