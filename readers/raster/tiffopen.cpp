// libtiff's client procedures over a CFileA, and the per-handle options that keep it quiet.
#include "tiffopen.h"

#include <cstdio>

namespace {

CFileA& FileOf(thandle_t handle)
{
    return *static_cast<CFileA*>(handle);
}

tmsize_t ReadProc(thandle_t handle, void* buf, tmsize_t size)
{
    if (size <= 0)
        return 0;
    return static_cast<tmsize_t>(FileOf(handle).Read(buf, static_cast<size_t>(size)));
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t)
{
    return 0;
}

// libtiff takes a result other than the asked position as a failed seek.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    CFileA& file = FileOf(handle);
    uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = file.GetPosition();
    else if (whence == SEEK_END)
        base = file.GetLength();
    else if (whence != SEEK_SET)
        return static_cast<toff_t>(-1);
    if (offset > file.GetLength() || base > file.GetLength() - offset)
        return static_cast<toff_t>(-1);
    file.Seek(base + offset);
    return base + offset;
}

int CloseProc(thandle_t)
{
    return 0;  // the caller owns the file
}

toff_t SizeProc(thandle_t handle)
{
    return FileOf(handle).GetLength();
}

int MapProc(thandle_t, void**, toff_t*)
{
    return 0;
}

void UnmapProc(thandle_t, void*, toff_t) {}

// Returning 1 tells libtiff the message is handled, so the process-wide handlers never see it.
int DropMessage(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

}  // namespace

CTiffHandle OpenTiff(CFileA& file, tmsize_t maxAlloc)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, DropMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, DropMessage, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, maxAlloc);
    // "m": never memory-mapped; the options are copied into the handle.
    TIFF* tif = TIFFClientOpenExt("tiff", "rm", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                  MapProc, UnmapProc, options);
    TIFFOpenOptionsFree(options);
    return CTiffHandle(tif);
}
