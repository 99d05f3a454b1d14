// Device-independent bitmaps as stored without a file header (the preview inside a DWG file):
// the 40-byte information header, the colour table, the pixel rows.
#pragma once

#include <cstdint>
#include <vector>

#include "readers/raster/picture.h"

struct tagDIBHEADER {
    int32_t width = 0;
    int32_t height = 0;     // negative: rows stored top-down
    uint16_t planes = 1;
    uint16_t bitCount = 0;  // 1, 4, 8, 16, 24 or 32
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t coloursUsed = 0;
    uint32_t coloursImportant = 0;
};

// Bytes per pixel row, padded to a multiple of 4; 0 for a bit count or width it cannot hold.
int64_t DibRowBytes(int32_t width, uint16_t bitCount);

// Converts an uncompressed DIB (colours: the table as stored, 0x00RRGGBB) into an Argb32
// picture. False, and picture left empty, for a bit count, compression, size or pixel array
// that does not make a picture.
bool DibToPicture(const tagDIBHEADER& header, const std::vector<uint32_t>& colours,
                  const std::vector<uint8_t>& pixels, tagPICTURE& picture);
