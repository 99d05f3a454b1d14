// Text forms of settings values shared by the settings load and save: ranges, hexadecimal
// colours, lists of numbers, numbered string lists ("#%d").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settingsstore.h"

// The stored integer, or def when it is missing or outside low..high.
int ReadInRange(const CSettingsStore& settings, std::string_view section, std::string_view key, int def,
                int low, int high);
int ReadFlag(const CSettingsStore& settings, std::string_view section, std::string_view key, int def);

// "%lx": hexadecimal digits with an optional "0x".
std::optional<uint32_t> ParseHex(std::string_view text);
std::string FormatHex(uint32_t value);
// Exactly count whole numbers separated by blanks ("%d %d").
std::optional<std::vector<int>> ParseIntList(std::string_view text, size_t count);

// The key of entry index of a numbered list: "#%d".
std::string NumberedKey(int index);
// "#first", "#first+1", ... up to "#last" (inclusive) until the first empty value.
std::vector<std::string> ReadStringList(const CSettingsStore& settings, std::string_view section, int first,
                                        int last);
void WriteStringList(CSettingsStore& settings, std::string_view section, int first,
                     const std::vector<std::string>& list);

