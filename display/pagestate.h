// Which part of the drawing list the drawing window shows: the first entry of the page, the page
// number and count, the page steps and the page scroll bar. A plain value the application holds.
#pragma once

#include <string>

// The page scroll bar's settings; without a range the bar hides.
struct tagSCROLLRANGE {
    bool hasRange = false;
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;

    bool operator==(const tagSCROLLRANGE&) const = default;
};

enum class EScrollAction {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    Top,
    Bottom,
};

class CPageState {
public:
    // n: entries of the drawing list; c: cells per page (0 list mode, -1 no display). Negative
    // counts and indexes count as 0.
    void SetFileCount(int fileCount);
    void SetCellsPerPage(int cellsPerPage);
    void SetFirstIndex(int firstIndex);
    void SetCurrentIndex(int currentIndex);
    // The drawing list emptied: n, f and the current index 0.
    void Clear();

    int GetFileCount() const { return m_nFileCount; }
    int GetCellsPerPage() const { return m_nCellsPerPage; }
    int GetFirstIndex() const { return m_nFirstIndex; }
    int GetCurrentIndex() const { return m_nCurrentIndex; }

    // 1-based; 0 without pages (c < 1).
    int GetPageNumber() const;
    int GetPageCount() const;
    bool HasPreviousPage() const;
    bool HasNextPage() const;
    // "n / m" for the status bar, or "" when there is no list or no grid.
    std::string FormatPageText() const;
    // The page pane's icon state: 0 beside a page text, 1 without one.
    int GetPageIconState() const;

    // One page back or on. True when f changed and the page must be loaded; false in list mode,
    // with no display and at either end.
    bool PreviousPage();
    bool NextPage();
    // The start of the page that holds entry index (its index less its place on the page).
    int PageStartOf(int index) const;
    // f becomes the start of index's page; true when it changed (the page must be loaded).
    bool ShowPageOf(int index);

    tagSCROLLRANGE GetScrollRange() const;
    // The bar position after a step from pos: lines and pages move by c, top and bottom go to the
    // first and the last entry; the result stays within them. pos itself without a range.
    int ScrollStep(EScrollAction action, int pos) const;
    // The page start a scroll ends on: with one cell the position itself; otherwise the page
    // start at or below it, or the next one when the position is inside a page after f. Never
    // past the last page; f without a range.
    int PageStartFromScrollPosition(int pos) const;

    // The first entry after a division change: the start of the current entry's page in the new
    // grid of c cells (0 without a grid).
    static int FirstIndexForDivision(int currentIndex, int cellsPerPage);

private:
    int LastPageStart() const;

    int m_nFileCount = 0;
    int m_nFirstIndex = 0;
    int m_nCellsPerPage = 0;
    int m_nCurrentIndex = 0;
};
