// The standard palette and DXF colour numbers on it.
#include <gtest/gtest.h>

#include "readers/common/standardpalette.h"

namespace {

TEST(StandardPalette, LoadFillsAllEntries)
{
    CDrawStore store;
    LoadStandardPalette(store);
    EXPECT_EQ(store.m_nPaletteCount, 256);
    EXPECT_EQ(store.m_clrPalette[0], 0xCCCCCCu);
    EXPECT_EQ(store.m_clrPalette[4], 0x0000FFu);
    EXPECT_EQ(store.m_clrPalette[215], 0x66CCCCu);
    // The unused entries have a top byte of 0xFF, which the table's colours never have, so they
    // cannot be mistaken for one.
    EXPECT_EQ(store.m_clrPalette[216], 0xFFFFFFFFu);
    EXPECT_EQ(store.m_clrPalette[255], 0xFFFFFFFFu);
}

TEST(StandardPalette, ChannelsAreSteps)
{
    for (uint32_t colour : tabSTANDARDPALETTE) {
        EXPECT_EQ(colour >> 24, 0u);
        // Each channel is one of six values, 0x00 to 0xFF in steps of 0x33, and 6 * 6 * 6 gives
        // the 216 entries.
        for (int shift : {0, 8, 16})
            EXPECT_EQ(((colour >> shift) & 0xFF) % 0x33, 0u) << std::hex << colour;
    }
}

TEST(StandardPalette, AciToPalette)
{
    // Neighbouring rows such as 13 and 14, or 199 and 200, pin where one entry gives way to the
    // next; -1 and 256 lie just outside the range and give 0.
    const struct {
        int colour;
        uint8_t entry;
    } rows[] = {
        {0, 0},    {1, 4},    {2, 1},    {3, 2},    {4, 7},    {5, 6},    {6, 5},    {7, 3},
        {8, 10},   {9, 0},    {10, 4},   {13, 4},   {14, 11},  {19, 11},  {30, 19},  {34, 18},
        {40, 1},   {69, 8},   {70, 2},   {119, 9},  {120, 7},  {149, 14}, {150, 6},  {199, 13},
        {200, 5},  {249, 12}, {250, 88}, {251, 71}, {252, 10}, {253, 0},  {254, 0},  {255, 3},
        {-1, 0},   {256, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AciToPalette(row.colour), row.entry) << row.colour;
    CDrawStore store;
    LoadStandardPalette(store);
    // Ties the index to a real colour: 252 gives entry 10, which must hold this grey.
    EXPECT_EQ(store.m_clrPalette[AciToPalette(252)], 0x999999u);
}

}  // namespace
