// What lives while one DXF file is read: the store being filled, the layer, line type and
// vertical style tables, the blocks, the flags for the version suffix and the notes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepagedecoder.h"
#include "base/loadnotes.h"
#include "model/drawstore.h"
#include "model/geometry.h"

struct tagDXFLAYER {
    std::string name;
    uint8_t colour = 7;     // DXF colour number
    uint8_t lineStyle = 0;  // built-in line style
};

struct tagDXFLTYPE {
    std::string name;
    int32_t elements = 0;  // group 73
    double dashRatio = 0;  // dash lengths / gap lengths, 0 without gaps
    uint8_t style = 0;     // the built-in style it is drawn with
};

enum : int32_t {
    kDxfVerticalByFont = 0,   // font file name begins with "@"
    kDxfVerticalByFlags = 1,  // style flags (group 70) hold 4
};

struct tagDXFVERTICALSTYLE {
    int32_t kind = kDxfVerticalByFont;
    std::string name;
};

// A text style of the STYLE table: its width factor (group 41) is the default of its texts.
struct tagDXFTEXTSTYLE {
    std::string name;
    double widthFactor = 1;
};

struct tagDXFBLOCK {
    size_t firstLine = 0;  // into the block lines
    size_t lineCount = 0;
    std::string name;
    tagBPOINT base;  // the block's own origin, in its entities' coordinates
};

struct tagDXFSTATE {
    explicit tagDXFSTATE(CDrawStore& s, tagLOADNOTES* n) : store(s), notes(n) {}

    CDrawStore& store;
    tagLOADNOTES* notes;  // may be null
    bool bBinary = false;
    bool bPaperSkipped = false;  // an entity with group 67 = 1 was left out
    std::vector<tagDXFLAYER> layers;
    std::vector<tagDXFLTYPE> lineTypes;
    std::vector<tagDXFVERTICALSTYLE> verticalStyles;
    std::vector<tagDXFTEXTSTYLE> textStyles;
    std::vector<tagDXFBLOCK> blocks;
    std::vector<std::string> blockLines;
    std::unique_ptr<CCodePageDecoder> codePage;  // $DWGCODEPAGE other than 932, when iconv knows it
};

// The code page number of a $DWGCODEPAGE value "ANSI_<number>" (any case); 0 for anything else.
int ParseDwgCodePage(std::string_view value);
// A text value of the file in UTF-8: kept when it is valid UTF-8, else decoded by the declared
// code page, else (no declaration, or one that does not fit the bytes) as code page 932.
std::string DecodeDxfValue(const tagDXFSTATE& state, std::string_view raw);

// The layer index of a name (exact, searched from the last record), appending one with the
// defaults when it is not there.
size_t GetLayer(tagDXFSTATE& state, const std::string& name);
// The built-in style whose name list holds the name (ignoring case), or -1.
int BuiltInLineStyle(std::string_view name);
// The built-in style of a line type name: the built-in name lists (ignoring case), else the line
// type table (exact), else 0.
uint8_t LineTypeIndex(const tagDXFSTATE& state, const std::string& name);
// The width factor of the text style of that exact name; 1 for a style not in the table.
double GetStyleWidthFactor(const tagDXFSTATE& state, const std::string& name);
// The vertical style of that exact name, searched from the end; null when it is not vertical.
const tagDXFVERTICALSTYLE* FindVerticalStyle(const tagDXFSTATE& state, const std::string& name);
