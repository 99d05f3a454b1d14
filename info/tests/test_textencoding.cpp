// Line classification by byte ranges: made-up rows for each range, and the first telling line
// of each corpus text file; a whole file's encoding by its mark, its zero bytes and its lines.
#include "info/textencoding.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/filea.h"
#include "base/textcodec.h"

#include "tests/corpusfiles.h"

namespace {

// Checks the guesses at three levels: the bytes of one line, the lines of a file together, and a
// whole file read through CFileA. Most tests walk a table of rows and name the failing row by its
// bytes, its name or its file. The whole-file tests follow the path a caller takes:
// ReadTextFileLines picks a charset and cuts the lines, and DecodeTextLine turns each line into
// UTF-8 with that same charset. The two tests on named Japanese files skip when the corpus folder
// is absent, while the tests on made-up bytes need no files.
TEST(GuessTextEncoding, ByteRanges)
{
    // Some literals are split, as in "\xa0" "a", because a hex escape swallows every hex digit
    // after it and \xa0a would be one number.
    const struct {
        // A std::string keeps its length, so the row with a zero byte really passes 5 bytes and
        // not just "ab".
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
    // Binary mode hands the bytes over unchanged, which matters when single bytes decide the
    // result.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        for (unsigned char c : line)
            if (c >= 0x80 || c == 0x1b)
                return line;
    // Reached when no line tells. The string then holds only 7-bit bytes without an ESC, or
    // nothing, and GuessTextEncoding calls both kTextPlain.
    return line;
}

TEST(GuessTextEncodingCorpus, JapaneseTextFiles)
{
    // Only the deciding line is classified, since GuessTextEncoding sees one line at a time and
    // the plain lines before it would give kTextPlain.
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

TEST(TextCharsetCorpus, JapaneseTextFilesReadInTheirEncoding)
{
    // A null firstLine means the text is not compared; the row is then checked for replacement
    // characters only.
    const struct {
        const char* file;
        const char* firstLine;
    } cases[] = {
        {"txt_uchardet_ja_euc-jp.txt", "Extended Unix Code(EUC)は、UNIX上でよく使われる文字コードの符号化方式である。"},
        {"txt_uchardet_ja_iso-2022-jp.txt", "ISO/IEC 2022（旧称 ISO 2022）は、"},
        {"txt_uchardet_ja_utf-16le.txt", "UTF-16 (UCS/Unicode Transformation Format 16) とは、UnicodeおよびISO/IEC"},
        {"txt_uchardet_ja_shift_jis.txt", nullptr},
    };
    if (!std::filesystem::exists(CorpusDir() / "other"))
        GTEST_SKIP() << "no corpus folder " << (CorpusDir() / "other").string();
    for (const auto& c : cases) {
        CFileA file;
        ASSERT_TRUE(file.Open((CorpusDir() / "other" / c.file).string())) << c.file;
        // The UTF-16 row comes back already converted and with charset Utf8, so DecodeTextLine
        // must not convert it a second time.
        const tagTEXTLINES text = ReadTextFileLines(file, 4, 4096);
        // Has to stop the test, because lines[0] is read next.
        ASSERT_FALSE(text.lines.empty()) << c.file;
        const std::string first = DecodeTextLine(text.lines[0], text.charset);
        if (c.firstLine) {
            EXPECT_EQ(first, c.firstLine) << c.file;
        }
        // EF BF BD is U+FFFD in UTF-8, the character put in place of bytes that do not decode, so
        // finding it means a wrong charset.
        EXPECT_EQ(first.find("\xEF\xBF\xBD"), std::string::npos) << c.file;
    }
}

TEST(TextCharset, ByteOrderMarks)
{
    const struct {
        std::string head;
        ETextCharset charset;
        size_t size;
    } cases[] = {
        {"\xEF\xBB\xBF" "abc", ETextCharset::Utf8, 3},
        {"\xFF\xFE" "a", ETextCharset::Utf16Le, 2},
        {"\xFE\xFF", ETextCharset::Utf16Be, 2},
        {"\xEF\xBB", ETextCharset::ShiftJis, 0},  // a mark cut short
        {"abc", ETextCharset::ShiftJis, 0},
        {"", ETextCharset::ShiftJis, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no row expects, so a row with size 0 passes only if the call writes
        // the 0 itself.
        size_t size = 99;
        EXPECT_EQ(ReadByteOrderMark(c.head, &size), c.charset) << ::testing::PrintToString(c.head);
        EXPECT_EQ(size, c.size) << ::testing::PrintToString(c.head);
    }
}

TEST(TextCharset, Utf16WithoutMarkByItsZeroBytes)
{
    // With the line end that is 201 units, and 201 / 128 gives 1 zero needed, which the line end
    // supplies. Twice the kanji gives 401 units, 401 / 128 asks for 3, and the single zero is too
    // few.
    std::string kanji;  // 200 units of 図 without one zero byte, then a line end
    for (int i = 0; i < 200; ++i)
        kanji += "\xF3\x56";
    // The side of the zeros gives the byte order: "a\0b\0" has them at odd offsets, so
    // little-endian. Zeros on both sides rule out UTF-16, and a lone byte makes no unit and is not
    // counted.
    const struct {
        const char* name;
        std::string head;
        ETextCharset charset;
    } cases[] = {
        {"le", std::string("a\0b\0", 4), ETextCharset::Utf16Le},
        {"be", std::string("\0a\0b", 4), ETextCharset::Utf16Be},
        {"bothSides", std::string("a\0\0b", 4), ETextCharset::ShiftJis},
        {"noZero", "abcd", ETextCharset::ShiftJis},
        {"oneByte", std::string("\0", 1), ETextCharset::ShiftJis},
        {"kanjiThenLineEnd", kanji + std::string("\n\0", 2), ETextCharset::Utf16Le},
        {"tooFewZeros", kanji + kanji + std::string("\n\0", 2), ETextCharset::ShiftJis},  // 1 in 401 units
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuessUnmarkedUtf16(c.head), c.charset) << c.name;
}

TEST(TextCharset, TheFirstTellingLineDecides)
{
    // In passingThenEuc the bytes B4 C1 both lie in 0xA6 to 0xDF and tell nothing, so the search
    // goes on to A4 A2. In utf8Skipped the first line has high bytes but is valid UTF-8, so it has
    // no say either.
    const struct {
        const char* name;
        std::vector<std::string> lines;
        ETextCharset charset;
    } cases[] = {
        {"none", {}, ETextCharset::ShiftJis},
        {"plain", {"abc", "def"}, ETextCharset::ShiftJis},
        {"utf8Skipped", {"図面", "\xA4\xA2"}, ETextCharset::EucJp},
        {"passingThenEuc", {"\xB4\xC1", "\xA4\xA2"}, ETextCharset::EucJp},
        {"sjisFirst", {"\x82\xA0", "\xA4\xA2"}, ETextCharset::ShiftJis},
        {"jis", {"abc", "\x1B$B$3\x1B(B"}, ETextCharset::Jis},
        {"passingOnly", {"\xB1\xB2"}, ETextCharset::ShiftJis},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuessLinesCharset(c.lines), c.charset) << c.name;
}

TEST(TextCharset, LinesDecodeByTheFileAndTheirOwnForm)
{
    // The same bytes A4 A2 are one hiragana in EUC-JP and two half-width marks in code page 932,
    // so the file's charset must reach the decoder. With Utf8 each bad byte of 93 FA becomes its
    // own U+FFFD.
    const struct {
        std::string line;
        ETextCharset charset;
        std::string utf8;
    } cases[] = {
        {"\xA4\xA2", ETextCharset::EucJp, "あ"},
        {"\xA4\xA2", ETextCharset::ShiftJis, "､｢"},
        {"図", ETextCharset::EucJp, "図"},                  // valid UTF-8 stays UTF-8
        {"\x1B$B?^\x1B(B", ETextCharset::ShiftJis, "図"},  // JIS escapes, whatever the file
        {"\x93\xFA", ETextCharset::Utf8, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\x93\xFA", ETextCharset::ShiftJis, "日"},
        {"plain", ETextCharset::Jis, "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeTextLine(c.line, c.charset), c.utf8) << ::testing::PrintToString(c.line);
}

TEST(TextCharset, Utf16IsReadFromItsFirstBytesOnly)
{
    // A UTF-16 file of many long lines: only the lines asked for are converted, each cut.
    std::string bytes = "\xFF\xFE";
    // Each line is 3001 units, or 6002 bytes. For 2 lines of 4096 the reader converts at most 2 *
    // 4096 * 2 = 16384 bytes, which covers both lines and part of the third.
    for (int line = 0; line < 1000; ++line) {
        for (int i = 0; i < 3000; ++i)
            bytes += "\x42\x30";  // あ
        bytes += std::string("\n\0", 2);
    }
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    const tagTEXTLINES text = ReadTextFileLines(file, 2, 4096);
    EXPECT_EQ(text.charset, ETextCharset::Utf8);
    ASSERT_EQ(text.lines.size(), 2u);
    // A line is 9000 bytes in UTF-8 and is cut by bytes, not characters: 4096 holds 1365
    // characters of 3 bytes and one byte of the next.
    EXPECT_EQ(text.lines[0].size(), 4096u);
    EXPECT_EQ(text.lines[1].size(), 4096u);
}

TEST(TextCharsetCorpus, TruncatedAndMutatedCopiesGiveValidUtf8)
{
    const std::vector<std::filesystem::path> files = CorpusFiles("other", {".txt"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "other");
    for (const std::filesystem::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t step = 0; step < 64; ++step) {
            // Step 0 keeps 1 byte and step 63 keeps 63/64 of the file plus 1, so the cuts also
            // fall inside characters.
            std::string copy = bytes.substr(0, bytes.size() * step / 64 + 1);
            // The mask runs from 0x80 to 0xBF, so the top bit of every 61st byte flips: ASCII
            // turns into high bytes and high bytes into 7-bit ones. Steps 0 to 2 also hit the
            // bytes where a mark would stand.
            for (size_t i = step; i < copy.size(); i += 61)
                copy[i] = static_cast<char>(copy[i] ^ (0x80 + step));
            CFileA file;
            file.OpenMemory(copy.data(), copy.size());
            const tagTEXTLINES text = ReadTextFileLines(file, 8, 4096);
            // The guess may be wrong for damaged bytes; the rule tested is that decoding gives
            // valid UTF-8 whatever charset was picked.
            for (const std::string& line : text.lines)
                EXPECT_TRUE(IsValidUtf8(DecodeTextLine(line, text.charset))) << path << " " << step;
        }
    }
}

}  // namespace
