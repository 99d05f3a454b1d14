// The version tag of a DWG file and the preview in its image data: a directory of entries
// (code, start, size) found through the pointer at offset 13.
#include "dwgpreview.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr size_t kVersionBytes = 6;
constexpr uint64_t kImageDataPointer = 13;
constexpr uint64_t kEntryCountOffset = 20;  // past the 16-byte sentinel and the overall size
constexpr size_t kEntryBytes = 9;
constexpr uint8_t kCodeDib = 2;
constexpr uint8_t kCodePng = 6;  // code 3, a metafile, is not shown
constexpr uint32_t kDibHeaderSize = 40;
constexpr uint32_t kMaxColours = 256;
constexpr uint32_t kRgbMask = 0x00FFFFFF;

uint16_t GetU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t GetU32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

struct tagIMAGEENTRY {
    uint32_t start = 0;  // 0: no such entry
    uint32_t size = 0;
};

struct tagIMAGEDIRECTORY {
    std::vector<tagIMAGEENTRY> dibs;  // in the directory's order
    tagIMAGEENTRY png;
};

// Every read checks its own byte count: the reader's failure flag may be set from an earlier call.
bool ReadExactly(CFileA& file, void* dst, size_t n)
{
    return file.Read(dst, n) == n;
}

bool ReadImageDirectory(CFileA& file, tagIMAGEDIRECTORY& directory)
{
    uint8_t pointer[4];
    if (!file.Seek(kImageDataPointer) || !ReadExactly(file, pointer, sizeof pointer))
        return false;
    uint8_t count = 0;
    if (!file.Seek(uint64_t{GetU32(pointer)} + kEntryCountOffset) || !ReadExactly(file, &count, 1))
        return false;
    for (unsigned i = 0; i < count; ++i) {
        uint8_t entry[kEntryBytes];
        if (!ReadExactly(file, entry, sizeof entry))
            return false;
        // A later PNG entry replaces an earlier one; the bitmaps are all kept to be chosen from.
        const tagIMAGEENTRY found{GetU32(entry + 1), GetU32(entry + 5)};
        if (entry[0] == kCodeDib && found.start != 0)
            directory.dibs.push_back(found);
        else if (entry[0] == kCodePng)
            directory.png = found;
    }
    return true;
}

tagDIBHEADER DecodeDibHeader(const uint8_t* raw)
{
    tagDIBHEADER h;
    h.width = static_cast<int32_t>(GetU32(raw + 4));
    h.height = static_cast<int32_t>(GetU32(raw + 8));
    h.planes = 1;
    h.bitCount = GetU16(raw + 14);
    h.compression = GetU32(raw + 16);
    h.imageSize = GetU32(raw + 20);
    h.xPelsPerMeter = static_cast<int32_t>(GetU32(raw + 24));
    h.yPelsPerMeter = static_cast<int32_t>(GetU32(raw + 28));
    h.coloursUsed = GetU32(raw + 32);
    h.coloursImportant = GetU32(raw + 36);
    return h;
}

// On a black cell background black lines would vanish: pure black and pure white trade places.
void SwapBlackAndWhite(std::vector<uint32_t>& colours)
{
    for (size_t i = colours.size(); i-- > 0;) {
        uint32_t& c = colours[i];
        if ((c & kRgbMask) == 0)
            c |= kRgbMask;
        else if ((c & kRgbMask) == kRgbMask)
            c &= ~kRgbMask;
    }
}

bool ReadDib(CFileA& file, uint32_t start, bool blackBackground, tagDWGPREVIEW& preview)
{
    uint8_t raw[kDibHeaderSize];
    if (!file.Seek(start) || !ReadExactly(file, raw, sizeof raw) || GetU32(raw) != kDibHeaderSize)
        return false;
    const tagDIBHEADER header = DecodeDibHeader(raw);
    const int64_t rowBytes = DibRowBytes(header.width, header.bitCount);
    const int64_t rows = header.height < 0 ? -int64_t{header.height} : header.height;
    if (rowBytes == 0 || rows == 0 || header.coloursUsed > kMaxColours)
        return false;
    if (int64_t{header.width} * rows > kMaxPicturePixels)
        return false;
    // A palette bitmap without a count carries the full table of 2^bitCount entries.
    uint32_t tableSize = header.coloursUsed;
    if (tableSize == 0 && header.bitCount <= 8)
        tableSize = uint32_t{1} << header.bitCount;
    const uint64_t pixelBytes = static_cast<uint64_t>(rowBytes * rows);
    if (uint64_t{tableSize} * 4 + pixelBytes > file.GetRemaining())
        return false;

    tagDWGPREVIEW out;
    out.header = header;
    out.colours.resize(tableSize);
    for (uint32_t& c : out.colours) {
        uint8_t entry[4];
        if (!ReadExactly(file, entry, sizeof entry))
            return false;
        c = GetU32(entry);
    }
    if (blackBackground)
        SwapBlackAndWhite(out.colours);
    out.pixels.resize(static_cast<size_t>(pixelBytes));
    if (!ReadExactly(file, out.pixels.data(), out.pixels.size()))
        return false;
    preview = std::move(out);
    return true;
}

// The pixel count a bitmap's header states, 0 when its header cannot be read.
int64_t DibPixelCount(CFileA& file, uint32_t start)
{
    uint8_t raw[kDibHeaderSize];
    if (!file.Seek(start) || !ReadExactly(file, raw, sizeof raw) || GetU32(raw) != kDibHeaderSize)
        return 0;
    const int64_t width = static_cast<int32_t>(GetU32(raw + 4));
    const int64_t height = static_cast<int32_t>(GetU32(raw + 8));
    return width > 0 ? width * (height < 0 ? -height : height) : 0;
}

// A file may list several bitmaps: a picture of the drawing and a small one of a single
// colour, say. The one with the most pixels is shown (the first of them on a tie); one that
// does not read gives way to the next.
bool ReadLargestDib(CFileA& file, const std::vector<tagIMAGEENTRY>& dibs, bool blackBackground,
                    tagDWGPREVIEW& preview)
{
    std::vector<std::pair<int64_t, uint32_t>> order;  // pixels, start
    order.reserve(dibs.size());
    for (const tagIMAGEENTRY& dib : dibs)
        order.emplace_back(DibPixelCount(file, dib.start), dib.start);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [pixels, start] : order)
        if (pixels > 0 && ReadDib(file, start, blackBackground, preview))
            return true;
    return false;
}

bool ReadPng(CFileA& file, const tagIMAGEENTRY& entry, tagDWGPREVIEW& preview)
{
    if (entry.size == 0 || entry.start > file.GetLength() || entry.size > file.GetLength() - entry.start)
        return false;
    tagDWGPREVIEW out;
    out.png.resize(entry.size);
    if (!file.Seek(entry.start) || !ReadExactly(file, out.png.data(), out.png.size()))
        return false;
    preview = std::move(out);
    return true;
}

}  // namespace

bool ReadDwgVersion(CFileA& file, tagDWGVERSION& version)
{
    char tag[kVersionBytes];
    if (!file.Seek(0) || !ReadExactly(file, tag, sizeof tag) || tag[0] != 'A' || tag[1] != 'C')
        return false;
    version.text.assign(tag, sizeof tag);
    version.number = 0;
    for (size_t i = 2; i < kVersionBytes; ++i) {
        if (tag[i] < '0' || tag[i] > '9') {
            version.number = 0;  // "AC1.40" and the like carry no number
            break;
        }
        version.number = version.number * 10 + (tag[i] - '0');
    }
    return true;
}

bool ReadDwgPreview(CFileA& file, bool blackBackground, tagDWGPREVIEW& preview)
{
    preview = tagDWGPREVIEW{};
    tagIMAGEDIRECTORY directory;
    if (!ReadImageDirectory(file, directory))
        return false;
    if (!directory.dibs.empty())
        return ReadLargestDib(file, directory.dibs, blackBackground, preview);
    if (directory.png.start != 0)
        return ReadPng(file, directory.png, preview);
    return false;
}
