// Column comparisons and the click rules of the file list's sort.
#include "browse/listsort.h"

#include <algorithm>
#include <numeric>

#include "browse/filenameorder.h"

// Orders the list's rows by the displayed texts of one column and keeps track of which column is
// sorted and in which direction. SortListRows sorts row indices through this comparison and leaves
// the texts where they are. CListSortState works apart from it: it turns a stored sort value into
// column and flag, and a click back into such a value.
int CompareListTexts(const std::string& a, const std::string& b, int column, bool details)
{
    if (details && column == kColumnSize && a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return CompareFileNames(a, b);
}

std::vector<int> SortListRows(const std::vector<std::string>& texts, int column, bool ascending, bool details)
{
    std::vector<int> rows(texts.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int order = CompareListTexts(texts[a], texts[b], column, details);
        // Both directions compare strictly, so rows with equal texts stay in their given order
        // when descending too.
        return ascending ? order < 0 : order > 0;
    });
    return rows;
}

void CListSortState::SetFromSortValue(int sort)
{
    if (sort < 0 || sort > 5)
        sort = 1;
    m_arrAscending.fill(false);
    m_nColumn = sort / 2;
    m_arrAscending[m_nColumn] = sort % 2 == 1;
}

int CListSortState::Click(int column, bool details)
{
    if (column < 0 || column >= kFileListColumns)
        return -1;
    const bool ascending = !m_arrAscending[column];
    m_arrAscending.fill(false);
    m_arrAscending[column] = ascending;
    m_nColumn = column;
    // Column 2 turned ascending gives 5, which SetFromSortValue splits back into 5 / 2 = 2 and 5 %
    // 2 = 1.
    if (column == kColumnName || (details && column < kColumnAttributes))
        return column * 2 + (ascending ? 1 : 0);
    return -1;
}
