// The column lists of the CSV options dialog.
#include "info/csvchoice.h"

#include <algorithm>
#include <iterator>

#include "info/csvexport.h"

namespace {

// The lists count through 1 to kColumns, so the table's numbers must run on from 1 without a gap,
// as its 14 entries do.
constexpr int kColumns = static_cast<int>(std::size(kCsvColumnTable));

// The row that stays selected after row was removed from a list of count rows: the next one, or
// the previous one when the last went.
int NeighbourAfterRemoval(int row, int count)
{
    // With row 2 of five removed, min(2, 3) keeps 2, where the next entry has moved up; with row 4
    // removed, min(4, 3) steps back to 3.
    return count == 0 ? -1 : std::min(row, count - 1);
}

}  // namespace

CCsvChoice::CCsvChoice(const std::vector<int>& chosen)
{
    for (const int number : chosen) {
        if (number == 0)
            break;
        // The search sees only what was taken so far, so the first of two repeats keeps its place:
        // {3, 3, 20, 5, 0, 7} gives 3 and 5.
        if (number >= 1 && number <= kColumns && std::find(m_vecChosen.begin(), m_vecChosen.end(), number) == m_vecChosen.end())
            m_vecChosen.push_back(number);
    }
    // Counting upwards leaves this list sorted, which the binary search in ReturnSelected relies
    // on.
    for (int number = 1; number <= kColumns; ++number)
        if (std::find(m_vecChosen.begin(), m_vecChosen.end(), number) == m_vecChosen.end())
            m_vecAvailable.push_back(number);
    m_nAvailable = m_vecAvailable.empty() ? -1 : 0;
    m_nChosen = m_vecChosen.empty() ? -1 : 0;
}

void CCsvChoice::SelectAvailable(int row)
{
    if (row >= 0 && row < static_cast<int>(m_vecAvailable.size()))
        m_nAvailable = row;
}

void CCsvChoice::SelectChosen(int row)
{
    if (row >= 0 && row < static_cast<int>(m_vecChosen.size()))
        m_nChosen = row;
}

void CCsvChoice::MoveSelected()
{
    if (m_nAvailable < 0)
        return;
    m_vecChosen.push_back(m_vecAvailable[static_cast<size_t>(m_nAvailable)]);
    m_vecAvailable.erase(m_vecAvailable.begin() + m_nAvailable);
    m_nAvailable = NeighbourAfterRemoval(m_nAvailable, static_cast<int>(m_vecAvailable.size()));
    // Only a list that was empty gains a selection; otherwise the selected row stays, as the new
    // entry went behind it.
    if (m_nChosen < 0)
        m_nChosen = 0;
}

void CCsvChoice::MoveAll()
{
    if (m_vecAvailable.empty())
        return;
    m_vecChosen.insert(m_vecChosen.end(), m_vecAvailable.begin(), m_vecAvailable.end());
    m_vecAvailable.clear();
    m_nAvailable = -1;
    if (m_nChosen < 0)
        m_nChosen = 0;
}

void CCsvChoice::ReturnSelected()
{
    if (m_nChosen < 0)
        return;
    // Read before the erase, which shifts the later entries onto this row.
    const int number = m_vecChosen[static_cast<size_t>(m_nChosen)];
    m_vecChosen.erase(m_vecChosen.begin() + m_nChosen);
    m_nChosen = NeighbourAfterRemoval(m_nChosen, static_cast<int>(m_vecChosen.size()));
    // 5 returned to {1, 4, 9} lands before 9, so the list stays sorted.
    m_vecAvailable.insert(std::lower_bound(m_vecAvailable.begin(), m_vecAvailable.end(), number), number);
    if (m_nAvailable < 0)
        m_nAvailable = 0;
}

void CCsvChoice::ReturnAll()
{
    m_vecChosen.clear();
    m_vecAvailable.clear();
    for (int number = 1; number <= kColumns; ++number)
        m_vecAvailable.push_back(number);
    m_nChosen = -1;
    m_nAvailable = 0;
}

std::array<int, 15> CCsvChoice::GetStoredColumns() const
{
    // The array starts as zeros and at most 14 distinct columns are chosen, so a 0 follows the
    // last one, where the constructor stops reading.
    std::array<int, 15> stored{};
    for (size_t i = 0; i < m_vecChosen.size() && i < stored.size(); ++i)
        stored[i] = m_vecChosen[i];
    return stored;
}
