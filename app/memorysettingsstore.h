// Settings held in memory: the store of the tests and of runs that must not touch a file, and the
// table the INI file is read into and written from.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/settingsstore.h"

class CMemorySettingsStore : public CSettingsStore {
public:
    using TValue = std::variant<int, std::string, std::vector<unsigned char>>;
    using TSection = std::map<std::string, TValue, std::less<>>;
    using TSectionMap = std::map<std::string, TSection, std::less<>>;

    // An integer is read from an integer or from a string that is a whole decimal number; a string
    // from a string or an integer (as its decimal text); a byte block only from a byte block.
    int GetInt(std::string_view section, std::string_view key, int def) const override;
    std::string GetString(std::string_view section, std::string_view key, std::string_view def) const override;
    std::optional<std::vector<unsigned char>> GetBinary(std::string_view section,
                                                        std::string_view key) const override;
    bool HasValue(std::string_view section, std::string_view key) const override;

    void SetInt(std::string_view section, std::string_view key, int value) override;
    void SetString(std::string_view section, std::string_view key, std::string_view value) override;
    void SetBinary(std::string_view section, std::string_view key, const std::vector<unsigned char>& value) override;
    // Removes the section and every section below it ("Workspace" takes "Workspace/Bar" along).
    void DeleteKeyTree(std::string_view section) override;

    // Nothing to write: always true.
    bool Flush() override;

    const TSectionMap& GetSections() const;

private:
    const TValue* FindValue(std::string_view section, std::string_view key) const;
    void SetValue(std::string_view section, std::string_view key, TValue value);

    TSectionMap m_mapSections;
};

// The whole text as a decimal int (optional sign, no blanks, within the int range).
std::optional<int> ParseWholeInt(std::string_view text);
