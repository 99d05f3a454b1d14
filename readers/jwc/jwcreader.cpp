// JWC and JWK reader: decode the header and the body, convert, and hand over the store only
// when every step succeeded.
#include "jwcreader.h"

#include "readers/common/loadguard.h"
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
    return LoadGuarded(file, store, [&](CDrawStore& local) { return ReadInto(file, local, notes); });
}
