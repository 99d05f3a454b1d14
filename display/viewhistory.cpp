// The history of view rectangles: a short list with a current entry.
#include "display/viewhistory.h"

#include <algorithm>

// Keeps the visited views in a fixed array with a current index: GoBack and GoForward only move
// the index, while Push first cuts off what lies after it.
void CViewHistory::Clear()
{
    m_nCount = 0;
    m_nCurrent = -1;
}

void CViewHistory::Push(const tagDRECT& view)
{
    m_nCount = m_nCurrent + 1;
    if (m_nCount == kCapacity) {
        // With five views and the last one current, the oldest is shifted out and the new view
        // lands at index 4.
        std::move(m_rcViews.begin() + 1, m_rcViews.end(), m_rcViews.begin());
        --m_nCount;
    }
    m_rcViews[static_cast<size_t>(m_nCount)] = view;
    m_nCurrent = m_nCount;
    ++m_nCount;
}

bool CViewHistory::GoBack(tagDRECT& view)
{
    if (!CanGoBack())
        return false;
    view = m_rcViews[static_cast<size_t>(--m_nCurrent)];
    return true;
}

bool CViewHistory::GoForward(tagDRECT& view)
{
    if (!CanGoForward())
        return false;
    view = m_rcViews[static_cast<size_t>(++m_nCurrent)];
    return true;
}
