// The Japanese encoding a line of text looks like, by its bytes.
#pragma once

#include <string_view>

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
