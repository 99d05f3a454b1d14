// Text DXF files for tests, written as "code=value|code=value|...", and a read of them through
// the whole reader over memory.
#pragma once

#include <string>
#include <string_view>

#include "base/filea.h"
#include "readers/dxf/dxfreader.h"

// Two lines per group, each ended by eol; a group without "=" has an empty value.
inline std::string DxfText(std::string_view groups, std::string_view eol = "\n")
{
    std::string text;
    size_t pos = 0;
    while (pos < groups.size()) {
        size_t end = groups.find('|', pos);
        if (end == std::string_view::npos)
            end = groups.size();
        const std::string_view group = groups.substr(pos, end - pos);
        const size_t eq = group.find('=');
        text += group.substr(0, eq);
        text += eol;
        if (eq != std::string_view::npos)
            text += group.substr(eq + 1);
        text += eol;
        pos = end + 1;
    }
    return text;
}

struct tagDXFREAD {
    CDrawStore store;
    tagDXFRESULT result;
    tagLOADNOTES notes;
    ELoadStatus status = ELoadStatus::Ok;
};

inline void ReadDxfBytes(tagDXFREAD& read, const std::string& bytes)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    read.status = ReadDxf(file, read.store, read.result, &read.notes);
}
