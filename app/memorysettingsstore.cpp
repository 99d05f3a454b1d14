// Settings held in memory, typed as they were set.
#include "app/memorysettingsstore.h"

#include <charconv>

std::optional<int> ParseWholeInt(std::string_view text)
{
    // from_chars accepts a minus sign but no plus, so a leading plus is removed here: "+12" gives
    // 12.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // All three tests are needed for a whole number: a lone "+" is empty by now, "2147483648" is
    // out of range, and "12a" stops before the end.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Text must be convertible because CIniSettingsStore puts the numbers it reads from the file in as
// strings. Stored "12" gives 12, while "12px" and byte blocks give def.
int CMemorySettingsStore::GetInt(std::string_view section, std::string_view key, int def) const
{
    const TValue* value = FindValue(section, key);
    if (value == nullptr)
        return def;
    if (const int* number = std::get_if<int>(value))
        return *number;
    if (const std::string* text = std::get_if<std::string>(value))
        return ParseWholeInt(*text).value_or(def);
    return def;
}

std::string CMemorySettingsStore::GetString(std::string_view section, std::string_view key,
                                            std::string_view def) const
{
    const TValue* value = FindValue(section, key);
    if (value == nullptr)
        return std::string(def);
    if (const std::string* text = std::get_if<std::string>(value))
        return *text;
    // A number set in this run reads the same as one reloaded from the file as text.
    if (const int* number = std::get_if<int>(value))
        return std::to_string(*number);
    return std::string(def);
}

// Returns a copy, so the caller's block is not affected by later writes. An empty stored block
// differs from nullopt, which means missing or of another type.
std::optional<std::vector<unsigned char>> CMemorySettingsStore::GetBinary(std::string_view section,
                                                                          std::string_view key) const
{
    const TValue* value = FindValue(section, key);
    if (value == nullptr)
        return std::nullopt;
    if (const auto* bytes = std::get_if<std::vector<unsigned char>>(value))
        return *bytes;
    return std::nullopt;
}

// True for a value of any type, so GetInt can still answer its default for a key that exists.
bool CMemorySettingsStore::HasValue(std::string_view section, std::string_view key) const
{
    return FindValue(section, key) != nullptr;
}

void CMemorySettingsStore::SetInt(std::string_view section, std::string_view key, int value)
{
    SetValue(section, key, value);
}

void CMemorySettingsStore::SetString(std::string_view section, std::string_view key, std::string_view value)
{
    // The view is copied into a string the store owns; the caller's text need not outlive the
    // call.
    SetValue(section, key, std::string(value));
}

void CMemorySettingsStore::SetBinary(std::string_view section, std::string_view key,
                                     const std::vector<unsigned char>& value)
{
    SetValue(section, key, value);
}

void CMemorySettingsStore::DeleteKeyTree(std::string_view section)
{
    // The slash keeps sibling names apart: deleting "Workspace" leaves "Workspace2" alone. The
    // section itself has no trailing slash and needs its own comparison.
    const std::string prefix = std::string(section) + "/";
    std::erase_if(m_mapSections, [&](const auto& entry) {
        return entry.first == section || entry.first.starts_with(prefix);
    });
}

bool CMemorySettingsStore::Flush()
{
    return true;
}

// Refers to the live table, so later writes and deletions show through it.
const CMemorySettingsStore::TSectionMap& CMemorySettingsStore::GetSections() const
{
    return m_mapSections;
}

// The maps' std::less<> lets a view be looked up without building a string. The pointer refers
// into the map and holds only until that entry is removed.
const CMemorySettingsStore::TValue* CMemorySettingsStore::FindValue(std::string_view section,
                                                                    std::string_view key) const
{
    const auto found = m_mapSections.find(section);
    if (found == m_mapSections.end())
        return nullptr;
    const auto value = found->second.find(key);
    return value == found->second.end() ? nullptr : &value->second;
}

// Replaces the value together with its type: a key set as a number and then as text holds text.
// The section is created on its first key.
void CMemorySettingsStore::SetValue(std::string_view section, std::string_view key, TValue value)
{
    auto found = m_mapSections.find(section);
    if (found == m_mapSections.end())
        found = m_mapSections.emplace(std::string(section), TSection()).first;
    found->second.insert_or_assign(std::string(key), std::move(value));
}
