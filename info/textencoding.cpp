// Telling Shift_JIS, EUC-JP and JIS lines apart by the ranges their bytes fall in, and reading
// a text file's first lines by its byte-order mark or by what its lines tell.
#include "textencoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/filea.h"
#include "base/textcodec.h"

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

namespace {

// A UTF-16 file is converted from this many bytes at most, whatever its callers ask.
constexpr size_t kMaxUtf16Bytes = 1 << 20;
// The bytes that tell UTF-16 without a mark by its zero bytes, and how many units may pass
// without one.
constexpr size_t kHeadBytes = 512;
constexpr size_t kUnitsPerZero = 128;

struct tabBYTEORDERMARK {
    std::string_view mark;
    ETextCharset charset;
};

constexpr tabBYTEORDERMARK tabByteOrderMarks[] = {
    {"\xEF\xBB\xBF", ETextCharset::Utf8},
    {"\xFF\xFE", ETextCharset::Utf16Le},
    {"\xFE\xFF", ETextCharset::Utf16Be},
};

bool HasHighBytes(std::string_view line)
{
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

void ReadLines(CFileA& file, int maxLines, size_t lineBytes, std::vector<std::string>& lines)
{
    std::vector<char> buffer(lineBytes + 1);
    while (static_cast<int>(lines.size()) < maxLines && file.ReadLine(buffer.data(), buffer.size()) > 0) {
        // A zero byte ends the line, as it ends a line the probes classify.
        const size_t length = std::strlen(buffer.data());
        if (length > 0)
            lines.emplace_back(buffer.data(), length);
    }
}

std::string ReadUtf16AsUtf8(CFileA& file, size_t maxBytes, bool bigEndian)
{
    std::string bytes(static_cast<size_t>(std::min<uint64_t>(file.GetRemaining(), maxBytes)), '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    const auto* units = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t count = bytes.size() / 2;
    // The first half of a surrogate pair that the limit cut is no character of the file.
    if (count > 0 && file.GetRemaining() > 0) {
        const unsigned char high = units[2 * count - (bigEndian ? 2 : 1)];
        if (high >= 0xD8 && high <= 0xDB)
            --count;
    }
    return bigEndian ? Utf16BeToUtf8(units, count) : Utf16LeToUtf8(units, count);
}

}  // namespace

ETextCharset ReadByteOrderMark(std::string_view head, size_t* markSize)
{
    for (const tabBYTEORDERMARK& row : tabByteOrderMarks) {
        if (head.starts_with(row.mark)) {
            *markSize = row.mark.size();
            return row.charset;
        }
    }
    *markSize = 0;
    return ETextCharset::ShiftJis;
}

ETextCharset GuessLinesCharset(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        const int encoding = GuessTextEncoding(line);
        if (encoding == kTextJis)
            return ETextCharset::Jis;
        if (!HasHighBytes(line) || IsValidUtf8(line))
            continue;
        if (encoding == kTextEucJp)
            return ETextCharset::EucJp;
        if (encoding == kTextShiftJis)
            return ETextCharset::ShiftJis;
    }
    return ETextCharset::ShiftJis;
}

std::string DecodeTextLine(std::string_view line, ETextCharset charset)
{
    if (charset == ETextCharset::Utf8)
        return RepairUtf8(line);
    if (GuessTextEncoding(line) == kTextJis)
        return JisToUtf8(line);
    if (!HasHighBytes(line) || IsValidUtf8(line))
        return std::string(line);
    switch (charset) {
    case ETextCharset::EucJp: return EucJpToUtf8(line);
    case ETextCharset::Jis: return JisToUtf8(line);
    default: return Cp932ToUtf8(line);
    }
}

ETextCharset GuessUnmarkedUtf16(std::string_view head)
{
    size_t zeros[2] = {0, 0};
    const size_t units = head.size() / 2;
    for (size_t i = 0; i < 2 * units; ++i)
        if (head[i] == '\0')
            ++zeros[i % 2];
    // Every line end and Latin letter has a zero high byte; kanji have none, so ask for a few.
    const size_t needed = std::max<size_t>(1, units / kUnitsPerZero);
    if (zeros[0] == 0 && zeros[1] >= needed)
        return ETextCharset::Utf16Le;
    if (zeros[1] == 0 && zeros[0] >= needed)
        return ETextCharset::Utf16Be;
    return ETextCharset::ShiftJis;
}

tagTEXTLINES ReadTextFileLines(CFileA& file, int maxLines, size_t lineBytes)
{
    tagTEXTLINES result;
    file.Seek(0);
    char head[kHeadBytes];
    const size_t got = file.Read(head, static_cast<size_t>(std::min<uint64_t>(sizeof head, file.GetLength())));
    size_t markSize = 0;
    ETextCharset marked = ReadByteOrderMark(std::string_view(head, got), &markSize);
    if (markSize == 0)
        marked = GuessUnmarkedUtf16(std::string_view(head, got));
    file.Seek(markSize);
    if (marked == ETextCharset::Utf16Le || marked == ETextCharset::Utf16Be) {
        const size_t limit = std::min(kMaxUtf16Bytes, 2 * lineBytes * static_cast<size_t>(std::max(maxLines, 1)));
        const std::string text = ReadUtf16AsUtf8(file, limit, marked == ETextCharset::Utf16Be);
        CFileA memory;
        memory.OpenMemory(text.data(), text.size());
        ReadLines(memory, maxLines, lineBytes, result.lines);
        result.charset = ETextCharset::Utf8;
        return result;
    }
    ReadLines(file, maxLines, lineBytes, result.lines);
    result.charset = markSize > 0 ? ETextCharset::Utf8 : GuessLinesCharset(result.lines);
    return result;
}
