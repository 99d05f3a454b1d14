// Builds the bytes of a DWG file that holds only what the preview reader looks at: the version
// tag, the image data pointer at offset 13 and the image data with its entries and images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct tagTESTDIB {
    uint32_t headerSize = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 8;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    std::vector<uint32_t> colours;  // written as stored: blue, green, red, reserved
    std::vector<uint8_t> pixels;
};

struct tagTESTENTRY {
    uint8_t code = 0;
    std::string bytes;        // the image, placed after the directory
    int64_t startDelta = 0;   // added to the real start (beyond the file's end, say)
    int64_t sizeDelta = 0;
    bool zeroStart = false;   // an entry whose start is 0
};

inline void PutU16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

inline void PutU32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string WriteTestDib(const tagTESTDIB& dib)
{
    std::string s;
    PutU32(s, dib.headerSize);
    PutU32(s, static_cast<uint32_t>(dib.width));
    PutU32(s, static_cast<uint32_t>(dib.height));
    PutU16(s, 1);
    PutU16(s, dib.bitCount);
    PutU32(s, dib.compression);
    PutU32(s, 0);  // image size
    PutU32(s, 2835);
    PutU32(s, 2835);
    PutU32(s, dib.coloursUsed);
    PutU32(s, 0);
    s.resize(dib.headerSize < 40 ? 40 : dib.headerSize, '\0');
    for (uint32_t c : dib.colours)
        PutU32(s, c);
    s.append(dib.pixels.begin(), dib.pixels.end());
    return s;
}

// "AC" + version, the pointer at 13, then at 0x40 the sentinel, the overall size, the count,
// the 9-byte entries and the images one after another.
inline std::string WriteTestDwg(const std::vector<tagTESTENTRY>& entries, const std::string& version = "AC1015")
{
    constexpr uint32_t kImageData = 0x40;
    constexpr unsigned char kSentinel[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                             0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
    std::string s = version;
    s.resize(13, '\0');
    PutU32(s, kImageData);
    s.resize(kImageData, '\0');
    s.append(reinterpret_cast<const char*>(kSentinel), sizeof kSentinel);
    uint32_t imagesBytes = 0;
    for (const tagTESTENTRY& e : entries)
        imagesBytes += static_cast<uint32_t>(e.bytes.size());
    PutU32(s, static_cast<uint32_t>(1 + 9 * entries.size()) + imagesBytes);
    s += static_cast<char>(entries.size());
    uint32_t start = static_cast<uint32_t>(s.size() + 9 * entries.size());
    for (const tagTESTENTRY& e : entries) {
        s += static_cast<char>(e.code);
        PutU32(s, e.zeroStart ? 0 : static_cast<uint32_t>(start + e.startDelta));
        PutU32(s, static_cast<uint32_t>(static_cast<int64_t>(e.bytes.size()) + e.sizeDelta));
        start += static_cast<uint32_t>(e.bytes.size());
    }
    for (const tagTESTENTRY& e : entries)
        s += e.bytes;
    return s;
}
