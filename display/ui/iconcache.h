// File icons by MIME type, rendered once per type on the user-interface thread, for the
// documents that workers load without their icon.
#pragma once

#include <map>
#include <string>

#include "display/drawdoc.h"
#include "readers/raster/picture.h"

class CIconCache {
public:
    // The type's icon as RenderTypeIcon draws it; the reference stays valid while the cache
    // lives. User-interface thread only, as the icon theme is.
    const tagPICTURE& GetIcon(const std::string& mimeType);
    size_t GetTypeCount() const { return m_mapIcons.size(); }

private:
    std::map<std::string, tagPICTURE> m_mapIcons;
};

// Gives a document loaded with bDeferIcon the icon it recorded the type of; a document that
// needs none, or has its icon already, is left as it is.
void SupplyIcon(CDrawDoc& doc, CIconCache& cache);
