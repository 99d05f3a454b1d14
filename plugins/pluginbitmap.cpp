// A plug-in's bitmap is outside input twice over: its header may be wrong and its blocks may be
// shorter than the header says. Every size is checked before a byte past the header is read.
#include "plugins/pluginbitmap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "include/zumira6/pictureplugin.h"
#include "readers/raster/dib.h"

namespace {

constexpr uint32_t kHeaderSize = 40;

bool IsAcceptedBitCount(uint16_t bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

}  // namespace

bool ConvertPluginBitmap(const void* info, size_t infoSize, const void* bits, size_t bitsSize, tagPICTURE& picture)
{
    picture = {};
    if (!info || !bits || infoSize < sizeof(tagPLUGINBITMAPHEADER))
        return false;
    tagPLUGINBITMAPHEADER header;
    std::memcpy(&header, info, sizeof header);
    if (header.size != kHeaderSize || header.compression != 0 || !IsAcceptedBitCount(header.bit_count))
        return false;
    const int64_t width = header.width;
    // Widened before the sign is changed, as the lowest 32-bit value has no positive counterpart
    // in 32 bits. The product below is 64-bit too, so it cannot wrap and slip under the limit.
    const int64_t height = header.height < 0 ? -static_cast<int64_t>(header.height) : header.height;
    if (width <= 0 || height <= 0 || width * height > kMaxPicturePixels)
        return false;

    uint64_t colourCount = 0;
    if (header.bit_count <= 8) {
        // A count of 0 or one too large means the full table: at 4 bits, 0 and 200 both give 16
        // colours, while 10 stays 10. With 16 colours the info block must hold 40 + 16 * 4 = 104
        // bytes. Above 8 bits the count stays 0 and no table is read.
        const uint64_t full = uint64_t{1} << header.bit_count;
        colourCount = header.colours_used == 0 || header.colours_used > full ? full : header.colours_used;
    }
    if (infoSize < kHeaderSize + colourCount * 4)
        return false;
    const int64_t rowBytes = DibRowBytes(header.width, header.bit_count);
    if (rowBytes <= 0 || static_cast<uint64_t>(rowBytes) * static_cast<uint64_t>(height) > bitsSize)
        return false;

    tagDIBHEADER dib;
    dib.width = header.width;
    // Passed on with its sign; the positive height above serves only the size checks.
    dib.height = header.height;
    dib.bitCount = header.bit_count;
    dib.coloursUsed = static_cast<uint32_t>(colourCount);
    std::vector<uint32_t> colours(colourCount);
    const uint8_t* table = static_cast<const uint8_t*>(info) + kHeaderSize;
    // Table entries are blue, green, red and an unused byte: 10 20 30 00 (hex) becomes 0x00302010.
    for (uint64_t i = 0; i < colourCount; ++i)
        colours[i] = uint32_t{table[4 * i]} | uint32_t{table[4 * i + 1]} << 8 | uint32_t{table[4 * i + 2]} << 16;
    const uint8_t* pixels = static_cast<const uint8_t*>(bits);
    // Copies only the bytes the header calls for, which were checked against bitsSize; the block
    // itself may be longer.
    const std::vector<uint8_t> rows(pixels, pixels + rowBytes * height);
    if (!DibToPicture(dib, colours, rows, picture)) {
        picture = {};
        return false;
    }
    return true;
}
