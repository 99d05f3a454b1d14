// Things a reader found odd but not fatal (unsupported entities, clamped values, skipped
// records), counted by name for `zumira6-cli dump --notes` and the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct tagLOADNOTE {
    std::string key;
    long count = 0;
};

struct tagLOADNOTES {
    std::vector<tagLOADNOTE> notes;  // in order of first occurrence

    void Add(std::string_view key, long count = 1);
    long Count(std::string_view key) const;  // 0 when never noted
};

// Notes into an optional collector: readers take a nullable pointer.
inline void AddNote(tagLOADNOTES* notes, std::string_view key, long count = 1)
{
    if (notes)
        notes->Add(key, count);
}
