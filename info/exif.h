// EXIF data of JPEG files: the version text, and the pixel size and GPS position (for the list)
// or the camera rows (for the property dialog).
#pragma once

#include <string>
#include <vector>

#include "base/filea.h"

enum class EExifMode {
    List,    // first: the pixel size text, second: the GPS position text
    Dialog,  // first: item names, second: their contents
};

// The EXIF version text ("2.2"), empty without one; appends to first and second by mode. A
// damaged block ends the reading with what was found so far.
std::string ReadExif(const std::string& path, std::vector<std::string>& first, std::vector<std::string>& second,
                     EExifMode mode);

// The same from the reader's current position (the start of the JPEG file).
std::string ReadExif(CFileA& file, std::vector<std::string>& first, std::vector<std::string>& second,
                     EExifMode mode);
