// Text forms of settings values: ranges, hexadecimal colours, lists of numbers, numbered
// string lists.
#include "app/settingsvalues.h"

#include <charconv>

#include "app/memorysettingsstore.h"

// Turns stored settings text into checked values and back. The range readers hand back the
// caller's default for a value outside their limits, while the parsers answer nullopt unless the
// whole text fits. Lists are read and written through NumberedKey, so both sides agree on the key.
// The writer removes nothing: a caller storing a shorter list must first clear the old entries, or
// the reader runs on into them.
int ReadInRange(const CSettingsStore& settings, std::string_view section, std::string_view key, int def,
                int low, int high)
{
    const int value = settings.GetInt(section, key, def);
    return value < low || value > high ? def : value;
}

int ReadFlag(const CSettingsStore& settings, std::string_view section, std::string_view key, int def)
{
    return ReadInRange(settings, section, key, def, 0, 1);
}

std::optional<uint32_t> ParseHex(std::string_view text)
{
    // from_chars knows no prefix in base 16: it would read the 0 of "0x1f" and stop at the x.
    if (text.starts_with("0x") || text.starts_with("0X"))
        text.remove_prefix(2);
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<std::vector<int>> ParseIntList(std::string_view text, size_t count)
{
    std::vector<int> values;
    while (true) {
        const size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        const size_t end = text.find(' ');
        const std::optional<int> value = ParseWholeInt(text.substr(0, end));
        // Checked before the push, so with count 2 the text "10 20 30" fails at 30.
        if (!value || values.size() == count)
            return std::nullopt;
        values.push_back(*value);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    if (values.size() != count)
        return std::nullopt;
    return values;
}

std::vector<std::string> ReadStringList(const CSettingsStore& settings, std::string_view section, int first,
                                        int last)
{
    std::vector<std::string> list;
    for (int index = first; index <= last; ++index) {
        // A missing key and a stored empty text look the same here, and both end the list.
        std::string value = settings.GetString(section, NumberedKey(index), "");
        if (value.empty())
            break;
        list.push_back(std::move(value));
    }
    return list;
}

void WriteStringList(CSettingsStore& settings, std::string_view section, int first,
                     const std::vector<std::string>& list)
{
    for (size_t i = 0; i < list.size(); ++i)
        settings.SetString(section, NumberedKey(first + static_cast<int>(i)), list[i]);
}


std::string FormatHex(uint32_t value)
{
    char text[16];
    // Eight digits are the most a 32-bit value needs, so the buffer cannot run out.
    const auto [end, ec] = std::to_chars(text, text + sizeof(text), value, 16);
    return std::string(text, end);
}

std::string NumberedKey(int index)
{
    // Built step by step: GCC 12 warns falsely on a literal + a temporary string.
    std::string key(1, '#');
    key += std::to_string(index);
    return key;
}
