// What a DWG file shows without a DWG library: its version tag and the preview picture that
// AutoCAD stores inside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/filea.h"
#include "readers/raster/dib.h"

struct tagDWGVERSION {
    std::string text;  // the first six bytes, for example "AC1015"
    int number = 0;    // the number formed by bytes 3 to 6 (1015); 0 when they hold none
};

// Reads the first six bytes from the start of the file: true when they are "AC" and four more.
bool ReadDwgVersion(CFileA& file, tagDWGVERSION& version);

struct tagDWGPREVIEW {
    tagDIBHEADER header;
    std::vector<uint32_t> colours;  // the colour table as stored, 0x00RRGGBB
    std::vector<uint8_t> pixels;    // DibRowBytes(width, bitCount) * height bytes
    std::vector<uint8_t> png;       // newer files store a PNG instead of a DIB
};

// Reads the preview through the image data directory at offset 13: a DIB (entry code 2; of
// several, the one with the most pixels, the first on a tie), or else a PNG (code 6, the last
// listed) whose bytes are handed back undecoded. With a black cell background the
// DIB's pure black and pure white colour entries swap. False, and preview left empty, when the
// file has no preview or its sizes do not fit the file.
bool ReadDwgPreview(CFileA& file, bool blackBackground, tagDWGPREVIEW& preview);
