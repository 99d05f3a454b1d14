// Fuzz target: a plug-in's two bitmap blocks, split from the input at the point its first two
// bytes name, must give a picture whose size fits its pixels, or none and an empty one; nothing
// past either block is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "plugins/pluginbitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t split = std::min<size_t>(size - 2, size_t{data[0]} | size_t{data[1]} << 8);
    // Blocks of their own, so that the sanitizer sees a read past either end.
    const std::vector<uint8_t> info(data + 2, data + 2 + split);
    const std::vector<uint8_t> bits(data + 2 + split, data + size);
    tagPICTURE picture;
    const bool accepted = ConvertPluginBitmap(info.empty() ? nullptr : info.data(), info.size(),
                                              bits.empty() ? nullptr : bits.data(), bits.size(), picture);
    if (accepted != !picture.IsEmpty())
        std::abort();
    if (accepted && picture.bits.size() != static_cast<size_t>(picture.stride) * static_cast<size_t>(picture.height))
        std::abort();
    return 0;
}
