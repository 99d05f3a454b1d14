// File icons by MIME type, rendered once per type on the user-interface thread, for the
// documents that workers load without their icon.
#pragma once

#include <map>
#include <mutex>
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

// Icons for documents that a worker must finish itself (a print job's sheet): asked on any
// thread, rendered on the user-interface thread, which the asking worker waits for at most a
// moment, and remembered. On the user-interface thread itself the icon is rendered at once.
class CSharedIcons {
public:
    // An empty picture when the user-interface thread did not answer in time (it is busy, or
    // the program is ending).
    tagPICTURE GetIcon(const std::string& mimeType);
    // SupplyIcon through these icons.
    void Supply(CDrawDoc& doc);

private:
    std::mutex m_lock;
    std::map<std::string, tagPICTURE> m_mapIcons;
};
