// The cells' rectangles: regular cells, with the last column and row taking the remainder so
// that the page fills the right-hand area exactly.
#include "display/pagegrid.h"

#include <algorithm>

namespace {

// Beyond any screen; keeps H + 2 and column × width far from overflowing.
constexpr int kMaxClientSize = 1 << 24;
constexpr int kTopOverlap = 2;  // cells reach 2 pixels above the client

int ClampSize(int value)
{
    return std::clamp(value, 0, kMaxClientSize);
}

int ChoosePaneWidth(int width, int paneWidth)
{
    if (paneWidth < 0)
        return width / 5;
    if (width > 0 && width < paneWidth)
        return width / 2;
    return std::min(paneWidth, kMaxClientSize);
}

}  // namespace

tagGRIDLAYOUT ComputeGridLayout(int clientWidth, int clientHeight, int paneWidth, int cellsPerPage, int columns,
                                int rows)
{
    const int width = ClampSize(clientWidth);
    tagGRIDLAYOUT layout;
    layout.cellsPerPage = cellsPerPage;
    layout.paneWidth = ChoosePaneWidth(width, paneWidth);
    // An empty client keeps the stored pane width (0 < W < P fails at W = 0): no area, not a
    // negative one.
    const int areaWidth = std::max(0, width - layout.paneWidth);
    const int areaHeight = ClampSize(clientHeight) + kTopOverlap;
    if (cellsPerPage < 2) {
        layout.cellWidth = layout.lastColumnWidth = areaWidth;
        layout.cellHeight = layout.lastRowHeight = areaHeight;
    } else {
        layout.columns = std::clamp(columns, 1, kMaxClientSize);
        layout.rows = std::clamp(rows, 1, kMaxClientSize);
        layout.cellWidth = areaWidth / layout.columns;
        layout.cellHeight = areaHeight / layout.rows;
        layout.lastColumnWidth = areaWidth - (layout.columns - 1) * layout.cellWidth;
        layout.lastRowHeight = areaHeight - (layout.rows - 1) * layout.cellHeight;
    }
    if (cellsPerPage != 0)
        layout.thumbSize = std::min(layout.cellWidth, layout.cellHeight);
    return layout;
}

tagPIXRECT GetCellRect(const tagGRIDLAYOUT& layout, int index)
{
    const int left = layout.paneWidth;
    const int top = -kTopOverlap;
    const bool single = layout.cellsPerPage < 2;
    // columns × rows, not c, bounds the grid: the two could disagree in a caller's values.
    const long long cellCount = single ? 1 : static_cast<long long>(layout.columns) * layout.rows;
    if (index < 0 || index >= cellCount || layout.columns < 1)
        return tagPIXRECT{left, top, left, top};
    if (single)
        return tagPIXRECT{left, top, left + layout.cellWidth, top + layout.cellHeight};
    const int column = index % layout.columns;
    const int row = index / layout.columns;
    const int width = column == layout.columns - 1 ? layout.lastColumnWidth : layout.cellWidth;
    const int height = row == layout.rows - 1 ? layout.lastRowHeight : layout.cellHeight;
    const int x = left + column * layout.cellWidth;
    const int y = top + row * layout.cellHeight;
    return tagPIXRECT{x, y, x + width, y + height};
}
