// The check of the custom division dialog: columns and rows 1 to 8, and not a standard division.
#pragma once

#include <string_view>

constexpr int kMinDivide = 1;
constexpr int kMaxDivide = 8;

enum class EDivisionCheck {
    Ok,
    OutOfRange,  // not a whole number from 1 to 8
    Standard,    // equal and at most 5: one of the division commands already shows it
};

struct tagDIVISIONCHECK {
    EDivisionCheck result = EDivisionCheck::OutOfRange;
    int columns = 0;
    int rows = 0;
};

// The texts of the two edit boxes, blanks around the digits allowed.
tagDIVISIONCHECK CheckDivision(std::string_view columns, std::string_view rows);
