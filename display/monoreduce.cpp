// Area-averaging reduction of 1-bit pictures: black bits are counted per block, a row at a time.
#include "display/monoreduce.h"

#include <algorithm>
#include <bit>

namespace {

// Turns a checked 1-bit picture into grey by splitting each axis into blocks and turning each
// block's count of set bits into one output byte. Edges are computed once per axis, and each
// source row is then read once, adding to one counter per output column. A picture that fails the
// check gives an empty result before any bit is read.
bool IsValidMono(const tagPICTURE& mono)
{
    if (mono.format != EPixelFormat::Mono || mono.width <= 0 || mono.height <= 0)
        return false;
    const int64_t rowBytes = (static_cast<int64_t>(mono.width) + 7) / 8;
    return mono.stride >= rowBytes && static_cast<uint64_t>(mono.bits.size()) >=
                                          static_cast<uint64_t>(mono.stride) * static_cast<uint64_t>(mono.height);
}

// Set bits in [begin, end) of a row whose first pixel is the most significant bit of row[0].
uint32_t CountBits(const uint8_t* row, int64_t begin, int64_t end)
{
    uint32_t count = 0;
    while (begin < end && (begin & 7) != 0) {
        count += (row[begin >> 3] >> (7 - (begin & 7))) & 1;
        ++begin;
    }
    // Here begin is on a byte boundary or has reached end, so whole bytes can be counted at once:
    // [3, 21) takes 5 single bits, one byte, then 5 single bits.
    while (end - begin >= 8) {
        count += static_cast<uint32_t>(std::popcount(row[begin >> 3]));
        begin += 8;
    }
    while (begin < end) {
        count += (row[begin >> 3] >> (7 - (begin & 7))) & 1;
        ++begin;
    }
    return count;
}

// Block boundaries: block i covers [edges[i], edges[i + 1]) of total source pixels.
std::vector<int64_t> BlockEdges(int32_t total, int32_t blocks)
{
    std::vector<int64_t> edges(blocks + 1);
    // Multiplying before dividing spreads the remainder: 10 pixels in 4 blocks give edges 0, 2, 5,
    // 7, 10.
    for (int32_t i = 0; i <= blocks; ++i)
        edges[i] = static_cast<int64_t>(i) * total / blocks;
    return edges;
}

}  // namespace

tagGREYPICTURE ReduceMonoToGrey(const tagPICTURE& mono, int32_t width, int32_t height)
{
    tagGREYPICTURE grey;
    if (!IsValidMono(mono) || width < 1 || height < 1)
        return grey;
    // With no more blocks than pixels, every block holds at least one pixel, so the division by
    // area below never meets zero.
    width = std::min(width, mono.width);
    height = std::min(height, mono.height);
    grey.width = width;
    grey.height = height;
    grey.stride = (width + 3) & ~3;
    grey.bits.assign(static_cast<size_t>(grey.stride) * static_cast<size_t>(height), 0);

    const std::vector<int64_t> columns = BlockEdges(mono.width, width);
    const std::vector<int64_t> rows = BlockEdges(mono.height, height);
    std::vector<uint64_t> black(width);
    for (int32_t y = 0; y < height; ++y) {
        std::fill(black.begin(), black.end(), 0);
        for (int64_t r = rows[y]; r < rows[y + 1]; ++r) {
            const uint8_t* row = mono.bits.data() + r * mono.stride;
            for (int32_t x = 0; x < width; ++x)
                black[x] += CountBits(row, columns[x], columns[x + 1]);
        }
        uint8_t* out = grey.bits.data() + static_cast<size_t>(y) * grey.stride;
        for (int32_t x = 0; x < width; ++x) {
            const uint64_t area = static_cast<uint64_t>((rows[y + 1] - rows[y]) * (columns[x + 1] - columns[x]));
            // Set bits are black, so the rest is white; adding half the area rounds to nearest: 4
            // black of 9 gives (5 * 255 + 4) / 9 = 142.
            out[x] = static_cast<uint8_t>(((area - black[x]) * 255 + area / 2) / area);
        }
    }
    return grey;
}
