// The list text printed page by page: on every page the folder and the print date above a rule,
// then the lines in a fixed-width face, long lines broken at the right edge. Each folder is a
// job of its own and starts a new page.
#pragma once

#include <QPagedPaintDevice>
#include <string>
#include <vector>

#include "display/ui/printjob.h"

struct tagLISTSECTION {
    std::string title;  // the folder without its trailing "/"
    std::string date;   // empty without the print date
    std::string text;   // lines ending in "\n"
};

struct tagLISTFONT {
    bool bGothic = true;  // "ＭＳ ゴシック", else "ＭＳ 明朝"
    int size = 12;        // character height in screen pixels, scaled to the device
};

// The face of the list font.
const char* GetListFace(const tagLISTFONT& font);

// Paints the sections onto device (page size and orientation set). progress is called before
// each page with its number and -1 (the count is known only at the end); false cancels.
EPrintResult PrintListText(QPagedPaintDevice& device, const std::vector<tagLISTSECTION>& sections,
                           const tagLISTFONT& font, const FPrintProgress& progress);
