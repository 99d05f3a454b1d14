// The archive's counted string: every length form, UTF-16, code page 932 and strings that
// claim more bytes than the file holds.
#include <gtest/gtest.h>

#include "base/filea.h"
#include "readers/jww/jwwstring.h"
#include "readers/jww/tests/jwwwriter.h"
#include "tests/casename.h"

namespace {

// Follows a complete string, so that reading it back shows the string was consumed to its exact
// end.
constexpr uint8_t kSentinel = 0x5A;

struct tabSTRINGCASE {
    const char* name;
    std::string bytes;  // the string as stored; a sentinel byte follows it when it is complete
    // Says whether the string is complete. When it is false, expected is not compared, because a
    // failed read promises nothing about the text.
    bool ok;
    std::string expected;  // UTF-8
};

// The low byte comes first: 300 is 0x012C and gives 2C 01.
std::string Le16(uint16_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string Le32(uint32_t v)
{
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

std::string Repeat(const std::string& unit, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

const std::vector<tabSTRINGCASE>& StringCases()
{
    // A length is one byte, or FF and a word, or FF FF FF and a double word. FF FE FF marks
    // UTF-16, and a length in 16-bit units follows in the same forms, so 02 there stands for four
    // bytes. Literals such as "\x02" "a\x93" are split because a hex escape takes in as many hex
    // digits as it finds and would swallow the "a".
    static const std::vector<tabSTRINGCASE> cases = {
        {"empty", std::string(1, '\0'), true, ""},
        {"byte length", "\x03" "abc", true, "abc"},
        {"code page 932", "\x04\x93\xfa\x96\x7b", true, "日本"},
        {"half-width katakana", "\x02\xb1\xb2", true, "ｱｲ"},
        {"lone lead byte", "\x02" "a\x93", true, "a\uFFFD"},
        {"word length", std::string("\xff") + Le16(300) + std::string(300, 'w'), true, std::string(300, 'w')},
        {"dword length", std::string("\xff\xff\xff") + Le32(5) + "hello", true, "hello"},
        {"utf-16", "\xff\xfe\xff\x02" "\xe5\x65\x2c\x67", true, "日本"},
        {"utf-16 word length", std::string("\xff\xfe\xff\xff") + Le16(256) + Repeat(std::string("A\0", 2), 256), true,
         std::string(256, 'A')},
        {"utf-16 cut inside a unit", "\xff\xfe\xff\x02" "\xe5\x65\x2c", false, ""},
        {"cut inside the characters", "\x05" "ab", false, ""},
        {"cut inside the word length", "\xff\x01", false, ""},
        {"nothing", "", false, ""},
        {"dword length beyond the end", std::string("\xff\xff\xff") + Le32(0xFFFFFFF0) + "abc", false, ""},
        {"utf-16 length beyond the end", std::string("\xff\xfe\xff\xff\xff\xff") + Le32(0x7FFFFFFF) + "ab", false, ""},
    };
    return cases;
}

// Test names show the case, not the bytes of the record.
void PrintTo(const tabSTRINGCASE& c, std::ostream* os)
{
    *os << c.name;
}

class JwwStringTest : public testing::TestWithParam<tabSTRINGCASE> {};

TEST_P(JwwStringTest, ReadsAndSkipsExactlyTheString)
{
    const tabSTRINGCASE& c = GetParam();
    // The sentinel is left off incomplete strings because it could supply what they lack: the
    // UTF-16 string cut inside a unit is one byte short and would become complete.
    const std::string bytes = c.ok ? c.bytes + static_cast<char>(kSentinel) : c.bytes;
    {
        CFileA file;
        file.OpenMemory(bytes.data(), bytes.size());
        // The old content must be replaced, not added to.
        std::string text = "stale";
        EXPECT_EQ(ReadJwwString(file, text), c.ok);
        EXPECT_EQ(file.IsFailed(), !c.ok);
        if (c.ok) {
            EXPECT_EQ(text, c.expected);
            EXPECT_EQ(file.ReadU8(), kSentinel);
        }
    }
    // Skipping starts on a fresh file because the read above has moved or failed the first one.
    // SkipJwwString must accept, refuse and consume exactly as ReadJwwString does.
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    EXPECT_EQ(SkipJwwString(file), c.ok);
    if (c.ok) {
        EXPECT_EQ(file.ReadU8(), kSentinel);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, JwwStringTest, testing::ValuesIn(StringCases()), FCaseName());

// Around each switch of length form, a string written by the writer reads back whole; a byte
// string of 0xFFFE bytes must not pass for the UTF-16 marker.
TEST(JwwString, LengthFormBoundariesRoundTrip)
{
    // 254 is the largest length a single byte can give, as 255 announces a word. 0xFFFD is the
    // last one before the words that have a meaning of their own: 0xFFFE is part of the UTF-16
    // mark and 0xFFFF announces a double word.
    for (size_t length : {0u, 254u, 255u, 256u, 0xFFFDu, 0xFFFEu, 0xFFFFu, 0x10000u}) {
        std::string text(length, 'x');
        // A different last character shows up a lost or shifted end. The empty string has no last
        // character, so back() must not be called on it.
        if (length > 0)
            text.back() = 'y';
        CJwwWriter writer;
        writer.String(text).U8(kSentinel);
        CFileA file;
        file.OpenMemory(writer.Bytes().data(), writer.Bytes().size());
        std::string read;
        ASSERT_TRUE(ReadJwwString(file, read)) << length;
        EXPECT_EQ(read, text) << length;
        EXPECT_EQ(file.ReadU8(), kSentinel) << length;
    }
}

TEST(JwwString, Utf16SurrogatePairsBecomeOneCharacter)
{
    CJwwWriter writer;
    // The middle character takes two UTF-16 units, so four units are stored for three characters.
    // In UTF-8 it must become one sequence of four bytes, not two separate halves.
    writer.Utf16String(u"a\U0001F600\u5186");
    CFileA file;
    file.OpenMemory(writer.Bytes().data(), writer.Bytes().size());
    std::string read;
    ASSERT_TRUE(ReadJwwString(file, read));
    EXPECT_EQ(read, "a\U0001F600円");
}

}  // namespace
