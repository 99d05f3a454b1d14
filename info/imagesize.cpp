// Image sizes from the first bytes of BMP, GIF and PNG files, the first TIFF directory and the
// JPEG markers before the first scan.
#include "imagesize.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "base/filea.h"
#include "info/jpegheader.h"
#include "readers/raster/tiffopen.h"

namespace {

constexpr size_t kBmpFileHeaderBytes = 14;
constexpr uint32_t kBmpCoreHeaderBytes = 12;  // the OS/2 1.x form: 16-bit width and height
// The forms with 32-bit width and height: Windows 3 (40), with colour masks (52, 56), OS/2 2.x
// (64), Windows 95 (108) and Windows 98 (124).
constexpr uint32_t kBmpInfoHeaderSizes[] = {40, 52, 56, 64, 108, 124};
constexpr size_t kBmpDimsBytes = 12;  // header size and the two dimensions, in every form
constexpr size_t kGifScreenOffset = 6;  // "GIF", then the version "87a" or "89a"
constexpr unsigned char kPngSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
// Reading a directory needs far less; this only stops a hostile count from sizing an array.
constexpr tmsize_t kMaxTiffAlloc = tmsize_t{16} << 20;

struct tagIMAGEDIMS {
    int64_t width = 0;
    int64_t height = 0;
};

uint32_t GetLE32(const unsigned char* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint32_t GetBE32(const unsigned char* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

bool ReadExactly(CFileA& file, void* dst, size_t n)
{
    return file.Read(dst, n) == n;
}

uint16_t GetLE16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// The header's own size tells its form; a size no form has is no bitmap. A top-down bitmap
// stores its height negative; a negative width fits no form.
bool ReadBmpDims(CFileA& file, tagIMAGEDIMS& dims)
{
    unsigned char head[kBmpFileHeaderBytes + kBmpDimsBytes];
    if (!ReadExactly(file, head, sizeof head) || head[0] != 'B' || head[1] != 'M')
        return false;
    const unsigned char* info = head + kBmpFileHeaderBytes;
    const uint32_t size = GetLE32(info);
    if (size == kBmpCoreHeaderBytes) {
        dims = {GetLE16(info + 4), GetLE16(info + 6)};
        return true;
    }
    if (std::find(std::begin(kBmpInfoHeaderSizes), std::end(kBmpInfoHeaderSizes), size) ==
        std::end(kBmpInfoHeaderSizes))
        return false;
    const int64_t width = static_cast<int32_t>(GetLE32(info + 4));
    const int64_t height = static_cast<int32_t>(GetLE32(info + 8));
    if (width < 0)
        return false;
    dims = {width, height < 0 ? -height : height};
    return true;
}

// The logical screen size.
bool ReadGifDims(CFileA& file, tagIMAGEDIMS& dims)
{
    unsigned char head[kGifScreenOffset + 4];
    if (!ReadExactly(file, head, sizeof head) || std::memcmp(head, "GIF", 3) != 0)
        return false;
    const unsigned char* screen = head + kGifScreenOffset;
    dims = {screen[0] | screen[1] << 8, screen[2] | screen[3] << 8};
    return true;
}

bool ReadPngDims(CFileA& file, tagIMAGEDIMS& dims)
{
    unsigned char head[sizeof kPngSignature + 16];  // chunk length, "IHDR", width, height
    if (!ReadExactly(file, head, sizeof head) || std::memcmp(head, kPngSignature, sizeof kPngSignature) != 0)
        return false;
    const unsigned char* chunk = head + sizeof kPngSignature;
    if (std::memcmp(chunk + 4, "IHDR", 4) != 0)
        return false;
    dims = {GetBE32(chunk + 8), GetBE32(chunk + 12)};
    return true;
}

bool ReadTiffDims(CFileA& file, tagIMAGEDIMS& dims)
{
    const CTiffHandle tif = OpenTiff(file, kMaxTiffAlloc);
    uint32_t width = 0;
    uint32_t height = 0;
    if (!tif || TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
        TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height) != 1)
        return false;
    dims = {width, height};
    return true;
}

bool ReadJpegDims(CFileA& file, tagIMAGEDIMS& dims)
{
    tagJPEGSIZE size;
    if (!ReadJpegHeaderSize(file, size))
        return false;
    dims = {size.width, size.height};
    return true;
}

bool ReadDims(EImageFormat format, CFileA& file, tagIMAGEDIMS& dims)
{
    switch (format) {
    case EImageFormat::Bmp:
        return ReadBmpDims(file, dims);
    case EImageFormat::Gif:
        return ReadGifDims(file, dims);
    case EImageFormat::Png:
        return ReadPngDims(file, dims);
    case EImageFormat::Tiff:
        return ReadTiffDims(file, dims);
    case EImageFormat::Jpeg:
        return ReadJpegDims(file, dims);
    }
    return false;
}

}  // namespace

std::string ImageSizeText(EImageFormat format, CFileA& file, std::string_view separator)
{
    tagIMAGEDIMS dims;
    if (!file.Seek(0) || !ReadDims(format, file, dims))
        return {};
    std::string text = std::to_string(dims.width);
    text += separator;
    text += 'x';
    text += separator;
    text += std::to_string(dims.height);
    return text;
}

std::string ImageSizeText(EImageFormat format, const std::string& path, std::string_view separator)
{
    CFileA file;
    if (!file.Open(path))
        return {};
    return ImageSizeText(format, file, separator);
}
