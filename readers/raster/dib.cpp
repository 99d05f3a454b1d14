// Uncompressed device-independent bitmaps into opaque Argb32 pictures, rows top-down.
#include "dib.h"

#include <cstring>

namespace {

constexpr uint32_t kCompressionRgb = 0;  // BI_RGB
// Alpha of 255 makes premultiplied and plain colour the same, so no channel has to be scaled
// before it is stored as Argb32.
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kRgbMask = 0x00FFFFFF;

// DibRowBytes turns every other count into 0, which DibToPicture refuses. ConvertRow treats
// whatever is not 1, 4, 8 or 16 as whole bytes per pixel, so a count added here needs its own case
// there.
bool IsDibBitCount(uint16_t bitCount)
{
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

// Indices beyond the table (a table shorter than the bit count allows) show black.
uint32_t TableColour(const std::vector<uint32_t>& colours, unsigned index)
{
    return index < colours.size() ? kOpaque | (colours[index] & kRgbMask) : kOpaque;
}

// Bits 10-14 red, 5-9 green, 0-4 blue; five bits widened to eight.
uint32_t Rgb555(unsigned v)
{
    // The top three bits are repeated at the bottom so that the full range is reached: 31 gives
    // 248 | 7 = 255, 16 gives 128 | 4 = 132, and 0 stays 0.
    const auto widen = [](unsigned c) { return (c << 3) | (c >> 2); };
    return kOpaque | widen((v >> 10) & 31) << 16 | widen((v >> 5) & 31) << 8 | widen(v & 31);
}

// Nothing is bounds-checked here except the table index: src must hold a full row of DibRowBytes
// and dst must hold width entries. DibToPicture ensures both before the first call.
void ConvertRow(const uint8_t* src, uint16_t bitCount, int32_t width, const std::vector<uint32_t>& colours,
                uint32_t* dst)
{
    for (int32_t x = 0; x < width; ++x) {
        switch (bitCount) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts it by 7 - 2 =
            // 5.
            dst[x] = TableColour(colours, (src[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case 4:
            // The left pixel of a pair is the high half: byte 0x12 gives index 1, then 2.
            dst[x] = TableColour(colours, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15);
            break;
        case 8:
            dst[x] = TableColour(colours, src[x]);
            break;
        case 16:
            dst[x] = Rgb555(src[2 * x] | src[2 * x + 1] << 8);
            break;
        default: {  // 24 and 32: blue, green, red (and an unused byte)
            const uint8_t* p = src + static_cast<size_t>(x) * (bitCount / 8);
            dst[x] = kOpaque | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
            break;
        }
        }
    }
}

// The entries a palette bitmap needs: colours used, or 2^bitCount when that is 0.
size_t RequiredColours(const tagDIBHEADER& header)
{
    // Deeper pixels carry their own colour, so an empty table is enough for them.
    if (header.bitCount > 8)
        return 0;
    const size_t full = size_t{1} << header.bitCount;
    // A count above the full table is capped, since a pixel cannot index further: 300 colours at 4
    // bits need only 16 entries.
    return header.coloursUsed == 0 || header.coloursUsed > full ? full : header.coloursUsed;
}

}  // namespace

int64_t DibRowBytes(int32_t width, uint16_t bitCount)
{
    if (width <= 0 || !IsDibBitCount(bitCount))
        return 0;
    // Bits are rounded up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, 16 bytes. The width is widened first because the product can exceed 32 bits.
    return (int64_t{width} * bitCount + 31) / 32 * 4;
}

bool DibToPicture(const tagDIBHEADER& header, const std::vector<uint32_t>& colours,
                  const std::vector<uint8_t>& pixels, tagPICTURE& picture)
{
    // Clearing first leaves the caller's picture empty on every refusal below, whatever it held
    // before.
    picture = tagPICTURE{};
    const int64_t rowBytes = DibRowBytes(header.width, header.bitCount);
    // Widened before the sign changes, because the negative of INT32_MIN does not fit in 32 bits.
    const int64_t rows = header.height < 0 ? -int64_t{header.height} : header.height;
    if (header.compression != kCompressionRgb || rowBytes == 0 || rows == 0)
        return false;
    // This must come before the sizes below: with at most 2^26 pixels, neither rowBytes * rows nor
    // the 32-bit stride can overflow.
    if (int64_t{header.width} * rows > kMaxPicturePixels)
        return false;
    // Every row counts with its padding, the last one too: 5 x 2 pixels of 8 bits need 16 bytes.
    if (static_cast<uint64_t>(rowBytes * rows) > pixels.size() || colours.size() < RequiredColours(header))
        return false;

    tagPICTURE out;
    out.width = header.width;
    out.height = static_cast<int32_t>(rows);
    out.format = EPixelFormat::Argb32;
    out.stride = header.width * 4;
    out.bits.resize(static_cast<size_t>(out.stride) * static_cast<size_t>(rows));
    // Each row is built as whole uint32_t values and then copied as bytes, so the byte array is
    // never accessed through a uint32_t pointer.
    std::vector<uint32_t> row(static_cast<size_t>(header.width));
    const bool bottomUp = header.height > 0;
    for (int64_t y = 0; y < rows; ++y) {
        // With three bottom-up rows, y = 0 takes stored row 2 and y = 2 takes stored row 0.
        const int64_t srcRow = bottomUp ? rows - 1 - y : y;
        ConvertRow(pixels.data() + srcRow * rowBytes, header.bitCount, header.width, colours, row.data());
        std::memcpy(out.bits.data() + y * out.stride, row.data(), row.size() * sizeof(uint32_t));
    }
    picture = std::move(out);
    return true;
}
