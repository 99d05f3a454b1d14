// Page arithmetic of the drawing window: pages of c entries starting at multiples of c, except
// in one-cell mode where every entry is a page.
#include "display/pagestate.h"

#include <algorithm>
#include <iterator>

#include "resources/messages.h"

namespace {

// The string table's "%d / %d" filled in by hand: the text is never handed to printf, so a
// changed table row cannot make the formatting read arguments that are not there.
std::string FillCounts(const char* format, int first, int second)
{
    const int values[] = {first, second};
    size_t used = 0;
    std::string text;
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 'd' && used < std::size(values)) {
            text += std::to_string(values[used++]);
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            text += '%';
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

}  // namespace

void CPageState::SetFileCount(int fileCount)
{
    m_nFileCount = std::max(0, fileCount);
}

void CPageState::SetCellsPerPage(int cellsPerPage)
{
    m_nCellsPerPage = std::max(-1, cellsPerPage);
}

void CPageState::SetFirstIndex(int firstIndex)
{
    m_nFirstIndex = std::max(0, firstIndex);
}

void CPageState::SetCurrentIndex(int currentIndex)
{
    m_nCurrentIndex = std::max(0, currentIndex);
}

void CPageState::Clear()
{
    m_nFileCount = m_nFirstIndex = m_nCurrentIndex = 0;
}

int CPageState::GetPageNumber() const
{
    return m_nCellsPerPage > 0 ? m_nFirstIndex / m_nCellsPerPage + 1 : 0;
}

int CPageState::GetPageCount() const
{
    if (m_nCellsPerPage < 1)
        return 0;
    return m_nFileCount / m_nCellsPerPage + (m_nFileCount % m_nCellsPerPage != 0 ? 1 : 0);
}

bool CPageState::HasPreviousPage() const
{
    return m_nCellsPerPage > 0 && m_nFirstIndex - m_nCellsPerPage >= 0;
}

bool CPageState::HasNextPage() const
{
    return m_nCellsPerPage > 0 && m_nFirstIndex + m_nCellsPerPage < m_nFileCount;
}

std::string CPageState::FormatPageText() const
{
    // c = -1 (no display) has no pages either, though it is not 0.
    if (m_nFileCount <= 0 || m_nCellsPerPage < 1)
        return {};
    return FillCounts(GetMessageText(kMsgPageText), GetPageNumber(), GetPageCount());
}

int CPageState::GetPageIconState() const
{
    return FormatPageText().empty() ? 1 : 0;
}

bool CPageState::PreviousPage()
{
    if (!HasPreviousPage())
        return false;
    m_nFirstIndex -= m_nCellsPerPage;
    return true;
}

bool CPageState::NextPage()
{
    if (!HasNextPage())
        return false;
    m_nFirstIndex += m_nCellsPerPage;
    return true;
}

int CPageState::PageStartOf(int index) const
{
    return FirstIndexForDivision(index, m_nCellsPerPage);
}

bool CPageState::ShowPageOf(int index)
{
    const int start = PageStartOf(index);
    if (start == m_nFirstIndex)
        return false;
    m_nFirstIndex = start;
    return true;
}

tagSCROLLRANGE CPageState::GetScrollRange() const
{
    if (m_nCellsPerPage < 1 || m_nCellsPerPage >= m_nFileCount)
        return {};
    const int page = std::min(m_nCellsPerPage, m_nFileCount - m_nFirstIndex);
    return tagSCROLLRANGE{true, 0, m_nFileCount - 1, std::max(page, 1), m_nFirstIndex};
}

int CPageState::ScrollStep(EScrollAction action, int pos) const
{
    if (!GetScrollRange().hasRange)
        return pos;
    const int last = m_nFileCount - 1;
    // Widened: pos comes from the bar and may lie anywhere.
    long long next = std::clamp(pos, 0, last);
    switch (action) {
    case EScrollAction::LineUp:
    case EScrollAction::PageUp:
        next -= m_nCellsPerPage;
        break;
    case EScrollAction::LineDown:
    case EScrollAction::PageDown:
        next += m_nCellsPerPage;
        break;
    case EScrollAction::Top:
        next = 0;
        break;
    case EScrollAction::Bottom:
        next = last;
        break;
    }
    return static_cast<int>(std::clamp<long long>(next, 0, last));
}

int CPageState::PageStartFromScrollPosition(int pos) const
{
    if (!GetScrollRange().hasRange)
        return m_nFirstIndex;
    pos = std::clamp(pos, 0, m_nFileCount - 1);
    if (m_nCellsPerPage == 1)
        return pos;
    int start = pos - pos % m_nCellsPerPage;
    if (start != pos && pos > m_nFirstIndex)
        start += m_nCellsPerPage;
    // Rounding up from inside the last page would start a page with no entries.
    return std::min(start, LastPageStart());
}

int CPageState::FirstIndexForDivision(int currentIndex, int cellsPerPage)
{
    if (cellsPerPage < 1 || currentIndex < 0)
        return 0;
    return currentIndex - currentIndex % cellsPerPage;
}

int CPageState::LastPageStart() const
{
    return FirstIndexForDivision(m_nFileCount - 1, m_nCellsPerPage);
}
