// Code page 932 conversion through tables built once from glibc iconv (an iconv call per
// string would cost more than reading a whole drawing), EUC-JP and JIS through iconv itself.
#include "textcodec.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kLeadCount = 256;

struct tabJISFORM {
    char32_t cp;
    uint16_t code;
};

// Characters that code page 932 decodes to another code point than JIS X 0208 (and the EUC-JP
// and JIS decoders, and Linux input methods) give them: without these, text typed on Linux
// ("1〜3階") or read from an EUC-JP file would come out of a code page 932 writer as "?".
// U+00A5 goes to 0x5C, the byte Japanese Windows fonts draw as the yen sign.
constexpr tabJISFORM tabJisForms[] = {
    {0x301C, 0x8160},  // WAVE DASH, not FULLWIDTH TILDE
    {0x2212, 0x817C},  // MINUS SIGN, not FULLWIDTH HYPHEN-MINUS
    {0x2016, 0x8161},  // DOUBLE VERTICAL LINE, not PARALLEL TO
    {0x2014, 0x815C},  // EM DASH, not HORIZONTAL BAR
    {0x00A2, 0x8191},  // CENT SIGN, not FULLWIDTH CENT SIGN
    {0x00A3, 0x8192},  // POUND SIGN, not FULLWIDTH POUND SIGN
    {0x00AC, 0x81CA},  // NOT SIGN, not FULLWIDTH NOT SIGN
    {0x00A5, 0x005C},  // YEN SIGN
};

class CCp932Tables {
public:
    CCp932Tables() : m_encode(0x10000, 0)
    {
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return;
        for (int b = 0; b < 256; ++b)
            m_single[b] = IsCp932LeadByte(static_cast<unsigned char>(b)) ? 0 : Convert(cd, b, -1);
        for (int lead = 0; lead < kLeadCount; ++lead) {
            if (!IsCp932LeadByte(static_cast<unsigned char>(lead)))
                continue;
            auto row = std::make_unique<std::array<char32_t, 256>>();
            for (int trail = 0; trail < 256; ++trail)
                (*row)[trail] = (trail >= 0x40 && trail != 0x7F && trail <= 0xFC) ? Convert(cd, lead, trail) : 0;
            m_double[lead] = std::move(row);
        }
        iconv_close(cd);
        BuildEncoder();
    }

    // 0 when the byte is a lead byte or does not convert (byte 0 is handled by callers).
    char32_t Single(unsigned char b) const { return m_single[b]; }
    char32_t Double(unsigned char lead, unsigned char trail) const
    {
        return m_double[lead] ? (*m_double[lead])[trail] : 0;
    }
    // The code page 932 form: a byte (< 0x100), a pair (lead << 8 | trail), or 0 for none.
    uint16_t Encode(char32_t cp) const { return cp < 0x10000 ? m_encode[cp] : 0; }

private:
    static char32_t Convert(iconv_t cd, int b1, int b2)
    {
        char in[2] = {static_cast<char>(b1), static_cast<char>(b2)};
        char32_t out[2] = {0, 0};
        char* pin = in;
        char* pout = reinterpret_cast<char*>(out);
        size_t inLeft = b2 < 0 ? 1 : 2;
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &pin, &inLeft, &pout, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return 0;
        return (sizeof out - outLeft) == sizeof(char32_t) ? out[0] : 0;
    }

    void BuildEncoder()
    {
        for (int b = 1; b < 256; ++b)
            if (m_single[b] && m_single[b] < 0x10000 && !m_encode[m_single[b]])
                m_encode[m_single[b]] = static_cast<uint16_t>(b);
        // The NEC-selected IBM rows (0xED, 0xEE) duplicate the IBM rows; Windows encodes to
        // the latter, so they only fill what nothing else gives.
        for (int pass = 0; pass < 2; ++pass) {
            for (int lead = 0; lead < kLeadCount; ++lead) {
                const bool necSelected = lead == 0xED || lead == 0xEE;
                if (!m_double[lead] || necSelected != (pass == 1))
                    continue;
                for (int trail = 0; trail < 256; ++trail) {
                    const char32_t cp = (*m_double[lead])[trail];
                    if (cp && cp < 0x10000 && !m_encode[cp])
                        m_encode[cp] = static_cast<uint16_t>(lead << 8 | trail);
                }
            }
        }
        // Encoding only: decoding keeps what Windows gives, so a file read and written again
        // keeps its bytes.
        for (const tabJISFORM& form : tabJisForms)
            if (!m_encode[form.cp])
                m_encode[form.cp] = form.code;
    }

    std::array<char32_t, 256> m_single{};
    std::array<std::unique_ptr<std::array<char32_t, 256>>, kLeadCount> m_double;
    std::vector<uint16_t> m_encode;
};

const CCp932Tables& Tables()
{
    static const CCp932Tables tables;
    return tables;
}

std::string ConvertWithIconv(const char* from, std::string_view bytes)
{
    std::string out;
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return Utf8OrCp932ToUtf8(bytes);
    std::vector<char> buf(bytes.size() * 4 + 16);
    char* pin = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* pout = buf.data();
        size_t outLeft = buf.size();
        const size_t r = iconv(cd, &pin, &inLeft, &pout, &outLeft);
        out.append(buf.data(), buf.size() - outLeft);
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            AppendUtf8(out, kReplacement);  // skip the byte that does not convert
            ++pin;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* pout = buf.data();
    size_t outLeft = buf.size();
    iconv(cd, nullptr, nullptr, &pout, &outLeft);
    out.append(buf.data(), buf.size() - outLeft);
    iconv_close(cd);
    return out;
}

struct tabWIDERANGE {
    char32_t first;
    char32_t last;
};

// East Asian Width W and F blocks, for characters code page 932 cannot hold.
constexpr tabWIDERANGE tabWideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
    {0x16FE0, 0x18AFF}, {0x1B000, 0x1B2FF}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

}  // namespace

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// UTF-8 of a code point below 0x10000 at p; returns the end.
char* PutBmpUtf8(char* p, char32_t cp)
{
    if (cp < 0x80) {
        *p++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *p++ = static_cast<char>(0xC0 | cp >> 6);
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *p++ = static_cast<char>(0xE0 | cp >> 12);
        *p++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return p;
}

}  // namespace

void AppendCp932AsUtf8(std::string& out, std::string_view bytes)
{
    const CCp932Tables& t = Tables();
    // Every byte gives at most 3 bytes of UTF-8 (code page 932 maps into the BMP only).
    const size_t start = out.size();
    out.resize(start + 3 * bytes.size());
    char* p = out.data() + start;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = in + bytes.size();
    while (in < end) {
        const unsigned char b = *in;
        if (b < 0x80) {
            *p++ = static_cast<char>(b);
            ++in;
            continue;
        }
        char32_t cp = 0;
        if (IsCp932LeadByte(b)) {
            if (in + 1 < end)
                cp = t.Double(b, in[1]);
            in += cp ? 2 : 1;
        } else {
            cp = t.Single(b);
            ++in;
        }
        p = PutBmpUtf8(p, (cp && cp < 0x10000) ? cp : kReplacement);
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

std::string Cp932ToUtf8(std::string_view bytes)
{
    std::string out;
    AppendCp932AsUtf8(out, bytes);
    return out;
}

namespace {

std::string Utf16ToUtf8(const unsigned char* units, size_t unitCount, bool bigEndian)
{
    const int high = bigEndian ? 0 : 1;
    auto unit = [&](size_t i) -> char32_t { return units[2 * i + 1 - high] | units[2 * i + high] << 8; };
    std::string out;
    out.reserve(unitCount * 2);
    for (size_t i = 0; i < unitCount; ++i) {
        char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < unitCount) {
            const char32_t low = unit(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
    }
    return out;
}

}  // namespace

std::string Utf16LeToUtf8(const unsigned char* units, size_t unitCount)
{
    return Utf16ToUtf8(units, unitCount, false);
}

std::string Utf16BeToUtf8(const unsigned char* units, size_t unitCount)
{
    return Utf16ToUtf8(units, unitCount, true);
}

std::string Utf8ToCp932(std::string_view utf8, size_t* unconvertible)
{
    const CCp932Tables& t = Tables();
    std::string out;
    out.reserve(utf8.size());
    size_t bad = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, pos);
        if (cp == 0) {
            out += '\0';
            continue;
        }
        const uint16_t code = t.Encode(cp);
        if (code == 0) {
            out += '?';
            ++bad;
        } else if (code < 0x100) {
            out += static_cast<char>(code);
        } else {
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        }
    }
    if (unconvertible)
        *unconvertible = bad;
    return out;
}

std::string EucJpToUtf8(std::string_view bytes)
{
    return ConvertWithIconv("EUC-JP", bytes);
}

std::string JisToUtf8(std::string_view bytes)
{
    return ConvertWithIconv("ISO-2022-JP", bytes);
}

char32_t DecodeUtf8(std::string_view s, size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + len > s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[pos + k]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = cp << 6 | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += len;
    return cp;
}

bool IsValidUtf8(std::string_view s)
{
    for (size_t pos = 0; pos < s.size();) {
        const size_t at = pos;
        if (DecodeUtf8(s, pos) == kReplacement) {
            // U+FFFD itself is valid; an invalid sequence advances by one byte only.
            if (pos - at != 3 || s.compare(at, 3, "\xEF\xBF\xBD") != 0)
                return false;
        }
    }
    return true;
}

std::string RepairUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 8);
    for (size_t pos = 0; pos < bytes.size();)
        AppendUtf8(out, DecodeUtf8(bytes, pos));
    return out;
}

std::string Utf8OrCp932ToUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    return Cp932ToUtf8(bytes);
}

bool IsDoubleByteChar(char32_t cp)
{
    if (cp < 0x80)
        return false;
    const uint16_t code = Tables().Encode(cp);
    if (code != 0)
        return code >= 0x100;
    for (const tabWIDERANGE& r : tabWideRanges)
        if (cp >= r.first && cp <= r.last)
            return true;
    return false;
}

tagCHARCOUNT CountCharWidths(std::string_view utf8)
{
    tagCHARCOUNT count;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, pos);
        if (IsDoubleByteChar(cp))
            ++count.dbl;
        else
            ++count.single;
    }
    return count;
}
