// The six orders of the drawing list ("Sort": name, size or modification time, descending or
// ascending) with their tie-breaks.
#pragma once

#include <cstdint>
#include <vector>

#include "browse/fileinfo.h"

constexpr int kSortNameDescending = 0;
constexpr int kSortNameAscending = 1;
constexpr int kSortSizeDescending = 2;
constexpr int kSortSizeAscending = 3;
constexpr int kSortTimeDescending = 4;
constexpr int kSortTimeAscending = 5;

// The rule of the binary insertion: true when the placed entry stays before the new entry p.
// The ascending size and time orders keep p after its equals, the other orders before them. A
// sort value outside 0 to 5 counts as name ascending.
bool IsPlacedBefore(const CFileInfo& placed, const CFileInfo& p, int sort);

// The indices of entries (in enumeration order) in the order that inserting them one by one with
// IsPlacedBefore and a binary search gives, computed by an O(n log n) sort instead of the n
// insertions into an array.
std::vector<uint32_t> SortDrawingEntries(const std::vector<CFileInfo>& entries, int sort);
