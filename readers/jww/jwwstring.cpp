// The archive's counted string: its length forms and the conversion of its characters to UTF-8.
#include "jwwstring.h"

#include <cstdint>

#include "base/textcodec.h"

namespace {

constexpr uint8_t kByteEscape = 0xFF;
constexpr uint16_t kWordEscape = 0xFFFF;
constexpr uint16_t kUtf16Marker = 0xFFFE;

struct tagSTRINGSIZE {
    uint64_t bytes = 0;
    bool bUtf16 = false;
};

// A BYTE below 0xFF, else a WORD below 0xFFFF, else a DWORD. The WORD 0xFFFE marks UTF-16 and
// is followed by the length in units, in the same forms once more.
bool ReadSize(CFileA& file, tagSTRINGSIZE& size)
{
    uint64_t length = file.ReadU8();
    if (length == kByteEscape) {
        length = file.ReadU16();
        if (length == kUtf16Marker) {
            size.bUtf16 = true;
            length = file.ReadU8();
            if (length == kByteEscape)
                length = file.ReadU16();
        }
        if (length == kWordEscape)
            length = file.ReadU32();
    }
    size.bytes = size.bUtf16 ? length * 2 : length;
    return !file.IsFailed();
}

}  // namespace

bool ReadJwwRawString(CFileA& file, tagJWWRAWSTRING& raw)
{
    raw.bytes.clear();
    tagSTRINGSIZE size;
    if (!ReadSize(file, size))
        return false;
    raw.bUtf16 = size.bUtf16;
    // A length beyond the end fails here, before anything is sized by it.
    if (size.bytes > file.GetRemaining())
        return file.Skip(size.bytes);
    raw.bytes.resize(static_cast<size_t>(size.bytes));
    file.Read(raw.bytes.data(), raw.bytes.size());
    return true;
}

void ConvertJwwString(const tagJWWRAWSTRING& raw, std::string& out)
{
    out.clear();
    if (raw.bUtf16)
        out = Utf16LeToUtf8(reinterpret_cast<const unsigned char*>(raw.bytes.data()), raw.bytes.size() / 2);
    else
        AppendCp932AsUtf8(out, raw.bytes);
}

bool ReadJwwString(CFileA& file, std::string& out)
{
    tagJWWRAWSTRING raw;
    out.clear();
    if (!ReadJwwRawString(file, raw))
        return false;
    ConvertJwwString(raw, out);
    return true;
}

bool SkipJwwString(CFileA& file)
{
    tagSTRINGSIZE size;
    if (!ReadSize(file, size))
        return false;
    // The header steps over hundreds of short names: they go through the buffer's fast path.
    if (size.bytes <= CFileA::kBufferSize)
        return file.Take(static_cast<size_t>(size.bytes)) != nullptr;
    return file.Skip(size.bytes);
}
