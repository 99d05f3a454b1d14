// The arithmetic of printing drawings: which drawings each sheet holds, and the page frame, the
// cell rectangles and the cell areas in 0.1 mm with y up (the top of the paper at y = 0, the
// paper below it at negative y).
#pragma once

#include <cstdint>
#include <string>

#include "model/geometry.h"

// 0 all pages, 1 the page on screen, 2 the selected drawings.
enum : int {
    kPrintRangeAll = 0,
    kPrintRangeCurrent = 1,
    kPrintRangeSelected = 2,
};

// A rectangle in 0.1 mm with y up: top >= bottom.
struct tagLORECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return top - bottom; }
    bool operator==(const tagLORECT&) const = default;
};

// What the paging walks over: the drawing list (range 0), the page on screen (1) or the
// selected drawings (2, in the order of the list).
struct tagPRINTPAGING {
    int range = kPrintRangeCurrent;
    int cellsPerPage = 1;
    int count = 0;       // drawings in the list (range 0) or selected (range 2)
    int firstIndex = 0;  // the page on screen (range 1): its first index in the list
};

// Sheets the job prints: 0 when there is nothing to print.
int CountPrintSheets(const tagPRINTPAGING& paging);
// The first entry of sheet (from 0): an index into the list (ranges 0 and 1) or into the
// selected drawings (range 2); -1 past the last sheet.
int GetSheetFirstEntry(const tagPRINTPAGING& paging, int sheet);
// Drawings on sheet: at most cellsPerPage, fewer on the last; 0 past the last sheet. Range 1
// holds what the screen shows from firstIndex on.
int GetSheetCellCount(const tagPRINTPAGING& paging, int sheet);

struct tagPRINTFRAME {
    tagLORECT frame;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int columns = 1;
    int rows = 1;
};

constexpr int32_t kPrintMinOffset = 40;      // the edge kept free at the right and bottom
constexpr int32_t kPrintCaptionBand = 50;    // caption band at the top of every cell
constexpr int32_t kPrintFramePen = 3;        // the frame's pen width
constexpr int32_t kPrintTextHeight = 40;     // header and caption font height
constexpr int32_t kPrintPictureMargin = 10;  // pictures and texts keep this far from the cell
constexpr int32_t kPrintWideCell = 500;      // wider cells add the picture size to the caption

// area: the printable rectangle of the page in 0.1 mm; offsetX and offsetY: the device's
// unprintable margins at the left and top, in 0.1 mm. Columns and rows below 1 count as 1.
tagPRINTFRAME ComputePrintFrame(const tagLORECT& area, int32_t offsetX, int32_t offsetY, int columns, int rows);
// Slot i of the page, row by row; the caller keeps i below columns x rows.
tagLORECT GetPrintCellRect(const tagPRINTFRAME& frame, int slot);
// The cell below its caption band.
tagLORECT GetPrintDrawArea(const tagLORECT& cell);
// Shrunk by the margin on every side.
tagLORECT ShrinkPrintRect(const tagLORECT& rect, int32_t margin);
// A picture of width x height scaled up or down by the smaller ratio to fit area and centred.
tagLORECT PlacePrintedPicture(int32_t width, int32_t height, const tagLORECT& area);
// The part of a drawing a cell prints: its extents widened by 5 % on each side (never the zoomed
// view); an empty extent gets a width of 1 around its centre.
tagDRECT GetPrintSource(const tagDRECT& extents);

// The page header's folder: without its trailing "/", unless it is the root.
std::string GetPrintFolderTitle(const std::string& folder);
// "%04d/%02d/%02d" of a local time (seconds since the epoch); "" when it cannot be broken down.
std::string FormatPrintDate(int64_t time);
