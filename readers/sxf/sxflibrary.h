// The SXF reading layer's operations, in the call pattern of the reader above it: open (which
// parses the whole file of either form into one model), read the tables entry by entry, read
// the assemblies of a type one by one and the features of the current assembly, close.
// Records handed out stay owned by the layer and valid until Close, so nothing is released
// piece by piece. No working directory is used.
#pragma once

#include <string_view>
#include <variant>

#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "readers/sxf/sxfrecords.h"

// Table numbers.
constexpr int kSxfTableLayer = 1;
constexpr int kSxfTablePreColour = 2;
constexpr int kSxfTableUserColour = 3;
constexpr int kSxfTablePreFont = 4;
constexpr int kSxfTableUserFont = 5;
constexpr int kSxfTableWidth = 6;
constexpr int kSxfTableTextFont = 7;

// Assembly types.
constexpr int kSxfAssemblySheet = 1;
constexpr int kSxfAssemblySubfigure = 2;
constexpr int kSxfAssemblyComposite = 3;

// One table entry: the layer, the user colour, the user line type, the width or the font name;
// predefined colours and line types carry only their code (the result).
using SxfTableRecord = std::variant<std::monostate, tagSXFLAYERREC, tagSXFUSERCOLOURREC, tagSXFUSERFONTREC,
                                    tagSXFWIDTHREC, std::string>;

// The assembly record handed out by ReadAssemblyName.
using SxfAssemblyRecord = std::variant<const tagSXFSHEETREC*, const tagSXFSUBFIGUREREC*, const tagSXFCURVEREC*>;

class CSxfLibrary {
public:
    // Parses the file in the given form; negative (with the parser's status in LastStatus) when
    // it cannot be read. On success header holds the author, organisation, comment (the
    // originating system) and version text.
    int Open(std::string_view file, ESxfMode mode, tagSXFHEADER& header, tagLOADNOTES* notes);
    // Takes a model built elsewhere (tests, tools), as a successful Open would.
    void OpenModel(tagSXFMODEL model);
    ELoadStatus LastStatus() const { return m_eStatus; }

    // The next entry of a table: its code (colour number for table 3, line type number for 4
    // and 5), with end set together with the last entry. An empty table gives -1 with end set.
    // Calling another table number restarts at that table's first entry.
    int ReadTable(int table, SxfTableRecord& record, bool& end);

    // The next assembly of a type, made current: its assembly code, with end set together with
    // the last one; -1 with end set when there is none.
    int ReadAssemblyName(int type, SxfAssemblyRecord& record, bool& end);

    // The next member of the current assembly: its instance number, type name and record, with
    // end set together with the last member; -1 with end set for an assembly without members.
    int ReadNextFeature(const char*& name, const tagSXFFEATURE*& feature, bool& end);

    // Releases the model; every record handed out becomes invalid.
    void Close();

private:
    tagSXFMODEL m_model;
    ELoadStatus m_eStatus = ELoadStatus::Ok;
    int m_nTable = 0;
    size_t m_nTableNext = 0;
    int m_nAssemblyType = 0;
    size_t m_nAssemblyNext = 0;
    const std::vector<tagSXFFEATURE>* m_pFeatures = nullptr;
    size_t m_nFeatureNext = 0;
};
