// Sheets, page frame and cells of a drawing print.
#include "display/printlayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// In 0.1 mm: the frame starts 9.5 mm below the top of the page and 14.5 mm from its left edge.
constexpr int32_t kFrameTop = 95;
constexpr int32_t kFrameBottom = 5;
constexpr int32_t kFrameLeft = 145;
constexpr int32_t kFrameRight = 5;
constexpr double kSourceMargin = 0.05;

// At least 1, because the sheet count divides by it.
int CellsPerSheet(const tagPRINTPAGING& paging)
{
    return std::max(paging.cellsPerPage, 1);
}

}  // namespace

int CountPrintSheets(const tagPRINTPAGING& paging)
{
    const int cells = CellsPerSheet(paging);
    switch (paging.range) {
    case kPrintRangeAll:
    case kPrintRangeSelected:
        // Rounds up: 10 drawings at 4 per page make 9 / 4 + 1 = 3 sheets. An empty list is tested
        // first, since the formula would give it one sheet.
        return paging.count > 0 ? (paging.count - 1) / cells + 1 : 0;
    default:
        // A single sheet, provided firstIndex lies in the list; count therefore has to be set for
        // this range too.
        return paging.firstIndex >= 0 && paging.firstIndex < paging.count ? 1 : 0;
    }
}

int GetSheetFirstEntry(const tagPRINTPAGING& paging, int sheet)
{
    if (sheet < 0 || sheet >= CountPrintSheets(paging))
        return -1;
    if (paging.range == kPrintRangeCurrent)
        return paging.firstIndex;
    return sheet * CellsPerSheet(paging);
}

int GetSheetCellCount(const tagPRINTPAGING& paging, int sheet)
{
    const int first = GetSheetFirstEntry(paging, sheet);
    if (first < 0)
        return 0;
    // The last sheet takes what is left: with 10 drawings at 4 per page, sheet 2 starts at 8 and
    // holds 2. The difference is positive because GetSheetFirstEntry has already refused sheets
    // past the end.
    return std::min(CellsPerSheet(paging), paging.count - first);
}

tagPRINTFRAME ComputePrintFrame(const tagLORECT& area, int32_t offsetX, int32_t offsetY, int columns, int rows)
{
    tagLORECT page = area;
    // Only the part of the free edge that the device margin does not already cover is taken off:
    // an offset of 15 moves the right edge in by 25, one of 40 or more leaves it alone, and a
    // negative one counts as 0.
    if (offsetX < kPrintMinOffset)
        page.right -= kPrintMinOffset - std::max(offsetX, 0);
    // With y up, the bottom edge moves into the page by adding.
    if (offsetY < kPrintMinOffset)
        page.bottom += kPrintMinOffset - std::max(offsetY, 0);
    tagPRINTFRAME frame;
    frame.columns = std::max(columns, 1);
    frame.rows = std::max(rows, 1);
    frame.frame = {page.left + kFrameLeft, page.top - kFrameTop, page.right - kFrameRight, page.bottom + kFrameBottom};
    // Whole units only, so the cells may end short of the frame: 1950 over 4 columns gives 487
    // each and leaves 2. A page smaller than its margins gives cells of size 0, not negative ones.
    frame.cellWidth = std::max(0, page.Width() - kFrameLeft - kFrameRight) / frame.columns;
    frame.cellHeight = std::max(0, page.Height() - kFrameTop - kFrameBottom) / frame.rows;
    return frame;
}

tagLORECT GetPrintCellRect(const tagPRINTFRAME& frame, int slot)
{
    // In 3 columns, slot 5 is column 2 of row 1. ComputePrintFrame keeps columns at 1 or more,
    // which this division relies on.
    const int column = slot % frame.columns;
    const int row = slot / frame.columns;
    tagLORECT cell;
    cell.left = frame.frame.left + column * frame.cellWidth;
    cell.top = frame.frame.top - row * frame.cellHeight;
    cell.right = cell.left + frame.cellWidth;
    cell.bottom = cell.top - frame.cellHeight;
    return cell;
}

tagLORECT GetPrintDrawArea(const tagLORECT& cell)
{
    tagLORECT area = cell;
    // A cell lower than the caption band gets an empty area at its bottom edge, not an inverted
    // one.
    area.top = std::max(cell.bottom, cell.top - kPrintCaptionBand);
    return area;
}

tagLORECT ShrinkPrintRect(const tagLORECT& rect, int32_t margin)
{
    tagLORECT shrunk{rect.left + margin, rect.top - margin, rect.right - margin, rect.bottom + margin};
    // A margin larger than half the rectangle would cross the edges over; it collapses to zero
    // size instead, so top >= bottom still holds.
    shrunk.right = std::max(shrunk.left, shrunk.right);
    shrunk.bottom = std::min(shrunk.top, shrunk.bottom);
    return shrunk;
}

tagLORECT PlacePrintedPicture(int32_t width, int32_t height, const tagLORECT& area)
{
    if (width <= 0 || height <= 0)
        return {area.left, area.top, area.left, area.top};
    // A 200 x 100 picture in a 400 x 400 area has ratios 2 and 4; it takes 2, becomes 400 x 200
    // and starts 100 below the top.
    const double ratio = std::min(static_cast<double>(area.Width()) / width, static_cast<double>(area.Height()) / height);
    const auto w = static_cast<int32_t>(width * ratio);
    const auto h = static_cast<int32_t>(height * ratio);
    const int32_t left = area.left + (area.Width() - w) / 2;
    const int32_t top = area.top - (area.Height() - h) / 2;
    return {left, top, left + w, top - h};
}

tagDRECT GetPrintSource(const tagDRECT& extents)
{
    double width = extents.x2 - extents.x1;
    double height = extents.y2 - extents.y1;
    tagDRECT source = extents;
    // A vertical line at x = 5 becomes 4.5 to 5.5 here, and 4.45 to 5.55 after the widening below.
    if (!(width > 0)) {
        source.x1 -= 0.5;
        source.x2 = source.x1 + 1;
        width = 1;
    }
    if (!(height > 0)) {
        source.y1 -= 0.5;
        source.y2 = source.y1 + 1;
        height = 1;
    }
    // Uses the width from before the widening, so both sides grow by the same amount although x1
    // has already moved.
    source.x1 -= width * kSourceMargin;
    source.x2 += width * kSourceMargin;
    source.y1 -= height * kSourceMargin;
    source.y2 += height * kSourceMargin;
    return source;
}

std::string GetPrintFolderTitle(const std::string& folder)
{
    if (folder.size() > 1 && folder.back() == '/')
        return folder.substr(0, folder.size() - 1);
    return folder;
}

std::string FormatPrintDate(int64_t time)
{
    const auto t = static_cast<std::time_t>(time);
    std::tm parts{};
    // Uses the caller's own buffer, unlike localtime, which returns a shared one.
    if (localtime_r(&t, &parts) == nullptr)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return text;
}
