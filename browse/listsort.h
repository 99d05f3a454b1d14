// The file list's column sort: the sorted column with one direction flag per column, which
// header clicks store "Sort", and the order of the rows by the texts of a column.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "browse/listcolumns.h"

// Negative, 0 or positive as text a sorts before, with or after b in column, ascending. In
// details style the size column compares the shorter text as the smaller first ("999" before
// "1,000"); everything else compares by CompareFileNames. Dates sort right as text because of
// their fixed "%Y/%m/%d %H:%M:%S" form.
int CompareListTexts(const std::string& a, const std::string& b, int column, bool details);

// The row order (indices into texts) of texts sorted by column; descending reverses the
// comparison. Stable, so equal texts keep their order.
std::vector<int> SortListRows(const std::vector<std::string>& texts, int column, bool ascending, bool details);

class CListSortState {
public:
    // The state of a "Sort" value: column sort / 2, its flag sort % 2 (1 ascending). A value
    // outside 0 to 5 counts as 1, name ascending.
    void SetFromSortValue(int sort);
    // A click on column: its flag inverts and it becomes the sorted column; the other flags are
    // cleared, as the re-sort clears them. The new "Sort" value when the click stores one (the
    // name column, or in details style the size and date columns), else -1.
    int Click(int column, bool details);

    int GetSortedColumn() const { return m_nColumn; }
    bool IsAscending() const { return m_arrAscending[m_nColumn]; }

private:
    int m_nColumn = kColumnName;
    std::array<bool, kFileListColumns> m_arrAscending{true};
};
