// Where the settings live: sections of keys with integer, string and byte-block values. The INI
// file of the user is one back-end, memory (for tests) the other. Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSettingsStore {
public:
    virtual ~CSettingsStore() = default;

    // A missing value, or one of the wrong type, gives the default.
    virtual int GetInt(std::string_view section, std::string_view key, int def) const = 0;
    virtual std::string GetString(std::string_view section, std::string_view key, std::string_view def) const = 0;
    virtual std::optional<std::vector<unsigned char>> GetBinary(std::string_view section,
                                                                std::string_view key) const = 0;
    virtual bool HasValue(std::string_view section, std::string_view key) const = 0;

    virtual void SetInt(std::string_view section, std::string_view key, int value) = 0;
    virtual void SetString(std::string_view section, std::string_view key, std::string_view value) = 0;
    virtual void SetBinary(std::string_view section, std::string_view key, const std::vector<unsigned char>& value) = 0;
    // Removes a section (a group) with everything below it.
    virtual void DeleteKeyTree(std::string_view section) = 0;

    // Writes pending changes: the whole file is replaced at once or not at all. False (with the
    // old file kept) when it cannot be written.
    virtual bool Flush() = 0;
};
