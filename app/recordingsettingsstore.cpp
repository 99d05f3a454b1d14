// A store that records the texts written to it, in order.
#include "app/recordingsettingsstore.h"

#include <algorithm>

// Reads ignore what was recorded, so code that loads through this store gets its own defaults.
int CRecordingSettingsStore::GetInt(std::string_view, std::string_view, int def) const
{
    return def;
}

std::string CRecordingSettingsStore::GetString(std::string_view, std::string_view, std::string_view def) const
{
    return std::string(def);
}

std::optional<std::vector<unsigned char>> CRecordingSettingsStore::GetBinary(std::string_view,
                                                                             std::string_view) const
{
    return std::nullopt;
}

bool CRecordingSettingsStore::HasValue(std::string_view, std::string_view) const
{
    return false;
}

void CRecordingSettingsStore::SetInt(std::string_view section, std::string_view key, int value)
{
    Record(section, key, std::to_string(value));
}

void CRecordingSettingsStore::SetString(std::string_view section, std::string_view key, std::string_view value)
{
    Record(section, key, std::string(value));
}

// Turns the block into text, two digits for each byte: the bytes 10 and 255 become "0a ff". An
// empty block is recorded as an empty text.
void CRecordingSettingsStore::SetBinary(std::string_view section, std::string_view key,
                                        const std::vector<unsigned char>& value)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : value) {
        // Text is empty only before the first byte, so blanks stand between bytes and none leads
        // or trails.
        if (!text.empty())
            text += ' ';
        // High four bits first, then the low four: 60 is 3 * 16 + 12 and gives "3c".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    Record(section, key, std::move(text));
}

void CRecordingSettingsStore::DeleteKeyTree(std::string_view) {}

bool CRecordingSettingsStore::Flush()
{
    // There is no file behind this store, so nothing can fail.
    return true;
}

// A reference to the live list; a later write may move its entries, so keep no pointers into it
// across writes.
const std::vector<std::pair<std::string, std::string>>& CRecordingSettingsStore::GetEntries() const
{
    return m_vecEntries;
}

// All setters end here, which makes the order and the one-entry-per-name rule hold for every type.
void CRecordingSettingsStore::Record(std::string_view section, std::string_view key, std::string text)
{
    std::string name = std::string(section) + "/" + std::string(key);
    // A linear search over a vector keeps the order of first writing, which a sorted map would
    // lose. Writing A/x=1, B/y=2, A/x=3 leaves A/x=3, then B/y=2.
    const auto found = std::find_if(m_vecEntries.begin(), m_vecEntries.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    if (found != m_vecEntries.end())
        found->second = std::move(text);
    else
        m_vecEntries.emplace_back(std::move(name), std::move(text));
}
