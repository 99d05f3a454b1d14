// Fuzz target: any bytes through the bilevel TIFF reader, the RGBA picture reader and the image
// size probe of every format must read or fail cleanly; a picture that reads has the size its
// tags state (the RGBA one its thumbnail fit).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/filea.h"
#include "info/imagesize.h"
#include "readers/raster/tiffbitmap.h"
#include "readers/raster/tiffpicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFileA file;
    file.OpenMemory(data, size);
    tagPICTURE picture;
    tagTIFFSIZE tiffSize;
    if (ReadTiffBitmap(file, picture, tiffSize)) {
        if (picture.width != tiffSize.width || picture.height != tiffSize.height ||
            picture.bits.size() != static_cast<size_t>(picture.stride) * static_cast<size_t>(picture.height))
            std::abort();
    } else if (!picture.IsEmpty()) {
        std::abort();
    }
    constexpr int kThumbSize = 64;
    if (ReadTiffPicture(file, kThumbSize, picture, tiffSize)) {
        const tagTIFFSIZE fit = FitTiffThumbnail(tiffSize.width, tiffSize.height, kThumbSize);
        if (picture.width != fit.width || picture.height != fit.height ||
            picture.bits.size() != static_cast<size_t>(picture.stride) * static_cast<size_t>(picture.height))
            std::abort();
    } else if (!picture.IsEmpty()) {
        std::abort();
    }
    for (EImageFormat format : {EImageFormat::Bmp, EImageFormat::Gif, EImageFormat::Png, EImageFormat::Tiff,
                                EImageFormat::Jpeg})
        ImageSizeText(format, file, " ");
    return 0;
}
