// The body of a JWC drawing or JWK symbol decoded into format records: the drawing's header
// blocks, the line, arc and text records, and each text's string bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/filea.h"
#include "base/loadstatus.h"
#include "readers/jwc/jwcheader.h"

constexpr size_t kJwcSizeCount = 11;  // text sizes 0 to 10 (0: no text)
constexpr uint64_t kJwcDrawingBodyOffset = 1709;
constexpr uint64_t kJwcSymbolBodyOffset = 400;
constexpr uint64_t kJwcLineRecordSize = 22;
constexpr uint64_t kJwcArcRecordSize = 32;
constexpr uint64_t kJwcPointRecordSize = 12;
constexpr uint64_t kJwcTextRecordSize = 24;
constexpr int64_t kJwcMaxStringLength = 32767;
constexpr uint8_t kJwcVerticalFlag = 0x20;

struct tagJWCLINE {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t lineType = 0;
    uint8_t colour = 0;
    uint8_t layer = 0;
};

struct tagJWCARC {
    float cx = 0, cy = 0, radius = 0;
    uint16_t flatness = 10000;  // x 10000
    uint32_t start = 0;         // degrees x 65536
    uint32_t end = 0;
    uint32_t tilt = 0;
    uint8_t lineType = 0;
    uint8_t colour = 0;
    uint8_t layer = 0;
};

struct tagJWCTEXT {
    float x = 0, y = 0;    // start point
    float dx = 0, dy = 0;  // direction point
    uint32_t address = 0;
    uint8_t size = 0;
    uint8_t layer = 0;
    uint8_t flags = 0;
    bool bHasString = false;
    std::string bytes;     // code page 932, without its terminator
};

struct tagJWCBODY {
    std::array<uint8_t, kJwcSizeCount> pens{};  // palette index per text size
    std::array<int16_t, kJwcSizeCount> widths{};   // tenths of a unit
    std::array<int16_t, kJwcSizeCount> heights{};
    std::array<int16_t, kJwcSizeCount> spacings{};
    std::array<uint8_t, 16> groupStates{};
    std::array<uint8_t, 256> layerStates{};
    std::vector<tagJWCLINE> lines;
    std::vector<tagJWCARC> arcs;
    std::vector<tagJWCTEXT> texts;
};

// Whether the records the header counts fit in the bytes left after the fixed blocks.
bool CheckJwcCounts(const tagJWCHEADER& header, uint64_t bytesLeft);

// Offset of each drawing string from the string base: the address less the base when it lies
// above the base, else the address itself.
int64_t JwcStringOffset(uint32_t address, uint64_t base);

// Decodes the body that follows the header. Truncated when a block, record or string ends
// early; BadValue for counts the file cannot hold or a drawing string length outside
// 1 to 32767.
ELoadStatus ReadJwcBody(CFileA& file, const tagJWCHEADER& header, tagJWCBODY& body);
