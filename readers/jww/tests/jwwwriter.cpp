// Writing JWW and JWS archives field by field, as the reader's tests and fuzz seeds need them.
#include "jwwwriter.h"

#include <cstring>
#include <iterator>

#include "base/textcodec.h"
#include "model/linestyles.h"

namespace {

// A name such as "c12" (built step by step: GCC 12 warns falsely on literal + temporary).
std::string Numbered(char prefix, size_t i)
{
    std::string name(1, prefix);
    name += std::to_string(i);
    return name;
}

// Both thresholds are tested against m_nVersion when an object is written, so the last header
// written decides the object layout. DrawingBody tests the header it is given.
constexpr uint32_t kFirstPenWidthVersion = 351;
constexpr uint32_t kFirstSxfVersion = 420;

// The name is written into the new-class tag byte for byte. A value outside the list gives an
// empty name, which NewClassTag writes with a length of 0.
const char* ClassName(EJwwClass cls)
{
    switch (cls) {
    case EJwwClass::Data: return "CData";
    case EJwwClass::Sen: return "CDataSen";
    case EJwwClass::Enko: return "CDataEnko";
    case EJwwClass::Ten: return "CDataTen";
    case EJwwClass::Moji: return "CDataMoji";
    case EJwwClass::Sunpou: return "CDataSunpou";
    case EJwwClass::Solid: return "CDataSolid";
    case EJwwClass::Block: return "CDataBlock";
    case EJwwClass::List: return "CDataList";
    }
    return "";
}

}  // namespace

tagJWWHEADER CJwwWriter::MakeDrawingHeader(uint32_t version)
{
    tagJWWHEADER h;
    h.version = version;
    h.paperCode = 3;
    for (tagJWWLAYERGROUP& g : h.groups) {
        g.state = 2;
        g.layerState.fill(2);
    }
    h.penColours = {0x00FFFFFF, 0x00C0C000, 0x00000000, 0x0000C000, 0x0000C0C0,
                    0x00C000C0, 0x00FF0000, 0x00808000, 0x008000FF, 0x00C0C0C0};
    if (version >= kFirstSxfVersion) {
        // The standard SXF colours and line types, as the CAD program writes them.
        const uint32_t colours[] = {0x00000000, 0x00000000, 0x000000FF, 0x0000FF00, 0x00FF0000, 0x0000FFFF,
                                    0x00FF00FF, 0x00FFFF00, 0x00FFFFFF, 0x008000C0, 0x004080C0, 0x000080FF,
                                    0x0080C080, 0x00FF8000, 0x00FF4080, 0x00C0C0C0, 0x00808080};
        // Fills only the first 17 entries; the rest keep the defaults of tagJWWHEADER. Below
        // version 420 the whole table does, and DrawingBody then leaves it out.
        std::memcpy(h.sxfColours.data(), colours, sizeof colours);
        const uint8_t styles[] = {0, 0, 2, 3, 5, 7, 12, 1, 4, 6, 8, 9, 10, 11, 13, 14};
        // The position in styles is the SXF number and the value there indexes tabLineStyles:
        // entry 6 takes the segment count and first length of style 12.
        for (size_t i = 0; i < std::size(styles); ++i)
            h.sxfLineTypes[i] = {static_cast<uint32_t>(tabLineStyles[styles[i]].count),
                                 static_cast<double>(tabLineStyles[styles[i]].lengths[0])};
    }
    for (size_t i = 0; i < h.textSizes.size(); ++i) {
        const double size = 2.0 + static_cast<double>(i);
        h.textSizes[i] = {size, size, 0, static_cast<uint32_t>(i % 10)};
    }
    return h;
}

tagJWWHEADER CJwwWriter::MakeSymbolHeader(uint32_t version)
{
    tagJWWHEADER h;
    h.bSymbol = true;
    h.version = version;
    h.symbolExtents = {0, 0, 100, 50};
    return h;
}

CJwwWriter& CJwwWriter::U8(uint8_t v)
{
    m_strBytes += static_cast<char>(v);
    return *this;
}

CJwwWriter& CJwwWriter::U16(uint16_t v)
{
    return U8(v & 0xFF).U8(v >> 8);
}

// Low word first, and U16 puts the low byte first, so 0x12345678 is written as 78 56 34 12.
CJwwWriter& CJwwWriter::U32(uint32_t v)
{
    return U16(v & 0xFFFF).U16(v >> 16);
}

CJwwWriter& CJwwWriter::Double(double v)
{
    char bytes[8];
    std::memcpy(bytes, &v, sizeof bytes);
    // The length is passed explicitly because a double's bytes may include zeros. They go out in
    // the host's own order, which agrees with U16 and U32 on a little-endian machine.
    return Raw({bytes, sizeof bytes});
}

CJwwWriter& CJwwWriter::Raw(std::string_view bytes)
{
    m_strBytes += bytes;
    return *this;
}

CJwwWriter& CJwwWriter::Fill(size_t count, uint8_t byte)
{
    m_strBytes.append(count, static_cast<char>(byte));
    return *this;
}

CJwwWriter& CJwwWriter::String(std::string_view cp932)
{
    const size_t n = cp932.size();
    // 254 bytes take the single length byte FE. 255 no longer fit, as FF announces the WORD, so a
    // length of 300 is written as FF 2C 01.
    if (n < 0xFF)
        U8(static_cast<uint8_t>(n));
    else if (n < 0xFFFE)  // a WORD of 0xFFFE would mark UTF-16
        U8(0xFF).U16(static_cast<uint16_t>(n));
    else
        U8(0xFF).U16(0xFFFF).U32(static_cast<uint32_t>(n));
    return Raw(cp932);
}

CJwwWriter& CJwwWriter::Utf16String(std::u16string_view units)
{
    U8(0xFF).U16(0xFFFE);
    const size_t n = units.size();
    // The count is in code units, not bytes: two units give FF FE FF 02 and then four bytes. After
    // the marker a WORD of 0xFFFE is a plain count, so only 0xFFFF switches to the DWORD.
    if (n < 0xFF)
        U8(static_cast<uint8_t>(n));
    else if (n < 0xFFFF)
        U8(0xFF).U16(static_cast<uint16_t>(n));
    else
        U8(0xFF).U16(0xFFFF).U32(static_cast<uint32_t>(n));
    for (char16_t u : units)
        U16(u);
    return *this;
}

CJwwWriter& CJwwWriter::Header(const tagJWWHEADER& header)
{
    return Intro(header).Body(header);
}

CJwwWriter& CJwwWriter::Intro(const tagJWWHEADER& header)
{
    // Intro and Body each set the version, so either can be used alone. It must be set before the
    // first object, since DataFields and NewClassTag depend on it.
    m_nVersion = header.version;
    if (header.bSymbol)
        Raw("JwsData.").Fill(192, '.');
    else
        Raw("JwwData.");
    U32(header.version);
    if (!header.bSymbol)
        String(Utf8ToCp932(header.memo));
    return *this;
}

CJwwWriter& CJwwWriter::Body(const tagJWWHEADER& header)
{
    m_nVersion = header.version;
    if (header.bSymbol)
        SymbolBody(header);
    else
        DrawingBody(header);
    return *this;
}

// The order and size of every step are the file layout; a reader finds each field only by having
// consumed all the earlier ones exactly.
void CJwwWriter::DrawingBody(const tagJWWHEADER& h)
{
    U32(h.paperCode).U32(h.writeGroup);
    for (const tagJWWLAYERGROUP& g : h.groups) {
        U32(g.state).U32(g.writeLayer).Double(g.scale).U32(g.protection);
        for (uint32_t state : g.layerState)
            U32(state).U32(0);
    }
    Fill(84 + 72, kFillByte);
    // The names run from "0" to "9435", so their lengths go from one to four bytes.
    for (int i = 0; i < 256; ++i)
        String(std::to_string(i * 37));
    for (int i = 0; i < 15; ++i)
        String(Numbered('G', i));
    String(std::string(300, 'g'));
    Fill(28, kFillByte);
    // The test is for version 230 exactly, not for a range. With the 96 bytes in place of 280
    // below, such a header is 200 bytes shorter at this point.
    if (h.version != 230)
        Fill(16, kFillByte);
    Fill(52, kFillByte);
    Fill(h.version == 230 ? 96 : 280, kFillByte);
    Fill(88, kFillByte);
    for (uint32_t colour : h.penColours)
        U32(colour).U32(1);
    Fill(596, kFillByte);
    if (h.version >= kFirstSxfVersion) {
        for (uint32_t colour : h.sxfColours)
            U32(colour).U32(1);
        for (int i = 0; i < 257; ++i)
            String(Numbered('c', i)).Fill(16, kFillByte);
        Fill(33 * 16, kFillByte);
        for (size_t i = 0; i < h.sxfLineTypes.size(); ++i) {
            String(Numbered('t', i)).U32(h.sxfLineTypes[i].segments).Double(h.sxfLineTypes[i].first);
            // Only the first length of a line type is real; nine values of -1 fill up its ten
            // places.
            for (int k = 0; k < 9; ++k)
                Double(-1);
        }
    }
    for (const tagJWWTEXTSIZE& size : h.textSizes)
        Double(size.width).Double(size.height).Double(size.spacing).U32(size.colour);
    Fill(100, kFillByte);
}

// Nothing here depends on the version or on strings: these 248 bytes follow the 204 of Intro, so a
// symbol header is 452 bytes long.
void CJwwWriter::SymbolBody(const tagJWWHEADER& h)
{
    Double(h.origin.x).Double(h.origin.y);
    Fill(200, kFillByte);
    Double(h.symbolExtents.x1).Double(h.symbolExtents.y1).Double(h.symbolExtents.x2).Double(h.symbolExtents.y2);
}

// Only the count is written, and nothing checks it against the entries that follow. Null tags,
// back-references and objects each make one entry.
CJwwWriter& CJwwWriter::BeginList(uint32_t count)
{
    if (count < 0xFFFF)
        return U16(static_cast<uint16_t>(count));
    return U16(0xFFFF).U32(count);
}

// A null entry takes no load-map index, so the numbering of later objects is unchanged.
CJwwWriter& CJwwWriter::Null()
{
    return U16(0);
}

// The WORD 0x7FFF announces the DWORD, which is why an index of 0x7FFF or more cannot use the
// short form.
void CJwwWriter::Tag32(uint32_t tag)
{
    U16(0x7FFF).U32(tag);
}

// The index is not compared with m_nNextIndex, and the reference takes no index of its own.
CJwwWriter& CJwwWriter::BackRef(uint32_t index)
{
    if (m_bBigTags || index >= 0x7FFF)
        Tag32(index);
    else
        U16(static_cast<uint16_t>(index));
    return *this;
}

// The version serves as the class's schema word. The class is not entered in m_classIndex, so a
// later ObjectTag for the same class still writes its own new-class tag. This tag has the same
// form whether or not big tags are on.
CJwwWriter& CJwwWriter::NewClassTag(std::string_view name)
{
    U16(0xFFFF).U16(static_cast<uint16_t>(m_nVersion)).U16(static_cast<uint16_t>(name.size())).Raw(name);
    ++m_nNextIndex;
    return *this;
}

// Classes and objects share one numbering. On a new writer the first Sen makes its class 1 and the
// object 2; a second Sen writes 0x8001 and becomes 3; a first Enko then makes class 4 and object
// 5.
uint32_t CJwwWriter::ObjectTag(EJwwClass cls)
{
    uint32_t& classIndex = m_classIndex[static_cast<size_t>(cls)];
    if (classIndex == 0) {
        // The index must be stored before NewClassTag, which advances m_nNextIndex past it.
        classIndex = m_nNextIndex;
        NewClassTag(ClassName(cls));
    } else if (m_bBigTags || classIndex >= 0x7FFF) {
        // The top bit tells a class tag from a back-reference, as 0x8000 does in the short form.
        // Class 1 is written as FF 7F 01 00 00 80.
        Tag32(0x80000000u | classIndex);
    } else {
        U16(static_cast<uint16_t>(0x8000 | classIndex));
    }
    return m_nNextIndex++;
}

// The common fields take 13 bytes, or 15 from version 351 on with the pen width.
CJwwWriter& CJwwWriter::DataFields(const tagJWWDATA& d, uint16_t layerWord, uint16_t groupWord)
{
    U32(d.curveGroup).U8(d.lineType).U16(d.colour);
    if (m_nVersion >= kFirstPenWidthVersion)
        U16(d.penWidth);
    return U16(layerWord).U16(groupWord).U16(d.flags);
}

CJwwWriter& CJwwWriter::DataFields(const tagJWWDATA& d)
{
    // The low four bits are the layer and the rest the group: 0x35 gives layer 5 in group 3. The
    // unsigned cast keeps a negative value from shifting in sign bits, so -1 gives 15 and 0x0FFF.
    const auto layer = static_cast<uint16_t>(d.layer);
    return DataFields(d, layer & 0x0F, layer >> 4);
}

// Writes no tag, so that Sunpou can embed the same fields inside its own object; TenFields and
// MojiFields work alike.
void CJwwWriter::SenFields(const tagJWWSEN& s)
{
    DataFields(s.data).Double(s.x1).Double(s.y1).Double(s.x2).Double(s.y2);
}

void CJwwWriter::TenFields(const tagJWWTEN& t)
{
    DataFields(t.data).Double(t.x).Double(t.y).U32(t.temporary);
    // These 20 bytes exist only for line type 100; for other types the code, rotation and scale in
    // the record are dropped.
    if (t.data.lineType == 100)
        U32(t.code).Double(t.rotation).Double(t.scale);
}

void CJwwWriter::MojiFields(const tagJWWMOJI& m)
{
    DataFields(m.data).Double(m.x1).Double(m.y1).Double(m.x2).Double(m.y2).U32(m.textType);
    Double(m.width).Double(m.height).Double(m.spacing).Double(m.angle);
    String(Utf8ToCp932(m.font)).String(Utf8ToCp932(m.text));
}

uint32_t CJwwWriter::Data(const tagJWWDATA& data)
{
    const uint32_t index = ObjectTag(EJwwClass::Data);
    DataFields(data);
    return index;
}

uint32_t CJwwWriter::Sen(const tagJWWSEN& sen)
{
    // The tag must precede the fields, so the index is taken first and kept for the return value.
    // The other object calls keep the same order.
    const uint32_t index = ObjectTag(EJwwClass::Sen);
    SenFields(sen);
    return index;
}

uint32_t CJwwWriter::Sen(const tagJWWDATA& data, double x1, double y1, double x2, double y2)
{
    return Sen(tagJWWSEN{data, x1, y1, x2, y2});
}

uint32_t CJwwWriter::Enko(const tagJWWENKO& e)
{
    const uint32_t index = ObjectTag(EJwwClass::Enko);
    DataFields(e.data).Double(e.cx).Double(e.cy).Double(e.radius).Double(e.start).Double(e.arc);
    Double(e.tilt).Double(e.flatness).U32(e.fullCircle);
    return index;
}

uint32_t CJwwWriter::Ten(const tagJWWTEN& ten)
{
    const uint32_t index = ObjectTag(EJwwClass::Ten);
    TenFields(ten);
    return index;
}

uint32_t CJwwWriter::Moji(const tagJWWMOJI& moji)
{
    const uint32_t index = ObjectTag(EJwwClass::Moji);
    MojiFields(moji);
    return index;
}

// A dimension is one object with one index. Its lines, text and points are written with their full
// common fields but without tags, so they cannot be the target of a back-reference.
uint32_t CJwwWriter::Sunpou(const tagJWWSUNPOU& s)
{
    const uint32_t index = ObjectTag(EJwwClass::Sunpou);
    DataFields(s.data);
    SenFields(s.line);
    MojiFields(s.text);
    if (m_nVersion >= kFirstSxfVersion) {
        U16(s.sxfMode);
        SenFields(s.ext1);
        SenFields(s.ext2);
        for (const tagJWWTEN& t : s.points)
            TenFields(t);
    }
    return index;
}

uint32_t CJwwWriter::Solid(const tagJWWSOLID& s)
{
    const uint32_t index = ObjectTag(EJwwClass::Solid);
    DataFields(s.data);
    for (const tagBPOINT& p : s.corners)
        Double(p.x).Double(p.y);
    // The colour value follows only for colour number 10; with another number s.rgb is not
    // written.
    if (s.data.colour == 10)
        U32(s.rgb);
    return index;
}

uint32_t CJwwWriter::Block(const tagJWWBLOCK& b)
{
    const uint32_t index = ObjectTag(EJwwClass::Block);
    DataFields(b.data).Double(b.refX).Double(b.refY).Double(b.scaleX).Double(b.scaleY).Double(b.rotation);
    U32(b.number);
    return index;
}

// The definition takes its index before its entries do. If its class is 1 and the definition 2, a
// Sen written next as the first of its class gets class 3 and object 4.
uint32_t CJwwWriter::BeginBlockDef(const tagJWWLIST& list, uint32_t count)
{
    const uint32_t index = ObjectTag(EJwwClass::List);
    DataFields(list.data).U32(list.number).U32(list.referenced).U32(0x5F000000);
    String(Utf8ToCp932(list.name)).BeginList(count);
    return index;
}
