// Status texts from the string table's formats. The formats are filled by replacing their one
// "%d" and "%s" rather than by printf, so a changed table text can never read a missing argument.
#include "browse/statustexts.h"

#include <cstdint>
#include <string_view>

#include "info/sizetext.h"
#include "resources/messages.h"

namespace {

void ReplaceFirst(std::string& text, std::string_view field, const std::string& value)
{
    const size_t at = text.find(field);
    if (at != std::string::npos)
        text.replace(at, field.size(), value);
}

// A byte count from the selection's double sum: negative or not a number is 0.
uint64_t ToByteCount(double bytes)
{
    if (!(bytes > 0))
        return 0;
    if (bytes >= static_cast<double>(UINT64_MAX))
        return UINT64_MAX;
    return static_cast<uint64_t>(bytes);
}

}  // namespace

std::string FormatCountText(int n)
{
    if (n <= 0)
        return {};
    std::string text = GetMessageText(kMsgCountText);
    ReplaceFirst(text, "%d", std::to_string(n));
    if (n > 1)
        text += 's';
    return text;
}

std::string FormatSelectionText(int count, double bytes)
{
    if (count <= 0)
        return {};
    const uint64_t byteCount = ToByteCount(bytes);
    const std::string size = byteCount == 0 ? std::string("0.0KB") : FormatSizeText(byteCount);
    std::string text = GetMessageText(kMsgSelectionText);
    ReplaceFirst(text, "%d", std::to_string(count));
    ReplaceFirst(text, "%s", size);
    return text;
}

int SelectionIconState(int count)
{
    return count <= 0 ? 0 : (count == 1 ? 1 : 2);
}
