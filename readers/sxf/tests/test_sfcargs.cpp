// The SFC argument syntax: quoted items walked by code page 932 characters, the string
// closing rules, numbers with C prefix semantics and number lists.
#include "readers/sxf/sfcargs.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/casename.h"

namespace {

// Table-driven checks of the SFC argument helpers: splitting a feature's argument text into items,
// decoding a string item, and reading integers, reals and real lists. Rows feed parameterized
// tests that compare the return flag and the output. The later tests build items by hand, to reach
// the length cut in the decoder and the failure state of the reader that takes items one after
// another.
struct tabSPLITCASE {
    const char* name;
    const char* text;  // after the feature's "("
    bool ok;
    std::vector<std::string> args;  // escaped strings are shown as S:<decoded UTF-8>
};

// Folds the escaped flag into the text, so one string comparison checks both. An escaped item is
// decoded to UTF-8 behind "S:", while a plain item keeps its raw bytes, which is why the
// "plainstring" row expects code page 932 bytes.
std::string Show(const tagSFCARG& arg)
{
    if (!arg.escaped)
        return std::string(arg.text);
    std::string shown = "S:";
    shown += DecodeSfcString(arg);
    return shown;
}

// In "trail5c" the bytes 95 5C 5C 27 are one two-byte character and then the closing \', so a
// bytewise scan would take the wrong backslash. An inner \' with more text behind it stays in the
// string, backslash included ("midquote"). After a doubled backslash a bare quote closes too, so
// "bareclose" and "escapedclose" both give C:\.
const tabSPLITCASE kSplitCases[] = {
    {"numbers", "'1','-2.5','(1.0,2.0)','()')", true, {"1", "-2.5", "(1.0,2.0)", "()"}},
    {"string", "\\'abc\\','1')", true, {"S:abc", "1"}},
    {"empty", "\\'\\',\\' \\')", true, {"S:", "S: "}},
    {"trail5c", "\\'\x90\xA1\x96\x40\x95\x5C\\','3')", true, {"S:寸法表", "3"}},
    {"trail5cend", "\\'\x83\x5C\\')", true, {"S:ソ"}},
    {"doubled", "\\'C:\\\\dir\\','1')", true, {"S:C:\\dir", "1"}},
    {"bareclose", "\\'C:\\\\','1')", true, {"S:C:\\", "1"}},
    {"escapedclose", "\\'C:\\\\\\','1')", true, {"S:C:\\", "1"}},
    {"lonebackslash", "\\'a\\b\\')", true, {"S:a\\b"}},
    {"midquote", "\\'it\\'s\\','1')", true, {"S:it\\'s", "1"}},
    {"apostrophe", "\\'a'b\\')", true, {"S:a'b"}},
    {"spacedclose", "\\'a\\'  , '1' )", true, {"S:a", "1"}},
    {"plainstring", "'\x92\xCA\x8F\xED','1')", true, {"\x92\xCA\x8F\xED", "1"}},
    {"outside", " , ( '1' ) x '2' ", true, {"1", "2"}},
    {"none", ")", true, {}},
    {"openstring", "\\'abc,'1')", false, {}},
    {"openplain", "'1','2)", false, {"1"}},
};

class SplitSfcArgumentsTest : public ::testing::TestWithParam<tabSPLITCASE> {};

TEST_P(SplitSfcArgumentsTest, Splits)
{
    const tabSPLITCASE& row = GetParam();
    std::vector<tagSFCARG> args;
    EXPECT_EQ(SplitSfcArguments(row.text, args), row.ok);
    std::vector<std::string> shown;
    for (const tagSFCARG& arg : args)
        shown.push_back(Show(arg));
    // Compared for failing rows too: "openplain" must return false and still hand back the item
    // "1" that was complete before the open one.
    EXPECT_EQ(shown, row.args);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitSfcArgumentsTest, ::testing::ValuesIn(kSplitCases), FCaseName());

struct tabINTCASE {
    const char* name;
    const char* text;
    int value;
};

// Reading stops at the first character that does not fit, so "420.0" gives 420 and text without a
// leading number gives 0. Values out of range clamp to INT_MAX or INT_MIN instead of wrapping.
constexpr tabINTCASE kIntCases[] = {
    {"plain", "12", 12},          {"real", "420.0", 420},         {"blanks", " \t-3", -3},
    {"plus", "+7", 7},            {"suffix", "12abc", 12},        {"empty", "", 0},
    {"letters", "abc", 0},        {"sign", "-", 0},               {"big", "99999999999", INT_MAX},
    {"small", "-99999999999", INT_MIN},
};

class ParseSfcIntTest : public ::testing::TestWithParam<tabINTCASE> {};

TEST_P(ParseSfcIntTest, Prefix)
{
    EXPECT_EQ(ParseSfcInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseSfcIntTest, ::testing::ValuesIn(kIntCases), FCaseName());

struct tabREALCASE {
    const char* name;
    const char* text;
    bool finite;
    double value;
};

// Underflow counts as a finite 0, while overflow, inf and nan report failure. "+-1" gives 0
// because a second sign is not accepted, and "1,5" stops at the comma.
constexpr tabREALCASE kRealCases[] = {
    {"six", "5742.068876", true, 5742.068876},
    {"digits17", "5945.600005280698", true, 5945.600005280698},
    {"exponent", " 1e3", true, 1000},
    {"plus", "+2.5", true, 2.5},
    {"plusminus", "+-1", true, 0},
    {"point", ".5", true, 0.5},
    {"suffix", "3.5mm", true, 3.5},
    {"empty", "", true, 0},
    {"letters", "x1", true, 0},
    {"comma", "1,5", true, 1},
    {"underflow", "1e-999", true, 0},
    {"overflow", "1e999", false, 0},
    {"inf", "inf", false, 0},
    {"nan", "-nan", false, 0},
};

class ParseSfcRealTest : public ::testing::TestWithParam<tabREALCASE> {};

TEST_P(ParseSfcRealTest, Prefix)
{
    // No finite row expects -1, so a parser that left the output unset would fail here.
    double value = -1;
    EXPECT_EQ(ParseSfcReal(GetParam().text, value), GetParam().finite);
    if (GetParam().finite) {
        EXPECT_DOUBLE_EQ(value, GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseSfcRealTest, ::testing::ValuesIn(kRealCases), FCaseName());

struct tabLISTCASE {
    const char* name;
    const char* text;
    bool ok;
    std::vector<double> values;
};

const tabLISTCASE kListCases[] = {
    {"three", "(1,2.5,-3)", true, {1, 2.5, -3}},
    {"blanks", " ( 1 , -2.5 ) ", true, {1, -2.5}},
    {"one", "(44.9999999999995)", true, {44.9999999999995}},
    {"empty", "()", true, {}},
    {"blank", "( )", true, {}},
    {"noparens", "1,2", false, {}},
    {"noclose", "(1,2", false, {}},
    {"emptyitem", "(1,,2)", false, {}},
    {"trailingcomma", "(1,2,)", false, {}},
    {"word", "(a)", false, {}},
    {"nan", "(1,nan)", false, {}},
};

class ParseSfcRealListTest : public ::testing::TestWithParam<tabLISTCASE> {};

TEST_P(ParseSfcRealListTest, Splits)
{
    // The leftover 99 shows that old contents are replaced, even by the empty list "()".
    std::vector<double> values{99};
    EXPECT_EQ(ParseSfcRealList(GetParam().text, values), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(values, GetParam().values);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseSfcRealListTest, ::testing::ValuesIn(kListCases), FCaseName());

TEST(DecodeSfcString, CutsAt256BytesOnCharacterBoundary)
{
    const std::string a255(255, 'a');
    // 255 + 2 bytes is 257, and a cut at 256 would split the last character, so it is dropped
    // whole and 255 bytes remain.
    EXPECT_EQ(DecodeSfcString({a255 + "\x95\x5C", true}), a255);
    EXPECT_EQ(DecodeSfcString({a255 + "b\x95\x5C", true}), a255 + "b");
    EXPECT_EQ(DecodeSfcString({a255 + "bc", false}), a255 + "b");
    // The cut counts the bytes after "\\" is undoubled.
    std::string doubled = "\\\\";
    doubled += a255 + "b";
    std::string single = "\\";
    single += a255;
    // The raw text has 2 + 255 + 1 = 258 bytes, or 257 once undoubled, so just the "b" goes.
    // Cutting before undoubling would lose an "a" as well.
    EXPECT_EQ(DecodeSfcString({doubled, true}), single);
}

TEST(CSfcArgReader, FailsOnBadValues)
{
    const tagSFCARG args[] = {{"2", false}, {"(1,2)", false}, {"(3)", false}, {"inf", false}};
    CSfcArgReader points(args);
    tagSXFPOINTS p;
    // Count 2 fits the x list (1,2) but not the y list (3), and the failed read must leave x
    // empty.
    points.Points(p);
    EXPECT_FALSE(points.Ok());
    EXPECT_TRUE(p.x.empty());

    CSfcArgReader reals{std::span<const tagSFCARG>(args).subspan(3)};
    EXPECT_EQ(reals.Real(), 0);
    EXPECT_FALSE(reals.Ok());

    CSfcArgReader past{std::span<const tagSFCARG>(args).subspan(0, 1)};
    EXPECT_EQ(past.Int(), 2);
    EXPECT_TRUE(past.Ok());
    // Reading past the last item gives 0 and turns Ok() false, so a caller can read a run of
    // fields and test once afterwards.
    EXPECT_EQ(past.Int(), 0);
    EXPECT_FALSE(past.Ok());
}

}  // namespace
