// Body of JWC drawings and JWK symbols: fixed blocks, then fixed-size records in single
// precision, then the strings (a walk over the text addresses in a drawing, zero-terminated
// strings in a symbol).
#include "jwcrecords.h"

#include <cstring>

namespace {

// Turns the bytes after the header into line, arc and text records, each text with its string.
// ReadJwcBody seeks to the fixed body offset, decodes the size and layer blocks of a drawing and
// then calls ReadRecords, which a symbol enters directly. The file position is the shared state,
// so the steps must run in file order. Strings come last, and the walk over a drawing's strings
// needs the addresses from the text records.
constexpr uint64_t kNarrowBlock5 = 32;
constexpr uint64_t kWideBlock5 = 64;
constexpr uint64_t kBlock6 = 16;
constexpr uint64_t kBlock7 = 256;
constexpr uint64_t kBlock10 = 16;

// Copies the bytes because a field need not be aligned within the record.
float FloatAt(const unsigned char* p)
{
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

uint16_t U16At(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t U32At(const unsigned char* p)
{
    // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of an int.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

bool ReadSizeBlocks(CFileA& file, tagJWCBODY& body)
{
    for (size_t n = 0; n < kJwcSizeCount; ++n)
        body.pens[n] = static_cast<uint8_t>(file.ReadU16());
    for (auto* block : {&body.widths, &body.heights, &body.spacings})
        for (size_t n = 0; n < kJwcSizeCount; ++n)
            (*block)[n] = static_cast<int16_t>(file.ReadU16());
    // One test stands for the 44 values above, since no read is checked on its own.
    return !file.IsFailed();
}

bool ReadLayerBlocks(CFileA& file, const tagJWCHEADER& header, tagJWCBODY& body)
{
    // The skip is 32 + 16 + 256 = 304 bytes, or 336 with the wide block; a wrong width would shift
    // the states and the records after them.
    file.Skip((header.bWideBlock ? kWideBlock5 : kNarrowBlock5) + kBlock6 + kBlock7);
    file.Read(body.groupStates.data(), body.groupStates.size());
    file.Read(body.layerStates.data(), body.layerStates.size());
    file.Skip(kBlock10);
    return !file.IsFailed();
}

bool ReadLines(CFileA& file, int64_t count, std::vector<tagJWCLINE>& lines)
{
    // count must have passed CheckJwcCounts, which refuses negatives and bounds this allocation by
    // the bytes left.
    lines.resize(static_cast<size_t>(count));
    for (tagJWCLINE& line : lines) {
        const unsigned char* p = file.Take(kJwcLineRecordSize);
        if (!p)
            return false;
        line = {FloatAt(p), FloatAt(p + 4), FloatAt(p + 8), FloatAt(p + 12), p[16], p[17], p[18]};
    }
    return true;
}

bool ReadArcs(CFileA& file, int64_t count, std::vector<tagJWCARC>& arcs)
{
    arcs.resize(static_cast<size_t>(count));
    for (tagJWCARC& arc : arcs) {
        const unsigned char* p = file.Take(kJwcArcRecordSize);
        if (!p)
            return false;
        arc = {FloatAt(p), FloatAt(p + 4), FloatAt(p + 8), U16At(p + 12), U32At(p + 14), U32At(p + 18),
               U32At(p + 22), p[26], p[27], p[28]};
    }
    return true;
}

bool ReadTexts(CFileA& file, int64_t count, std::vector<tagJWCTEXT>& texts)
{
    texts.resize(static_cast<size_t>(count));
    for (tagJWCTEXT& text : texts) {
        const unsigned char* p = file.Take(kJwcTextRecordSize);
        if (!p)
            return false;
        text.x = FloatAt(p);
        text.y = FloatAt(p + 4);
        text.dx = FloatAt(p + 8);
        text.dy = FloatAt(p + 12);
        text.address = U32At(p + 16);
        text.size = p[20];
        text.layer = p[21];
        text.flags = p[22];
    }
    return true;
}

// Each string runs from the previous text's offset to the next one's, the last to the end
// address; its last byte is the terminator.
ELoadStatus ReadDrawingStrings(CFileA& file, const tagJWCHEADER& header, tagJWCBODY& body)
{
    if (header.stringEnd == header.stringBase)
        return ELoadStatus::Ok;
    if (header.stringEnd - header.stringBase > file.GetRemaining())
        return ELoadStatus::BadValue;  // the strings would reach beyond the file
    const int64_t total = static_cast<int64_t>(header.stringEnd - header.stringBase);
    std::vector<tagJWCTEXT>& texts = body.texts;
    char buffer[kJwcMaxStringLength];
    // The first string starts at the current position; the address of the first text is not looked
    // at.
    int64_t a = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const int64_t b = i + 1 < texts.size() ? JwcStringOffset(texts[i + 1].address, header.stringBase) : total;
        const int64_t length = b - a;
        // Addresses that run backwards give a length below 1, and the upper bound is the size of
        // buffer. With the base at 0x12340000 and the next address at 0x12340003, the first length
        // is 3: two characters and the terminator.
        if (length < 1 || length > kJwcMaxStringLength)
            return ELoadStatus::BadValue;
        if (file.Read(buffer, static_cast<size_t>(length)) != static_cast<size_t>(length))
            return ELoadStatus::Truncated;
        // A lone terminator leaves bHasString false.
        if (length >= 2) {
            const std::string_view bytes(buffer, static_cast<size_t>(length - 1));
            texts[i].bytes = std::string(bytes.substr(0, bytes.find('\0')));
            texts[i].bHasString = true;
        }
        a = b;
    }
    return ELoadStatus::Ok;
}

// A string runs up to its zero byte however long it is, or up to the end of the file.
void ReadSymbolStrings(CFileA& file, tagJWCBODY& body)
{
    for (tagJWCTEXT& text : body.texts) {
        // Running out of bytes is no failure here: the string keeps what it has and later texts
        // stay empty.
        while (file.GetRemaining() > 0) {
            const uint8_t c = file.ReadU8();
            if (c == 0)
                break;
            text.bytes.push_back(static_cast<char>(c));
        }
        text.bHasString = !text.bytes.empty();
    }
}

ELoadStatus ReadRecords(CFileA& file, const tagJWCHEADER& header, tagJWCBODY& body)
{
    // Must come before the vectors are sized from the header's counts.
    if (!CheckJwcCounts(header, file.GetRemaining()))
        return ELoadStatus::BadValue;
    if (!ReadLines(file, header.lineCount, body.lines) || !ReadArcs(file, header.arcCount, body.arcs))
        return ELoadStatus::Truncated;
    if (header.bSymbol && !file.Skip(static_cast<uint64_t>(header.pointCount) * kJwcPointRecordSize))
        return ELoadStatus::Truncated;
    if (!ReadTexts(file, header.textCount, body.texts))
        return ELoadStatus::Truncated;
    if (!header.bSymbol)
        return ReadDrawingStrings(file, header, body);
    ReadSymbolStrings(file, body);
    return ELoadStatus::Ok;
}

}  // namespace

bool CheckJwcCounts(const tagJWCHEADER& header, uint64_t bytesLeft)
{
    // Each count is first bounded on its own so that the sum cannot overflow.
    const int64_t counts[] = {header.lineCount, header.arcCount, header.bSymbol ? header.pointCount : 0,
                              header.textCount};
    const uint64_t sizes[] = {kJwcLineRecordSize, kJwcArcRecordSize, kJwcPointRecordSize, kJwcTextRecordSize};
    uint64_t need = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (counts[i] < 0 || static_cast<uint64_t>(counts[i]) > bytesLeft / sizes[i])
            return false;
        need += static_cast<uint64_t>(counts[i]) * sizes[i];
    }
    // Counts that fit one by one may not fit together: with 100 bytes left, 4 lines (88) and 1
    // text (24) each pass, but need 112.
    return need <= bytesLeft;
}

// With base 0x12340000, address 0x12340003 gives 3, while 5 stays 5. An address equal to the base
// is not above it and comes back unchanged.
int64_t JwcStringOffset(uint32_t address, uint64_t base)
{
    return address > base ? static_cast<int64_t>(address - base) : static_cast<int64_t>(address);
}

ELoadStatus ReadJwcBody(CFileA& file, const tagJWCHEADER& header, tagJWCBODY& body)
{
    if (header.bSymbol) {
        if (!file.Seek(kJwcSymbolBodyOffset))
            return ELoadStatus::Truncated;
        return ReadRecords(file, header, body);
    }
    // The || chain stops at the first failure and keeps the blocks in file order.
    if (!file.Seek(kJwcDrawingBodyOffset) || !ReadSizeBlocks(file, body) || !ReadLayerBlocks(file, header, body))
        return ELoadStatus::Truncated;
    return ReadRecords(file, header, body);
}
