// Header line parsing: the scanf-like field parse, the string addresses and the header faults.
#include <gtest/gtest.h>

#include "readers/jwc/jwcheader.h"
#include "readers/jwc/tests/jwcwriter.h"
#include "tests/casename.h"

namespace {

struct tabFIELDCASE {
    const char* name;
    const char* text;
    const char* layout;
    int count;
    double last;  // the last field converted
};

// Conversion stops at the first field that does not match, and the count says how many came before
// it: "1.5,2" converts 1, then meets the point where a comma must stand, so the count is 1. Blanks
// are skipped before a number but not before a comma.
constexpr tabFIELDCASE tabFieldCases[] = {
    {"plain", "1,2,3", "ddd", 3, 3},
    {"blanks and signs", " -4, +5", "dd", 2, 5},
    {"integer stops at a point", "1.5,2", "dd", 1, 1},
    {"exponent in a double", "1,2.5e1", "df", 2, 25},
    {"empty field stops", "1,,3", "ddd", 1, 1},
    {"no number", "abc", "d", 0, 0},
    {"integer overflow stops", "1,2147483648", "dd", 1, 1},
    {"double sign refused", "7,--5", "dd", 1, 7},
    {"blank before the comma stops", "1 ,2", "dd", 1, 1},
    {"trailing text ignored", "3,4.,xyz", "dfd", 2, 4},
};

class JwcFieldTest : public testing::TestWithParam<tabFIELDCASE> {};

TEST_P(JwcFieldTest, ConvertsLikeScanf)
{
    const tabFIELDCASE& c = GetParam();
    // Must hold the longest layout in the table, three fields.
    double fields[8] = {};
    ASSERT_EQ(ParseJwcFields(c.text, c.layout, fields), c.count);
    // With a count of 0 there is no last field to compare.
    if (c.count > 0) {
        EXPECT_DOUBLE_EQ(fields[c.count - 1], c.last);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JwcFieldTest, testing::ValuesIn(tabFieldCases), FCaseName());

// "1A:20" gives 0x1A x 65536 + 0x20 = 0x1A0020. A segment of eight digits needs more than 32 bits,
// hence the 64-bit results. An end below the base still parses here; ReadJwcHeader refuses it.
TEST(JwcHeader, AddressesAreSegmentTimes65536PlusOffset)
{
    struct {
        const char* text;
        bool ok;
        uint64_t base, end;
    } cases[] = {
        {"1A:20,1A:40 rest", true, 0x1A0020, 0x1A0040},
        {"0x1:0,2:ff", true, 0x10000, 0x200FF},
        {"FFFFFFFF:FFFF,0:0", true, 0xFFFFFFFFull * 65536 + 0xFFFF, 0},
        {"1:0", false, 0, 0},
        {"1:0,2", false, 0, 0},
        {"1:0, 2:0", false, 0, 0},  // the text ends at the first blank
        {"zz", false, 0, 0},
    };
    for (const auto& c : cases) {
        uint64_t base = 0, end = 0;
        ASSERT_EQ(ParseJwcAddresses(c.text, base, end), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(base, c.base) << c.text;
            EXPECT_EQ(end, c.end) << c.text;
        }
    }
}

ELoadStatus ReadHeaderOf(const std::string& bytes, tagJWCHEADER& header)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    return ReadJwcHeader(file, header);
}

TEST(JwcHeader, DrawingLine1GivesTitleCommentAndWideFlag)
{
    tagTESTDRAWING d;
    d.title = "\x90\x7d\x96\xca";  // 図面
    d.comment = "memo";
    d.bWide = true;
    d.texts.push_back({});
    tagJWCHEADER h;
    ASSERT_EQ(ReadHeaderOf(WriteDrawing(d), h), ELoadStatus::Ok);
    EXPECT_FALSE(h.bSymbol);
    EXPECT_TRUE(h.bWideBlock);
    EXPECT_EQ(h.title, d.title);
    EXPECT_EQ(h.comment, "memo");
    EXPECT_EQ(h.textCount, 1);
    EXPECT_DOUBLE_EQ(h.scale, 50);
    EXPECT_EQ(h.paperCode, 3);
    EXPECT_EQ(h.stringBase, 0x12340000u);
    EXPECT_EQ(h.stringEnd, 0x12340002u);
}

TEST(JwcHeader, DivisorIsTheThirtyFirstFieldOr518)
{
    tagTESTDRAWING d;
    tagJWCHEADER h;
    ASSERT_EQ(ReadHeaderOf(WriteDrawing(d), h), ELoadStatus::Ok);
    EXPECT_DOUBLE_EQ(h.divisor, 518);
    // h is used again, so the second read must replace the divisor of the first.
    d.divisor = "100";
    ASSERT_EQ(ReadHeaderOf(WriteDrawing(d), h), ELoadStatus::Ok);
    EXPECT_DOUBLE_EQ(h.divisor, 100);
}

TEST(JwcHeader, SymbolLine2GivesCountsAndScale)
{
    // No records follow the two lines, yet the header is accepted: whether the counted records fit
    // is left to CheckJwcCounts.
    const std::string bytes = CJwcWriter().HeaderLine("jw_cad(c)sym").HeaderLine("3,2,1,4,4.0,4.0,0.05,0,100.").Bytes();
    tagJWCHEADER h;
    ASSERT_EQ(ReadHeaderOf(bytes, h), ELoadStatus::Ok);
    EXPECT_TRUE(h.bSymbol);
    EXPECT_EQ(h.lineCount, 3);
    EXPECT_EQ(h.arcCount, 2);
    EXPECT_EQ(h.pointCount, 1);
    EXPECT_EQ(h.textCount, 4);
    EXPECT_DOUBLE_EQ(h.scale, 100);
}

TEST(JwcHeader, FaultsFailTheHeader)
{
    const std::string sym = CJwcWriter().HeaderLine("jw_cad(c)sym").Bytes();
    tagTESTDRAWING withText;
    withText.texts.push_back({});
    const std::string drawing = WriteDrawing(withText);
    const std::string drawing2 = drawing.substr(0, 400);
    struct {
        const char* name;
        std::string bytes;
        ELoadStatus status;
    } cases[] = {
        {"short line 1", std::string("jw_cad(c)sym").append(100, ' '), ELoadStatus::Truncated},
        {"other signature", CJwcWriter().HeaderLine("jw_cad(c)dat").HeaderLine("0,0,0,0").Bytes(),
         ELoadStatus::BadSignature},
        {"short line 2", sym + "0,0,0,0", ELoadStatus::Truncated},
        {"symbol with three counts", CJwcWriter().HeaderLine("jw_cad(c)sym").HeaderLine("1,2,3").Bytes(),
         ELoadStatus::BadValue},
        {"negative count", CJwcWriter().HeaderLine("jw_cad(c)sym").HeaderLine("1,-2,3,4").Bytes(),
         ELoadStatus::BadValue},
        {"drawing with eleven fields", CJwcWriter().Raw(drawing.substr(0, 200)).HeaderLine("1,0,0,0,0,0,0,0,0,1.0,0").Bytes(),
         ELoadStatus::BadValue},
        {"drawing without line 3", drawing2, ELoadStatus::Truncated},
        {"drawing with short line 4", drawing.substr(0, 799), ELoadStatus::Truncated},
        {"unreadable addresses", WriteDrawing(withText, "strings here"), ELoadStatus::BadValue},
        {"end before base", WriteDrawing(withText, "2:0,1:0"), ELoadStatus::BadValue},
        {"strings longer than the file", WriteDrawing(withText, "1:0,2:0"), ELoadStatus::BadValue},
    };
    for (const auto& c : cases) {
        tagJWCHEADER h;
        EXPECT_EQ(ReadHeaderOf(c.bytes, h), c.status) << c.name;
    }
}

TEST(JwcHeader, NoTextsMeansLine4IsNotRead)
{
    tagTESTDRAWING d;  // no texts
    tagJWCHEADER h;
    ASSERT_EQ(ReadHeaderOf(WriteDrawing(d, "not an address"), h), ELoadStatus::Ok);
    EXPECT_EQ(h.stringBase, 0u);
    EXPECT_EQ(h.stringEnd, 0u);
}

}  // namespace
