// Fuzz target: any bytes through the DWG version tag, the preview reader and the DIB
// conversion must give a preview that fits, or none and an empty one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/filea.h"
#include "readers/dwg/dwgpreview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFileA file;
    file.OpenMemory(data, size);
    tagDWGVERSION version;
    ReadDwgVersion(file, version);
    for (bool blackBackground : {false, true}) {
        tagDWGPREVIEW preview;
        if (!ReadDwgPreview(file, blackBackground, preview)) {
            if (!preview.pixels.empty() || !preview.colours.empty() || !preview.png.empty())
                std::abort();
            continue;
        }
        if (preview.png.size() > size)
            std::abort();
        tagPICTURE picture;
        if (DibToPicture(preview.header, preview.colours, preview.pixels, picture) &&
            picture.bits.size() != static_cast<size_t>(picture.stride) * static_cast<size_t>(picture.height))
            std::abort();
    }
    return 0;
}
