// Row sizes and the conversion of uncompressed DIBs of every bit count into Argb32 pictures.
#include "readers/raster/dib.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/casename.h"

namespace {

TEST(Dib, RowBytes)
{
    // The cases sit on both sides of the padding step (32 one-bit pixels fit in 4 bytes, 33 need
    // 8). Widths and bit counts that make no row expect 0, and the widest row needs 64-bit
    // arithmetic.
    const struct {
        int32_t width;
        uint16_t bitCount;
        int64_t bytes;
    } cases[] = {
        {5, 8, 8},   {10, 1, 4},  {5, 24, 16}, {5, 4, 4},  {1, 1, 4},   {32, 1, 4},  {33, 1, 8},
        {3, 16, 8},  {3, 32, 12}, {4, 24, 12}, {0, 8, 0},  {-5, 8, 0},  {5, 0, 0},   {5, 2, 0},
        {5, 3, 0},   {5, 12, 0},  {5, 64, 0},  {INT32_MAX, 32, int64_t{INT32_MAX} * 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DibRowBytes(c.width, c.bitCount), c.bytes) << c.width << " pixels of " << c.bitCount << " bits";
}

// Copies the four bytes back the way DibToPicture stored them, so the value compares directly with
// the 0xAARRGGBB constants on any byte order. It checks no bounds: the caller must have verified
// the size of bits.
uint32_t PixelAt(const tagPICTURE& p, int x, int y)
{
    uint32_t v;
    std::memcpy(&v, p.bits.data() + static_cast<size_t>(y) * p.stride + static_cast<size_t>(x) * 4, 4);
    return v;
}

struct tagDIBCASE {
    const char* name;
    tagDIBHEADER header;
    std::vector<uint32_t> colours;
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> expected;  // top-down, row by row; empty: refused
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const tagDIBCASE& c, std::ostream* os)
{
    *os << c.name;
}

// With coloursUsed left at 0, a bitmap of 8 bits or fewer needs the full table, so cases using the
// four-entry kTable at 4 or 8 bits pass a count to be accepted.
tagDIBHEADER Header(int32_t width, int32_t height, uint16_t bitCount, uint32_t coloursUsed = 0)
{
    tagDIBHEADER h;
    h.width = width;
    h.height = height;
    h.bitCount = bitCount;
    h.coloursUsed = coloursUsed;
    return h;
}

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000;
// Stored tables keep the reserved byte; it never becomes alpha.
const std::vector<uint32_t> kTable = {0x11FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};

std::vector<tagDIBCASE> DibCases()
{
    // Size, table and pixel bytes are all sufficient here, so the compression value alone causes
    // the refusal.
    tagDIBHEADER rle = Header(2, 1, 8, 2);
    rle.compression = 1;
    // Pixels select entries of kTable: bits 101 give green, red, green, and bytes 0x12 0x30 give
    // entries 1, 2, 3. Each refused case is meant to fail on one check: table_short needs 256
    // entries because its count is 0, and used_table_short asks for 5 where 4 exist.
    // too_many_pixels has 2^27 pixels against a limit of 2^26, yet its 2^24 bytes are exactly what
    // its rows need, so the missing bytes cannot be the reason.
    return {
        // Bottom-up: the first stored row is the bottom one.
        {"bits1_bottom_up", Header(3, 2, 1, 2), kTable, {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0},
         {kRed, kGreen, kRed, kGreen, kRed, kGreen}},
        {"bits1_top_down", Header(3, -2, 1, 2), kTable, {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0},
         {kGreen, kRed, kGreen, kRed, kGreen, kRed}},
        {"bits4", Header(3, 1, 4, 4), kTable, {0x12, 0x30, 0, 0}, {kGreen, kBlue, kWhite}},
        {"bits8", Header(2, -2, 8, 3), kTable, {2, 0, 0, 0, 1, 2, 0, 0}, {kBlue, kRed, kGreen, kBlue}},
        {"bits8_index_beyond_table", Header(2, 1, 8, 2), kTable, {1, 200, 0, 0}, {kGreen, kBlack}},
        {"bits4_full_table", Header(2, 1, 4, 0), std::vector<uint32_t>(16, 0x00FFFFFF), {0xF0, 0, 0, 0},
         {kWhite, kWhite}},
        {"bits16_555", Header(2, 1, 16), {}, {0x00, 0x7C, 0x1F, 0x00}, {kRed, kBlue}},
        {"bits16_555_mid", Header(1, 1, 16), {}, {0xE0, 0x03, 0, 0}, {kGreen}},
        {"bits24", Header(2, -2, 24), {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0},
         {kRed, kGreen, kWhite, kBlue}},
        {"bits32_ignores_fourth_byte", Header(2, 1, 32), {}, {0, 0, 255, 0, 255, 0, 0, 0x80}, {kRed, kBlue}},
        {"compressed", rle, kTable, {0, 0, 0, 0}, {}},
        {"pixels_short", Header(5, 2, 8, 2), kTable, std::vector<uint8_t>(15), {}},
        {"table_short", Header(2, 1, 8, 0), kTable, {0, 0, 0, 0}, {}},
        {"used_table_short", Header(2, 1, 8, 5), kTable, {0, 0, 0, 0}, {}},
        {"height_0", Header(2, 0, 8, 2), kTable, {}, {}},
        {"bit_count_2", Header(2, 1, 2, 2), kTable, {0, 0, 0, 0}, {}},
        {"too_many_pixels", Header(1 << 14, 1 << 13, 1, 2), kTable, std::vector<uint8_t>(size_t{1} << 24), {}},
    };
}

class DibConversion : public ::testing::TestWithParam<tagDIBCASE> {};

TEST_P(DibConversion, GivesTheStoredColoursTopDown)
{
    const tagDIBCASE& c = GetParam();
    tagPICTURE picture;
    // A leftover value from an earlier use: a refusal has to reset it, not merely leave the
    // picture alone.
    picture.width = 99;
    const bool ok = DibToPicture(c.header, c.colours, c.pixels, picture);
    // An assertion, so that a wrong result ends the test here instead of comparing pixels of a
    // picture that was not made.
    ASSERT_EQ(ok, !c.expected.empty());
    if (!ok) {
        EXPECT_TRUE(picture.IsEmpty());
        // IsEmpty would hold even with the old width, as there are no bits, so the reset is
        // checked separately.
        EXPECT_EQ(picture.width, 0);
        return;
    }
    const int rows = c.header.height < 0 ? -c.header.height : c.header.height;
    EXPECT_EQ(picture.format, EPixelFormat::Argb32);
    EXPECT_EQ(picture.width, c.header.width);
    EXPECT_EQ(picture.height, rows);
    EXPECT_EQ(picture.stride, c.header.width * 4);
    // Has to stop the test on a mismatch, since PixelAt below reads without checking.
    ASSERT_EQ(picture.bits.size(), static_cast<size_t>(picture.stride) * rows);
    // Collected in the order of the expected list, top row first and left to right, so one
    // comparison covers colours, row order and pixel count.
    std::vector<uint32_t> got;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < c.header.width; ++x)
            got.push_back(PixelAt(picture, x, y));
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Dibs, DibConversion, ::testing::ValuesIn(DibCases()), FCaseName());

}  // namespace
