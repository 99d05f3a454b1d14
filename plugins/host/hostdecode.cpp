// The plug-in calls: GetPluginInfo for the list; IsSupported with the file's first 2 KB, then
// GetPreview or GetPicture, retried once 128 bytes in (a file behind a 128-byte header), and
// GetPictureInfo when the plug-in has it, retried the same way.
#include "plugins/host/hostdecode.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "include/zumira6/pictureplugin.h"
#include "platform/sharedlibrary.h"
#include "plugins/hostprotocol.h"
#include "plugins/pluginbitmap.h"

namespace {

using FGetPluginInfo = int (*)(int, char*, int);
using FIsSupported = int (*)(const char*, const void*);
using FGetPicture = int (*)(const char*, long, unsigned int, void**, void**, FPLUGINPROGRESS, intptr_t);
using FGetPreview = int (*)(const char*, long, unsigned int, int, void**, void**, FPLUGINPROGRESS, intptr_t);
using FGetPictureInfo = int (*)(const char*, long, unsigned int, tagPLUGINPICTUREINFO*);

constexpr long kRetryOffset = 128;

std::vector<uint8_t> Tagged(std::string_view tag)
{
    return std::vector<uint8_t>(tag.begin(), tag.end());
}

// The first bytes of the file, zero-filled; false when it cannot be opened.
bool ReadHeader(const std::string& path, std::vector<uint8_t>& header)
{
    // The block keeps its full size for a short file: the bytes past the file's end stay zero, so
    // a plug-in may look at all ZUM_PLUGIN_HEADER_SIZE bytes. That is why the count fread returns
    // is not needed.
    header.assign(ZUM_PLUGIN_HEADER_SIZE, 0);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fread(header.data(), 1, header.size(), file);
    std::fclose(file);
    return true;
}

// Frees both blocks whatever happens to them.
struct tagPLUGINBLOCKS {
    void* info = nullptr;
    void* bits = nullptr;
    ~tagPLUGINBLOCKS()
    {
        std::free(info);
        std::free(bits);
    }
    // Lets one object serve several decoder calls. The pointers must go back to null here, or the
    // destructor would free the same blocks again when the next call sets nothing.
    void Clear()
    {
        std::free(info);
        std::free(bits);
        info = bits = nullptr;
    }
};

// Makes one attempt at one offset, dropping the blocks of the attempt before. A size above 0 goes
// to GetPreview when the plug-in exports it, otherwise GetPicture gives the whole picture, so the
// result can be larger than the size asked for. A plug-in with neither entry point fails at both
// offsets and ends as kTagFailed.
int CallDecoder(const CSharedLibrary& library, const std::string& path, long offset, int size, tagPLUGINBLOCKS& blocks)
{
    blocks.Clear();
    if (size > 0)
        if (const auto preview = library.Find<FGetPreview>("GetPreview"))
            return preview(path.c_str(), offset, 0, size, &blocks.info, &blocks.bits, nullptr, 0);
    const auto picture = library.Find<FGetPicture>("GetPicture");
    if (!picture)
        return ZUM_PLUGIN_INTERNAL_ERROR;
    return picture(path.c_str(), offset, 0, &blocks.info, &blocks.bits, nullptr, 0);
}

int CallPictureInfo(FGetPictureInfo getInfo, const std::string& path, long offset)
{
    // Zeroed first, so that the free below gets null when the plug-in sets no info block. Only the
    // result code is used; the record itself is dropped.
    tagPLUGINPICTUREINFO record{};
    const int result = getInfo(path.c_str(), offset, 0, &record);
    std::free(record.info);
    return result;
}

// Lays out tag, width, height and pixels as ReadPictureAnswer expects them: a 2 x 1 picture gives
// 4 + 8 + 8 = 20 bytes.
std::vector<uint8_t> PictureAnswer(const tagPICTURE& picture)
{
    // Rows without padding: an Argb32 picture's stride is already 4 * width.
    std::vector<uint8_t> answer(kPictureHeadSize + picture.bits.size());
    const uint32_t size[2] = {static_cast<uint32_t>(picture.width), static_cast<uint32_t>(picture.height)};
    std::memcpy(answer.data(), kTagPicture.data(), kTagSize);
    std::memcpy(answer.data() + kTagSize, size, sizeof size);
    std::memcpy(answer.data() + kPictureHeadSize, picture.bits.data(), picture.bits.size());
    return answer;
}

// Turns one plug-in's work into a complete answer: kTagFailed when it reports no success,
// kTagRefused when it reports success but its blocks do not convert, else the picture. The blocks
// are freed on each return, while the library that filled them is still held by the caller.
std::vector<uint8_t> DecodeWith(const CSharedLibrary& library, const std::string& path, int size)
{
    tagPLUGINBLOCKS blocks;
    int result = CallDecoder(library, path, 0, size, blocks);
    // A cancelled call is not tried again, and the second result replaces the first.
    if (result != ZUM_PLUGIN_OK && result != ZUM_PLUGIN_CANCELLED)
        result = CallDecoder(library, path, kRetryOffset, size, blocks);
    if (result != ZUM_PLUGIN_OK)
        return Tagged(kTagFailed);
    // Where the entry point exists it has to succeed at one of the two offsets, even though the
    // pixels are already decoded; otherwise the picture is given up.
    if (const auto getInfo = library.Find<FGetPictureInfo>("GetPictureInfo")) {
        if (CallPictureInfo(getInfo, path, 0) != ZUM_PLUGIN_OK
            && CallPictureInfo(getInfo, path, kRetryOffset) != ZUM_PLUGIN_OK)
            return Tagged(kTagFailed);
    }
    // malloc_usable_size is at least what was asked for: a header that claims more pixels than
    // its block holds is caught here rather than read past the block's end.
    const size_t infoSize = blocks.info ? malloc_usable_size(blocks.info) : 0;
    const size_t bitsSize = blocks.bits ? malloc_usable_size(blocks.bits) : 0;
    tagPICTURE picture;
    if (!ConvertPluginBitmap(blocks.info, infoSize, blocks.bits, bitsSize, picture))
        return Tagged(kTagRefused);
    return PictureAnswer(picture);
}

}  // namespace

// Builds the line that ParseLine reads back in the viewer, for example "SPV", a tab and the name.
// Entry points are only looked up here, not called, apart from GetPluginInfo. A plug-in with none
// of the four still gets a line, which then starts with the tab.
std::string DescribePlugin(const std::string& path)
{
    CSharedLibrary library;
    if (!library.Load(path))
        return "-";
    const auto getInfo = library.Find<FGetPluginInfo>("GetPluginInfo");
    if (!getInfo)
        return "-";
    // One byte more than the plug-in is told about, so the zero written after the call ends the
    // name even when the plug-in filled its whole length without one.
    char name[ZUM_PLUGIN_NAME_SIZE + 1] = {};
    const int length = getInfo(1, name, ZUM_PLUGIN_NAME_SIZE);
    name[ZUM_PLUGIN_NAME_SIZE] = '\0';
    if (length < 1 || name[0] == '\0')
        return "-";
    std::string line;
    if (library.FindSymbol("IsSupported"))
        line += 'S';
    if (library.FindSymbol("GetPicture"))
        line += 'P';
    if (library.FindSymbol("GetPreview"))
        line += 'V';
    if (library.FindSymbol("GetPictureInfo"))
        line += 'I';
    line += '\t';
    // A line end inside the name would add a line to the listing, and the viewer pairs lines with
    // files by their position.
    for (const char* p = name; *p; ++p)
        line += (*p == '\t' || *p == '\n' || *p == '\r') ? ' ' : *p;
    return line;
}

std::vector<uint8_t> DecodeWithPlugins(const std::string& path, int size, const std::vector<std::string>& plugins)
{
    std::vector<uint8_t> header;
    if (!ReadHeader(path, header))
        return Tagged(kTagNotSupported);
    for (const std::string& pluginPath : plugins) {
        CSharedLibrary library;
        if (!library.Load(pluginPath))
            continue;
        const auto isSupported = library.Find<FIsSupported>("IsSupported");
        // Exactly 1 means yes; other non-zero values count as no, and the next plug-in is asked.
        if (!isSupported || isSupported(path.c_str(), header.data()) != 1)
            continue;
        return DecodeWith(library, path, size);
    }
    return Tagged(kTagNotSupported);
}
