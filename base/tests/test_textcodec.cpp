// Code page 932 and UTF-16 to UTF-8, the way back, and the half-width / full-width rule.
#include "base/textcodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, Cp932DecodesKanjiKanaAndAscii)
{
    struct tabCASE {
        const char* cp932;
        const char* utf8;
    };
    const tabCASE kCases[] = {
        {"\x90\x7D\x96\xCA", "図面"},           // two double-byte characters
        {"A\xB1\xB2-", "Aｱｲ-"},                 // half-width katakana are single bytes
        {"\x87\x40", "①"},                      // NEC row 13
        {"\x81\x60", "\xEF\xBD\x9E"},           // the wave dash as Windows maps it (U+FF5E)
        {"\x81", "\xEF\xBF\xBD"},               // a lead byte at the end
        {"\x81\x20x", "\xEF\xBF\xBD x"},        // a lead byte before a byte that is no trail
        {"\xA0", "\xEF\xBF\xBD"},               // an unassigned single byte
    };
    for (const tabCASE& c : kCases)
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
}

TEST(TextCodec, Utf8ToCp932RoundTripsAndCountsWhatItCannotHold)
{
    size_t bad = 0;
    EXPECT_EQ(Utf8ToCp932("平面図 ｱ", &bad), "\x95\xBD\x96\xCA\x90\x7D \xB1");
    EXPECT_EQ(bad, 0u);
    EXPECT_EQ(Utf8ToCp932("ⅰé😀", &bad), "\xFA\x40??");  // IBM row preferred over NEC-selected
    EXPECT_EQ(bad, 2u);
}

TEST(TextCodec, Utf8ToCp932TakesTheJisX0208FormsOfWindowsCharacters)
{
    struct tabCASE {
        const char* utf8;
        const char* cp932;
    };
    const tabCASE kCases[] = {
        {"1〜3階", "1\x81\x60\x33\x8A\x4B"},  // U+301C as Linux input methods type it
        {"～", "\x81\x60"},                      // U+FF5E, Windows' own form, still the same byte
        {"−", "\x81\x7C"},  {"－", "\x81\x7C"},  {"‖", "\x81\x61"},  {"—", "\x81\x5C"},
        {"―", "\x81\x5C"},  {"¢", "\x81\x91"},  {"£", "\x81\x92"},  {"¬", "\x81\xCA"},
        {"¥100", "\x5C" "100"},
    };
    for (const tabCASE& c : kCases) {
        size_t bad = 99;
        EXPECT_EQ(Utf8ToCp932(c.utf8, &bad), c.cp932) << c.utf8;
        EXPECT_EQ(bad, 0u) << c.utf8;
    }
    // Decoding stays as Windows does it: the forms above are for writing only.
    EXPECT_EQ(Cp932ToUtf8("\x81\x60\x5C"), "～\\");
}

TEST(TextCodec, EucJpTextWritesToCp932WithoutLoss)
{
    // Row 1 and 2 symbols of JIS X 0208, decoded from EUC-JP, all have a code page 932 form.
    std::string euc;
    for (int row = 0xA1; row <= 0xA2; ++row)
        for (int cell = 0xA1; cell <= 0xFE; ++cell)
            euc += {static_cast<char>(row), static_cast<char>(cell)};
    const std::string utf8 = EucJpToUtf8(euc);
    std::string lost;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t at = pos;
        // Unassigned cells decode to U+FFFD, which truly has no form.
        if (DecodeUtf8(utf8, pos) == 0xFFFD)
            continue;
        size_t bad = 0;
        Utf8ToCp932(utf8.substr(at, pos - at), &bad);
        if (bad)
            lost += utf8.substr(at, pos - at);
    }
    EXPECT_EQ(lost, "");
    EXPECT_GT(utf8.size(), 300u);
}

TEST(TextCodec, Utf16AndItsSurrogates)
{
    const unsigned char units[] = {0x42, 0x30, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xD8, 0x41, 0x00};
    EXPECT_EQ(Utf16LeToUtf8(units, 5), "あ😀\xEF\xBF\xBD" "A");
    const unsigned char big[] = {0x30, 0x42, 0xD8, 0x3D, 0xDE, 0x00, 0xDC, 0x00, 0x00, 0x41};
    EXPECT_EQ(Utf16BeToUtf8(big, 5), "あ😀\xEF\xBF\xBD" "A");
}

TEST(TextCodec, RepairUtf8KeepsWhatIsValid)
{
    EXPECT_EQ(RepairUtf8("図面"), "図面");
    EXPECT_EQ(RepairUtf8("a\x93\xFA" "b"), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
    EXPECT_EQ(RepairUtf8("\xE5\x9B"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // a cut character
}

TEST(TextCodec, Utf8ValidityAndTheFallback)
{
    EXPECT_TRUE(IsValidUtf8("plain 図面 \xEF\xBF\xBD"));
    EXPECT_FALSE(IsValidUtf8("\x90\x7D"));
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));  // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
    EXPECT_EQ(Utf8OrCp932ToUtf8("\x90\x7D"), "図");
    EXPECT_EQ(Utf8OrCp932ToUtf8("図"), "図");
}

TEST(TextCodec, EucJpAndJis)
{
    EXPECT_EQ(EucJpToUtf8("\xBF\xDE\xCC\xCC"), "図面");
    EXPECT_EQ(JisToUtf8("\x1B$B?^LL\x1B(B!"), "図面!");
}

TEST(TextCodec, WidthsFollowTheCp932FormThenEastAsianWidth)
{
    struct tabCASE {
        const char* text;
        int single;
        int dbl;
    };
    const tabCASE kCases[] = {
        {"AB", 2, 0}, {"ｱｲ", 2, 0}, {"図A", 1, 1}, {"α", 0, 1},  // Greek is double-byte in cp932
        {"é", 1, 0},                                            // not in cp932, neutral width
        {"한", 0, 1},                                           // not in cp932, wide
    };
    for (const tabCASE& c : kCases) {
        const tagCHARCOUNT n = CountCharWidths(c.text);
        EXPECT_EQ(n.single, c.single) << c.text;
        EXPECT_EQ(n.dbl, c.dbl) << c.text;
    }
}

}  // namespace
