// The list print's font size box as its OK reads it.
#pragma once

#include <string_view>

enum class EFontSizeEntry {
    Taken,     // a whole number from 8 to 28: the new size
    Kept,      // empty or not a whole number: the size stays as it was
    Refused,   // a whole number outside 8 to 28: a warning, and the dialog stays open
};

constexpr int kMinListFontSize = 8;
constexpr int kMaxListFontSize = 28;

// A whole number is digits only, after leading blanks or a sign as the very first character.
// size is set only when Taken.
EFontSizeEntry ReadListFontSize(std::string_view text, int& size);
