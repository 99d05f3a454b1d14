// Bilevel TIFF scans (white is zero) through libtiff into a one-bit picture.
#pragma once

#include <string>

#include "base/filea.h"
#include "readers/raster/picture.h"

struct tagTIFFSIZE {
    int32_t width = 0;
    int32_t height = 0;
};

// The A0-at-400-dpi limit: the longer side at most 18724 pixels, the shorter below 13245.
bool IsTiffSizeAllowed(int32_t width, int32_t height);

// Reads the first page of a bilevel TIFF (one sample of one bit, PhotometricInterpretation 0,
// an XResolution tag) within the A0 limit. size is set as soon as both size tags are read, even
// when no picture results. Returns false and leaves picture empty for any other file; a
// scanline that cannot be read ends the copying and keeps the rows read so far (the rest white).
// libtiff's warnings are silenced for the call; its errors never reach the terminal.
bool ReadTiffBitmap(const std::string& path, tagPICTURE& picture, tagTIFFSIZE& size);
// The same on an open file (a memory buffer too), which must stay open for the call.
bool ReadTiffBitmap(CFileA& file, tagPICTURE& picture, tagTIFFSIZE& size);
