// The Japanese encoding a line of text looks like, by its bytes, and the first lines of a text
// file read in the encoding its byte-order mark or its lines tell.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CFileA;

enum : int {
    kTextPlain = 0,     // 7-bit
    kTextShiftJis = 1,
    kTextEucJp = 2,
    kTextJis = 4,       // ISO-2022-JP: holds ESC "$"
};

// Walks the line up to its end (or a zero byte): ESC "$" gives JIS; a byte 0x81 to 0x9F gives
// Shift_JIS; 0xA1 to 0xA5 gives EUC-JP; 0xA6 to 0xDF (half-width katakana) passes; any other high
// byte gives Shift_JIS when the byte after it is 0xA0 or below and passes otherwise.
int GuessTextEncoding(std::string_view line);

// The encoding of a whole text file.
enum class ETextCharset { Utf8, Utf16Le, Utf16Be, ShiftJis, EucJp, Jis };

// The encoding a byte-order mark at the start of head names, with the mark's size in bytes;
// ShiftJis and 0 without a mark (the lines then decide).
ETextCharset ReadByteOrderMark(std::string_view head, size_t* markSize);

// UTF-16 without a byte-order mark, told by its zero bytes: in head (a few hundred bytes), all
// on one side of the units and at least one in 128 units; ShiftJis when not so.
ETextCharset GuessUnmarkedUtf16(std::string_view head);

// The encoding of the lines that are not UTF-8: the first one that GuessTextEncoding finds JIS,
// EUC-JP or Shift_JIS decides for all of them (an EUC-JP line of kanji alone tells nothing, the
// next one may); code page 932 when none does, as on Windows.
ETextCharset GuessLinesCharset(const std::vector<std::string>& lines);

// The line in UTF-8. Without a byte-order mark a valid UTF-8 line is UTF-8 (the Linux norm) and
// a line with JIS escapes is JIS, whatever the file's encoding; with a UTF-8 mark an invalid
// byte becomes U+FFFD.
std::string DecodeTextLine(std::string_view line, ETextCharset charset);

struct tagTEXTLINES {
    ETextCharset charset = ETextCharset::ShiftJis;  // Utf8 for a UTF-8 file with its mark and for UTF-16
    std::vector<std::string> lines;                 // as read, for UTF-16 already in UTF-8
};

// The first non-empty lines of the file from its start, at most maxLines, each cut to lineBytes
// bytes (the rest of a longer line dropped), without a byte-order mark. A UTF-16 file (marked or
// told by its zero bytes) is read in UTF-8 from its first bytes only, maxLines lines of
// lineBytes each at most.
tagTEXTLINES ReadTextFileLines(CFileA& file, int maxLines, size_t lineBytes);
