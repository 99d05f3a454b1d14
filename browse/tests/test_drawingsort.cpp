// The six orders of the drawing list and their tie-breaks, and the sort checked against inserting
// entries one by one with the binary search of the insertion rule.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "browse/drawingsort.h"

namespace {

CFileInfo Entry(const std::string& name, uint32_t size, int64_t time)
{
    CFileInfo info;
    info.m_strName = name;
    info.m_nSize = size;
    info.m_nFullSize = size;
    info.m_timeModified = time;
    return info;
}

std::vector<std::string> SortedNames(const std::vector<CFileInfo>& entries, int sort)
{
    std::vector<std::string> names;
    for (uint32_t index : SortDrawingEntries(entries, sort))
        names.push_back(entries[index].m_strName);
    return names;
}

// Entries in enumeration order, with equal sizes and equal times.
const std::vector<CFileInfo> kEntries = {
    Entry("b", 10, 300), Entry("a", 20, 100), Entry("C", 10, 200), Entry("d", 20, 300)};

struct tabSORTCASE {
    int sort;
    std::vector<std::string> names;
};

TEST(DrawingSort, SixOrdersWithTheirTieBreaks)
{
    const tabSORTCASE cases[] = {
        {kSortNameDescending, {"d", "C", "b", "a"}},
        {kSortNameAscending, {"a", "b", "C", "d"}},
        {kSortSizeDescending, {"d", "a", "C", "b"}},  // equals: the later one first
        {kSortSizeAscending, {"b", "C", "a", "d"}},   // equals: in enumeration order
        {kSortTimeDescending, {"d", "b", "C", "a"}},
        {kSortTimeAscending, {"a", "C", "b", "d"}},
        {6, {"a", "b", "C", "d"}},  // out of range: name ascending
        {-1, {"a", "b", "C", "d"}},
    };
    for (const tabSORTCASE& row : cases)
        EXPECT_EQ(SortedNames(kEntries, row.sort), row.names) << "sort " << row.sort;
}

TEST(DrawingSort, SizesCompareUnsignedAndTimesSigned)
{
    const std::vector<CFileInfo> entries = {Entry("big", 4000000000u, -100), Entry("small", 1, 100),
                                            Entry("old", 5, -2000000000)};
    EXPECT_EQ(SortedNames(entries, kSortSizeAscending), (std::vector<std::string>{"small", "old", "big"}));
    EXPECT_EQ(SortedNames(entries, kSortTimeAscending), (std::vector<std::string>{"old", "big", "small"}));
}

TEST(DrawingSort, EmptyList)
{
    EXPECT_TRUE(SortDrawingEntries({}, kSortNameAscending).empty());
}

// The insertion as the rule states it: append when the last placed entry stays before p, else
// insert at the first place lo where IsPlacedBefore fails, found by halving.
std::vector<uint32_t> InsertOneByOne(const std::vector<CFileInfo>& entries, int sort)
{
    std::vector<uint32_t> placed;
    for (uint32_t p = 0; p < entries.size(); ++p) {
        const int i = static_cast<int>(placed.size());
        if (i == 0 || IsPlacedBefore(entries[placed[i - 1]], entries[p], sort)) {
            placed.push_back(p);
            continue;
        }
        int lo = 0;
        int hi = i - 1;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (IsPlacedBefore(entries[placed[mid]], entries[p], sort))
                lo = mid + 1;
            else
                hi = mid;
        }
        placed.insert(placed.begin() + lo, p);
    }
    return placed;
}

TEST(DrawingSort, SameResultAsTheBinaryInsertion)
{
    std::mt19937 random(12345);
    const char* names[] = {"a", "A", "b", "B.jww", "b.jww", "_c", "10", "9", "a"};  // "a" twice
    for (int round = 0; round < 20; ++round) {
        std::vector<CFileInfo> entries;
        const int count = 1 + static_cast<int>(random() % 200);
        for (int k = 0; k < count; ++k)
            entries.push_back(Entry(names[random() % std::size(names)] + std::to_string(random() % 4),
                                    static_cast<uint32_t>(random() % 5), static_cast<int64_t>(random() % 5) - 2));
        for (int sort = kSortNameDescending; sort <= kSortTimeAscending; ++sort)
            ASSERT_EQ(SortDrawingEntries(entries, sort), InsertOneByOne(entries, sort))
                << "round " << round << " sort " << sort;
    }
}

}  // namespace
