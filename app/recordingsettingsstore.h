// A store that keeps the values written to it as texts in the order they were first written:
// what the settings listing prints. It reads nothing back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/settingsstore.h"

class CRecordingSettingsStore : public CSettingsStore {
public:
    // Every read answers the default (or nothing).
    int GetInt(std::string_view section, std::string_view key, int def) const override;
    std::string GetString(std::string_view section, std::string_view key, std::string_view def) const override;
    std::optional<std::vector<unsigned char>> GetBinary(std::string_view section,
                                                        std::string_view key) const override;
    bool HasValue(std::string_view section, std::string_view key) const override;

    // A key written again keeps its place and takes the new text; byte blocks become hexadecimal
    // bytes separated by blanks.
    void SetInt(std::string_view section, std::string_view key, int value) override;
    void SetString(std::string_view section, std::string_view key, std::string_view value) override;
    void SetBinary(std::string_view section, std::string_view key, const std::vector<unsigned char>& value) override;
    // Deleting keeps what was recorded: the listing shows what is written after the deletion.
    void DeleteKeyTree(std::string_view section) override;
    bool Flush() override;

    // ("Section/Key", text) pairs.
    const std::vector<std::pair<std::string, std::string>>& GetEntries() const;

private:
    void Record(std::string_view section, std::string_view key, std::string text);

    std::vector<std::pair<std::string, std::string>> m_vecEntries;
};
