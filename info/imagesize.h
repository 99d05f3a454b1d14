// Picture sizes from the headers of image files, as the list and the cells show them.
#pragma once

#include <string>
#include <string_view>

#include "base/filea.h"

enum class EImageFormat {
    Bmp,
    Gif,
    Png,
    Tiff,
    Jpeg,
};

// Width, separator, "x", separator, height ("640 x 480" with " ", "640x480" with ""), read from
// the file's header only; empty when the file cannot be read or is not of that format.
std::string ImageSizeText(EImageFormat format, const std::string& path, std::string_view separator);
// The same from the start of an open file (a memory buffer too).
std::string ImageSizeText(EImageFormat format, CFileA& file, std::string_view separator);
