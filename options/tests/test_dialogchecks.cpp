// The checks of the text extension and division dialogs, and the entries they write.
#include <gtest/gtest.h>

#include "options/divisioncheck.h"
#include "options/textextensions.h"

// Tables of typed texts run through the division check and the extension check, with the input
// printed when a row fails. Extension entries are also parsed into items and built back, which
// must reproduce the same strings. The extension check receives the index of the item being
// edited, so the tests cover both a clash with another item and a match with the item itself.
TEST(DivisionCheck, Table)
{
    // 6 by 6 is equal but passes, because the standard divisions end at 5. "+2" fails since
    // std::from_chars accepts no plus sign. "4294967300" is 2^32 + 4, which would look like a
    // valid 4 if it wrapped to 32 bits.
    const struct {
        const char* columns;
        const char* rows;
        EDivisionCheck result;
    } cases[] = {
        {"3", "3", EDivisionCheck::Standard}, {"5", "5", EDivisionCheck::Standard},
        {"1", "1", EDivisionCheck::Standard}, {"3", "4", EDivisionCheck::Ok},
        {"6", "6", EDivisionCheck::Ok},       {"8", "1", EDivisionCheck::Ok},
        {" 7 ", "2", EDivisionCheck::Ok},     {"0", "4", EDivisionCheck::OutOfRange},
        {"9", "4", EDivisionCheck::OutOfRange}, {"", "4", EDivisionCheck::OutOfRange},
        {"-2", "4", EDivisionCheck::OutOfRange}, {"+2", "4", EDivisionCheck::OutOfRange},
        {"2.5", "4", EDivisionCheck::OutOfRange}, {"4", "x", EDivisionCheck::OutOfRange},
        {"4", "4294967300", EDivisionCheck::OutOfRange},
    };
    for (const auto& c : cases) {
        const tagDIVISIONCHECK check = CheckDivision(c.columns, c.rows);
        EXPECT_EQ(check.result, c.result) << c.columns << " x " << c.rows;
    }
    // Unequal numbers show that columns and rows are not swapped in the returned record.
    const tagDIVISIONCHECK check = CheckDivision("3", "4");
    EXPECT_EQ(check.columns, 3);
    EXPECT_EQ(check.rows, 4);
}

TEST(TextExtensions, EntriesToItemsAndBack)
{
    const std::vector<std::string> entries = {"1 TXT", "0 CSV", "0 LOG", "1 DXF"};
    const std::vector<tagTEXTEXTITEM> items = ParseTextExtEntries(entries);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], (tagTEXTEXTITEM{"TXT", true}));
    EXPECT_EQ(items[1], (tagTEXTEXTITEM{"CSV", false}));
    // The round trip is exact because these entries all have the form of 0 or 1, one blank and a
    // text.
    EXPECT_EQ(BuildTextExtEntries(items), entries);
    // A damaged entry keeps its place: an empty text, unchecked unless it starts with 1.
    EXPECT_EQ(ParseTextExtEntries({"1"})[0], (tagTEXTEXTITEM{"", true}));
}

TEST(TextExtensions, CheckOfTheTypedText)
{
    // The table below edits index 2, so only TXT and DXF can clash. The typed text is put in upper
    // case before comparing, which is why "Txt" is a duplicate.
    const std::vector<tagTEXTEXTITEM> items = {{"TXT", true}, {"DXF", true}, {"new", true}};
    const struct {
        const char* text;
        ETextExtCheck result;
    } cases[] = {
        {"csv", ETextExtCheck::Ok},        {"TAR.GZ", ETextExtCheck::Ok},  // a dot is allowed
        {"dxf", ETextExtCheck::Duplicate}, {"DXF", ETextExtCheck::Duplicate},
        {"Txt", ETextExtCheck::Duplicate}, {"", ETextExtCheck::Invalid},
        {"d*f", ETextExtCheck::Invalid},   {"a/b", ETextExtCheck::Invalid},
        {"a\\b", ETextExtCheck::Invalid},  {"a,b", ETextExtCheck::Invalid},
        {"a;b", ETextExtCheck::Invalid},   {"a:b", ETextExtCheck::Invalid},
        {"a?b", ETextExtCheck::Invalid},   {"a\"b", ETextExtCheck::Invalid},
        {"<b", ETextExtCheck::Invalid},    {"b>", ETextExtCheck::Invalid},
        {"a|b", ETextExtCheck::Invalid},   {"\xE3\x81\x82", ETextExtCheck::Invalid},  // あ
        {"\xC3\xA9", ETextExtCheck::Invalid},  // é, which a Shift_JIS guess would pass
        {"a\tb", ETextExtCheck::Invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckTextExtension(c.text, items, 2), c.result) << c.text;
    // The edited item itself is no duplicate.
    EXPECT_EQ(CheckTextExtension("dxf", items, 1), ETextExtCheck::Ok);
    // Only letters change; the dot is kept.
    EXPECT_EQ(NormaliseTextExtension("tar.gz"), "TAR.GZ");
}

TEST(TextExtensions, FirstItemStays)
{
    // A negative index and the first item, index 0, are both refused.
    EXPECT_FALSE(CanDeleteTextExtItem(-1));
    EXPECT_FALSE(CanDeleteTextExtItem(0));
    EXPECT_TRUE(CanDeleteTextExtItem(1));
}
