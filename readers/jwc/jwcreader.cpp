// JWC and JWK reader: decode the header and the body, convert, and hand over the store only
// when every step succeeded.
#include "jwcreader.h"

#include <new>

#include "readers/jwc/jwcconvert.h"
#include "readers/jwc/jwcheader.h"
#include "readers/jwc/jwcrecords.h"

namespace {

ELoadStatus ReadInto(CFileA& file, CDrawStore& store, tagLOADNOTES* notes)
{
    tagJWCHEADER header;
    ELoadStatus status = ReadJwcHeader(file, header);
    if (status != ELoadStatus::Ok)
        return status;
    tagJWCBODY body;
    status = ReadJwcBody(file, header, body);
    if (status != ELoadStatus::Ok)
        return status;
    ConvertJwc(header, body, store, notes);
    return ELoadStatus::Ok;
}

}  // namespace

ELoadStatus ReadJwc(CFileA& file, CDrawStore& store, tagLOADNOTES* notes)
{
    CDrawStore local;
    local.m_options = store.m_options;
    ELoadStatus status;
    try {
        status = ReadInto(file, local, notes);
    } catch (const std::bad_alloc&) {
        status = ELoadStatus::NoMemory;
    }
    if (status != ELoadStatus::Ok) {
        file.m_bLoadFailed = true;
        local.ClearDrawing();
    }
    store = std::move(local);
    return status;
}
