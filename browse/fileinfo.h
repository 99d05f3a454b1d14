// One file of the current folder as the drawing list keeps it: its name, size and modification time.
#pragma once

#include <cstdint>
#include <string>

class CFileInfo {
public:
    // The name as the file system gave it, without the folder. Linux names need not be valid
    // UTF-8: the bytes are kept unchanged so that folder + name opens the file.
    std::string m_strName;
    uint32_t m_nSize = 0;          // low 32 bits of the size, what the list shows and sorts by
    int64_t m_timeModified = 0;    // last write, seconds since the epoch
    uint64_t m_nFullSize = 0;      // the whole size, summed by the selection instead of a second stat
};
