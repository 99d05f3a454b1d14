// The view rectangles a navigable cell visited, the last five of them, to step back and forth.
#pragma once

#include <array>

#include "model/geometry.h"

class CViewHistory {
public:
    static constexpr int kCapacity = 5;

    void Clear();
    // Drops every entry after the current one and, when the history is then full, the oldest;
    // view is appended and becomes the current entry.
    void Push(const tagDRECT& view);
    bool CanGoBack() const { return m_nCurrent > 0; }
    bool CanGoForward() const { return m_nCurrent + 1 < m_nCount; }
    // The entry before or after the current one, which becomes current; false (nothing moves)
    // at either end.
    bool GoBack(tagDRECT& view);
    bool GoForward(tagDRECT& view);
    int GetCount() const { return m_nCount; }
    int GetCurrent() const { return m_nCurrent; }

private:
    std::array<tagDRECT, kCapacity> m_rcViews{};
    int m_nCount = 0;
    int m_nCurrent = -1;
};
