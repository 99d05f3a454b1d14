// Pictures through QImageReader and file icons from the icon theme by MIME type, with the
// bundled generic icon where the theme has none.
#pragma once

#include <string>

#include "display/picturesource.h"

// Without a desktop session Qt knows no icon theme: this picks the installed default theme once.
// The window calls it before its first icon; RenderTypeIcon calls it itself.
void PrepareIconTheme();
// The 32 x 32 icon of a MIME type from the icon theme, or the bundled generic icon when the
// theme has none. Never empty. QIcon and the theme: user-interface thread only.
tagPICTURE RenderTypeIcon(const std::string& mimeType);

class CQtPictureSource final : public CPictureSource {
public:
    bool ReadThumbnail(const std::string& path, int size, tagPICTURE& picture) const override;
    bool ReadPicture(const std::string& path, tagPICTURE& picture) const override;
    bool DecodePicture(std::span<const uint8_t> bytes, int size, tagPICTURE& picture) const override;
    tagPICTURE GetFileIcon(const std::string& path) const override;
};
