// The file list's seven columns: titles, alignment, the texts of a row and the widths the
// details columns are created with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "browse/fileinfo.h"

constexpr int kColumnName = 0;
constexpr int kColumnSize = 1;
constexpr int kColumnModified = 2;
constexpr int kColumnAttributes = 3;
constexpr int kColumnVersion = 4;
constexpr int kColumnInfo1 = 5;
constexpr int kColumnInfo2 = 6;
constexpr int kFileListColumns = 7;
constexpr int kFallbackColumnWidth = 120;

// What the workers read for a row: the attribute letters and the three information texts.
struct tagROWINFO {
    std::string attributes;
    std::string version;
    std::string info1;
    std::string info2;
};

// "名前" ... "情報2"; "" outside 0 to 6.
const char* GetColumnTitle(int column);
// Only the size column is right-aligned.
bool IsRightAligned(int column);

// "1,234,567": the low 32 bits, grouped by three digits.
std::string FormatListSize(uint32_t size);
// "2024/03/05 14:07:09" in local time; "" for a time the C library cannot break down.
std::string FormatListTime(int64_t time);
// "R" when we may not write the file, "H" for a dot name, both in that order. Linux keeps no
// archive or compressed flag, so "A" and "C" never appear. Reads the file system (access), so
// it runs on the workers.
std::string ReadAttributes(const std::string& path, const std::string& name);
// The text of column for the entry; info supplies columns 3 to 6 (null: empty texts).
std::string GetColumnText(const CFileInfo& entry, const tagROWINFO* info, int column);

// The widths the details columns are created with: stored widths above 0 stay; a width of 0 or
// less gets half of what the client width W = clientWidth - (scrollBarWidth + 4) leaves after the
// columns before it, or 120 when that is negative, and the next column gets the same width.
std::array<int, kFileListColumns> ComputeColumnWidths(const std::array<int32_t, kFileListColumns>& stored,
                                                      int clientWidth, int scrollBarWidth);
