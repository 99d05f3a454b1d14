// The area reduction of 1-bit pictures to grey: block partition, bit order, clamping, bad input.
#include "display/monoreduce.h"
#include "display/tests/monofixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/casename.h"

namespace {

uint8_t GreyAt(const tagGREYPICTURE& grey, int32_t x, int32_t y)
{
    return grey.bits[static_cast<size_t>(y) * grey.stride + x];
}

struct tabREDUCE {
    const char* name;
    int32_t width, height;
    std::function<bool(int32_t, int32_t)> black;
    int32_t outWidth, outHeight;
    std::vector<std::vector<int>> expected;  // rows of grey values
};

void PrintTo(const tabREDUCE& c, std::ostream* os)
{
    *os << c.name;
}

class MonoReduce : public testing::TestWithParam<tabREDUCE> {};

TEST_P(MonoReduce, AveragesEachBlock)
{
    const tabREDUCE& c = GetParam();
    const tagGREYPICTURE grey = ReduceMonoToGrey(MakeMono(c.width, c.height, c.black), c.outWidth, c.outHeight);
    ASSERT_EQ(grey.height, static_cast<int32_t>(c.expected.size()));
    ASSERT_EQ(grey.width, static_cast<int32_t>(c.expected[0].size()));
    EXPECT_EQ(grey.stride % 4, 0);
    for (int32_t y = 0; y < grey.height; ++y)
        for (int32_t x = 0; x < grey.width; ++x)
            EXPECT_EQ(GreyAt(grey, x, y), c.expected[y][x]) << x << "," << y;
}

const tabREDUCE kReduceCases[] = {
    {"white", 16, 16, [](int32_t, int32_t) { return false; }, 2, 2, {{255, 255}, {255, 255}}},
    {"black", 16, 16, [](int32_t, int32_t) { return true; }, 2, 2, {{0, 0}, {0, 0}}},
    // Every other pixel black: half grey, whatever the block's position in the bytes.
    {"checker", 40, 8, [](int32_t x, int32_t y) { return (x + y) % 2 == 0; }, 5, 1, {{128, 128, 128, 128, 128}}},
    // The most significant bit is the leftmost pixel.
    {"leftColumn", 8, 2, [](int32_t x, int32_t) { return x == 0; }, 2, 1, {{191, 255}}},
    // 5 pixels into 2 blocks: [0, 2) and [2, 5); the black pixel 2 falls in the second.
    {"unevenBlocks", 5, 1, [](int32_t x, int32_t) { return x == 2; }, 2, 1, {{255, 170}}},
    // 13 pixels into [0, 6) and [6, 13), the second across a byte border; pixels 5 to 11 black.
    {"acrossBytes", 13, 1, [](int32_t x, int32_t) { return x >= 5 && x < 12; }, 2, 1, {{213, 36}}},
    // Rows average like columns: the top quarter black.
    {"topRows", 4, 8, [](int32_t, int32_t y) { return y < 2; }, 1, 2, {{128}, {255}}},
    // Asking for more than the picture has gives the picture's own size.
    {"noEnlarging", 3, 2, [](int32_t x, int32_t y) { return x == y; }, 10, 10, {{0, 255, 255}, {255, 0, 255}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MonoReduce, testing::ValuesIn(kReduceCases), FCaseName());

TEST(MonoReduce, RefusesWhatIsNoValidMonoPicture)
{
    const tagPICTURE good = MakeMono(20, 10, [](int32_t, int32_t) { return true; });
    ASSERT_FALSE(ReduceMonoToGrey(good, 5, 5).IsEmpty());

    tagPICTURE shortBits = good;
    shortBits.bits.resize(shortBits.bits.size() - 1);
    tagPICTURE narrowStride = good;
    narrowStride.stride = 2;  // 20 pixels need 3 bytes
    tagPICTURE colour = good;
    colour.format = EPixelFormat::Argb32;
    tagPICTURE noHeight = good;
    noHeight.height = 0;
    for (const tagPICTURE* bad : {&shortBits, &narrowStride, &colour, &noHeight})
        EXPECT_TRUE(ReduceMonoToGrey(*bad, 5, 5).IsEmpty());
    EXPECT_TRUE(ReduceMonoToGrey(good, 0, 5).IsEmpty());
    EXPECT_TRUE(ReduceMonoToGrey(good, 5, -1).IsEmpty());
}

}  // namespace
