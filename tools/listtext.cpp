// Fixed-width columns of the list text, measured in display columns.
#include "tools/listtext.h"

#include "base/textcodec.h"

namespace {

// Indexes into the items array. The serial number has no text in tagLISTROW, so from the name on a
// text's column is its item index minus one: kItemSize is 2 and its text is columns[1].
enum : size_t {
    kItemSerial = 0,
    kItemName = 1,
    kItemSize = 2,
    kItemModified = 3,
    kItemAttributes = 4,
    kItemVersion = 5,
    kItemInfo1 = 6,
    kItemInfo2 = 7,
};

constexpr int kAttributeWidth = 4;

int CharWidth(char32_t cp)
{
    return IsDoubleByteChar(cp) ? 2 : 1;
}

}  // namespace

// The loop has no step of its own: DecodeUtf8 moves pos past the character it reads.
int GetDisplayWidth(std::string_view text)
{
    int width = 0;
    for (size_t pos = 0; pos < text.size();)
        width += CharWidth(DecodeUtf8(text, pos));
    return width;
}

// The result is a view into text, so it is valid only as long as the characters behind text are.
std::string_view CutToDisplayWidth(std::string_view text, int width)
{
    int used = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const int w = CharWidth(DecodeUtf8(text, pos));
        // start is the first byte of the character that no longer fits. With width 3 and two
        // full-width characters, the first uses 2, the second would make 4, and the cut falls
        // between them.
        if (used + w > width)
            return text.substr(0, start);
        used += w;
    }
    return text;
}

std::string PadRight(std::string_view text, int width, bool cut)
{
    std::string padded(cut ? CutToDisplayWidth(text, width) : text);
    // Measured again after the cut, since a cut text can end one column short: two full-width
    // characters cut to 3 take 2 columns and get one blank.
    const int used = GetDisplayWidth(padded);
    if (used < width)
        padded.append(static_cast<size_t>(width - used), ' ');
    return padded;
}

// Nothing is cut here: a text wider than width comes back whole and pushes the rest of its line to
// the right.
std::string PadLeft(std::string_view text, int width)
{
    const int used = GetDisplayWidth(text);
    std::string padded(used < width ? static_cast<size_t>(width - used) : 0, ' ');
    padded += text;
    return padded;
}

std::string FormatListLine(const tagLISTROW& row, int index,
                           const std::array<tagPRINTLISTITEM, kPrintListItemCount>& items)
{
    const auto on = [&](size_t item) { return items[item].flag != 0; };
    const auto width = [&](size_t item) { return items[item].width; };
    std::string line;
    if (on(kItemSerial))
        line += PadLeft(std::to_string(index + 1), width(kItemSerial)) + " ";
    // The name is written without asking its flag. Since it is not cut either, a long name shifts
    // the columns after it on that line.
    line += PadRight(row.columns[0], width(kItemName), false) + " ";
    if (on(kItemSize))
        line += PadLeft(row.columns[1], width(kItemSize) + 1) + " ";
    if (on(kItemModified))
        line += row.columns[2] + " ";
    if (on(kItemAttributes))
        line += PadRight(row.columns[3], kAttributeWidth, false) + " ";
    if (on(kItemVersion))
        line += PadRight(row.columns[4], width(kItemVersion), true) + " ";
    if (on(kItemInfo1))
        line += PadRight(row.columns[5], width(kItemInfo1), true) + " ";
    // As the last column it needs no padding, so the line ends right after the text.
    if (on(kItemInfo2))
        line += CutToDisplayWidth(row.columns[6], width(kItemInfo2));
    line += "\n";
    return line;
}

std::string FillListText(const std::vector<tagLISTROW>& rows,
                         const std::array<tagPRINTLISTITEM, kPrintListItemCount>& items)
{
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i)
        text += FormatListLine(rows[i], static_cast<int>(i), items);
    return text;
}
