// The picture services a document needs from the desktop: image decoding and file icons.
// The Qt implementation lives in display/ui; the document itself stays free of Qt Gui.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "readers/raster/picture.h"

class CPictureSource {
public:
    virtual ~CPictureSource() = default;

    // The picture of an image file reduced to fit size x size pixels (never enlarged), as a
    // file manager's thumbnail would be. False for a file it cannot decode, or whose declared
    // size exceeds kMaxPicturePixels (refused before decoding).
    virtual bool ReadThumbnail(const std::string& path, int size, tagPICTURE& picture) const = 0;
    // The whole picture at its own size; the same refusals.
    virtual bool ReadPicture(const std::string& path, tagPICTURE& picture) const = 0;
    // A picture held in memory (the PNG preview of a DWG file), reduced to fit size x size.
    virtual bool DecodePicture(std::span<const uint8_t> bytes, int size, tagPICTURE& picture) const = 0;
    // The file's large (32 x 32) icon from the icon theme by its MIME type, or the bundled
    // generic icon when the theme has none. Never empty.
    virtual tagPICTURE GetFileIcon(const std::string& path) const = 0;
};
