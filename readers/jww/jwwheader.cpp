// The JWW and JWS header: signature, version and memo, then the drawing header field by field
// (keeping paper, layers, pens, SXF tables and text sizes) or the short symbol header.
#include "jwwheader.h"

#include <cstring>

#include "readers/jww/jwwstring.h"

namespace {

// Together with the 192 bytes of padding below, these 8 bytes make up the 200-byte signature area
// of a symbol; a drawing's version follows directly after the 8.
constexpr size_t kSignatureSize = 8;
constexpr uint64_t kSymbolPadding = 192;  // the symbol signature area runs to offset 200
constexpr uint32_t kAcceptedVersions[] = {230, 300, 351, 420, 600, 700};
constexpr uint32_t kFirstSxfVersion = 420;
constexpr uint32_t kVersion230 = 230;
constexpr int kLayerNames = 256;
constexpr int kGroupNames = 16;
constexpr int kSxfColourCount = 257;
// Each line type record is a name, a 4-byte segment count and ten 8-byte lengths, of which the
// first is kept and 72 bytes are stepped over.
constexpr uint64_t kSxfLineTypeRest = 9 * 8;  // the nine lengths after the first

// The unused blocks between the kept fields, by step of the drawing layout.
constexpr uint64_t kSkipSteps8And9 = 84 + 72;
constexpr uint64_t kSkipStep12 = 28;
constexpr uint64_t kSkipStep13 = 16;  // absent in version 230
constexpr uint64_t kSkipStep14 = 52;
constexpr uint64_t kSkipStep15 = 280;
constexpr uint64_t kSkipStep15V230 = 96;
constexpr uint64_t kSkipStep16 = 88;
constexpr uint64_t kSkipStep18 = 596;
constexpr uint64_t kSkipStep20AfterName = 16;
constexpr uint64_t kSkipStep21 = 33 * 16;
constexpr uint64_t kSkipStep24 = 100;
constexpr uint64_t kSkipSymbolStep6 = 200;

// Each group takes 148 bytes: 20 for its own fields and 16 pairs of state and protection at 8
// bytes each. The protection words must be read even though they are dropped, or every later field
// shifts.
void ReadLayerGroups(CFileA& file, tagJWWHEADER& h)
{
    for (tagJWWLAYERGROUP& g : h.groups) {
        g.state = file.ReadU32();
        g.writeLayer = file.ReadU32();
        g.scale = file.ReadDouble();
        g.protection = file.ReadU32();
        for (uint32_t& state : g.layerState) {
            state = file.ReadU32();
            file.ReadU32();  // protection
        }
    }
}

// The work happens in the loop condition, so the first string that fails ends the loop. The caller
// learns of it from the file's failure flag.
void SkipStrings(CFileA& file, int count)
{
    for (int i = 0; i < count && SkipJwwString(file); ++i) {
    }
}

// The order is fixed: 257 colour and width pairs, 257 names each followed by 16 bytes, a 528-byte
// block, then 33 line types. The names vary in length, so they have to be walked one by one.
void ReadSxfTables(CFileA& file, tagJWWHEADER& h)
{
    for (uint32_t& colour : h.sxfColours) {
        colour = file.ReadU32();
        file.ReadU32();  // width
    }
    for (int i = 0; i < kSxfColourCount && SkipJwwString(file); ++i)
        file.Skip(kSkipStep20AfterName);
    file.Skip(kSkipStep21);
    for (tagJWWSXFLINETYPE& type : h.sxfLineTypes) {
        if (!SkipJwwString(file))
            return;
        type.segments = file.ReadU32();
        type.first = file.ReadDouble();
        file.Skip(kSxfLineTypeRest);
    }
}

// Fields are found only by their position, so the reads and skips must keep this order and these
// sizes. Failures are not checked at each step; the test at the end covers them all.
ELoadStatus ReadDrawingHeader(CFileA& file, tagJWWHEADER& h)
{
    h.paperCode = file.ReadU32();
    h.writeGroup = file.ReadU32();
    ReadLayerGroups(file, h);
    file.Skip(kSkipSteps8And9);
    SkipStrings(file, kLayerNames);
    SkipStrings(file, kGroupNames);
    file.Skip(kSkipStep12);
    // Version 230 lacks this block and has 96 instead of 280 bytes at step 15, so its header is
    // 200 bytes shorter here.
    if (h.version != kVersion230)
        file.Skip(kSkipStep13);
    file.Skip(kSkipStep14);
    file.Skip(h.version == kVersion230 ? kSkipStep15V230 : kSkipStep15);
    file.Skip(kSkipStep16);
    for (uint32_t& colour : h.penColours) {
        colour = file.ReadU32();
        file.ReadU32();  // width
    }
    file.Skip(kSkipStep18);
    // Below version 420 the SXF arrays keep their zeros, and the table builder uses its standard
    // colours and line types instead.
    if (h.version >= kFirstSxfVersion)
        ReadSxfTables(file, h);
    for (tagJWWTEXTSIZE& size : h.textSizes) {
        size.width = file.ReadDouble();
        size.height = file.ReadDouble();
        size.spacing = file.ReadDouble();
        size.colour = file.ReadU32();
    }
    file.Skip(kSkipStep24);
    return file.IsFailed() ? ELoadStatus::Truncated : ELoadStatus::Ok;
}

ELoadStatus ReadSymbolHeader(CFileA& file, tagJWWHEADER& h)
{
    h.origin.x = file.ReadDouble();
    h.origin.y = file.ReadDouble();
    file.Skip(kSkipSymbolStep6);
    h.symbolExtents.x1 = file.ReadDouble();
    h.symbolExtents.y1 = file.ReadDouble();
    h.symbolExtents.x2 = file.ReadDouble();
    h.symbolExtents.y2 = file.ReadDouble();
    return file.IsFailed() ? ELoadStatus::Truncated : ELoadStatus::Ok;
}

}  // namespace

bool IsAcceptedJwwVersion(uint32_t version)
{
    // Only exact matches count: 500 is refused although it lies between 420 and 600.
    for (uint32_t accepted : kAcceptedVersions)
        if (version == accepted)
            return true;
    return false;
}

ELoadStatus ReadJwwHeader(CFileA& file, tagJWWHEADER& header)
{
    char signature[kSignatureSize];
    if (file.Read(signature, kSignatureSize) != kSignatureSize)
        return ELoadStatus::Truncated;
    // Any other signature is taken for a symbol, so a foreign file is turned away only by the
    // version check. The size of 8 leaves out the constant's terminating zero.
    header.bSymbol = std::memcmp(signature, kJwwSignature, kSignatureSize) != 0;
    if (header.bSymbol)
        file.Skip(kSymbolPadding);
    const uint32_t version = file.ReadU32();
    if (file.IsFailed())
        return ELoadStatus::Truncated;
    // Stored only after a successful read, so a version of 0 tells the reader that the file ended
    // too early.
    header.version = version;
    // The memo comes before the version check, so that a refused file still shows its title.
    const bool memoRead = header.bSymbol || ReadJwwString(file, header.memo);
    // Tested before the memo's result: a refused version with a cut-off memo gives BadVersion, not
    // Truncated.
    if (!IsAcceptedJwwVersion(version))
        return ELoadStatus::BadVersion;
    if (!memoRead)
        return ELoadStatus::Truncated;
    return header.bSymbol ? ReadSymbolHeader(file, header) : ReadDrawingHeader(file, header);
}
