// EXIF reading: the APP1 segment of a JPEG file is read whole (at most 64 KiB by its 16-bit
// length), its directories are decoded into one entry array, and the texts are formatted from
// lookups in that array. Every offset is checked against the segment before it is used.
#include "exif.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "base/textcodec.h"
#include "info/exifflash.h"

namespace {

// Finds the EXIF segment behind the opening JPEG markers and turns selected tags into display
// texts. ReadExif drives the work in a fixed order: ReadApp1Payload fetches the bytes,
// CExifBlock::ReadByteOrder validates the header, ReadEntries flattens the directories, and
// CExifTexts answers lookups for AppendListTexts or AppendDialogRows. ReadByteOrder must succeed
// before other reads of the block, because Get16 and Get32 depend on the flag it sets. CExifTexts
// refers to the block instead of copying it, so the block has to outlive it.
constexpr int32_t kMarkerSoi = 0xFFD8;
constexpr int32_t kMarkerApp0 = 0xFFE0;
constexpr int32_t kMarkerApp1 = 0xFFE1;
constexpr unsigned char kExifSignature[6] = {'E', 'x', 'i', 'f', 0, 0};
constexpr size_t kEntryBytes = 12;

constexpr uint16_t kTypeAscii = 2;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;
constexpr uint16_t kTypeRational = 5;
constexpr uint16_t kTypeUndefined = 7;

// The GPS tags share one entry array with the rest. They stay far below 0x0110, the lowest other
// tag looked up here, so a lookup need not know the directory.
constexpr uint16_t kTagGpsLatitudeRef = 0x0001;
constexpr uint16_t kTagGpsLatitude = 0x0002;
constexpr uint16_t kTagGpsLongitudeRef = 0x0003;
constexpr uint16_t kTagGpsLongitude = 0x0004;
constexpr uint16_t kTagModel = 0x0110;
constexpr uint16_t kTagDateTime = 0x0132;
constexpr uint16_t kTagExposureTime = 0x829A;
constexpr uint16_t kTagFNumber = 0x829D;
constexpr uint16_t kTagExifDirectory = 0x8769;
constexpr uint16_t kTagGpsDirectory = 0x8825;
constexpr uint16_t kTagIsoSpeed = 0x8827;
constexpr uint16_t kTagExifVersion = 0x9000;
constexpr uint16_t kTagFlash = 0x9209;
constexpr uint16_t kTagFocalLength = 0x920A;
constexpr uint16_t kTagPixelXDimension = 0xA002;
constexpr uint16_t kTagPixelYDimension = 0xA003;

// The value field holds the data itself when it fits in four bytes, otherwise an offset into the
// block. Both forms are kept: numbers and offsets need value, while characters need raw, whose
// sequence does not depend on the byte order.
struct tagEXIFENTRY {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    uint32_t value = 0;               // the value field in the block's byte order
    unsigned char raw[4] = {0, 0, 0, 0};  // the value field as stored
};

// The TIFF structure after "Exif\0\0"; offsets in it count from its first byte.
class CExifBlock {
public:
    explicit CExifBlock(std::vector<unsigned char> bytes) : m_vecBytes(std::move(bytes)) {}

    bool ReadByteOrder()
    {
        // Eight bytes hold the byte order mark, the number 42 and the first directory's offset, so
        // FirstDirectoryOffset needs no check of its own.
        if (m_vecBytes.size() < 8)
            return false;
        if (m_vecBytes[0] == 'I' && m_vecBytes[1] == 'I')
            m_bBigEndian = false;
        else if (m_vecBytes[0] == 'M' && m_vecBytes[1] == 'M')
            m_bBigEndian = true;
        else
            return false;
        // Read after the flag is set: 42 taken in the wrong order would come out as 0x2A00.
        return Get16(2) == 42;
    }

    // Appends the entries of the directory at offset that lie inside the block; false when the
    // directory is cut short or starts outside.
    bool ReadDirectory(uint64_t offset, std::vector<tagEXIFENTRY>& entries) const
    {
        if (!Has(offset, 2))
            return false;
        const uint32_t count = Get16(offset);
        const uint64_t first = offset + 2;
        // The unsigned subtraction cannot wrap, since Has() has shown that first is at most the
        // size. With 30 entries declared but 100 bytes left, 100 / 12 = 8 are appended and the
        // result is false.
        const uint64_t fit = (m_vecBytes.size() - first) / kEntryBytes;
        const uint64_t n = count < fit ? count : fit;
        for (uint64_t i = 0; i < n; ++i) {
            const uint64_t at = first + i * kEntryBytes;
            tagEXIFENTRY entry;
            entry.tag = static_cast<uint16_t>(Get16(at));
            entry.type = static_cast<uint16_t>(Get16(at + 2));
            entry.count = Get32(at + 4);
            entry.value = Get32(at + 8);
            std::memcpy(entry.raw, &m_vecBytes[at + 8], 4);
            entries.push_back(entry);
        }
        return n == count;
    }

    uint32_t FirstDirectoryOffset() const { return Get32(4); }

    bool Has(uint64_t offset, uint64_t n) const
    {
        // The offset is compared first and then subtracted, because offset + n could wrap around
        // for huge arguments and pass.
        return offset <= m_vecBytes.size() && n <= m_vecBytes.size() - offset;
    }
    // Callers check Has() first.
    uint32_t Get16(uint64_t at) const
    {
        const unsigned char* p = &m_vecBytes[at];
        return m_bBigEndian ? uint32_t{p[0]} << 8 | p[1] : uint32_t{p[1]} << 8 | p[0];
    }
    uint32_t Get32(uint64_t at) const
    {
        const unsigned char* p = &m_vecBytes[at];
        if (m_bBigEndian)
            return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
        return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }
    std::string_view Bytes(uint64_t at, uint64_t n) const
    {
        return {reinterpret_cast<const char*>(m_vecBytes.data() + at), static_cast<size_t>(n)};
    }
    bool IsBigEndian() const { return m_bBigEndian; }

private:
    std::vector<unsigned char> m_vecBytes;
    bool m_bBigEndian = false;
};

// Positions the file after "Exif\0\0" and returns the rest of the APP1 segment; empty when the
// file does not start with SOI, [APP0], APP1 "Exif".
std::vector<unsigned char> ReadApp1Payload(CFileA& file)
{
    if (file.ReadInt16(true) != kMarkerSoi)
        return {};
    int32_t marker = file.ReadInt16(true);
    // A single APP0 segment may stand before APP1. Its length counts its own two bytes, so a
    // length of 16 leaves 14 to skip.
    if (marker == kMarkerApp0) {
        const int32_t length = file.ReadInt16(true);
        if (length < 2 || !file.Skip(static_cast<uint64_t>(length) - 2))
            return {};
        marker = file.ReadInt16(true);
    }
    if (marker != kMarkerApp1)
        return {};
    const int32_t length = file.ReadInt16(true);
    unsigned char signature[sizeof kExifSignature];
    // The length must cover its own two bytes and the six of the signature. Anything below 8 would
    // make the unsigned payload size further down wrap to a huge number; exactly 8 gives an empty
    // payload.
    if (length < 2 + static_cast<int32_t>(sizeof signature) || file.Read(signature, sizeof signature) != sizeof signature ||
        std::memcmp(signature, kExifSignature, sizeof signature) != 0)
        return {};
    // A segment cut by the end of the file keeps what is there.
    std::vector<unsigned char> payload(static_cast<size_t>(length) - 2 - sizeof signature);
    payload.resize(file.Read(payload.data(), payload.size()));
    return payload;
}

// The first directory, then the EXIF and GPS directories that the first one points to.
std::vector<tagEXIFENTRY> ReadEntries(const CExifBlock& block)
{
    std::vector<tagEXIFENTRY> entries;
    if (!block.ReadDirectory(block.FirstDirectoryOffset(), entries))
        return entries;
    // The bound is fixed before the loop appends, so pointers inside the EXIF and GPS directories
    // are not followed and a directory pointing back at itself cannot keep the loop going.
    const size_t firstCount = entries.size();
    for (size_t i = 0; i < firstCount; ++i) {
        // A copy, because ReadDirectory appends to the same vector and may reallocate it, which
        // would leave a reference dangling.
        const tagEXIFENTRY entry = entries[i];
        if ((entry.tag == kTagExifDirectory || entry.tag == kTagGpsDirectory) && entry.type == kTypeLong &&
            !block.ReadDirectory(entry.value, entries))
            break;
    }
    return entries;
}

// Searches from the back, so of entries with the same tag the last one read wins: the EXIF and GPS
// directories override the first. Null when the tag is absent; the pointer holds until the vector
// changes.
const tagEXIFENTRY* FindEntry(const std::vector<tagEXIFENTRY>& entries, uint16_t tag)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->tag == tag)
            return &*it;
    return nullptr;
}

std::string FormatNumber(const char* format, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

std::string FormatInt(long v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", v);
    return buf;
}

// Text up to the first zero byte, as UTF-8 (cameras write ASCII, Japanese ones code page 932).
std::string AsciiText(std::string_view bytes)
{
    const size_t end = bytes.find('\0');
    return Utf8OrCp932ToUtf8(bytes.substr(0, end));
}

// Numerator and denominator in that order; false outside the block.
bool ReadRational(const CExifBlock& block, uint64_t at, int32_t& num, int32_t& den)
{
    if (!block.Has(at, 8))
        return false;
    num = static_cast<int32_t>(block.Get32(at));
    den = static_cast<int32_t>(block.Get32(at + 4));
    return true;
}

// A zero divisor gives an empty text.
std::string RationalText(const CExifBlock& block, const tagEXIFENTRY& entry)
{
    int32_t num = 0;
    int32_t den = 0;
    if (entry.count == 1) {
        if (!ReadRational(block, entry.value, num, den))
            return {};
        // Exposure is shown as a fraction of a second, so the division is turned round and the
        // numerator is the divisor: 10/600 gives 600 / 10 and the text "1/60".
        if (entry.tag == kTagExposureTime)
            return num == 0 ? std::string() : FormatNumber("1/%g", static_cast<double>(den) / num);
        return den == 0 ? std::string() : FormatNumber("%g", static_cast<double>(num) / den);
    }
    if (entry.count != 3)
        return {};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        // The offset is widened to 64 bits before adding; near 0xFFFFFFFF a 32-bit sum would wrap
        // to a small offset that Has() accepts.
        if (!ReadRational(block, uint64_t{entry.value} + 8 * i, num, den) || den == 0)
            return {};
        if (i > 0)
            text += '.';
        text += FormatNumber("%g", static_cast<double>(num) / den);
    }
    return text;
}

// A SHORT is the first 16 bits of the value field, a LONG the whole field.
bool IntegerValue(const CExifBlock& block, const tagEXIFENTRY& entry, long& value)
{
    // A SHORT sits in the first two stored bytes. For 100, big-endian 00 64 00 00 reads as
    // 0x00640000 and needs the shift; little-endian 64 00 00 00 reads as 0x64 and needs the mask.
    if (entry.type == kTypeShort)
        value = block.IsBigEndian() ? entry.value >> 16 : entry.value & 0xFFFF;
    else if (entry.type == kTypeLong)
        value = static_cast<int32_t>(entry.value);
    else
        return false;
    return true;
}

std::string ValueText(const CExifBlock& block, const tagEXIFENTRY& entry)
{
    const std::string_view stored(reinterpret_cast<const char*>(entry.raw), sizeof entry.raw);
    switch (entry.type) {
    case kTypeAscii:
        // Up to four characters, the closing zero included, lie in the value field itself, as "N"
        // with its zero does for a latitude reference; longer texts lie at the offset in value.
        if (entry.count > 4)
            return block.Has(entry.value, entry.count) ? AsciiText(block.Bytes(entry.value, entry.count)) : std::string();
        return AsciiText(stored.substr(0, entry.count));
    case kTypeRational:
        return RationalText(block, entry);
    case kTypeShort:
    case kTypeLong: {
        long value = 0;
        IntegerValue(block, entry, value);
        return FormatInt(value);
    }
    case kTypeUndefined:
        return entry.count <= 4 ? AsciiText(stored.substr(0, entry.count)) : std::string();
    default:
        return {};
    }
}

// Joins the entries to the block their offsets point into, so callers ask by tag alone and can
// tell an absent tag from an empty text with Has().
class CExifTexts {
public:
    CExifTexts(const CExifBlock& block, std::vector<tagEXIFENTRY> entries)
        : m_block(block), m_vecEntries(std::move(entries))
    {
    }

    bool Has(uint16_t tag) const { return FindEntry(m_vecEntries, tag) != nullptr; }
    std::string Text(uint16_t tag) const
    {
        const tagEXIFENTRY* entry = FindEntry(m_vecEntries, tag);
        return entry ? ValueText(m_block, *entry) : std::string();
    }
    // "%c.%c" of the second and third bytes of the stored value.
    std::string VersionText() const
    {
        const tagEXIFENTRY* entry = FindEntry(m_vecEntries, kTagExifVersion);
        if (!entry)
            return {};
        // The stored value is four digits: "0220" gives '2' and '2', so "2.2"; the first and last
        // digits are dropped.
        const char text[3] = {static_cast<char>(entry->raw[1]), '.', static_cast<char>(entry->raw[2])};
        return Utf8OrCp932ToUtf8(std::string_view(text, sizeof text));
    }
    std::string FlashText() const
    {
        const tagEXIFENTRY* entry = FindEntry(m_vecEntries, kTagFlash);
        long value = 0;
        if (!entry || !IntegerValue(m_block, *entry, value))
            return {};
        return std::string(ExifFlashText(value));
    }

private:
    const CExifBlock& m_block;
    std::vector<tagEXIFENTRY> m_vecEntries;
};

void AppendListTexts(const CExifTexts& texts, std::vector<std::string>& first, std::vector<std::string>& second)
{
    std::string size;
    if (texts.Has(kTagPixelXDimension)) {
        size = texts.Text(kTagPixelXDimension);
        if (texts.Has(kTagPixelYDimension)) {
            size += " x ";
            size += texts.Text(kTagPixelYDimension);
        }
    }
    if (!size.empty())
        first.push_back(size);

    std::string gps;
    if (texts.Has(kTagGpsLatitude)) {
        gps = texts.Text(kTagGpsLatitude);
        if (texts.Has(kTagGpsLatitudeRef)) {
            gps += texts.Text(kTagGpsLatitudeRef);
            if (texts.Has(kTagGpsLongitude)) {
                gps += ' ';
                gps += texts.Text(kTagGpsLongitude);
                if (texts.Has(kTagGpsLongitudeRef))
                    gps += texts.Text(kTagGpsLongitudeRef);
            }
        }
    }
    if (!gps.empty())
        second.push_back(gps);
}

// Names and contents grow together through row, so the same index in both belongs to one row. A
// row depends on the tag being present, not on whether its value can be formatted.
void AppendDialogRows(const CExifTexts& texts, std::vector<std::string>& names, std::vector<std::string>& contents)
{
    const auto row = [&](const char* name, std::string content) {
        names.emplace_back(name);
        contents.push_back(std::move(content));
    };
    if (texts.Has(kTagModel))
        row("ﾓﾃﾞﾙ名", texts.Text(kTagModel));
    if (texts.Has(kTagDateTime))
        row("撮影日時", texts.Text(kTagDateTime));
    if (texts.Has(kTagGpsLatitudeRef) && texts.Has(kTagGpsLatitude))
        row(texts.Text(kTagGpsLatitudeRef) == "N" ? "北緯" : "南緯", texts.Text(kTagGpsLatitude));
    if (texts.Has(kTagGpsLongitudeRef) && texts.Has(kTagGpsLongitude))
        row(texts.Text(kTagGpsLongitudeRef) == "E" ? "東経" : "西経", texts.Text(kTagGpsLongitude));
    if (texts.Has(kTagExposureTime))
        row("露出時間", texts.Text(kTagExposureTime).append(" 秒"));
    if (texts.Has(kTagFNumber)) {
        std::string aperture = "F ";
        aperture += texts.Text(kTagFNumber);
        row("絞り", aperture);
    }
    if (texts.Has(kTagIsoSpeed))
        row("ISO感度", texts.Text(kTagIsoSpeed));
    if (texts.Has(kTagFlash))
        row("ﾌﾗｯｼｭ", texts.FlashText());
    if (texts.Has(kTagFocalLength))
        row("焦点距離", texts.Text(kTagFocalLength).append(" mm"));
}

}  // namespace

std::string ReadExif(CFileA& file, std::vector<std::string>& first, std::vector<std::string>& second,
                     EExifMode mode)
{
    // An empty payload needs no test of its own: ReadByteOrder rejects fewer than eight bytes,
    // before anything is appended.
    CExifBlock block(ReadApp1Payload(file));
    if (!block.ReadByteOrder())
        return {};
    const CExifTexts texts(block, ReadEntries(block));
    if (mode == EExifMode::List)
        AppendListTexts(texts, first, second);
    else
        AppendDialogRows(texts, first, second);
    return texts.VersionText();
}

std::string ReadExif(const std::string& path, std::vector<std::string>& first, std::vector<std::string>& second,
                     EExifMode mode)
{
    CFileA file;
    if (!file.Open(path))
        return {};
    return ReadExif(file, first, second, mode);
}
