// Named counters of odd but not fatal findings.
#include "loadnotes.h"

// A linear scan adds to the entry with this key or appends a new one; keys thus stay unique, so
// Count can return the first match.
void tagLOADNOTES::Add(std::string_view key, long count)
{
    for (tagLOADNOTE& note : notes) {
        if (note.key == key) {
            note.count += count;
            return;
        }
    }
    notes.push_back({std::string(key), count});
}

long tagLOADNOTES::Count(std::string_view key) const
{
    for (const tagLOADNOTE& note : notes)
        if (note.key == key)
            return note.count;
    return 0;
}

