// The layout of the drawing window: the folder pane at the left and the cells of one page filling
// the rest of the client area, as plain arithmetic on pixel sizes.
#pragma once

#include "display/drawsink.h"

// Pixels of the client area. Every width and height is at least 0.
struct tagGRIDLAYOUT {
    int cellWidth = 0;        // regular cell; with fewer than 2 cells the whole right-hand area
    int cellHeight = 0;
    int lastColumnWidth = 0;  // takes what the division of the width leaves over
    int lastRowHeight = 0;
    int thumbSize = 0;        // the smaller of cellWidth and cellHeight; 0 in list mode (c = 0),
                              // where the caller keeps the thumbnail size it had
    int paneWidth = 0;        // the folder pane width actually used
    int columns = 1;
    int rows = 1;
    int cellsPerPage = 0;     // c as given: 0 list mode, -1 no display
};

// The cells start 2 pixels above the client's top edge (their frames hide a line there), so the
// right-hand area is the client height + 2 tall. paneWidth < 0 means a fifth of the width; a pane
// wider than a non-empty client takes half of it. Negative sizes count as 0; columns and rows
// below 1 count as 1.
tagGRIDLAYOUT ComputeGridLayout(int clientWidth, int clientHeight, int paneWidth, int cellsPerPage, int columns,
                                int rows);

// Cell index's rectangle in client pixels (right and bottom outside). With fewer than 2 cells
// per page index 0 gets the whole right-hand area, which the file list also takes in list mode.
// An index outside the page gives an empty rectangle at the area's top left.
tagPIXRECT GetCellRect(const tagGRIDLAYOUT& layout, int index);
