// One printed sheet of drawings on a QPainter in 0.1 mm with y up: the page frame, the header
// with the folder and the print date, and each cell's caption and content through the same
// renderer and sink as the screen.
#pragma once

#include <QPainter>
#include <cstdint>
#include <string>
#include <vector>

#include "display/drawdoc.h"
#include "display/printlayout.h"

// A cell of the sheet; a null document or one whose file vanished prints as an empty cell.
struct tagPRINTCELL {
    const CDrawDoc* doc = nullptr;
    std::string name;      // the caption's file name
    int64_t modified = 0;  // the file's last write, for the caption's file date
};

struct tagPRINTLOOK {
    bool bColour = false;     // "Prints" "Color"
    bool bPrintDate = true;   // "Prints" "Date": the header's date
    bool bFileDate = false;   // "Prints" "FileDate": every caption's file date
    std::string folder;       // the header's folder
    std::string date;         // the header's date text
    int columns = 1;
    int rows = 1;
};

// Scales painter (its origin the printable area's top left, in dots of dpi dots per inch) to
// 0.1 mm with y up and returns the printable area in those units.
tagLORECT BeginLoMetric(QPainter& painter, double dpi, int deviceWidth, int deviceHeight);

// Paints the sheet. offsetX and offsetY: the device's unprintable margins in 0.1 mm.
void PaintPrintSheet(QPainter& painter, const tagLORECT& area, int32_t offsetX, int32_t offsetY,
                     const tagPRINTLOOK& look, const std::vector<tagPRINTCELL>& cells);
