// DXF groups for tests, written as "code=value|code=value|...": as lines, as a text file, and a
// read of that file through the whole reader over memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/filea.h"
#include "readers/dxf/dxfreader.h"

// The two lines of each group; a group without "=" has an empty value.
inline std::vector<std::string> DxfLines(std::string_view groups)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < groups.size()) {
        size_t end = groups.find('|', pos);
        if (end == std::string_view::npos)
            end = groups.size();
        const std::string_view group = groups.substr(pos, end - pos);
        const size_t eq = group.find('=');
        lines.emplace_back(group.substr(0, eq));
        lines.emplace_back(eq == std::string_view::npos ? std::string_view() : group.substr(eq + 1));
        pos = end + 1;
    }
    return lines;
}

// The same lines as a file, each ended by eol.
inline std::string DxfText(std::string_view groups, std::string_view eol = "\n")
{
    std::string text;
    for (const std::string& line : DxfLines(groups)) {
        text += line;
        text += eol;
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
