// The drawing list's sort. Inserting each entry, in enumeration order, at the first place where
// IsPlacedBefore fails is the same as a stable sort by the key with equal keys in enumeration
// order where the rule is "<=" (p goes after its equals) and in reverse enumeration order where
// it is strict (p goes before them). Sorting indices with that total order gives the insertion's
// result without moving up to n / 2 entries per insert, which a folder of 100 000 files would feel.
#include "browse/drawingsort.h"

#include <algorithm>
#include <numeric>

#include "browse/filenameorder.h"

namespace {

int NormaliseSort(int sort)
{
    return sort >= kSortNameDescending && sort <= kSortTimeAscending ? sort : kSortNameAscending;
}

// The key comparison alone, in the order's direction: negative when a comes first.
int CompareKeys(const CFileInfo& a, const CFileInfo& b, int sort)
{
    switch (sort) {
    case kSortNameDescending:
        return -CompareFileNames(a.m_strName, b.m_strName);
    case kSortSizeDescending:
        return a.m_nSize == b.m_nSize ? 0 : (a.m_nSize > b.m_nSize ? -1 : 1);
    case kSortSizeAscending:
        return a.m_nSize == b.m_nSize ? 0 : (a.m_nSize < b.m_nSize ? -1 : 1);
    case kSortTimeDescending:
        return a.m_timeModified == b.m_timeModified ? 0 : (a.m_timeModified > b.m_timeModified ? -1 : 1);
    case kSortTimeAscending:
        return a.m_timeModified == b.m_timeModified ? 0 : (a.m_timeModified < b.m_timeModified ? -1 : 1);
    default:
        return CompareFileNames(a.m_strName, b.m_strName);
    }
}

// The orders whose rule keeps a new entry after the entries equal to it.
bool KeepsEqualsInOrder(int sort)
{
    return sort == kSortSizeAscending || sort == kSortTimeAscending;
}

}  // namespace

bool IsPlacedBefore(const CFileInfo& placed, const CFileInfo& p, int sort)
{
    const int order = CompareKeys(placed, p, NormaliseSort(sort));
    return order < 0 || (order == 0 && KeepsEqualsInOrder(NormaliseSort(sort)));
}

std::vector<uint32_t> SortDrawingEntries(const std::vector<CFileInfo>& entries, int sort)
{
    sort = NormaliseSort(sort);
    std::vector<uint32_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0u);
    const bool inOrder = KeepsEqualsInOrder(sort);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const int keys = CompareKeys(entries[a], entries[b], sort);
        if (keys != 0)
            return keys < 0;
        return inOrder ? a < b : a > b;
    });
    return order;
}
