// The first lines of text files: skipped blank lines, the encodings by byte-order mark and by
// line, tabs, the line limit and lines cut on a character boundary.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/textcodec.h"
#include "display/doctext.h"
#include "display/tests/docfixture.h"
#include "tests/casename.h"
#include "tests/corpusfiles.h"

namespace {

struct tabTEXT {
    const char* name;
    // A std::string and not a plain pointer, because the UTF-16 rows contain zero bytes. Those
    // rows also pass their length, as the text would otherwise end at the first zero.
    std::string bytes;
    // One line more than this is shown: a limit of 2 gives three lines and a limit of 0 still
    // gives one. Blank lines do not count, wherever they stand.
    int maxLines;
    // The result is UTF-8 with "\n" after each line, even where the source ends without a line
    // break or uses "\r" or "\r\n".
    std::string shown;
};

class TextLines : public testing::TestWithParam<tabTEXT> {};

TEST_P(TextLines, ShowsWhatTheCellShows)
{
    EXPECT_EQ(CollectTextLines(GetParam().bytes, GetParam().maxLines), GetParam().shown);
}

// Several rows work as pairs. The bytes 93 FA read as 日 in mixed_lines, but after a UTF-8 mark
// they become two replacement characters, since a mark ends the guessing. A4 A2 is あ in EUC-JP,
// yet two half-width characters once an earlier line has told Shift-JIS. Zero bytes at odd offsets
// mean little-endian UTF-16 and at even offsets big-endian; with both, as in "a\0\0b", the text is
// read bytewise and the line ends at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Rows, TextLines,
    testing::Values(
        tabTEXT{"empty_first_line", "\nabc\n", 10, "abc\n"},
        tabTEXT{"blank_crlf_lines", "\r\n\r\nabc\r\ndef", 10, "abc\ndef\n"},
        tabTEXT{"cr_ends_lines", "a\rb\r", 10, "a\nb\n"},
        tabTEXT{"tabs_become_spaces", "a\tb\t\tc", 10, "a b  c\n"},
        tabTEXT{"nothing", "", 10, ""},
        tabTEXT{"blank_only", "\n\n\r\n", 10, ""},
        tabTEXT{"jis_escape", "abc\n\x1b$B$3$s\x1b(B\n", 10, "abc\nこん\n"},
        tabTEXT{"jis_past_limit", "a\nb\n\x1b$B$3\x1b(B\n", 1, "a\nb\n"},
        tabTEXT{"euc_hiragana", "\xa4\xa2\xa4\xa4\n", 10, "あい\n"},
        tabTEXT{"euc_after_plain", "abc\n\xa4\xa2\n", 10, "abc\nあ\n"},
        // EUC-JP kanji whose bytes all pass the guess are taken as half-width katakana, unless
        // a later line tells EUC-JP.
        tabTEXT{"euc_passing_bytes", "\xb4\xc1", 10, "\xef\xbd\xb4\xef\xbe\x81\n"},
        tabTEXT{"euc_told_later", "\xb4\xc1\n\xa4\xa2\n", 10, "漢\nあ\n"},
        tabTEXT{"euc_halfwidth_kana", "\xa4\xa2\x8e\xb1\n", 10, "あｱ\n"},
        tabTEXT{"sjis_told_first", "\x82\xa0\n\xa4\xa2\n", 10, "あ\n､｢\n"},
        tabTEXT{"utf8_mark", "\xef\xbb\xbf" "abc\n図\n", 10, "abc\n図\n"},
        tabTEXT{"utf8_mark_bad_bytes", "\xef\xbb\xbf\x93\xfa\n", 10, "\xEF\xBF\xBD\xEF\xBF\xBD\n"},
        tabTEXT{"utf8_mark_only", "\xef\xbb\xbf", 10, ""},
        tabTEXT{"utf16le_mark", std::string("\xff\xfeT\0o\0\r\0\n\0\xf3\x56\x62\x97\n\0", 14), 10, "To\n図面\n"},
        tabTEXT{"utf16be_mark", std::string("\xfe\xff\0T\0o\0\n\x56\xf3\0\t\0x", 14), 10, "To\n図 x\n"},
        tabTEXT{"utf16le_surrogates", std::string("\xff\xfe\x3d\xd8\x00\xde\x00\xd8\n\0", 10), 10, "😀\xEF\xBF\xBD\n"},
        tabTEXT{"utf16le_odd_byte", std::string("\xff\xfe" "a\0b", 5), 10, "a\n"},
        tabTEXT{"utf16le_unmarked", std::string("a\0b\0\n\0\xf3\x56", 8), 10, "ab\n図\n"},
        tabTEXT{"utf16be_unmarked", std::string("\0a\0\n\x56\xf3", 6), 10, "a\n図\n"},
        tabTEXT{"zero_bytes_both_sides", std::string("a\0\0b\nc", 6), 10, "a\nc\n"},
        tabTEXT{"utf8_japanese", "日本語のテキスト\n図面", 10, "日本語のテキスト\n図面\n"},
        tabTEXT{"sjis_japanese", "\x93\xfa\x96\x7b\x8c\xea\r\n", 10, "日本語\n"},
        tabTEXT{"sjis_halfwidth_kana", "\xb1\xb2\xb3", 10, "ｱｲｳ\n"},
        tabTEXT{"mixed_lines", "abc\n日本\n\x93\xfa\n", 10, "abc\n日本\n日\n"},
        tabTEXT{"limit_plus_one", "1\n2\n\n3\n4\n5\n", 2, "1\n2\n3\n"},
        tabTEXT{"limit_zero", "1\n2\n", 0, "1\n"}),
    FCaseName());

std::string Repeat(std::string_view piece, size_t count, std::string_view prefix = {}, std::string_view suffix = {})
{
    // The pieces come as views that carry their length, so UTF-16 parts with zero bytes are copied
    // whole.
    std::string s(prefix);
    for (size_t i = 0; i < count; ++i)
        s += piece;
    s += suffix;
    return s;
}

TEST(TextLines, LongLinesAreCutOnACharacterBoundary)
{
    const struct {
        const char* name;
        std::string bytes;
        std::string first;
    } kRows[] = {
        // 4096 bytes hold 1365 three-byte characters and one byte of the next.
        {"utf8", Repeat("あ", 3000, "", "\nnext"), Repeat("あ", 1365)},
        // "a" and 2047 pairs leave a lead byte without its second byte at 4096.
        {"sjis", Repeat("\x82\xa0", 3000, "a", "\r\nnext"), Repeat("あ", 2047, "a")},
        {"eucjp", Repeat("\xa4\xa2", 3000, "a", "\nnext"), Repeat("あ", 2047, "a")},
        // The UTF-16 text is cut as its UTF-8 form is.
        {"utf16le", Repeat(std::string("\x42\x30", 2), 3000, "\xff\xfe", std::string("\n\0n\0e\0x\0t\0", 10)),
         Repeat("あ", 1365)},
        {"ascii", Repeat("x", 5000, "", "\nnext"), Repeat("x", kMaxTextLineBytes)},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::string shown = CollectTextLines(row.bytes, 10);
        // The rest of a long line is dropped and does not go on as a line of its own, so "next"
        // follows the cut directly. Repeat with a count of 1 only appends the ending here.
        EXPECT_EQ(shown, Repeat(row.first, 1, "", "\nnext\n"));
        EXPECT_TRUE(IsValidUtf8(shown));
        // Valid UTF-8 alone would not prove a clean cut, because half a character could have been
        // decoded into a replacement character, which is valid too.
        EXPECT_EQ(shown.find("\xEF\xBF\xBD"), std::string::npos);
    }
}

TEST(TextLines, CellHeightSetsTheLineCount)
{
    const struct {
        int cellHeight;
        size_t lines;
    } kRows[] = {{28, 3}, {27, 2}, {13, 1}, {512, 20}};
    CDocTestFolder folder;
    std::string bytes;
    for (int i = 0; i < 20; ++i)
        bytes += "line\n";
    const std::string path = folder.Write("a.txt", bytes);
    for (const auto& row : kRows) {
        tagDOCCONTEXT context = MakeContext(nullptr);
        context.cellHeight = row.cellHeight;
        CDrawDoc doc(context);
        doc.Load(path);
        EXPECT_EQ(static_cast<size_t>(std::count(doc.GetText().begin(), doc.GetText().end(), '\n')), row.lines)
            << row.cellHeight;
    }
}

TEST(TextLines, HugeSingleLineFileGivesOneCutLine)
{
    CDocTestFolder folder;
    // Eight mebibytes without a line break: the search for the line's end finds none, and the text
    // must still stop at the line limit.
    const std::string path = folder.Write("huge.txt", std::string(8 << 20, 'x'));
    CFakePictures pictures;
    CDrawDoc doc(MakeContext(&pictures));
    doc.Load(path);
    // The line break is added although the file has none.
    EXPECT_EQ(doc.GetText(), std::string(kMaxTextLineBytes, 'x') + "\n");
}

TEST(TextLines, CorpusTextsByTheirEncoding)
{
    const struct {
        const char* file;
        const char* contains;  // null: the icon instead of the text
    } kRows[] = {
        {"txt_uchardet_ja_euc-jp.txt", "Extended Unix Code(EUC)は、UNIX上でよく使われる"},
        {"txt_uchardet_ja_iso-2022-jp.txt", "ISO/IEC 2022（旧称 ISO 2022）は、"},
        {"txt_uchardet_ja_utf-16le.txt", "UTF-16 (UCS/Unicode Transformation Format 16) とは、"},
        {"txt_uchardet_ja_shift_jis.txt", "日本語日本語"},
        {"txt_uchardet_ja_utf-8.txt", "ユーティーエフはち"},
        {"txt_keinos_Jw_win_711_sjis.txt", "【ソフト名】  ２次元汎用ＣＡＤ Jw_cad  Version 7.11"},
        {"txt_fess_test_utf8.txt", ""},
    };
    const auto files = CorpusFiles("other", {".txt"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "other");
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.file);
        CFakePictures pictures;
        CDrawDoc doc(MakeContext(&pictures, 512));
        doc.Load((CorpusDir() / "other" / row.file).string());
        if (!row.contains) {
            EXPECT_EQ(doc.GetText(), "");
            EXPECT_EQ(pictures.Calls(), "icon");
            continue;
        }
        // The phrase is compared after conversion to UTF-8, so it is found only if the file's
        // encoding was recognised. The whole text is printed when it is not.
        EXPECT_NE(doc.GetText().find(row.contains), std::string::npos) << doc.GetText();
        EXPECT_TRUE(IsValidUtf8(doc.GetText()));
        // A wrong guess tends to leave bytes that cannot be converted, and these would show up as
        // replacement characters.
        EXPECT_EQ(doc.GetText().find("\xEF\xBF\xBD"), std::string::npos);
        EXPECT_EQ(pictures.Calls(), "");
    }
}

}  // namespace
