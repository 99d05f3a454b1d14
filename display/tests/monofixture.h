// Mono pictures for the tests of the scan reduction and the painter sink.
#pragma once

#include <cstdint>
#include <functional>

#include "readers/raster/picture.h"

// A mono picture whose pixel (x, y) is black when black(x, y).
inline tagPICTURE MakeMono(int32_t width, int32_t height, const std::function<bool(int32_t, int32_t)>& black)
{
    tagPICTURE picture;
    picture.width = width;
    picture.height = height;
    picture.format = EPixelFormat::Mono;
    picture.stride = ((width + 31) / 32) * 4;
    picture.bits.assign(static_cast<size_t>(picture.stride) * height, 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (black(x, y))
                picture.bits[static_cast<size_t>(y) * picture.stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    return picture;
}
