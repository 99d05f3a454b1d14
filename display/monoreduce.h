// Area-averaging reduction of a 1-bit picture to 8-bit grey, straight from its bits, so that a
// large scan can be shown small without ever holding it at 32 bits per pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "readers/raster/picture.h"

// 8-bit grey, rows top-down: 0 black, 255 white.
struct tagGREYPICTURE {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;  // bytes per row, a multiple of 4
    std::vector<uint8_t> bits;

    bool IsEmpty() const { return width <= 0 || height <= 0 || bits.empty(); }
};

// Each grey pixel is the share of white in its block of source pixels; the blocks partition the
// source exactly. width and height are clamped to the source's own size (no enlarging). Empty
// when mono is not a valid Mono picture (format, stride, bit count) or a size is below 1.
tagGREYPICTURE ReduceMonoToGrey(const tagPICTURE& mono, int32_t width, int32_t height);
