// The custom division's columns and rows as the dialog accepts them.
#include "options/divisioncheck.h"

#include <charconv>

#include "base/asciitext.h"

namespace {

// Each typed number is trimmed, converted and held to the allowed range, and only when both pass
// is the pair compared with the standard divisions.
bool ParseDivide(std::string_view text, int& value)
{
    const std::string_view digits = TrimAsciiBlanks(text);
    // The length limit refuses long numbers before conversion, while "08" still passes as 8.
    if (digits.empty() || digits.size() > 2)
        return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && end == digits.data() + digits.size() && value >= kMinDivide && value <= kMaxDivide;
}

}  // namespace

tagDIVISIONCHECK CheckDivision(std::string_view columns, std::string_view rows)
{
    tagDIVISIONCHECK check;
    // Returning early keeps the default result OutOfRange; rows stay 0 when the columns fail.
    if (!ParseDivide(columns, check.columns) || !ParseDivide(rows, check.rows))
        return check;
    check.result = check.columns == check.rows && check.columns <= 5 ? EDivisionCheck::Standard : EDivisionCheck::Ok;
    return check;
}
