// The WMF picture plug-in: Windows metafiles played by libwmf onto its bitmap device, at 96 dots
// per inch (reduced to the cell for a preview), on white.
#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "include/zumira6/pictureplugin.h"
#include "plugins/plugininfo.h"

namespace {

constexpr double kScreenDpi = 96;
constexpr int kWholePictureSize = 4096;
constexpr uint32_t kPlaceableKey = 0xD7CDC69A;  // the first four bytes of a placeable metafile
constexpr unsigned kGdAlphaShift = 24;
constexpr unsigned kGdTransparent = 127;

bool IsPlaceable(const uint8_t* p)
{
    // The key is read high byte first, so a match needs the bytes D7 CD C6 9A in that order.
    // Shifting single bytes gives the same result on any host and needs no aligned pointer.
    return (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]) == kPlaceableKey;
}

// A standard metafile header: type 1 (memory) or 2 (disk), 9 words, version 1.0 or 3.0.
bool IsStandardHeader(const uint8_t* p)
{
    // Words are stored low byte first, so 0 and 3 in bytes 4 and 5 mean version 0x0300.
    return (p[0] == 1 || p[0] == 2) && p[1] == 0 && p[2] == 9 && p[3] == 0 && p[4] == 0 && (p[5] == 1 || p[5] == 3);
}

// gd's true colours carry 7 bits of transparency; what shows through is the white paper.
uint32_t OnWhite(uint32_t gd)
{
    const unsigned alpha = (gd >> kGdAlphaShift) & 0x7F;
    if (alpha == 0)
        return gd & 0xFFFFFF;
    // The two weights add up to 127, so the result stays within 0 to 255 and cannot spill into the
    // next channel when shifted. Black at alpha 64 gives 255 * 64 / 127 = 128.
    const auto mix = [alpha](unsigned c) { return (c * (kGdTransparent - alpha) + 255 * alpha) / kGdTransparent; };
    return mix((gd >> 16) & 0xFF) << 16 | mix((gd >> 8) & 0xFF) << 8 | mix(gd & 0xFF);
}

// Owns one libwmf API object for one playback, so that each early return from Play still releases
// it. Call Play once per object: a second call would overwrite m_pApi and lose the first one.
class CWmfPlayer {
public:
    ~CWmfPlayer()
    {
        if (m_pApi)
            wmf_api_destroy(m_pApi);
    }

    int Play(const char* path, int size, void** info, void** bits)
    {
        wmfAPI_Options options;
        std::memset(&options, 0, sizeof options);
        options.function = wmf_gd_function;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR;
        if (wmf_api_create(&m_pApi, flags, &options) != wmf_E_None)
            return ZUM_PLUGIN_INTERNAL_ERROR;
        if (wmf_file_open(m_pApi, path) != wmf_E_None)
            return ZUM_PLUGIN_READ_ERROR;
        wmfD_Rect bbox;
        if (wmf_scan(m_pApi, 0, &bbox) != wmf_E_None)
            return ZUM_PLUGIN_BROKEN_DATA;
        unsigned int width = 0;
        unsigned int height = 0;
        if (wmf_display_size(m_pApi, &width, &height, kScreenDpi, kScreenDpi) != wmf_E_None || width == 0 || height == 0)
            return ZUM_PLUGIN_BROKEN_DATA;
        int32_t fitWidth = 0;
        int32_t fitHeight = 0;
        // A size of 0 or less selects the whole-picture limit of 4096; a preview passes its cell
        // size instead.
        FitPluginSize(width, height, size > 0 ? size : kWholePictureSize, fitWidth, fitHeight);

        wmf_gd_t* device = WMF_GD_GetData(m_pApi);
        // The device must be set up before wmf_play, which draws with this box and size. The image
        // type keeps the result in memory, where its pixels can be read afterwards.
        device->type = wmf_gd_image;
        device->bbox = bbox;
        device->width = static_cast<unsigned int>(fitWidth);
        device->height = static_cast<unsigned int>(fitHeight);
        if (wmf_play(m_pApi, 0, &bbox) != wmf_E_None || !device->gd_image)
            return ZUM_PLUGIN_BROKEN_DATA;
        const int* source = wmf_gd_image_pixels(device->gd_image);
        if (!source)
            return ZUM_PLUGIN_BROKEN_DATA;
        // Play leaves info and bits alone up to here, so the earlier failures give the caller no
        // bitmap to free.
        uint32_t* pixels = AllocatePluginBitmap(fitWidth, fitHeight, info, bits);
        if (!pixels)
            return ZUM_PLUGIN_NO_MEMORY;
        const size_t count = static_cast<size_t>(fitWidth) * static_cast<size_t>(fitHeight);
        // The pixels are copied because the gd image goes away with the API object when the player
        // is destroyed.
        for (size_t i = 0; i < count; ++i)
            pixels[i] = OnWhite(static_cast<uint32_t>(source[i]));
        return ZUM_PLUGIN_OK;
    }

private:
    wmfAPI* m_pApi = nullptr;
};

int PlayMetafile(const char* path, long offset, int size, void** info, void** bits)
{
    // wmf_file_open gets just the path, so a metafile that starts further into a file cannot be
    // played.
    if (offset != 0)
        return ZUM_PLUGIN_UNKNOWN_FORMAT;
    CWmfPlayer player;
    return player.Play(path, size, info, bits);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int GetPluginInfo(int number, char* buffer, int length)
{
    switch (number) {
    case 0: return CopyPluginText("00IN", buffer, length);
    case 1: return CopyPluginText("WMF (libwmf)", buffer, length);
    case 2: return CopyPluginText("*.wmf", buffer, length);
    case 3: return CopyPluginText("Windows Metafile", buffer, length);
    default: return 0;
    }
}

__attribute__((visibility("default"))) int IsSupported(const char*, const void* header)
{
    // Up to six bytes are read without a length check, so the caller must supply at least that
    // many.
    const auto* bytes = static_cast<const uint8_t*>(header);
    return IsPlaceable(bytes) || IsStandardHeader(bytes) ? 1 : 0;
}

__attribute__((visibility("default"))) int GetPicture(const char* path, long offset, unsigned int, void** info,
                                                      void** bits, FPLUGINPROGRESS, intptr_t)
{
    return PlayMetafile(path, offset, 0, info, bits);
}

__attribute__((visibility("default"))) int GetPreview(const char* path, long offset, unsigned int, int size,
                                                      void** info, void** bits, FPLUGINPROGRESS, intptr_t)
{
    // The floor of 1 matters: Play would take a size of 0 as a request for the whole picture.
    return PlayMetafile(path, offset, std::max(1, size), info, bits);
}

}  // extern "C"
