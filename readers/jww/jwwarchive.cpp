// The archive's persistent-object format: object lists whose entries are new classes, new
// objects of known classes and back-references, resolved through one load map for the whole
// archive; each object is decoded into its class's table of the document.
#include "jwwarchive.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "readers/jww/jwwheader.h"
#include "readers/jww/jwwstring.h"

namespace {

constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kBigTag = 0x7FFF;  // a DWORD tag follows
constexpr uint16_t kClassTag = 0x8000;
constexpr uint32_t kBigClassTag = 0x80000000;
constexpr uint16_t kCountEscape = 0xFFFF;
constexpr size_t kMaxClassName = 63;
constexpr int kMaxListDepth = 32;
constexpr uint64_t kMinEntryBytes = 2;        // a null or back-reference entry is its WORD tag alone
constexpr uint64_t kMinObjectBytes = 2 + 13;  // a tag and the CData fields without the pen width
constexpr uint32_t kNestedReserve = 1024;     // entries sized ahead in a definition's list
constexpr uint32_t kFirstPenWidthVersion = 351;
constexpr uint32_t kFirstSunpouExtrasVersion = 420;
constexpr uint8_t kTenWithCode = 100;  // the line type of a point that carries a symbol code
constexpr uint16_t kSolidRgbColour = 10;
constexpr uint16_t kLayerMask = 0x0F;

struct tabJWWCLASS {
    std::string_view name;
    EJwwClass cls;
};

constexpr tabJWWCLASS tabJwwClasses[] = {
    {"CData", EJwwClass::Data},       {"CDataSen", EJwwClass::Sen},     {"CDataEnko", EJwwClass::Enko},
    {"CDataTen", EJwwClass::Ten},     {"CDataMoji", EJwwClass::Moji},   {"CDataSunpou", EJwwClass::Sunpou},
    {"CDataSolid", EJwwClass::Solid}, {"CDataBlock", EJwwClass::Block}, {"CDataList", EJwwClass::List},
};

// Sizes of the fixed fields of each class after its CData fields.
constexpr size_t kDataBytes = 13;  // without the pen width word
constexpr size_t kPenWidthBytes = 2;
constexpr size_t kSenBytes = 4 * 8;
constexpr size_t kEnkoBytes = 7 * 8 + 4;
constexpr size_t kTenBytes = 2 * 8 + 4;
constexpr size_t kTenCodeBytes = 4 + 2 * 8;
constexpr size_t kMojiBytes = 4 * 8 + 4 + 4 * 8;
constexpr size_t kSolidBytes = 8 * 8;
constexpr size_t kBlockBytes = 5 * 8 + 4;
constexpr size_t kListBytes = 3 * 4;

// Little-endian fields of a fixed-size run that the file handed over in one piece.
class CFieldCursor {
public:
    explicit CFieldCursor(const unsigned char* p) : m_p(p) {}
    uint8_t U8() { return Get<uint8_t>(); }
    uint16_t U16() { return Get<uint16_t>(); }
    uint32_t U32() { return Get<uint32_t>(); }
    double Double() { return Get<double>(); }

private:
    template <typename T>
    T Get()
    {
        T v;
        std::memcpy(&v, m_p, sizeof v);  // the supported targets are little-endian
        m_p += sizeof v;
        return v;
    }

    const unsigned char* m_p;
};

// One entry of the load map: a class, or an object with its place in its class's table.
struct tagLOADENTRY {
    EJwwClass cls = EJwwClass::Data;
    bool bClass = false;
    uint32_t index = 0;
};

class CJwwArchive {
public:
    CJwwArchive(CFileA& file, tagJWWDOCUMENT& doc, tagLOADNOTES* notes)
        : m_file(file), m_doc(doc), m_pNotes(notes), m_bPenWidth(doc.header.version >= kFirstPenWidthVersion),
          m_bSunpouExtras(doc.header.version >= kFirstSunpouExtrasVersion),
          m_nDataBytes(m_bPenWidth ? kDataBytes + kPenWidthBytes : kDataBytes)
    {
        // Every entry past the null one at index 0 costs the file at least a tag and a CData.
        m_vecLoadMap.reserve(1 + file.GetRemaining() / kMinObjectBytes);
        // Lines are most of a drawing: their table is sized for a file of nothing else, so that
        // it never moves while it grows.
        doc.sens.reserve(file.GetRemaining() / (kMinObjectBytes + kSenBytes));
        m_vecLoadMap.emplace_back();
    }

    ELoadStatus ReadList(std::vector<tagJWWOBJREF>& out, int depth);

private:
    ELoadStatus ReadEntry(std::vector<tagJWWOBJREF>& out, int depth);
    ELoadStatus ReadNewClass(EJwwClass& cls);
    ELoadStatus ReadObject(EJwwClass cls, std::vector<tagJWWOBJREF>& out, int depth);
    ELoadStatus ReadBlockDef(tagJWWLIST& list, int depth);

    // A new object without nested objects: the index it takes first is still free once it is read.
    template <typename T>
    T& NewObject(std::vector<T>& table, EJwwClass cls, std::vector<tagJWWOBJREF>& out)
    {
        const auto index = static_cast<uint32_t>(table.size());
        m_vecLoadMap.push_back({cls, false, index});
        out.push_back({cls, index});
        return table.emplace_back();
    }

    // Takes the CData fields and ownBytes more from the file and decodes the CData part; null
    // when the file ends first (it has then failed, which the caller checks).
    const unsigned char* TakeObject(size_t ownBytes, tagJWWDATA& d);
    void DecodeData(CFieldCursor& c, tagJWWDATA& d);
    void ReadData(tagJWWDATA& d);
    void ReadSen(tagJWWSEN& s);
    void ReadEnko(tagJWWENKO& e);
    void ReadTen(tagJWWTEN& t);
    void ReadMoji(tagJWWMOJI& m);
    void ReadSunpou(tagJWWSUNPOU& s);
    void ReadSolid(tagJWWSOLID& s);
    void ReadBlock(tagJWWBLOCK& b);

    CFileA& m_file;
    tagJWWDOCUMENT& m_doc;
    tagLOADNOTES* m_pNotes;
    bool m_bPenWidth;      // CData has the pen width word (version 351 and higher)
    bool m_bSunpouExtras;  // dimensions have their SXF fields (version 420 and higher)
    size_t m_nDataBytes;   // the CData fields of this version
    std::vector<tagLOADENTRY> m_vecLoadMap;
    // Texts nearly always share one font: its name is converted once.
    tagJWWRAWSTRING m_rawString;
    tagJWWRAWSTRING m_rawFont;
    std::string m_strFont;
};

ELoadStatus CJwwArchive::ReadList(std::vector<tagJWWOBJREF>& out, int depth)
{
    uint32_t count = m_file.ReadU16();
    if (count == kCountEscape)
        count = m_file.ReadU32();
    if (m_file.IsFailed() || count > m_file.GetRemaining() / kMinEntryBytes)
        return ELoadStatus::Truncated;
    // Nested counts, each checked on its own, could together claim far more than the file
    // holds: a definition's list is sized ahead only up to a small bound.
    out.reserve(depth == 0 ? count : std::min(count, kNestedReserve));
    for (uint32_t i = 0; i < count; ++i) {
        const ELoadStatus status = ReadEntry(out, depth);
        if (status != ELoadStatus::Ok)
            return status;
    }
    return ELoadStatus::Ok;
}

ELoadStatus CJwwArchive::ReadEntry(std::vector<tagJWWOBJREF>& out, int depth)
{
    const uint16_t tag = m_file.ReadU16();
    if (m_file.IsFailed())
        return ELoadStatus::Truncated;
    if (tag == kNewClassTag) {
        EJwwClass cls;
        const ELoadStatus status = ReadNewClass(cls);
        return status == ELoadStatus::Ok ? ReadObject(cls, out, depth) : status;
    }
    uint32_t index = tag & ~kClassTag;
    bool isClassTag = (tag & kClassTag) != 0;
    if (tag == kBigTag) {
        const uint32_t big = m_file.ReadU32();
        if (m_file.IsFailed())
            return ELoadStatus::Truncated;
        index = big & ~kBigClassTag;
        isClassTag = (big & kBigClassTag) != 0;
    }
    if (index == 0 && !isClassTag) {
        // A list of this format holds objects only; a null entry has nothing to convert.
        AddNote(m_pNotes, "jww.null-object");
        return ELoadStatus::Ok;
    }
    if (index == 0 || index >= m_vecLoadMap.size())
        return ELoadStatus::BadIndex;
    const tagLOADENTRY entry = m_vecLoadMap[index];
    // A class tag must name a class and a back-reference an object.
    if (entry.bClass != isClassTag)
        return ELoadStatus::BadIndex;
    if (isClassTag)
        return ReadObject(entry.cls, out, depth);
    out.push_back({entry.cls, entry.index});
    return ELoadStatus::Ok;
}

ELoadStatus CJwwArchive::ReadNewClass(EJwwClass& cls)
{
    m_file.ReadU16();  // schema: any is accepted
    const uint16_t length = m_file.ReadU16();
    if (m_file.IsFailed())
        return ELoadStatus::Truncated;
    if (length > kMaxClassName)
        return ELoadStatus::BadClass;
    char name[kMaxClassName];
    if (m_file.Read(name, length) != length)
        return ELoadStatus::Truncated;
    for (const tabJWWCLASS& c : tabJwwClasses) {
        if (c.name == std::string_view(name, length)) {
            cls = c.cls;
            m_vecLoadMap.push_back({cls, true, 0});
            return ELoadStatus::Ok;
        }
    }
    return ELoadStatus::BadClass;
}

ELoadStatus CJwwArchive::ReadObject(EJwwClass cls, std::vector<tagJWWOBJREF>& out, int depth)
{
    switch (cls) {
    case EJwwClass::Data:
        ReadData(NewObject(m_doc.datas, cls, out));
        break;
    case EJwwClass::Sen:
        ReadSen(NewObject(m_doc.sens, cls, out));
        break;
    case EJwwClass::Enko:
        ReadEnko(NewObject(m_doc.enkos, cls, out));
        break;
    case EJwwClass::Ten:
        ReadTen(NewObject(m_doc.tens, cls, out));
        break;
    case EJwwClass::Moji:
        ReadMoji(NewObject(m_doc.mojis, cls, out));
        break;
    case EJwwClass::Sunpou:
        ReadSunpou(NewObject(m_doc.sunpous, cls, out));
        break;
    case EJwwClass::Solid:
        ReadSolid(NewObject(m_doc.solids, cls, out));
        break;
    case EJwwClass::Block:
        ReadBlock(NewObject(m_doc.blocks, cls, out));
        break;
    case EJwwClass::List: {
        // The definition takes its place first, so that its own entities may refer to it; it is
        // read aside because nested definitions grow the table meanwhile.
        const auto index = static_cast<uint32_t>(m_doc.lists.size());
        m_vecLoadMap.push_back({cls, false, index});
        m_doc.lists.emplace_back();
        tagJWWLIST list;
        const ELoadStatus status = ReadBlockDef(list, depth);
        if (status != ELoadStatus::Ok)
            return status;
        m_doc.lists[index] = std::move(list);
        out.push_back({cls, index});
        break;
    }
    }
    return m_file.IsFailed() ? ELoadStatus::Truncated : ELoadStatus::Ok;
}

ELoadStatus CJwwArchive::ReadBlockDef(tagJWWLIST& list, int depth)
{
    if (depth >= kMaxListDepth)
        return ELoadStatus::TooDeep;
    const unsigned char* p = TakeObject(kListBytes, list.data);
    if (!p)
        return ELoadStatus::Truncated;
    CFieldCursor c(p);
    list.number = c.U32();
    list.referenced = c.U32();  // then the creation time, not used
    if (!ReadJwwString(m_file, list.name))
        return ELoadStatus::Truncated;
    return ReadList(list.entities, depth + 1);
}

const unsigned char* CJwwArchive::TakeObject(size_t ownBytes, tagJWWDATA& d)
{
    const unsigned char* p = m_file.Take(m_nDataBytes + ownBytes);
    if (!p)
        return nullptr;
    CFieldCursor c(p);
    DecodeData(c, d);
    return p + m_nDataBytes;
}

void CJwwArchive::DecodeData(CFieldCursor& c, tagJWWDATA& d)
{
    d.curveGroup = c.U32();
    d.lineType = c.U8();
    d.colour = c.U16();
    if (m_bPenWidth)
        d.penWidth = c.U16();
    const uint16_t layer = c.U16();
    const uint16_t group = c.U16();
    d.flags = c.U16();
    if (layer > kLayerMask || group > kLayerMask)
        AddNote(m_pNotes, "jww.layer-out-of-range");
    d.layer = static_cast<int16_t>((group & kLayerMask) * 16 + (layer & kLayerMask));
}

void CJwwArchive::ReadData(tagJWWDATA& d)
{
    TakeObject(0, d);
}

void CJwwArchive::ReadSen(tagJWWSEN& s)
{
    const unsigned char* p = TakeObject(kSenBytes, s.data);
    if (!p)
        return;
    CFieldCursor c(p);
    s.x1 = c.Double();
    s.y1 = c.Double();
    s.x2 = c.Double();
    s.y2 = c.Double();
}

void CJwwArchive::ReadEnko(tagJWWENKO& e)
{
    const unsigned char* p = TakeObject(kEnkoBytes, e.data);
    if (!p)
        return;
    CFieldCursor c(p);
    e.cx = c.Double();
    e.cy = c.Double();
    e.radius = c.Double();
    e.start = c.Double();
    e.arc = c.Double();
    e.tilt = c.Double();
    e.flatness = c.Double();
    e.fullCircle = c.U32();
}

void CJwwArchive::ReadTen(tagJWWTEN& t)
{
    const unsigned char* p = TakeObject(kTenBytes, t.data);
    if (!p)
        return;
    CFieldCursor c(p);
    t.x = c.Double();
    t.y = c.Double();
    t.temporary = c.U32();
    if (t.data.lineType != kTenWithCode)
        return;
    p = m_file.Take(kTenCodeBytes);
    if (!p)
        return;
    CFieldCursor code(p);
    t.code = code.U32();
    t.rotation = code.Double();
    t.scale = code.Double();
}

void CJwwArchive::ReadMoji(tagJWWMOJI& m)
{
    const unsigned char* p = TakeObject(kMojiBytes, m.data);
    if (!p)
        return;
    CFieldCursor c(p);
    m.x1 = c.Double();
    m.y1 = c.Double();
    m.x2 = c.Double();
    m.y2 = c.Double();
    m.textType = c.U32();
    m.width = c.Double();
    m.height = c.Double();
    m.spacing = c.Double();
    m.angle = c.Double();
    // A short string sets the file's failure flag, which the caller checks.
    if (!ReadJwwRawString(m_file, m_rawString))
        return;
    if (m_rawString.bytes != m_rawFont.bytes || m_rawString.bUtf16 != m_rawFont.bUtf16) {
        std::swap(m_rawString, m_rawFont);
        ConvertJwwString(m_rawFont, m_strFont);
    }
    m.font = m_strFont;
    if (ReadJwwRawString(m_file, m_rawString))
        ConvertJwwString(m_rawString, m.text);
}

void CJwwArchive::ReadSunpou(tagJWWSUNPOU& s)
{
    ReadData(s.data);
    ReadSen(s.line);
    ReadMoji(s.text);
    if (!m_bSunpouExtras)
        return;
    s.sxfMode = m_file.ReadU16();
    ReadSen(s.ext1);
    ReadSen(s.ext2);
    for (tagJWWTEN& t : s.points)
        ReadTen(t);
}

void CJwwArchive::ReadSolid(tagJWWSOLID& s)
{
    const unsigned char* p = TakeObject(kSolidBytes, s.data);
    if (!p)
        return;
    CFieldCursor c(p);
    for (tagBPOINT& corner : s.corners) {
        corner.x = c.Double();
        corner.y = c.Double();
    }
    if (s.data.colour == kSolidRgbColour)
        s.rgb = m_file.ReadU32();
}

void CJwwArchive::ReadBlock(tagJWWBLOCK& b)
{
    const unsigned char* p = TakeObject(kBlockBytes, b.data);
    if (!p)
        return;
    CFieldCursor c(p);
    b.refX = c.Double();
    b.refY = c.Double();
    b.scaleX = c.Double();
    b.scaleY = c.Double();
    b.rotation = c.Double();
    b.number = c.U32();
}

}  // namespace

ELoadStatus ReadJwwDocument(CFileA& file, tagJWWDOCUMENT& doc, tagLOADNOTES* notes)
{
    ELoadStatus status = ReadJwwHeader(file, doc.header);
    if (status != ELoadStatus::Ok)
        return status;
    CJwwArchive archive(file, doc, notes);
    status = archive.ReadList(doc.entities, 0);
    if (status == ELoadStatus::Ok)
        status = archive.ReadList(doc.blockDefs, 0);
    return status;
}
