// The groups of a DXF file through CFileA: the text form, and the binary form with 1-byte or
// 2-byte group codes, chosen by the sentinel at its start.
#pragma once

#include <string>

#include "base/filea.h"
#include "readers/dxf/dxfgroup.h"

enum class EDxfEncoding {
    Text,
    Binary1,  // binary, 1-byte group codes
    Binary2,  // binary, 2-byte group codes
};

// Reads the sentinel and leaves the file at the first group: byte 22 of a binary file, byte 0 of
// a text file. Text also for a file shorter than the sentinel.
EDxfEncoding DetectDxfEncoding(CFileA& file);

class CDxfFileReader final : public CDxfGroupReader {
public:
    CDxfFileReader(CFileA& file, EDxfEncoding encoding) : m_file(file), m_eEncoding(encoding) {}
    void Read(tagDXFGROUP& group) override;
    // A group code outside every range was met: the input ended there, and what was read so
    // far is not the whole drawing.
    bool HasBadCode() const { return m_bBadCode; }

private:
    void ReadText(tagDXFGROUP& group);
    // One line, cut to kDxfValueMax bytes; false at the end or for a last line without its end.
    bool ReadTextLine(std::string& line);
    void ReadBinary(tagDXFGROUP& group);
    void ReadBinaryString(tagDXFGROUP& group);
    void ReadBinaryChunk(tagDXFGROUP& group);

    CFileA& m_file;
    EDxfEncoding m_eEncoding;
    bool m_bBadCode = false;
};
