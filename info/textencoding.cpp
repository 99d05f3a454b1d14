// Telling Shift_JIS, EUC-JP and JIS lines apart by the ranges their bytes fall in.
#include "textencoding.h"

namespace {

constexpr unsigned char kEscape = 0x1B;

}  // namespace

int GuessTextEncoding(std::string_view line)
{
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == 0)
            break;
        // The byte after the last one counts as the terminating zero.
        const unsigned char next = i + 1 < n ? static_cast<unsigned char>(line[i + 1]) : 0;
        if (c == kEscape && next == '$')
            return kTextJis;
        if (c < 0x80)
            continue;
        if (c >= 0x81 && c <= 0x9F)
            return kTextShiftJis;
        if (c >= 0xA6 && c <= 0xDF)
            continue;
        if (c >= 0xA1 && c <= 0xA5)
            return kTextEucJp;
        if (next <= 0xA0)
            return kTextShiftJis;
    }
    return kTextPlain;
}
