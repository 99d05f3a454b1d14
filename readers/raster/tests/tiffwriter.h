// TIFF fixtures for the tests: files written by libtiff itself, and a byte builder for the
// damaged ones libtiff would never write.
#pragma once

#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// A temporary file name, the file removed with the object.
class CTempPath {
public:
    CTempPath()
    {
        char name[] = "/tmp/zum_tiff_XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        m_strPath = name;
    }
    ~CTempPath() { std::remove(m_strPath.c_str()); }
    CTempPath(const CTempPath&) = delete;
    CTempPath& operator=(const CTempPath&) = delete;
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

struct tagTESTTIFF {
    uint32_t width = 37;
    uint32_t height = 5;
    uint16_t bitsPerSample = 1;
    uint16_t samplesPerPixel = 1;
    uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    uint16_t compression = COMPRESSION_NONE;
    uint16_t fillOrder = FILLORDER_MSB2LSB;
    bool xResolution = true;
    uint32_t rowsPerStrip = 0;  // 0: libtiff's default
    // Whether the pixel at (x, y) is set; bilevel files only, and only when fillRow is not given.
    std::function<bool(uint32_t, uint32_t)> isSet = [](uint32_t x, uint32_t y) { return (x + y) % 3 == 0; };
    // Sets the bits of row y in a cleared scanline, for pictures too large to ask pixel by pixel.
    std::function<void(uint32_t, std::vector<uint8_t>&)> fillRow;
};

// Writes the file with libtiff; false when libtiff refuses (a codec it was built without).
inline bool WriteTestTiff(const std::string& path, const tagTESTTIFF& t)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, t.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, t.height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, t.bitsPerSample);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, t.samplesPerPixel);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, t.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_FILLORDER, t.fillOrder);
    bool ok = TIFFSetField(tif, TIFFTAG_COMPRESSION, t.compression) == 1;
    if (t.xResolution) {
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, 400.0f);
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, 400.0f);
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
    if (t.photometric == PHOTOMETRIC_PALETTE) {
        std::vector<uint16_t> map(size_t{1} << t.bitsPerSample, 0);
        TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data(), map.data());
    }
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, t.rowsPerStrip ? t.rowsPerStrip : TIFFDefaultStripSize(tif, 0));
    std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tif)));
    for (uint32_t y = 0; ok && y < t.height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        if (t.fillRow)
            t.fillRow(y, row);
        else if (t.bitsPerSample == 1 && t.samplesPerPixel == 1)
            for (uint32_t x = 0; x < t.width; ++x)
                if (t.isSet(x, y))
                    row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        ok = TIFFWriteScanline(tif, row.data(), y, 0) == 1;
    }
    TIFFClose(tif);
    return ok;
}

// A little-endian TIFF built by hand: header, one directory at offset 8, then the strips of an
// uncompressed bilevel picture, one row per strip. Extra entries (tag, type, value) are added
// or replace the entry of their tag; type 0 removes it.
struct tagRAWENTRY {
    uint16_t tag;
    uint16_t type;  // 3 SHORT, 4 LONG
    uint32_t value;
};

inline std::string BuildRawTiff(uint32_t width, uint32_t height, const std::vector<uint8_t>& rows,
                                std::vector<tagRAWENTRY> extra = {})
{
    const uint32_t rowBytes = (width + 7) / 8;
    std::vector<tagRAWENTRY> e = {{256, 4, width}, {257, 4, height}, {258, 3, 1}, {259, 3, 1}, {262, 3, 0},
                                  {273, 4, 0},     {277, 3, 1},      {278, 4, 1}, {279, 4, 0}, {282, 5, 0}};
    for (const tagRAWENTRY& x : extra) {
        const auto same = std::find_if(e.begin(), e.end(), [&x](const tagRAWENTRY& d) { return d.tag == x.tag; });
        if (same == e.end())
            e.push_back(x);
        else if (x.type == 0)
            e.erase(same);
        else
            *same = x;
    }
    std::sort(e.begin(), e.end(), [](const tagRAWENTRY& a, const tagRAWENTRY& b) { return a.tag < b.tag; });
    const uint32_t ifdBytes = 2 + 12 * static_cast<uint32_t>(e.size()) + 4;
    const uint32_t offsetsAt = 8 + ifdBytes;
    const uint32_t countsAt = offsetsAt + 4 * height;
    const uint32_t resolutionAt = countsAt + 4 * height;
    const uint32_t dataAt = resolutionAt + 8;
    std::string s = "II*";
    s += '\0';
    const auto u16 = [&s](uint32_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    u32(8);
    u16(static_cast<uint32_t>(e.size()));
    for (const tagRAWENTRY& entry : e) {
        u16(entry.tag);
        u16(entry.type);
        const bool perStrip = entry.tag == 273 || entry.tag == 279;
        u32(perStrip ? height : 1);
        uint32_t value = entry.value;
        if (entry.tag == 273)
            value = height == 1 ? dataAt : offsetsAt;
        else if (entry.tag == 279)
            value = height == 1 ? rowBytes : countsAt;
        else if (entry.tag == 282)
            value = resolutionAt;
        if (entry.type == 3 && !perStrip) {
            u16(value);
            u16(0);
        } else {
            u32(value);
        }
    }
    u32(0);
    for (uint32_t y = 0; y < height; ++y)
        u32(dataAt + y * rowBytes);
    for (uint32_t y = 0; y < height; ++y)
        u32(rowBytes);
    u32(400);
    u32(1);
    s.append(rows.begin(), rows.end());
    return s;
}
