// Header lines of JWC and JWK files. The numbers are text, parsed with std::from_chars so that
// the locale never changes what a file means.
#include "jwcheader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr std::string_view kDrawingSignature = "jw_cad(c)data";
constexpr std::string_view kSymbolSignature = "jw_cad(c)sym";
constexpr size_t kWideFlagOffset = 22;
constexpr size_t kTitleOffset = 40;
constexpr size_t kCommentOffset = 72;
constexpr size_t kHeaderTextSize = 32;

// The drawing's line 2: 31 fields; the symbol's: 9.
constexpr std::string_view kDrawingLayout = "dddddddddfddddffffdddddddfffffd";
constexpr std::string_view kSymbolLayout = "ddddfffff";
constexpr int kDrawingRequiredFields = 12;  // counts, scale and paper code
constexpr int kSymbolRequiredFields = 4;    // the counts
constexpr int kDivisorField = 30;
constexpr int kScaleField = 9;
constexpr int kPaperField = 11;

bool IsScanfBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One scanf conversion at the front of text: blanks skipped, an optional sign, then the number.
bool ParseNumber(std::string_view& text, char kind, double& value)
{
    size_t i = 0;
    while (i < text.size() && IsScanfBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return false;  // from_chars would take a second sign that scanf refuses
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    std::from_chars_result r;
    if (kind == 'd') {
        int32_t n = 0;
        r = std::from_chars(first, last, n);
        value = n;
    } else {
        r = std::from_chars(first, last, value);
    }
    if (r.ec != std::errc() || !std::isfinite(value))
        return false;
    if (negative)
        value = -value;
    text.remove_prefix(static_cast<size_t>(r.ptr - text.data()));
    return true;
}

bool ParseHex(std::string_view& text, uint64_t& value)
{
    size_t i = 0;
    while (i < text.size() && IsScanfBlank(text[i]))
        ++i;
    if (text.size() - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        i += 2;
    uint32_t n = 0;
    const auto r = std::from_chars(text.data() + i, text.data() + text.size(), n, 16);
    if (r.ec != std::errc())
        return false;
    value = n;
    text.remove_prefix(static_cast<size_t>(r.ptr - text.data()));
    return true;
}

bool ConsumeChar(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

bool ParseAddress(std::string_view& text, uint64_t& address)
{
    uint64_t segment = 0;
    uint64_t offset = 0;
    if (!ParseHex(text, segment) || !ConsumeChar(text, ':') || !ParseHex(text, offset))
        return false;
    address = segment * 65536 + offset;
    return true;
}

// A header line as text: its 200 bytes up to the first zero byte.
std::string_view LineText(const std::array<char, kJwcLineSize>& line)
{
    const void* zero = std::memchr(line.data(), 0, line.size());
    const size_t n = zero ? static_cast<size_t>(static_cast<const char*>(zero) - line.data()) : line.size();
    return {line.data(), n};
}

// A title or comment: 32 bytes of line 1 up to the first zero byte.
std::string FieldText(const std::array<char, kJwcLineSize>& line, size_t offset)
{
    const std::string_view field(line.data() + offset, kHeaderTextSize);
    return std::string(field.substr(0, field.find('\0')));
}

bool ReadLineBytes(CFileA& file, std::array<char, kJwcLineSize>& line)
{
    return file.Read(line.data(), line.size()) == line.size();
}

bool IsCount(double v)
{
    return v >= 0;
}

ELoadStatus ParseSymbolLine(std::string_view text, tagJWCHEADER& header)
{
    double f[kSymbolLayout.size()] = {};
    if (ParseJwcFields(text, kSymbolLayout, f) < kSymbolRequiredFields)
        return ELoadStatus::BadValue;
    header.lineCount = static_cast<int64_t>(f[0]);
    header.arcCount = static_cast<int64_t>(f[1]);
    header.pointCount = static_cast<int64_t>(f[2]);
    header.textCount = static_cast<int64_t>(f[3]);
    header.scale = f[8] > 0 ? f[8] : 1;
    return IsCount(f[0]) && IsCount(f[1]) && IsCount(f[2]) && IsCount(f[3]) ? ELoadStatus::Ok
                                                                             : ELoadStatus::BadValue;
}

ELoadStatus ParseDrawingLine(std::string_view text, tagJWCHEADER& header)
{
    double f[kDrawingLayout.size()] = {};
    f[kDivisorField] = kJwcDefaultDivisor;
    if (ParseJwcFields(text, kDrawingLayout, f) < kDrawingRequiredFields)
        return ELoadStatus::BadValue;
    header.lineCount = static_cast<int64_t>(f[0]);
    header.arcCount = static_cast<int64_t>(f[1]);
    header.textCount = static_cast<int64_t>(f[2]);
    header.scale = f[kScaleField];
    header.paperCode = static_cast<int32_t>(f[kPaperField]);
    // A divisor of 0 or below would give no usable unit: the default takes its place. Being an
    // integer of at least 1, it keeps the unit within single precision.
    header.divisor = f[kDivisorField] > 0 ? f[kDivisorField] : kJwcDefaultDivisor;
    return IsCount(f[0]) && IsCount(f[1]) && IsCount(f[2]) ? ELoadStatus::Ok : ELoadStatus::BadValue;
}

ELoadStatus ReadDrawingAddresses(CFileA& file, tagJWCHEADER& header)
{
    std::array<char, kJwcLineSize> line;
    if (!ReadLineBytes(file, line) || !ReadLineBytes(file, line))  // line 3 is not used
        return ELoadStatus::Truncated;
    if (header.textCount == 0)
        return ELoadStatus::Ok;
    if (!ParseJwcAddresses(LineText(line), header.stringBase, header.stringEnd))
        return ELoadStatus::BadValue;
    // The addresses are those of the program's memory, not of the file: only the span between
    // them measures the strings, and it must fit in the file.
    if (header.stringEnd < header.stringBase || header.stringEnd - header.stringBase > file.GetLength())
        return ELoadStatus::BadValue;
    return ELoadStatus::Ok;
}

}  // namespace

int ParseJwcFields(std::string_view text, std::string_view layout, double* fields)
{
    int count = 0;
    for (size_t i = 0; i < layout.size(); ++i) {
        if (i > 0 && !ConsumeChar(text, ','))
            break;
        double value = 0;
        if (!ParseNumber(text, layout[i], value))
            break;
        fields[i] = value;
        ++count;
    }
    return count;
}

bool ParseJwcAddresses(std::string_view text, uint64_t& base, uint64_t& end)
{
    size_t blank = 0;
    while (blank < text.size() && text[blank] != ' ')
        ++blank;
    text = text.substr(0, blank);
    return ParseAddress(text, base) && ConsumeChar(text, ',') && ParseAddress(text, end);
}

ELoadStatus ReadJwcHeader(CFileA& file, tagJWCHEADER& header)
{
    std::array<char, kJwcLineSize> line;
    if (!ReadLineBytes(file, line))
        return ELoadStatus::Truncated;
    const std::string_view raw(line.data(), line.size());
    if (raw.starts_with(kDrawingSignature)) {
        header.bSymbol = false;
    } else if (raw.starts_with(kSymbolSignature)) {
        header.bSymbol = true;
    } else {
        return ELoadStatus::BadSignature;
    }
    if (!header.bSymbol) {
        header.bWideBlock = line[kWideFlagOffset] == 'f';
        header.title = FieldText(line, kTitleOffset);
        header.comment = FieldText(line, kCommentOffset);
    }

    if (!ReadLineBytes(file, line))
        return ELoadStatus::Truncated;
    if (header.bSymbol)
        return ParseSymbolLine(LineText(line), header);
    const ELoadStatus status = ParseDrawingLine(LineText(line), header);
    if (status != ELoadStatus::Ok)
        return status;
    return ReadDrawingAddresses(file, header);
}
