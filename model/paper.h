// Paper codes of the Jw_cad and SXF formats and their rectangles in millimetres.
#pragma once

#include "model/geometry.h"

constexpr int kPaperA4Landscape = 4;

struct tabPAPER {
    int code;
    double width;
    double height;
};

// (0, 0) to (w, h). Codes without a size (14 to 19, above 28, negative) give A4 landscape,
// the paper a new document starts with; IsKnownPaperCode tells them apart.
tagDRECT PaperRect(int code);
bool IsKnownPaperCode(int code);
