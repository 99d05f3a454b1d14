// The Part 21 envelope of both SXF forms: string escapes, the HEADER entries and the start of
// the DATA section, read in one pass without recursion.
#include "sxfheader.h"

#include <vector>

#include "base/asciitext.h"
#include "base/textcodec.h"

namespace {

constexpr std::string_view kSignature = "ISO-10303-21;";
constexpr size_t kFileNameItems = 7;

// The value of n hex digits at pos, or -1 when one is missing or not a digit.
long HexRun(std::string_view s, size_t pos, size_t n)
{
    if (pos + n > s.size())
        return -1;
    long value = 0;
    for (size_t i = 0; i < n; ++i) {
        const int digit = HexDigitValue(s[pos + i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// \X2\ (4 digits a unit, UTF-16 with surrogate pairs) or \X4\ (8 digits a unit) from pos, just
// after the opening escape. Returns the offset after the closing \X0\, or npos when malformed.
size_t DecodeUnitRun(std::string_view s, size_t pos, size_t digits, std::string& out)
{
    std::u32string units;
    while (true) {
        if (s.substr(pos, 4) == "\\X0\\")
            break;
        const long unit = HexRun(s, pos, digits);
        if (unit < 0)
            return std::string_view::npos;
        units.push_back(static_cast<char32_t>(unit));
        pos += digits;
    }
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (digits == 4 && cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return pos + 4;
}

// One escape at pos (a backslash). Returns the offset after it, or npos when it is not a
// well-formed escape (the backslash is then kept as written).
size_t DecodeEscape(std::string_view s, size_t pos, std::string& out)
{
    const std::string_view rest = s.substr(pos);
    if (rest.starts_with("\\\\")) {
        out.push_back('\\');
        return pos + 2;
    }
    if (rest.starts_with("\\X2\\"))
        return DecodeUnitRun(s, pos + 4, 4, out);
    if (rest.starts_with("\\X4\\"))
        return DecodeUnitRun(s, pos + 4, 8, out);
    if (rest.starts_with("\\X\\")) {
        const long byte = HexRun(s, pos + 3, 2);
        if (byte < 0)
            return std::string_view::npos;
        AppendUtf8(out, static_cast<char32_t>(byte));
        return pos + 5;
    }
    if (rest.size() >= 4 && rest.starts_with("\\S\\")) {
        const auto c = static_cast<unsigned char>(rest[3]);
        if (c < 0x20 || c > 0x7E)
            return std::string_view::npos;
        AppendUtf8(out, static_cast<char32_t>(c + 0x80));
        return pos + 4;
    }
    // An alphabet switch (\PA\ ... \PI\) only affects \S\, which is read as ISO 8859-1.
    if (rest.size() >= 4 && rest[1] == 'P' && rest[2] >= 'A' && rest[2] <= 'I' && rest[3] == '\\')
        return pos + 4;
    return std::string_view::npos;
}

// A cursor over the envelope text: white space and comments are skipped between tokens.
class CHeaderScanner {
public:
    explicit CHeaderScanner(std::string_view file) : m_file(file) {}

    size_t Pos() const { return m_nPos; }

    // Skips blanks and /* ... */ comments; false when a comment is never closed.
    bool SkipSpace()
    {
        while (m_nPos < m_file.size()) {
            if (IsAsciiBlank(m_file[m_nPos])) {
                ++m_nPos;
            } else if (m_file.substr(m_nPos, 2) == "/*") {
                const size_t end = m_file.find("*/", m_nPos + 2);
                if (end == std::string_view::npos)
                    return false;
                m_nPos = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    bool Take(std::string_view token)
    {
        if (!SkipSpace() || m_file.substr(m_nPos, token.size()) != token)
            return false;
        m_nPos += token.size();
        return true;
    }

    std::string_view Keyword()
    {
        if (!SkipSpace())
            return {};
        const size_t start = m_nPos;
        while (m_nPos < m_file.size()) {
            const char c = m_file[m_nPos];
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-'))
                break;
            ++m_nPos;
        }
        return m_file.substr(start, m_nPos - start);
    }

    // The parameters of an entity from its "(" to the matching ")": for each top-level
    // parameter the raw contents of every string inside it, in order. False when the list or a
    // string is never closed.
    bool Parameters(std::vector<std::vector<std::string_view>>& items, bool& hasItems)
    {
        items.assign(1, {});
        hasItems = false;
        if (!Take("("))
            return false;
        int depth = 1;
        while (m_nPos < m_file.size()) {
            const char c = m_file[m_nPos++];
            if (c == '\'') {
                const size_t start = m_nPos;
                if (!SkipString())
                    return false;
                items.back().push_back(m_file.substr(start, m_nPos - 1 - start));
                hasItems = true;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0)
                    return true;
            } else if (c == ',' && depth == 1) {
                items.emplace_back();
            } else if (!IsAsciiBlank(c)) {
                hasItems = true;
            }
        }
        return false;
    }

private:
    // From just after an opening quote to just after its closing one ("''" stays inside).
    bool SkipString()
    {
        while (m_nPos < m_file.size()) {
            if (m_file[m_nPos++] != '\'')
                continue;
            if (m_nPos < m_file.size() && m_file[m_nPos] == '\'') {
                ++m_nPos;
                continue;
            }
            return true;
        }
        return false;
    }

    std::string_view m_file;
    size_t m_nPos = 0;
};

std::string FirstString(const std::vector<std::string_view>& item)
{
    return item.empty() ? std::string() : DecodePart21String(item.front());
}

void FillFileName(const std::vector<std::vector<std::string_view>>& items, tagSXFHEADER& header)
{
    if (items.size() != kFileNameItems)
        return;
    header.fileName = FirstString(items[0]);
    header.timeStamp = FirstString(items[1]);
    header.author = FirstString(items[2]);
    header.organisation = FirstString(items[3]);
    const std::string version = FirstString(items[4]);
    const size_t split = version.find("$$");
    header.version = version.substr(0, split);
    header.fileVersion = split == std::string::npos ? std::string() : version.substr(split + 2);
    header.comment = FirstString(items[5]);
}

}  // namespace

std::string DecodePart21String(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    size_t pos = 0;
    size_t rawStart = std::string_view::npos;  // start of a pending run of code page 932 bytes
    auto flushRaw = [&](size_t end) {
        if (rawStart != std::string_view::npos)
            AppendCp932AsUtf8(out, raw.substr(rawStart, end - rawStart));
        rawStart = std::string_view::npos;
    };
    while (pos < raw.size()) {
        const auto c = static_cast<unsigned char>(raw[pos]);
        if (c >= 0x80) {
            if (rawStart == std::string_view::npos)
                rawStart = pos;
            // A lead byte takes its second byte with it, even a backslash or an apostrophe.
            pos += (IsCp932LeadByte(c) && pos + 1 < raw.size()) ? 2 : 1;
            continue;
        }
        flushRaw(pos);
        if (c == '\'' && pos + 1 < raw.size() && raw[pos + 1] == '\'') {
            out.push_back('\'');
            pos += 2;
        } else if (c == '\\') {
            const size_t next = DecodeEscape(raw, pos, out);
            if (next == std::string_view::npos) {
                out.push_back('\\');
                ++pos;
            } else {
                pos = next;
            }
        } else {
            out.push_back(static_cast<char>(c));
            ++pos;
        }
    }
    flushRaw(pos);
    return out;
}

bool IsPart21File(std::string_view file)
{
    size_t pos = 0;
    while (pos < file.size() && IsAsciiBlank(file[pos]))
        ++pos;
    return file.substr(pos, kSignature.size()) == kSignature;
}

size_t ParseSxfHeader(std::string_view file, tagSXFHEADER& header)
{
    header = tagSXFHEADER();
    if (!IsPart21File(file))
        return std::string_view::npos;
    CHeaderScanner scan(file);
    if (!scan.Take(kSignature) || !scan.Take("HEADER") || !scan.Take(";"))
        return std::string_view::npos;
    std::vector<std::vector<std::string_view>> items;
    while (true) {
        const std::string_view keyword = scan.Keyword();
        if (keyword.empty())
            return std::string_view::npos;
        if (keyword == "ENDSEC") {
            if (!scan.Take(";"))
                return std::string_view::npos;
            break;
        }
        bool hasItems = false;
        if (!scan.Parameters(items, hasItems) || !scan.Take(";"))
            return std::string_view::npos;
        if (keyword == "FILE_DESCRIPTION")
            header.description = FirstString(items.front());
        else if (keyword == "FILE_NAME" && hasItems)
            FillFileName(items, header);
        else if (keyword == "FILE_SCHEMA")
            for (const std::string_view name : items.front())
                header.schemas.push_back(DecodePart21String(name));
    }
    if (!scan.Take("DATA") || !scan.Take(";"))
        return std::string_view::npos;
    return scan.Pos();
}
