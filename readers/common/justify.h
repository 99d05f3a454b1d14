// Nine-position justification j (0 to 8: top row first, left column first) to the store's
// horizontal and vertical alignment.
#pragma once

#include <cstdint>

#include "model/drawrecords.h"

inline uint8_t HAlignFromJustify(int j)
{
    constexpr uint8_t kColumn[3] = {kAlignLeft, kAlignCentre, kAlignRight};
    return kColumn[(j % 3 + 3) % 3];
}

inline uint8_t VAlignFromJustify(int j)
{
    constexpr uint8_t kRow[3] = {kAlignTop, kAlignMiddle, kAlignBottom};
    const int row = j / 3;
    return kRow[row < 0 ? 0 : row > 2 ? 2 : row];
}
