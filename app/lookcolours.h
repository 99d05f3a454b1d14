// The colours of each visual look (0 to 8) for the folder caption, the drawing cell captions, the
// folder tree and the file list rows, from the look table and the platform colours it defers to.
#pragma once

#include <cstdint>

// The platform colours the look table takes for the classic looks, as 0x00BBGGRR; by default the
// standard colours of the desktop the looks were drawn for.
struct tagSYSTEMCOLOURS {
    uint32_t window = 0xFFFFFF;  // the background of lists and trees
    uint32_t windowText = 0x000000;
    uint32_t activeCaption = 0xD1B499;
    uint32_t gradientActiveCaption = 0xEAD1B9;
    uint32_t captionText = 0x000000;
    uint32_t inactiveCaptionText = 0x544E43;
    uint32_t styleText = 0x000000;  // the text colour of the look's own colour style
};

// All colours 0x00BBGGRR.
struct tabLOOKCOLOURS {
    uint32_t captionFrom;   // caption gradient start: a cell without focus, the folder caption
    uint32_t captionTo;     // caption gradient end: the cell with focus
    uint32_t captionText;   // text on captionFrom
    uint32_t captionText2;  // text on captionTo
    uint32_t treeBack;
    uint32_t treeText;
    uint32_t altRow;        // the file list's odd rows
    uint32_t altSortedRow;  // odd rows of the sorted column
};

constexpr int kLookCount = 9;
constexpr int kFirstOfficeLook = 5;  // 5 to 8: Office 2007 Blue, Black, Silver, Aqua

// The colours of a look; a look outside 0 to 8 is look 0.
tabLOOKCOLOURS GetLookColours(int look, const tagSYSTEMCOLOURS& system);
// Looks 5 to 8.
bool IsOfficeLook(int look);
// Looks 3 to 8 shade their captions with a gradient; the others (and unknown looks) fill them flat.
bool UsesGradientCaption(int look);
