// The version resource of a PE file (PE32 and PE32+): the headers lead to the resource
// directory, its tree (type, name, language) to the VS_VERSIONINFO block, which is read whole
// (at most 64 KiB, its length is 16 bits) and walked for the strings of one string table.
#include "versionresource.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/asciitext.h"
#include "base/textcodec.h"

namespace {

constexpr uint64_t kPeOffsetField = 0x3C;
constexpr size_t kCoffHeaderBytes = 20;
constexpr size_t kSectionBytes = 40;
constexpr uint16_t kMagicPe32 = 0x10B;
constexpr uint16_t kMagicPe32Plus = 0x20B;
constexpr uint32_t kResourceDirectoryIndex = 2;
constexpr size_t kDirectoryHeaderBytes = 16;
constexpr size_t kDirectoryEntryBytes = 8;
constexpr size_t kDataEntryBytes = 16;
constexpr uint32_t kSubdirectoryFlag = 0x80000000;
constexpr uint32_t kResourceTypeVersion = 16;
constexpr size_t kMaxVersionInfoBytes = 0xFFFF;
constexpr size_t kBlockHeaderBytes = 6;  // wLength, wValueLength, wType
constexpr uint16_t kBlockTypeText = 1;

uint16_t Get16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Get32(const unsigned char* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

struct tagPESECTION {
    uint32_t virtualAddress = 0;
    uint32_t virtualSize = 0;
    uint32_t rawSize = 0;
    uint32_t rawOffset = 0;
};

// The headers and section table of a PE file, and reads by relative virtual address.
class CPeImage {
public:
    explicit CPeImage(CFileA& file) : m_file(file) {}

    // False when the file is not PE or has no resource directory.
    bool ReadHeaders()
    {
        unsigned char field[4];
        if (!ReadAt(kPeOffsetField, field, 4))
            return false;
        const uint64_t peAt = Get32(field);
        unsigned char head[4 + kCoffHeaderBytes];
        if (!ReadAt(0, field, 2) || field[0] != 'M' || field[1] != 'Z' || !ReadAt(peAt, head, sizeof head) ||
            std::memcmp(head, "PE\0\0", 4) != 0)
            return false;
        const unsigned char* coff = head + 4;
        const uint16_t sectionCount = Get16(coff + 2);
        const uint16_t optionalBytes = Get16(coff + 16);
        const uint64_t optionalAt = peAt + sizeof head;
        return ReadResourceDirectory(optionalAt, optionalBytes) &&
               ReadSections(optionalAt + optionalBytes, sectionCount);
    }

    uint32_t GetResourceRva() const { return m_nResourceRva; }

    // Reads n bytes at a relative virtual address; false unless all of them lie in the file
    // data of one section.
    bool ReadRva(uint64_t rva, void* dst, size_t n)
    {
        for (const tagPESECTION& section : m_vecSections) {
            if (rva < section.virtualAddress)
                continue;
            const uint64_t into = rva - section.virtualAddress;
            if (into < section.rawSize)
                return n <= section.rawSize - into && ReadAt(uint64_t{section.rawOffset} + into, dst, n);
        }
        return false;
    }

private:
    bool ReadAt(uint64_t offset, void* dst, size_t n)
    {
        return offset <= m_file.GetLength() && n <= m_file.GetLength() - offset && m_file.Seek(offset) &&
               m_file.Read(dst, n) == n;
    }

    // Data directory 2 of the optional header, whose layout differs between PE32 and PE32+.
    bool ReadResourceDirectory(uint64_t optionalAt, uint16_t optionalBytes)
    {
        unsigned char magic[2];
        if (!ReadAt(optionalAt, magic, 2))
            return false;
        size_t countAt = 0;
        if (Get16(magic) == kMagicPe32)
            countAt = 92;
        else if (Get16(magic) == kMagicPe32Plus)
            countAt = 108;
        else
            return false;
        const size_t entryAt = countAt + 4 + 8 * kResourceDirectoryIndex;
        unsigned char count[4];
        unsigned char entry[8];
        if (entryAt + 8 > optionalBytes || !ReadAt(optionalAt + countAt, count, 4) ||
            Get32(count) <= kResourceDirectoryIndex || !ReadAt(optionalAt + entryAt, entry, 8))
            return false;
        m_nResourceRva = Get32(entry);
        return m_nResourceRva != 0 && Get32(entry + 4) != 0;
    }

    // The count is checked against the bytes left before the table is sized.
    bool ReadSections(uint64_t tableAt, uint16_t count)
    {
        if (tableAt > m_file.GetLength() || count > (m_file.GetLength() - tableAt) / kSectionBytes)
            return false;
        m_vecSections.reserve(count);
        for (uint16_t i = 0; i < count; ++i) {
            unsigned char row[kSectionBytes];
            if (!ReadAt(tableAt + uint64_t{i} * kSectionBytes, row, sizeof row))
                return false;
            m_vecSections.push_back({Get32(row + 12), Get32(row + 8), Get32(row + 16), Get32(row + 20)});
        }
        return true;
    }

    CFileA& m_file;
    uint32_t m_nResourceRva = 0;
    std::vector<tagPESECTION> m_vecSections;
};

// One directory of the resource tree: its entries are read one at a time, after the count has
// been checked against the section's bytes.
class CResourceDirectory {
public:
    CResourceDirectory(CPeImage& image, uint32_t offset) : m_image(image), m_nOffset(offset) {}

    bool ReadCount()
    {
        unsigned char head[kDirectoryHeaderBytes];
        if (!m_image.ReadRva(Rva(m_nOffset), head, sizeof head))
            return false;
        m_nCount = uint32_t{Get16(head + 12)} + Get16(head + 14);
        // The last entry must lie in the section: a count its bytes cannot hold is refused.
        unsigned char last[kDirectoryEntryBytes];
        return m_nCount == 0 || m_image.ReadRva(EntryRva(m_nCount - 1), last, sizeof last);
    }
    uint32_t GetCount() const { return m_nCount; }

    bool ReadEntry(uint32_t index, uint32_t& name, uint32_t& target)
    {
        unsigned char entry[kDirectoryEntryBytes];
        if (index >= m_nCount || !m_image.ReadRva(EntryRva(index), entry, sizeof entry))
            return false;
        name = Get32(entry);
        target = Get32(entry + 4);
        return true;
    }

    uint64_t Rva(uint64_t offset) const { return uint64_t{m_image.GetResourceRva()} + offset; }

private:
    uint64_t EntryRva(uint32_t index) const
    {
        return Rva(m_nOffset) + kDirectoryHeaderBytes + uint64_t{index} * kDirectoryEntryBytes;
    }

    CPeImage& m_image;
    uint32_t m_nOffset;
    uint32_t m_nCount = 0;
};

// The subdirectory offset of the type-16 entry at the top, then of the first name.
bool FindVersionDirectory(CPeImage& image, uint32_t& offset)
{
    CResourceDirectory types(image, 0);
    if (!types.ReadCount())
        return false;
    uint32_t name = 0;
    uint32_t target = 0;
    bool found = false;
    for (uint32_t i = 0; i < types.GetCount() && !found; ++i)
        found = types.ReadEntry(i, name, target) && name == kResourceTypeVersion;
    if (!found || !(target & kSubdirectoryFlag))
        return false;
    CResourceDirectory names(image, target & ~kSubdirectoryFlag);
    if (!names.ReadCount() || !names.ReadEntry(0, name, target) || !(target & kSubdirectoryFlag))
        return false;
    offset = target & ~kSubdirectoryFlag;
    return true;
}

// The bytes of the version resource: the first language's data entry. A third level that is
// a directory again is refused.
std::vector<unsigned char> ReadVersionInfoBytes(CFileA& file)
{
    CPeImage image(file);
    uint32_t languagesAt = 0;
    if (!image.ReadHeaders() || !FindVersionDirectory(image, languagesAt))
        return {};
    CResourceDirectory languages(image, languagesAt);
    uint32_t name = 0;
    uint32_t target = 0;
    unsigned char entry[kDataEntryBytes];
    if (!languages.ReadCount() || !languages.ReadEntry(0, name, target) || (target & kSubdirectoryFlag) ||
        !image.ReadRva(languages.Rva(target), entry, sizeof entry))
        return {};
    const uint32_t size = Get32(entry + 4);
    std::vector<unsigned char> bytes(size < kMaxVersionInfoBytes ? size : kMaxVersionInfoBytes);
    if (!image.ReadRva(Get32(entry), bytes.data(), bytes.size()))
        return {};
    return bytes;
}

size_t Align4(size_t n)
{
    return (n + 3) & ~size_t{3};
}

// A node of the VS_VERSIONINFO tree: its key, its value and the range of its children.
struct tagVERBLOCK {
    std::string key;
    size_t value = 0;
    size_t valueBytes = 0;  // as declared, clamped to the block
    size_t children = 0;
    size_t end = 0;
};

// The UTF-16 text from at up to a zero unit or limit; false without a zero unit.
bool ReadUtf16(const std::vector<unsigned char>& data, size_t at, size_t limit, std::string& text, size_t& after)
{
    for (size_t p = at; p + 2 <= limit; p += 2) {
        if (data[p] == 0 && data[p + 1] == 0) {
            text = Utf16LeToUtf8(data.data() + at, (p - at) / 2);
            after = p + 2;
            return true;
        }
    }
    return false;
}

// Reads the block at at inside [at, limit). Lengths are clamped to the parent block.
bool ReadBlock(const std::vector<unsigned char>& data, size_t at, size_t limit, tagVERBLOCK& block)
{
    if (at > limit || limit - at < kBlockHeaderBytes)
        return false;
    const size_t length = Get16(&data[at]);
    if (length < kBlockHeaderBytes)
        return false;
    block.end = length < limit - at ? at + length : limit;
    size_t afterKey = 0;
    if (!ReadUtf16(data, at + kBlockHeaderBytes, block.end, block.key, afterKey))
        return false;
    const size_t declared = Get16(&data[at + 2]);
    const size_t valueBytes = Get16(&data[at + 4]) == kBlockTypeText ? declared * 2 : declared;
    block.value = Align4(afterKey) < block.end ? Align4(afterKey) : block.end;
    block.valueBytes = valueBytes < block.end - block.value ? valueBytes : block.end - block.value;
    const size_t children = Align4(block.value + block.valueBytes);
    block.children = children < block.end ? children : block.end;
    return true;
}

// Calls visit for each child of parent until it returns false. Every step advances by at
// least the 6 header bytes.
template <typename TVisit>
void ForEachChild(const std::vector<unsigned char>& data, const tagVERBLOCK& parent, TVisit visit)
{
    tagVERBLOCK child;
    for (size_t at = parent.children; ReadBlock(data, at, parent.end, child); at = Align4(child.end)) {
        if (!visit(child))
            return;
    }
}

// The text of a String block up to its zero unit or the block's end. The declared value length
// counts characters or bytes depending on the tool that wrote it, so only "none" is trusted.
std::string StringValue(const std::vector<unsigned char>& data, const tagVERBLOCK& entry)
{
    if (entry.valueBytes == 0)
        return {};
    std::string text;
    size_t after = 0;
    if (!ReadUtf16(data, entry.value, entry.end, text, after))
        text = Utf16LeToUtf8(data.data() + entry.value, (entry.end - entry.value) / 2);
    return text;
}

// "%04x%04x" of the first language and code page of "\VarFileInfo\Translation"; empty without.
std::string ReadTranslation(const std::vector<unsigned char>& data, const tagVERBLOCK& root)
{
    std::string table;
    ForEachChild(data, root, [&](const tagVERBLOCK& info) {
        if (info.key != "VarFileInfo")
            return true;
        ForEachChild(data, info, [&](const tagVERBLOCK& var) {
            if (var.key != "Translation" || var.valueBytes < 4)
                return true;
            char name[16];
            std::snprintf(name, sizeof name, "%04x%04x", Get16(&data[var.value]), Get16(&data[var.value + 2]));
            table = name;
            return false;
        });
        return table.empty();
    });
    return table;
}

// The strings of the named table (the first table when name is empty).
void ReadStrings(const std::vector<unsigned char>& data, const tagVERBLOCK& root, const std::string& name,
                 tagVERSIONRESOURCE& out)
{
    bool done = false;
    bool hasProductVersion = false;
    ForEachChild(data, root, [&](const tagVERBLOCK& info) {
        if (info.key != "StringFileInfo")
            return true;
        ForEachChild(data, info, [&](const tagVERBLOCK& table) {
            if (!name.empty() && !EqualsIgnoringCase(table.key, name))
                return true;
            ForEachChild(data, table, [&](const tagVERBLOCK& entry) {
                const std::string text = StringValue(data, entry);
                if (entry.key == "ProductVersion") {
                    out.version = text;
                    hasProductVersion = true;
                } else if (entry.key == "FileVersion" && !hasProductVersion) {
                    out.version = text;
                } else if (entry.key == "FileDescription") {
                    out.description = text;
                } else if (entry.key == "LegalCopyright") {
                    out.copyright = text;
                }
                return true;
            });
            done = true;
            return false;
        });
        return !done;
    });
}

}  // namespace

tagVERSIONRESOURCE ReadVersionResource(CFileA& file)
{
    tagVERSIONRESOURCE result;
    const std::vector<unsigned char> data = ReadVersionInfoBytes(file);
    tagVERBLOCK root;
    if (!ReadBlock(data, 0, data.size(), root) || root.key != "VS_VERSION_INFO")
        return result;
    ReadStrings(data, root, ReadTranslation(data, root), result);
    return result;
}

tagVERSIONRESOURCE ReadVersionResource(const std::string& path)
{
    CFileA file;
    if (!file.Open(path))
        return {};
    return ReadVersionResource(file);
}
