// A decoded picture in memory, rows top-down: what every picture path of a cell ends in
// (TIFF scans, DWG previews, decoded image files, file icons).
#pragma once

#include <cstdint>
#include <vector>

enum class EPixelFormat : uint8_t {
    Mono,    // 1 bit per pixel, most significant bit first; 1 = black, 0 = white
    Argb32,  // one uint32_t per pixel, 0xAARRGGBB premultiplied by alpha
};

struct tagPICTURE {
    int32_t width = 0;
    int32_t height = 0;
    EPixelFormat format = EPixelFormat::Argb32;
    int32_t stride = 0;          // bytes per row, a multiple of 4
    std::vector<uint8_t> bits;   // stride * height bytes

    bool IsEmpty() const { return width <= 0 || height <= 0 || bits.empty(); }
};

// The largest picture any path decodes: about 16 million pixels beyond A0 at 400 dpi for scans
// (which stay 1 bit), 64 million pixels for the others. Checked before anything is allocated.
constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;
