// JWW and JWS reader: decode the archive, build the header tables, convert the entities, and
// hand over the store only when every step succeeded.
#include "jwwreader.h"

#include <cstdio>
#include <string_view>

#include "readers/common/loadguard.h"
#include "readers/jww/jwwarchive.h"
#include "readers/jww/jwwconvert.h"
#include "readers/jww/jwwtables.h"

namespace {

void SetHeaderTexts(const tagJWWHEADER& header, CDrawStore& store)
{
    if (header.version == 0)
        return;  // the file ended before its version
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", header.version / 100.0);
    store.m_strVersion = text;
    store.m_strVersionSuffix = "/" + store.m_strVersion;
    store.m_nFormatVersion = header.version;

    // The memo's first line is the title, the rest the comment.
    const std::string_view memo = header.memo;
    const size_t crlf = memo.find("\r\n");
    store.m_strTitle = std::string(memo.substr(0, crlf));
    store.m_strComment = crlf == std::string_view::npos ? std::string() : std::string(memo.substr(crlf + 2));
}

ELoadStatus ReadInto(CFileA& file, CDrawStore& store, tagLOADNOTES* notes)
{
    tagJWWDOCUMENT doc;
    ELoadStatus status = ReadJwwDocument(file, doc, notes);
    SetHeaderTexts(doc.header, store);
    if (status != ELoadStatus::Ok)
        return status;

    tagJWWMAPS maps;
    BuildJwwTables(doc.header, store, maps);
    tagBPOINT origin;
    if (doc.header.bSymbol) {
        origin = {-doc.header.origin.x, -doc.header.origin.y};
    } else {
        const tagDRECT paper = store.m_rcExtents;
        origin = {(paper.x1 + paper.x2) / 2, (paper.y1 + paper.y2) / 2};
    }
    return ConvertJwwEntities(doc, maps, MakeJwwTopTransform(origin), store, notes);
}

}  // namespace

ELoadStatus ReadJww(CFileA& file, CDrawStore& store, tagLOADNOTES* notes)
{
    return LoadGuarded(file, store, [&](CDrawStore& local) { return ReadInto(file, local, notes); });
}
