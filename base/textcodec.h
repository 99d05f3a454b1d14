// The one text codec: code page 932, EUC-JP and JIS to UTF-8 and back, UTF-8 scanning and the
// half-width / full-width rule. Every internal text is UTF-8; readers convert at the boundary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline bool IsCp932LeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Code page 932 bytes to UTF-8; a byte or pair that does not convert becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view bytes);
void AppendCp932AsUtf8(std::string& out, std::string_view bytes);

// UTF-16 code units (2 bytes each) to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(const unsigned char* units, size_t unitCount);
std::string Utf16BeToUtf8(const unsigned char* units, size_t unitCount);

// UTF-8 to code page 932; a character it cannot hold becomes "?" and is counted.
std::string Utf8ToCp932(std::string_view utf8, size_t* unconvertible = nullptr);

// EUC-JP and JIS (ISO-2022-JP) to UTF-8 through iconv; what does not convert becomes U+FFFD.
std::string EucJpToUtf8(std::string_view bytes);
std::string JisToUtf8(std::string_view bytes);

bool IsValidUtf8(std::string_view s);
// Valid UTF-8 is kept; every invalid byte becomes U+FFFD.
std::string RepairUtf8(std::string_view bytes);
// Valid UTF-8 is kept; anything else is taken as code page 932.
std::string Utf8OrCp932ToUtf8(std::string_view bytes);

// The code point at pos, advancing pos past it; an invalid byte gives U+FFFD and one step.
char32_t DecodeUtf8(std::string_view s, size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);

// Full-width ("double-byte"): two bytes in code page 932, or, for a character code page 932
// cannot hold, East Asian Width W or F.
bool IsDoubleByteChar(char32_t cp);

struct tagCHARCOUNT {
    int single = 0;
    int dbl = 0;
};
// Half-width and full-width characters of a UTF-8 text.
tagCHARCOUNT CountCharWidths(std::string_view utf8);
