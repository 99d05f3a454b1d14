// Size texts of byte counts (truncated at every step) and thousands grouping.
#include "info/sizetext.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatSizeText, StepsAndTruncation)
{
    // The unit changes at a tenth of a kilobyte: 102 / 1024 is just below 0.1 and stays in bytes,
    // 103 / 1024 is just above. Kilobytes have one decimal below 100 and none from there on;
    // megabytes have two. Digits are cut and not rounded: 2000000 / 1024000 = 1.953 gives
    // "1.95MB".
    const struct {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0B"},
        {1, "1B"},
        {102, "102B"},
        {103, "0.1KB"},                 // just above 0.1 KB
        {1023, "0.9KB"},
        {1024, "1.0KB"},                // exact steps are not shown one lower
        {1500, "1.4KB"},
        {2048, "2.0KB"},
        {102399, "99.9KB"},
        {102400, "100KB"},
        {153600, "150KB"},
        {1023999, "999KB"},
        {1024000, "1.00MB"},            // a megabyte is 1000 KB
        {2000000, "1.95MB"},
        {1048576, "1.02MB"},
        {1024000000, "1000.00MB"},
        {UINT64_MAX, "18014398509481.98MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSizeText(c.bytes), c.text) << c.bytes;
}

TEST(GroupThousands, CommasEveryThirdDigit)
{
    // Only the digits before the decimal point are grouped. A minus sign or leading spaces do not
    // count as digits, so "-123456" gets one comma and none after the sign.
    const struct {
        const char* number;
        const char* grouped;
    } cases[] = {
        {"", ""},
        {"0", "0"},
        {"123", "123"},
        {"1234", "1,234"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"-123", "-123"},
        {"-123456", "-123,456"},
        {"-1234567", "-1,234,567"},
        {"1234.5678", "1,234.5678"},
        {"1234567.1234567", "1,234,567.1234567"},
        {".12345", ".12345"},
        {"   1234567", "   1,234,567"},
        {"  -1234", "  -1,234"},
    };
    // The quotes make leading spaces and an empty number visible in the failure message.
    for (const auto& c : cases)
        EXPECT_EQ(GroupThousands(c.number), c.grouped) << '"' << c.number << '"';
}

}  // namespace
