// The per-type icon cache: the theme is asked once per MIME type, however many cells show it.
#include "display/ui/iconcache.h"

#include "display/ui/qtpicturesource.h"

const tagPICTURE& CIconCache::GetIcon(const std::string& mimeType)
{
    // The MIME database knows a bounded set of types, so the cache needs no eviction.
    auto found = m_mapIcons.find(mimeType);
    if (found == m_mapIcons.end())
        found = m_mapIcons.emplace(mimeType, RenderTypeIcon(mimeType)).first;
    return found->second;
}

void SupplyIcon(CDrawDoc& doc, CIconCache& cache)
{
    if (doc.GetIconType().empty() || !doc.GetIcon().IsEmpty())
        return;
    doc.SupplyIcon(cache.GetIcon(doc.GetIconType()));
}
