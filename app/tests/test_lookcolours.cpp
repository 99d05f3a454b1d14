// The look colour table row by row, with platform colours that are all different so that each
// field shows where it came from; unknown looks fall back to look 0.
#include "app/lookcolours.h"

#include <gtest/gtest.h>

namespace {

// Checks the colours picked for a look number against a table of expected results. The platform
// colours are the numbers 1 to 7, so an expected 7 means the value was taken from styleText, while
// 0 and the large values are fixed colours. The table runs once per look, and a second test checks
// the two functions that sort looks into families.
constexpr tagSYSTEMCOLOURS kSystem = {
    .window = 0x000001,
    .windowText = 0x000002,
    .activeCaption = 0x000003,
    .gradientActiveCaption = 0x000004,
    .captionText = 0x000005,
    .inactiveCaptionText = 0x000006,
    .styleText = 0x000007,
};

struct tabLOOKCASE {
    int look;
    tabLOOKCOLOURS expected;
};

// The expected values stand in field order, from captionFrom to altSortedRow. Looks 3 and 4 take
// their caption from the platform, hence 3, 4, 5, 6; look 5 takes only its texts, hence 7.
constexpr tabLOOKCASE kCases[] = {
    {0, {0xF0F0F0, 0xFFEBD5, 0x544E43, 0, 1, 2, 0xF6F6F6, 0xE2E2E2}},
    {1, {0xF0F0F0, 0xFFEBD5, 0x544E43, 0, 1, 2, 0xF6F6F6, 0xE2E2E2}},
    {2, {0xF0F0F0, 0xFFEBD5, 0x544E43, 0, 1, 2, 0xF6F6F6, 0xE2E2E2}},
    {3, {3, 4, 5, 6, 1, 2, 0xF6F6F6, 0xE2E2E2}},
    {4, {3, 4, 5, 6, 1, 2, 0xF6F6F6, 0xE2E2E2}},
    {5, {0xFFEFE3, 0xEBC3A4, 7, 0, 0xFFEFE3, 7, 0xFFF6F1, 0xEBE2DD}},
    // Black: the tree turns light grey with black text, whatever the platform says.
    {6, {0x606060, 0x282828, 0xFFFFFF, 0xFFFFFF, 0xD5D5D5, 0, 0xF6F6F6, 0xE2E2E2}},
    {7, {0xF7EEE9, 0xACA39C, 7, 0, 0xF7EEE9, 7, 0xF6F6F6, 0xE2E2E2}},
    {8, {0xECE2E1, 0xD3BDB5, 7, 0, 0xECE2E1, 7, 0xF6F6F6, 0xE2E2E2}},
    {-1, {0xF0F0F0, 0xFFEBD5, 0x544E43, 0, 1, 2, 0xF6F6F6, 0xE2E2E2}},
    {9, {0xF0F0F0, 0xFFEBD5, 0x544E43, 0, 1, 2, 0xF6F6F6, 0xE2E2E2}},
};

class LookColoursTest : public testing::TestWithParam<tabLOOKCASE> {};

TEST_P(LookColoursTest, RowOfTheTable)
{
    const tabLOOKCASE& c = GetParam();
    const tabLOOKCOLOURS got = GetLookColours(c.look, kSystem);
    // Compared field by field so that a failure names the wrong colour.
    EXPECT_EQ(got.captionFrom, c.expected.captionFrom);
    EXPECT_EQ(got.captionTo, c.expected.captionTo);
    EXPECT_EQ(got.captionText, c.expected.captionText);
    EXPECT_EQ(got.captionText2, c.expected.captionText2);
    EXPECT_EQ(got.treeBack, c.expected.treeBack);
    EXPECT_EQ(got.treeText, c.expected.treeText);
    EXPECT_EQ(got.altRow, c.expected.altRow);
    EXPECT_EQ(got.altSortedRow, c.expected.altSortedRow);
}

INSTANTIATE_TEST_SUITE_P(EveryLook, LookColoursTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<tabLOOKCASE>& info) {
                             // A test name cannot hold a minus sign. A second negative look would
                             // get this same name and clash with the first.
                             return info.param.look < 0 ? std::string("Minus1")
                                                        : "Look" + std::to_string(info.param.look);
                         });

TEST(LookFamiliesTest, OfficeAndGradientLooks)
{
    // Runs past both ends of the known looks. The Office looks 5 to 8 lie inside the gradient
    // range 3 to 8, so looks 3 and 4 answer yes to the gradient question only.
    for (int look = -2; look <= 10; ++look) {
        SCOPED_TRACE(look);
        EXPECT_EQ(IsOfficeLook(look), look >= 5 && look <= 8);
        EXPECT_EQ(UsesGradientCaption(look), look >= 3 && look <= 8);
    }
}

}  // namespace
