// Groups of a DXF file: two lines per group in the text form; a code of 1 or 2 bytes and a value
// whose form follows the code's range in the binary form.
#include "dxffile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kBinarySentinel[] = "AutoCAD Binary DXF\r\n\x1a";  // and its terminating zero
constexpr size_t kSentinelSize = sizeof kBinarySentinel;        // 22 bytes with the zero

void EndOfInput(tagDXFGROUP& group)
{
    group.code = 0;
    group.value.clear();
    group.number = 0;
    group.integer = 0;
}

template <typename T>
void SetNumberText(tagDXFGROUP& group, T number)
{
    char text[64];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, number);
    group.value.assign(text, result.ptr);
}

}  // namespace

EDxfEncoding DetectDxfEncoding(CFileA& file)
{
    // A shorter file cannot hold the sentinel; reading past its end would fail the file.
    if (file.GetLength() < kSentinelSize + 2)
        return EDxfEncoding::Text;
    char head[kSentinelSize];
    if (file.Read(head, kSentinelSize) != kSentinelSize || std::memcmp(head, kBinarySentinel, kSentinelSize) != 0) {
        file.Seek(0);
        return EDxfEncoding::Text;
    }
    // The first group's code: a zero high byte after a zero code (SECTION) means 2-byte codes.
    unsigned char next[2];
    file.Read(next, 2);
    file.Seek(kSentinelSize);
    return next[0] == 0 && next[1] == 0 ? EDxfEncoding::Binary2 : EDxfEncoding::Binary1;
}

void CDxfFileReader::Read(tagDXFGROUP& group)
{
    if (m_eEncoding == EDxfEncoding::Text)
        ReadText(group);
    else
        ReadBinary(group);
}

bool CDxfFileReader::ReadTextLine(std::string& line)
{
    // One byte more than a value keeps, so that an overlong line shows as one.
    char buf[kDxfValueMax + 2];
    const size_t consumed = m_file.ReadLine(buf, sizeof buf);
    if (consumed == 0)
        return false;
    size_t stored = std::strlen(buf);
    // A last line without its end: nothing but its own bytes was consumed. (A last line over
    // the limit without its end cannot be told apart and is taken as read.)
    if (consumed == stored && m_file.GetRemaining() == 0)
        return false;
    if (stored > kDxfValueMax)
        stored = kDxfValueMax;
    line.assign(buf, stored);
    return true;
}

void CDxfFileReader::ReadText(tagDXFGROUP& group)
{
    std::string codeLine;
    if (!ReadTextLine(codeLine) || !ReadTextLine(group.value)) {
        EndOfInput(group);
        return;
    }
    group.code = ParseDxfInt(codeLine);
    if (GetDxfValueKind(group.code) == EDxfValueKind::None) {
        // Read as the binary form is: a code no writer uses means the file is not what it claims.
        m_bBadCode = true;
        EndOfInput(group);
        return;
    }
    DecodeDxfText(group);
}

void CDxfFileReader::ReadBinary(tagDXFGROUP& group)
{
    const int code = m_eEncoding == EDxfEncoding::Binary1 ? m_file.ReadU8() : m_file.ReadU16();
    if (m_file.IsFailed()) {
        EndOfInput(group);
        return;
    }
    group.code = code;
    group.number = 0;
    group.integer = 0;
    switch (GetDxfValueKind(code)) {
    case EDxfValueKind::String:
        ReadBinaryString(group);
        break;
    case EDxfValueKind::Binary:
        ReadBinaryChunk(group);
        break;
    case EDxfValueKind::Real:
        group.number = m_file.ReadDouble();
        SetNumberText(group, group.number);
        break;
    case EDxfValueKind::Int8:
        group.integer = m_file.ReadU8();
        SetNumberText(group, group.integer);
        break;
    case EDxfValueKind::Int16:
        group.integer = static_cast<int16_t>(m_file.ReadU16());
        SetNumberText(group, group.integer);
        break;
    case EDxfValueKind::Int32:
        group.integer = static_cast<int32_t>(m_file.ReadU32());
        SetNumberText(group, group.integer);
        break;
    case EDxfValueKind::Int64: {
        const auto wide = static_cast<int64_t>(m_file.ReadU64());
        group.integer = static_cast<int32_t>(std::clamp<int64_t>(wide, INT32_MIN, INT32_MAX));
        SetNumberText(group, wide);
        break;
    }
    case EDxfValueKind::None:
        // The size of its value is unknown, so nothing after it can be framed.
        m_bBadCode = true;
        EndOfInput(group);
        return;
    }
    if (m_file.IsFailed())
        EndOfInput(group);
}

void CDxfFileReader::ReadBinaryChunk(tagDXFGROUP& group)
{
    // Written as the text form writes it: two hexadecimal digits a byte (at most 510).
    static constexpr char kHex[] = "0123456789ABCDEF";
    group.value.clear();
    const uint8_t size = m_file.ReadU8();
    const unsigned char* bytes = m_file.IsFailed() ? nullptr : m_file.Take(size);
    if (!bytes)
        return;
    for (size_t i = 0; i < size; ++i) {
        group.value.push_back(kHex[bytes[i] >> 4]);
        group.value.push_back(kHex[bytes[i] & 0xF]);
    }
}

void CDxfFileReader::ReadBinaryString(tagDXFGROUP& group)
{
    group.value.clear();
    for (;;) {
        const uint8_t c = m_file.ReadU8();
        if (m_file.IsFailed() || c == 0)
            return;
        if (group.value.size() < kDxfValueMax)
            group.value.push_back(static_cast<char>(c));
    }
}
