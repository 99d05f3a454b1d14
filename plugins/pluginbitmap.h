// The bitmap a picture plug-in hands back, checked against the sizes of the blocks it really
// allocated and turned into a picture.
#pragma once

#include <cstddef>

#include "readers/raster/picture.h"

// info and bits are the two blocks, infoSize and bitsSize the bytes allocated for each. False, and
// picture left empty, when the header is not a 40-byte uncompressed header of 1, 4, 8, 24 or 32
// bits, names more than kMaxPicturePixels pixels, or needs more bytes (header, colour table,
// pixel rows) than its blocks hold.
bool ConvertPluginBitmap(const void* info, size_t infoSize, const void* bits, size_t bitsSize, tagPICTURE& picture);
