// Column titles, row texts and creation widths of the file list.
#include "browse/listcolumns.h"

#include <unistd.h>

#include <ctime>

#include "info/sizetext.h"
#include "resources/messages.h"

namespace {

// Turns an entry into the texts of its list columns and works out the widths those columns start
// with. GetColumnText formats name, size and time straight from the entry, while the later columns
// come from a tagROWINFO that is filled separately and may be null. No state is kept between
// calls; the functions share just the column numbers, which also index this table, so its order
// must follow them.
constexpr const char* kTitles[kFileListColumns] = {
    kTextColumnName,     kTextColumnSize,  kTextColumnModified, kTextColumnAttributes,
    kTextColumnVersion,  kTextColumnInfo1, kTextColumnInfo2,
};

// Integer halving that rounds towards minus infinity, as the width rule wants for W < S.
int HalveDown(int value)
{
    // For -1 this gives -1, which ComputeColumnWidths turns into the fallback width; plain
    // division would give 0 and a column of no width.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

}  // namespace

const char* GetColumnTitle(int column)
{
    return column >= 0 && column < kFileListColumns ? kTitles[column] : "";
}

bool IsRightAligned(int column)
{
    return column == kColumnSize;
}

std::string FormatListSize(uint32_t size)
{
    return GroupThousands(std::to_string(size));
}

std::string FormatListTime(int64_t time)
{
    const time_t t = static_cast<time_t>(time);
    tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return {};
    char text[64];
    const size_t n = strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return std::string(text, n);
}

std::string ReadAttributes(const std::string& path, const std::string& name)
{
    std::string letters;
    // Any failure of access gives the letter, so a file that has gone counts as read-only too.
    if (access(path.c_str(), W_OK) != 0)
        letters += 'R';
    if (!name.empty() && name[0] == '.')
        letters += 'H';
    return letters;
}

std::string GetColumnText(const CFileInfo& entry, const tagROWINFO* info, int column)
{
    switch (column) {
    case kColumnName:
        return entry.m_strName;
    case kColumnSize:
        return FormatListSize(entry.m_nSize);
    case kColumnModified:
        return FormatListTime(entry.m_timeModified);
    default:
        break;
    }
    if (info == nullptr)
        return {};
    switch (column) {
    case kColumnAttributes:
        return info->attributes;
    case kColumnVersion:
        return info->version;
    case kColumnInfo1:
        return info->info1;
    case kColumnInfo2:
        return info->info2;
    default:
        return {};
    }
}

std::array<int, kFileListColumns> ComputeColumnWidths(const std::array<int32_t, kFileListColumns>& stored,
                                                      int clientWidth, int scrollBarWidth)
{
    const int w = clientWidth - (scrollBarWidth + 4);
    std::array<int, kFileListColumns> widths{};
    int sum = 0;
    for (int c = 0; c < kFileListColumns; ++c) {
        if (stored[c] > 0) {
            widths[c] = stored[c];
        } else {
            // With w = 980 and stored widths 200, 0, 0, 100, 0, 0, 0 the second and third column
            // get 390 each; after the fourth -100 is left, so the last three get 120.
            int half = HalveDown(w - sum);
            if (half < 0)
                half = kFallbackColumnWidth;
            widths[c] = half;
            if (c + 1 < kFileListColumns) {
                sum += half;
                // The increment also skips the stored width of that next column, even one above 0.
                widths[++c] = half;
            }
        }
        sum += widths[c];
    }
    return widths;
}
