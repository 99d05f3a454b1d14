// Line classification by byte ranges: made-up rows for each range, and the first telling line
// of each corpus text file.
#include "info/textencoding.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/corpusfiles.h"

namespace {

TEST(GuessTextEncoding, ByteRanges)
{
    const struct {
        std::string line;
        int expected;
    } cases[] = {
        {"", kTextPlain},
        {"plain ASCII 123 ~", kTextPlain},
        {"\x1b$B$3$s", kTextJis},
        {"abc\x1b(B", kTextPlain},             // ESC without "$"
        {"abc\x1b", kTextPlain},               // ESC at the end
        {"\x82\xa0\x82\xa2", kTextShiftJis},   // hiragana in Shift_JIS
        {"\x81\x40", kTextShiftJis},
        {"x\x9f", kTextShiftJis},
        {"\xa4\xa2\xa4\xa4", kTextEucJp},      // hiragana in EUC-JP
        {"\xa1\xa1", kTextEucJp},
        {"\xa5\xa2", kTextEucJp},
        {"\xb1\xb2\xdf\xa6", kTextPlain},      // half-width katakana, or EUC kanji bytes
        {"\xb0\xa1", kTextEucJp},              // a kanji row byte passes, the next one decides
        {"\xe0\x40", kTextShiftJis},           // lead byte, trail byte up to 0xA0
        {"\xe0\xa1", kTextEucJp},              // high trail: passed, then 0xA1 decides
        {"\xe0\xe0\x40", kTextShiftJis},
        {"\xfe\xfe", kTextShiftJis},           // the last byte is followed by the end
        {"\xe0", kTextShiftJis},
        {"\x80", kTextShiftJis},
        {"\xa0" "a", kTextShiftJis},
        {"\x82\xa0\x1b$B", kTextShiftJis},     // the first telling byte wins
        {"\x1b$B\x82\xa0", kTextJis},
        {std::string("ab\0\xa4\xa2", 5), kTextPlain},  // a zero byte ends the line
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuessTextEncoding(c.line), c.expected) << ::testing::PrintToString(c.line);
}

// The first line of the file holding a byte above 0x7F or an ESC: the one that decides.
std::string FirstTellingLine(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        for (unsigned char c : line)
            if (c >= 0x80 || c == 0x1b)
                return line;
    return line;
}

TEST(GuessTextEncodingCorpus, JapaneseTextFiles)
{
    const struct {
        const char* file;
        int expected;
    } cases[] = {
        {"txt_uchardet_ja_shift_jis.txt", kTextShiftJis},
        {"txt_keinos_Jw_win_711_sjis.txt", kTextShiftJis},
        {"txt_uchardet_ja_euc-jp.txt", kTextEucJp},
        {"txt_uchardet_ja_iso-2022-jp.txt", kTextJis},
        {"txt_textract_raw_text.txt", kTextPlain},
    };
    if (!std::filesystem::exists(CorpusDir() / "other"))
        GTEST_SKIP() << "no corpus folder " << (CorpusDir() / "other").string();
    for (const auto& c : cases)
        EXPECT_EQ(GuessTextEncoding(FirstTellingLine(CorpusDir() / "other" / c.file)), c.expected) << c.file;
}

}  // namespace
