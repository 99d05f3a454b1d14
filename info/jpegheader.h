// The declared size of a JPEG image, from its markers up to the first scan (libjpeg's
// version 62 interface).
#pragma once

#include <cstdint>

#include "base/filea.h"

struct tagJPEGSIZE {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Reads the header from the file's current position. False, and size unchanged, when libjpeg
// reports an error or the file ends before the first scan; libjpeg prints nothing.
bool ReadJpegHeaderSize(CFileA& file, tagJPEGSIZE& size);
