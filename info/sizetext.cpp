// Byte counts as short size texts and numbers with thousands separators.
#include "sizetext.h"

#include <cstdio>

namespace {

constexpr uint64_t kKilo = 1024;
constexpr uint64_t kMega = 1000 * kKilo;  // the list's megabyte is 1000 KB
constexpr uint64_t kHundredKilo = 100 * kKilo;
constexpr uint64_t kTenthKiloLimit = 103;  // above 0.1 KB

}  // namespace

// The texts are truncated, not rounded, and in integers: the float form x - 0.05 formatted
// with "%.1f" shows an exact 1024 bytes as "0.9KB".
std::string FormatSizeText(uint64_t bytes)
{
    char text[32];
    if (bytes >= kMega) {
        const uint64_t hundredths = bytes / (kMega / 100);
        std::snprintf(text, sizeof text, "%llu.%02lluMB", static_cast<unsigned long long>(hundredths / 100),
                      static_cast<unsigned long long>(hundredths % 100));
    } else if (bytes >= kHundredKilo) {
        std::snprintf(text, sizeof text, "%lluKB", static_cast<unsigned long long>(bytes / kKilo));
    } else if (bytes >= kTenthKiloLimit) {
        const uint64_t tenths = bytes * 10 / kKilo;
        std::snprintf(text, sizeof text, "%llu.%lluKB", static_cast<unsigned long long>(tenths / 10),
                      static_cast<unsigned long long>(tenths % 10));
    } else {
        std::snprintf(text, sizeof text, "%lluB", static_cast<unsigned long long>(bytes));
    }
    return text;
}

std::string GroupThousands(const std::string& number)
{
    const size_t point = number.find('.');
    const size_t integerEnd = point == std::string::npos ? number.size() : point;
    // Built backwards from the last digit of the integer part, then reversed.
    std::string grouped;
    grouped.reserve(number.size() + number.size() / 3);
    int digits = 0;
    for (size_t i = integerEnd; i-- > 0;) {
        const char c = number[i];
        if (c >= '0' && c <= '9') {
            if (digits == 3) {
                grouped += ',';
                digits = 0;
            }
            ++digits;
        }
        grouped += c;
    }
    std::string result(grouped.rbegin(), grouped.rend());
    result.append(number, integerEnd, std::string::npos);
    return result;
}
