// The caption bar of a drawing cell: its text from the file's name and information, its height,
// the bar and drawing rectangles of the cell, and the colours and fill of the bar.
#pragma once

#include <cstdint>
#include <string>

#include "display/drawsink.h"

struct tagCAPTIONPARTS {
    std::string fileName;       // the document's file name
    std::string versionSuffix;  // appended to the name as it is
    std::string captionInfo;    // size, date or header text of the sort; may be empty
    std::string title;
    std::string comment;
    bool viewAttr = true;  // "View_Attr": the name before the information, else after it
    int memo = 4;          // "Memo": title and comment shown up to this many cells per page
    int cellsPerPage = 1;
};

// Colours 0x00BBGGRR.
struct tagCAPTIONCOLOURS {
    uint32_t bar = 0;
    uint32_t text = 0;

    bool operator==(const tagCAPTIONCOLOURS&) const = default;
};

// How the bar is filled: the upper three quarters from topColour down to bottomColour (one
// colour when gradient is false), the lower quarter with bottomColour.
struct tagCAPTIONFILL {
    tagPIXRECT upper;
    tagPIXRECT lower;
    uint32_t topColour = 0;
    uint32_t bottomColour = 0;
    bool gradient = false;
};

std::string BuildCaptionText(const tagCAPTIONPARTS& parts);

// fontHeightPixels: the application font's height; a negative (character) height counts by its
// size. The small shell icon needs 2 pixels more.
int CaptionHeight(int fontHeightPixels, bool hasIcon);
// The cell's drawing area below the caption, inside the selection frame; empty, never inverted,
// in a cell smaller than its caption.
tagPIXRECT DrawingRect(const tagPIXRECT& client, uint32_t background, int captionHeight);
// The bar across the top of the cell, ending 2 pixels above the drawing area; on black one pixel
// narrower on the right.
tagPIXRECT CaptionBarRect(const tagPIXRECT& client, int captionHeight, uint32_t background);

// Each channel raised by 48, saturating at 255: the top of the bar's gradient.
uint32_t LightenColour(uint32_t colour);
// gradient: the look shades the bar (looks above 2).
tagCAPTIONFILL PlanCaptionFill(const tagPIXRECT& bar, uint32_t barColour, bool gradient);
// The focused cell takes the end of the look's caption gradient and its second text colour, the
// others its start and its text colour.
tagCAPTIONCOLOURS ChooseCaptionColours(bool hasFocus, uint32_t gradientFrom, uint32_t gradientTo, uint32_t text,
                                       uint32_t secondText);

// The small icon's left and top offset inside the bar (16 × 16, centred vertically).
int CaptionIconOffset(const tagPIXRECT& bar);
// Where the caption text is drawn: 3 pixels in from the bar's left (after the icon), 2 from its
// right.
tagPIXRECT CaptionTextRect(const tagPIXRECT& bar, bool hasIcon);
// The 2-pixel frame around the drawing area: blue on a selected cell, the background otherwise.
uint32_t SelectionFrameColour(bool selected, uint32_t background);
