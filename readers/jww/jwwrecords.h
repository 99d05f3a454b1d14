// Format records of a JWW or JWS file as decoded from its archive, before conversion into the
// drawing store. Strings are UTF-8 (converted from code page 932 or UTF-16 when read).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"

// The nine archive classes.
enum class EJwwClass : uint8_t {
    Data,    // CData
    Sen,     // CDataSen: line
    Enko,    // CDataEnko: arc, circle, ellipse
    Ten,     // CDataTen: point
    Moji,    // CDataMoji: text
    Sunpou,  // CDataSunpou: dimension
    Solid,   // CDataSolid: filled area
    Block,   // CDataBlock: block insert
    List,    // CDataList: block definition
};

// Fields every class starts with (CData).
struct tagJWWDATA {
    uint32_t curveGroup = 0;
    uint8_t lineType = 0;
    uint16_t colour = 0;
    uint16_t penWidth = 0;  // version 351 and higher only
    int16_t layer = 0;      // group * 16 + layer, 0 to 255
    uint16_t flags = 0;
};

struct tagJWWSEN {
    tagJWWDATA data;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct tagJWWENKO {
    tagJWWDATA data;
    double cx = 0, cy = 0, radius = 0;
    double start = 0, arc = 0, tilt = 0;  // radians
    double flatness = 1;
    uint32_t fullCircle = 0;  // 1 = full circle; bit 0x80 marks a dimension's arc
};

struct tagJWWTEN {
    tagJWWDATA data;
    double x = 0, y = 0;
    uint32_t temporary = 0;
    uint32_t code = 0;       // only when the line type is 100
    double rotation = 0;
    double scale = 0;
};

struct tagJWWMOJI {
    tagJWWDATA data;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // start and end of the text line
    uint32_t textType = 0;
    double width = 0, height = 0, spacing = 0;
    double angle = 0;  // degrees
    std::string font;
    std::string text;
};

struct tagJWWSUNPOU {
    tagJWWDATA data;
    tagJWWSEN line;
    tagJWWMOJI text;
    uint16_t sxfMode = 0;  // version 420 and higher: the rest is present
    tagJWWSEN ext1, ext2;
    std::array<tagJWWTEN, 4> points;
};

struct tagJWWSOLID {
    tagJWWDATA data;
    std::array<tagBPOINT, 4> corners;
    uint32_t rgb = 0;  // only when the colour is 10
};

struct tagJWWBLOCK {
    tagJWWDATA data;
    double refX = 0, refY = 0, scaleX = 1, scaleY = 1;
    double rotation = 0;  // radians
    uint32_t number = 0;
};

// A reference to a decoded object: its class and its index in that class's table of the
// document. Two equal references are the same object.
struct tagJWWOBJREF {
    EJwwClass cls = EJwwClass::Data;
    uint32_t index = 0;
    bool operator==(const tagJWWOBJREF&) const = default;
};

struct tagJWWLIST {
    tagJWWDATA data;
    uint32_t number = 0;
    uint32_t referenced = 0;
    std::string name;
    std::vector<tagJWWOBJREF> entities;
};

struct tagJWWLAYERGROUP {
    uint32_t state = 0;
    uint32_t writeLayer = 0;
    double scale = 1;
    uint32_t protection = 0;
    std::array<uint32_t, 16> layerState{};
};

struct tagJWWSXFLINETYPE {
    uint32_t segments = 0;
    double first = 0;  // the first of its 10 lengths
};

struct tagJWWTEXTSIZE {
    double width = 0, height = 0, spacing = 0;
    uint32_t colour = 0;
};

// Header values the conversion and the store need; the rest of the header is skipped.
struct tagJWWHEADER {
    bool bSymbol = false;  // any signature but "JwwData."
    uint32_t version = 0;
    std::string memo;      // drawing only
    // drawing
    uint32_t paperCode = 0;  // as stored (codes 8 and above are raised by 12 for PaperRect)
    uint32_t writeGroup = 0;
    std::array<tagJWWLAYERGROUP, 16> groups{};
    std::array<uint32_t, 10> penColours{};
    std::array<uint32_t, 257> sxfColours{};            // version 420 and higher
    std::array<tagJWWSXFLINETYPE, 33> sxfLineTypes{};  // version 420 and higher
    std::array<tagJWWTEXTSIZE, 10> textSizes{};
    // symbol
    tagBPOINT origin;
    tagDRECT symbolExtents;  // as stored, origin not yet subtracted
};

// A whole decoded file: the header, every object by class, and the two object lists.
struct tagJWWDOCUMENT {
    tagJWWHEADER header;
    std::vector<tagJWWDATA> datas;
    std::vector<tagJWWSEN> sens;
    std::vector<tagJWWENKO> enkos;
    std::vector<tagJWWTEN> tens;
    std::vector<tagJWWMOJI> mojis;
    std::vector<tagJWWSUNPOU> sunpous;
    std::vector<tagJWWSOLID> solids;
    std::vector<tagJWWBLOCK> blocks;
    std::vector<tagJWWLIST> lists;
    std::vector<tagJWWOBJREF> entities;   // the drawing's entity list
    std::vector<tagJWWOBJREF> blockDefs;  // the block definition list (CDataList objects)
};

// Maps built from the header (palette indices for SXF colours 100 to 356, line styles for SXF
// line types 30 to 62).
struct tagJWWMAPS {
    std::array<uint8_t, 257> sxfColour{};
    std::array<uint8_t, 33> sxfLineType{};
};

// Placement of entities into drawing coordinates: scale, rotate (when the angle is not 0),
// translate.
struct tagJWWXFORM {
    double tx = 0, ty = 0;
    double angle = 0;  // degrees
    double scaleX = 1, scaleY = 1;
    bool bUniform = true;  // |scale x| and |scale y| differ by less than 0.01
    double cos = 1, sin = 0;
};
