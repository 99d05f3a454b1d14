// Pictures through QImageReader and file icons from the icon theme by MIME type, with the
// bundled generic icon where the theme has none.
#pragma once

#include "display/picturesource.h"

class CQtPictureSource final : public CPictureSource {
public:
    bool ReadThumbnail(const std::string& path, int size, tagPICTURE& picture) const override;
    bool ReadPicture(const std::string& path, tagPICTURE& picture) const override;
    bool DecodePicture(std::span<const uint8_t> bytes, int size, tagPICTURE& picture) const override;
    tagPICTURE GetFileIcon(const std::string& path) const override;
};
