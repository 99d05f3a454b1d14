// Small DXF sections written as "code=value|code=value|..." and read through the entity and block
// readers over their lines, as a replayed block is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/loadnotes.h"
#include "model/drawstore.h"
#include "readers/dxf/dxfblocklines.h"
#include "readers/dxf/dxfentities.h"
#include "readers/dxf/dxfstate.h"
#include "readers/dxf/tests/dxftextfile.h"

struct tagDXFRUN {
    CDrawStore store;
    tagLOADNOTES notes;
    tagDXFSTATE state{store, &notes};
};

// The BLOCKS section's groups (may be empty), then the ENTITIES section's.
inline void RunDxf(tagDXFRUN& run, std::string_view blocks, std::string_view entities)
{
    tagDXFGROUP group;
    const std::vector<std::string> blockLines = DxfLines(blocks);
    CDxfLineReader blockReader(blockLines, 0, blockLines.size());
    blockReader.Read(group);
    ReadDxfBlocks(blockReader, group, run.state);
    const std::vector<std::string> entityLines = DxfLines(entities);
    CDxfLineReader entityReader(entityLines, 0, entityLines.size());
    entityReader.Read(group);
    ReadDxfEntities(entityReader, group, run.state, tagDXFXFORM{}, nullptr);
}

inline void RunEntities(tagDXFRUN& run, std::string_view entities)
{
    RunDxf(run, "", entities);
}
