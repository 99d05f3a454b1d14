// The checks on a plug-in's bitmap blocks: each row states a header and the bytes really
// allocated, and whether a picture may be made of them.
#include "plugins/pluginbitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "include/zumira6/pictureplugin.h"

namespace {

// Feeds ConvertPluginBitmap one header and two block sizes per table row and checks whether it
// makes a picture. The sizes passed are those the row states, even where the buffers behind them
// are larger, so a refusal has to come from the size checks. Accepted rows must give the stated
// width and the height without its sign; refused rows must leave the picture empty. A separate
// test covers null blocks.
struct tabBITMAPCASE {
    const char* name;
    uint32_t size;
    int32_t width;
    int32_t height;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t coloursUsed;
    size_t infoSize;  // bytes allocated for the information block
    size_t bitsSize;  // bytes allocated for the pixels
    bool accepted;
};

class PluginBitmap : public testing::TestWithParam<tabBITMAPCASE> {};

TEST_P(PluginBitmap, RefusesWhatItsBlocksCannotHold)
{
    const tabBITMAPCASE& c = GetParam();
    // At least a whole header is allocated, because the copy below writes all of it even in the
    // row that claims only 39 bytes.
    std::vector<uint8_t> info(std::max<size_t>(c.infoSize, sizeof(tagPLUGINBITMAPHEADER)), 0);
    tagPLUGINBITMAPHEADER header{};
    header.size = c.size;
    header.width = c.width;
    header.height = c.height;
    header.planes = 1;
    header.bit_count = c.bitCount;
    header.compression = c.compression;
    header.colours_used = c.coloursUsed;
    std::memcpy(info.data(), &header, sizeof header);
    // Never empty, so that data() is a real pointer and a refusal cannot be due to a null block.
    std::vector<uint8_t> bits(std::max<size_t>(c.bitsSize, 1), 0x80);
    tagPICTURE picture;
    EXPECT_EQ(ConvertPluginBitmap(info.data(), c.infoSize, bits.data(), c.bitsSize, picture), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(picture.width, c.width);
        // A negative height marks rows stored top down; the picture reports 2 for -2. INT32_MIN
        // has no positive counterpart, and its row is refused before this line matters.
        EXPECT_EQ(picture.height, c.height < 0 ? -c.height : c.height);
    } else {
        EXPECT_TRUE(picture.IsEmpty());
    }
}

// Rows are padded to 4 bytes: 3 pixels of 24 bits take 9 bytes, padded to 12, so two rows need 24
// and 18 is too short. Colour table entries take 4 bytes each, so 16 colours need 64 after the
// header. In TooManyPixels, 65536 x 65536 is 2^32, which no longer fits in 32 bits.
const tabBITMAPCASE kCases[] = {
    {"Rgb32", 40, 3, 2, 32, 0, 0, 40, 24, true},
    {"Rgb32TopDown", 40, 3, -2, 32, 0, 0, 40, 24, true},
    {"Rgb24RowsPadded", 40, 3, 2, 24, 0, 0, 40, 24, true},
    {"Rgb24RowsUnpadded", 40, 3, 2, 24, 0, 0, 40, 18, false},
    {"Mono", 40, 10, 2, 1, 0, 2, 48, 8, true},
    // Eight bits without a count of colours need the whole table of 256.
    {"PaletteFullTable", 40, 4, 1, 8, 0, 0, 40 + 1024, 4, true},
    {"PaletteTableShort", 40, 4, 1, 8, 0, 0, 40 + 1020, 4, false},
    {"PaletteCountedTable", 40, 4, 1, 8, 0, 16, 40 + 64, 4, true},
    {"PixelsShort", 40, 1000, 1000, 32, 0, 0, 40, 16, false},
    {"HeaderShort", 40, 1, 1, 32, 0, 0, 39, 4, false},
    {"OtherHeaderSize", 108, 1, 1, 32, 0, 0, 108, 4, false},
    {"Compressed", 40, 1, 1, 8, 1, 0, 40 + 1024, 4, false},
    {"SixteenBits", 40, 1, 1, 16, 0, 0, 40, 4, false},
    {"ZeroWidth", 40, 0, 1, 32, 0, 0, 40, 4, false},
    {"ZeroHeight", 40, 1, 0, 32, 0, 0, 40, 4, false},
    {"TooManyPixels", 40, 65536, 65536, 1, 0, 2, 48, 1 << 20, false},
    {"SmallestHeightNegated", 40, 1, INT32_MIN, 32, 0, 0, 40, 4, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PluginBitmap, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PluginBitmap, NullBlocksAreRefused)
{
    // A valid header for one 32-bit pixel, so the null pointer is the only reason to refuse either
    // call.
    const tagPLUGINBITMAPHEADER header{40, 1, 1, 1, 32, 0, 0, 0, 0, 0, 0};
    const uint32_t pixel = 0;
    tagPICTURE picture;
    EXPECT_FALSE(ConvertPluginBitmap(nullptr, 40, &pixel, 4, picture));
    EXPECT_FALSE(ConvertPluginBitmap(&header, 40, nullptr, 4, picture));
}

}  // namespace
