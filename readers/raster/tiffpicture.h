// Colour, grey and palette TIFFs through libtiff's RGBA reading, reduced to the thumbnail size
// while they are read: rows come in bands, so memory stays at one band however large the file.
#pragma once

#include <string>

#include "base/filea.h"
#include "readers/raster/picture.h"
#include "readers/raster/tiffbitmap.h"

// The size that fits size x size with the proportions kept, never larger than the picture and
// never above kMaxPicturePixels; (0, 0) for an empty picture or a size below 1.
tagTIFFSIZE FitTiffThumbnail(int32_t width, int32_t height, int size);

// Reads the first page of any TIFF libtiff can turn into RGBA, within the A0 limit of the scans,
// reduced (each pixel the mean of the pixels it covers) to FitTiffThumbnail(size) as an Argb32
// picture. tiffSize is set as soon as both size tags are read. False, and picture empty, when
// nothing can be read; rows after one that fails stay white.
bool ReadTiffPicture(CFileA& file, int size, tagPICTURE& picture, tagTIFFSIZE& tiffSize);
bool ReadTiffPicture(const std::string& path, int size, tagPICTURE& picture, tagTIFFSIZE& tiffSize);
