// The font size box of the list print.
#include "tools/listfontsize.h"

#include <charconv>

EFontSizeEntry ReadListFontSize(std::string_view text, int& size)
{
    size_t at = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        at = 1;
    } else {
        while (at < text.size() && text[at] == ' ')
            ++at;
    }
    const std::string_view digits = text.substr(at);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return EFontSizeEntry::Kept;
    // Digits beyond an int are a whole number all the same, and far outside the range.
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return EFontSizeEntry::Refused;
    if (negative)
        value = -value;
    if (value < kMinListFontSize || value > kMaxListFontSize)
        return EFontSizeEntry::Refused;
    size = static_cast<int>(value);
    return EFontSizeEntry::Taken;
}
