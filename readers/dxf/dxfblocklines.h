// The groups of a stored block replayed from its text lines: a code line and a value line per
// group, always in the text form.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "readers/dxf/dxfgroup.h"

class CDxfLineReader final : public CDxfGroupReader {
public:
    // Reads lines[first] to lines[first + count - 1]; the lines must outlive the reader.
    CDxfLineReader(const std::vector<std::string>& lines, size_t first, size_t count)
        : m_lines(lines), m_nNext(first), m_nEnd(first + count)
    {
    }
    void Read(tagDXFGROUP& group) override;

private:
    const std::vector<std::string>& m_lines;
    size_t m_nNext;
    size_t m_nEnd;
};
