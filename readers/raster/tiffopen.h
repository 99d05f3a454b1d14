// libtiff over a CFileA: no memory mapping, no messages on the terminal, allocations capped.
#pragma once

#include <memory>

#include <tiffio.h>

#include "base/filea.h"

struct FTiffClose {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using CTiffHandle = std::unique_ptr<TIFF, FTiffClose>;

// Opens the TIFF held by file for reading its first directory; null when libtiff refuses it.
// The file must stay open while the handle lives. The handle's warnings and errors are dropped
// (for this handle only, the process-wide handlers stay as they are) and libtiff refuses any
// single allocation above maxAlloc bytes.
CTiffHandle OpenTiff(CFileA& file, tmsize_t maxAlloc);
