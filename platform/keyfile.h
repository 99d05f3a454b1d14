// A small reader of freedesktop key files (.desktop files, mimeapps.list, mimeinfo.cache): groups
// of "key=value" lines. Bounded in size and line length; malformed lines are skipped.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CKeyFile {
public:
    static constexpr long long kMaxFileBytes = 4 << 20;  // the rest of a longer file is ignored
    static constexpr size_t kMaxLineLength = 16384;      // longer lines are skipped

    // False, with the file empty, when the file cannot be read.
    bool Load(const std::string& path);
    // Parses text already in memory, as Load does with a file's bytes.
    void Parse(std::string_view text);

    // The value of the first "key=value" line of the group, or nullptr.
    const std::string* GetValue(std::string_view group, std::string_view key) const;
    // A ";"-separated value split into its non-empty items; empty when the key is absent.
    std::vector<std::string> GetList(std::string_view group, std::string_view key) const;

private:
    std::map<std::pair<std::string, std::string>, std::string> m_mapValues;
};
