// SXF reader entry: the whole file into memory, the layer opened on it in the file's form, the
// drawing read through it, the layer closed.
#include "sxfreader.h"

#include <string>

#include "readers/common/loadguard.h"
#include "readers/sxf/sxfdraw.h"
#include "readers/sxf/sxflibrary.h"

namespace {

ELoadStatus ReadInto(CFileA& file, ESxfMode mode, CDrawStore& store, tagLOADNOTES* notes)
{
    const uint64_t length = file.GetLength();
    if (length > std::string().max_size())
        return ELoadStatus::NoMemory;
    std::string data(static_cast<size_t>(length), '\0');
    if (!file.Seek(0) || file.Read(data.data(), data.size()) != data.size())
        return ELoadStatus::Truncated;
    CSxfLibrary library;
    tagSXFHEADER header;
    if (library.Open(data, mode, header, notes) < 0) {
        const ELoadStatus status = library.LastStatus();
        return status == ELoadStatus::Ok ? ELoadStatus::BadSignature : status;
    }
    const ELoadStatus status = ReadSxfLibrary(library, header, store, notes);
    library.Close();
    return status;
}

}  // namespace

ELoadStatus ReadSxf(CFileA& file, ESxfMode mode, CDrawStore& store, tagLOADNOTES* notes)
{
    if (!file.IsOpen())
        return ELoadStatus::OpenFailed;
    return LoadGuarded(file, store, [&](CDrawStore& local) { return ReadInto(file, mode, local, notes); });
}
