// Builds binary DXF bytes for tests: the sentinel, then groups with 1-byte or 2-byte codes and
// values in the form their code range takes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

class CDxfBinWriter {
public:
    explicit CDxfBinWriter(bool twoByteCodes) : m_bTwoByteCodes(twoByteCodes)
    {
        m_strBytes.assign("AutoCAD Binary DXF\r\n\x1a", 21);
        m_strBytes.push_back('\0');
    }

    CDxfBinWriter& Code(int code)
    {
        m_strBytes.push_back(static_cast<char>(code & 0xFF));
        if (m_bTwoByteCodes)
            m_strBytes.push_back(static_cast<char>((code >> 8) & 0xFF));
        return *this;
    }
    CDxfBinWriter& Text(int code, const std::string& value)
    {
        Code(code);
        m_strBytes += value;
        m_strBytes.push_back('\0');
        return *this;
    }
    // A binary chunk (codes 310 to 319, 1004): its length byte, then the bytes.
    CDxfBinWriter& Chunk(int code, const std::string& bytes)
    {
        Code(code);
        m_strBytes.push_back(static_cast<char>(bytes.size()));
        m_strBytes += bytes;
        return *this;
    }
    CDxfBinWriter& Real(int code, double value)
    {
        Code(code);
        char bytes[8];
        std::memcpy(bytes, &value, 8);
        m_strBytes.append(bytes, 8);
        return *this;
    }
    CDxfBinWriter& Int16(int code, int16_t value)
    {
        Code(code);
        const auto u = static_cast<uint16_t>(value);
        m_strBytes.push_back(static_cast<char>(u & 0xFF));
        m_strBytes.push_back(static_cast<char>(u >> 8));
        return *this;
    }
    CDxfBinWriter& Int32(int code, int32_t value)
    {
        Code(code);
        const auto u = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_strBytes.push_back(static_cast<char>((u >> shift) & 0xFF));
        return *this;
    }
    CDxfBinWriter& Int64(int code, int64_t value)
    {
        Code(code);
        const auto u = static_cast<uint64_t>(value);
        for (int shift = 0; shift < 64; shift += 8)
            m_strBytes.push_back(static_cast<char>((u >> shift) & 0xFF));
        return *this;
    }
    CDxfBinWriter& Byte(int code, uint8_t value)
    {
        Code(code);
        m_strBytes.push_back(static_cast<char>(value));
        return *this;
    }
    // A LINE from (x1, y1) to (x2, y2) in an ENTITIES section of its own, and the file's end.
    CDxfBinWriter& OneLine(double x1, double y1, double x2, double y2)
    {
        Text(0, "SECTION").Text(2, "ENTITIES").Text(0, "LINE").Text(8, "0");
        Real(10, x1).Real(20, y1).Real(11, x2).Real(21, y2);
        return Text(0, "ENDSEC").Text(0, "EOF");
    }

    const std::string& Bytes() const { return m_strBytes; }

private:
    bool m_bTwoByteCodes;
    std::string m_strBytes;
};
