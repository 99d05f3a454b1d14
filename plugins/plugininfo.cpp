// The blocks of the bitmaps our own plug-ins return, in the form the public header fixes.
#include "plugins/plugininfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "include/zumira6/pictureplugin.h"

int CopyPluginText(const char* text, char* buffer, int length)
{
    if (!buffer || length <= 0)
        return 0;
    // Leaves room for the zero: "*.pdf" with length 4 becomes "*.p" and returns 3.
    const int count = std::min(static_cast<int>(std::strlen(text)), length - 1);
    std::memcpy(buffer, text, static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}

uint32_t* AllocatePluginBitmap(int32_t width, int32_t height, void** info, void** bits)
{
    *info = nullptr;
    *bits = nullptr;
    // Zeroed memory leaves compression and colours_used at 0, and ConvertPluginBitmap accepts only
    // compression 0. The pixel block is not cleared, so the caller has to fill every row.
    auto* header = static_cast<tagPLUGINBITMAPHEADER*>(std::calloc(1, sizeof(tagPLUGINBITMAPHEADER)));
    void* pixels = std::malloc(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!header || !pixels) {
        std::free(header);
        std::free(pixels);
        return nullptr;
    }
    header->size = sizeof(tagPLUGINBITMAPHEADER);
    header->width = width;
    // A negative height marks the rows as running from the top down.
    header->height = -height;
    header->planes = 1;
    header->bit_count = 32;
    header->image_size = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
    *info = header;
    *bits = pixels;
    return static_cast<uint32_t*>(pixels);
}

void FitPluginSize(double width, double height, int size, int32_t& fitWidth, int32_t& fitHeight)
{
    double scale = 1;
    // Only ever shrinks. 300 x 200 into 100 takes the smaller scale, 1/3, and gives 100 x 67; 1000
    // x 1 into 100 would round to a height of 0 and is raised to 1.
    if (size > 0 && (width > size || height > size))
        scale = std::min(size / width, size / height);
    fitWidth = std::max<int32_t>(1, static_cast<int32_t>(std::lround(width * scale)));
    fitHeight = std::max<int32_t>(1, static_cast<int32_t>(std::lround(height * scale)));
}
