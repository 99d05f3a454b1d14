// Items, checks and entries of the text extension dialog.
#include "options/textextensions.h"

#include "base/asciitext.h"

namespace {

// Entries made of a check digit, a blank and a text become dialog items, and items become entries
// again in the same order. A typed extension is first tested for refused characters and only then
// compared with the other items. That comparison converts just the typed side, so it relies on the
// items being stored in upper case.
constexpr std::string_view kRefusedCharacters = "\\/,;:*?\"<>|";

}  // namespace

std::vector<tagTEXTEXTITEM> ParseTextExtEntries(const std::vector<std::string>& entries)
{
    std::vector<tagTEXTEXTITEM> items;
    // No entry is dropped, so item and entry indexes agree. The size test also keeps substr from
    // throwing on entries shorter than two characters.
    for (const std::string& entry : entries)
        items.push_back({entry.size() > 2 ? entry.substr(2) : std::string(), !entry.empty() && entry[0] == '1'});
    return items;
}

std::vector<std::string> BuildTextExtEntries(const std::vector<tagTEXTEXTITEM>& items)
{
    std::vector<std::string> entries;
    for (const tagTEXTEXTITEM& item : items)
        entries.push_back((item.checked ? "1 " : "0 ") + item.text);
    return entries;
}

std::string NormaliseTextExtension(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = UpperAscii(c);
    return upper;
}

ETextExtCheck CheckTextExtension(std::string_view text, const std::vector<tagTEXTEXTITEM>& items, size_t index)
{
    if (text.empty() || text.find_first_of(kRefusedCharacters) != std::string_view::npos)
        return ETextExtCheck::Invalid;
    // Plain 7-bit text only: the extension is compared byte by byte with file names.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20)
            return ETextExtCheck::Invalid;
    const std::string upper = NormaliseTextExtension(text);
    // The item at index is skipped, so an extension can be confirmed unchanged.
    for (size_t i = 0; i < items.size(); ++i)
        if (i != index && items[i].text == upper)
            return ETextExtCheck::Duplicate;
    return ETextExtCheck::Ok;
}

bool CanDeleteTextExtItem(int selected)
{
    return selected > 0;
}
