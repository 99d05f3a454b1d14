// Bilevel TIFF scans through libtiff. libtiff decodes the CCITT codings and the fill orders;
// with PhotometricInterpretation 0 a set bit is black, as in our one-bit pictures, so the
// scanline bytes are copied as they are.
#include "tiffbitmap.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "readers/raster/tiffopen.h"

namespace {

// A0 at 400 dots per inch.
constexpr int32_t kMaxLongSide = 18724;
constexpr int32_t kShortSideLimit = 13245;
// The largest buffer a readable scan needs: one uncompressed strip of a whole A0 page.
constexpr tmsize_t kMaxTiffAlloc = tmsize_t{64} << 20;

bool IsBilevelWhiteIsZero(TIFF* tif)
{
    uint16_t bitsPerSample = 0;
    uint16_t samplesPerPixel = 0;
    uint16_t photometric = 0;
    float xResolution = 0;
    return TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample) == 1 && bitsPerSample == 1 &&
           TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel) == 1 && samplesPerPixel == 1 &&
           TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) == 1 && photometric == PHOTOMETRIC_MINISWHITE &&
           TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xResolution) == 1;
}

bool ReadSize(TIFF* tif, tagTIFFSIZE& size)
{
    uint32_t width = 0;
    uint32_t height = 0;
    if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) != 1 || TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) != 1)
        return false;
    constexpr uint32_t kMax = std::numeric_limits<int32_t>::max();
    if (width > kMax || height > kMax)
        return false;
    size.width = static_cast<int32_t>(width);
    size.height = static_cast<int32_t>(height);
    return true;
}

// Rows top-down; a scanline that fails ends the copy and leaves the rest white.
bool CopyScanlines(TIFF* tif, tagPICTURE& picture)
{
    const size_t rowBytes = (static_cast<size_t>(picture.width) + 7) / 8;
    const tmsize_t scanlineSize = TIFFScanlineSize(tif);
    if (scanlineSize <= 0 || static_cast<size_t>(scanlineSize) < rowBytes)
        return false;
    std::vector<uint8_t> scanline(static_cast<size_t>(scanlineSize));
    const int spareBits = static_cast<int>(rowBytes * 8 - static_cast<size_t>(picture.width));
    const uint8_t lastMask = static_cast<uint8_t>(0xFF << spareBits);
    for (int32_t row = 0; row < picture.height; ++row) {
        if (TIFFReadScanline(tif, scanline.data(), static_cast<uint32_t>(row), 0) < 0)
            break;
        uint8_t* dst = picture.bits.data() + static_cast<size_t>(row) * static_cast<size_t>(picture.stride);
        std::memcpy(dst, scanline.data(), rowBytes);
        dst[rowBytes - 1] &= lastMask;
    }
    return true;
}

}  // namespace

bool IsTiffSizeAllowed(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return false;
    return std::max(width, height) <= kMaxLongSide && std::min(width, height) < kShortSideLimit;
}

bool ReadTiffBitmap(CFileA& file, tagPICTURE& picture, tagTIFFSIZE& size)
{
    picture = tagPICTURE{};
    CTiffHandle tif = OpenTiff(file, kMaxTiffAlloc);
    if (!tif || !ReadSize(tif.get(), size))
        return false;
    if (!IsBilevelWhiteIsZero(tif.get()) || !IsTiffSizeAllowed(size.width, size.height))
        return false;
    tagPICTURE out;
    out.width = size.width;
    out.height = size.height;
    out.format = EPixelFormat::Mono;
    out.stride = (size.width + 31) / 32 * 4;
    out.bits.assign(static_cast<size_t>(out.stride) * static_cast<size_t>(out.height), 0);
    if (!CopyScanlines(tif.get(), out))
        return false;
    picture = std::move(out);
    return true;
}

bool ReadTiffBitmap(const std::string& path, tagPICTURE& picture, tagTIFFSIZE& size)
{
    picture = tagPICTURE{};
    CFileA file;
    if (!file.Open(path))
        return false;
    return ReadTiffBitmap(file, picture, size);
}
