// A picture plug-in for the tests, built once per behaviour (ZUM_TEST_KIND). It takes files that
// begin with "ZTST" and paints a 3 x 1 picture that tells what it saw: the first pixel holds
// header bytes 4 to 6, the second bytes 2045 to 2047, the third the plug-in's own red.
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "include/zumira6/pictureplugin.h"

#define ZUM_GOOD 0
#define ZUM_NO_INFO_ENTRY 1    // without GetPictureInfo
#define ZUM_INFO_FAILS 2       // GetPictureInfo fails
#define ZUM_AT_128 3           // decodes only 128 bytes in
#define ZUM_FAILS 4            // GetPicture fails
#define ZUM_CRASHES 5          // GetPicture crashes
#define ZUM_HANGS 6            // GetPicture never returns
#define ZUM_LIES 7             // the header claims more pixels than its block holds
#define ZUM_NO_NAME 8          // GetPluginInfo gives nothing
#define ZUM_NO_PLUGIN_INFO 9   // no GetPluginInfo at all
#define ZUM_CRASHES_LISTED 10  // GetPluginInfo crashes
#define ZUM_PRINTS 11          // writes to standard output while decoding
#define ZUM_PALETTE 12         // an 8-bit picture with a colour table
#define ZUM_EXITS_LISTED 13    // GetPluginInfo ends the process

#ifndef ZUM_TEST_NAME
#define ZUM_TEST_NAME "test plug-in"
#endif
#ifndef ZUM_TEST_COLOUR
#define ZUM_TEST_COLOUR 1
#endif

namespace {

uint8_t g_header[ZUM_PLUGIN_HEADER_SIZE];

[[maybe_unused]] bool ReadFileHeader(const char* path, long offset)
{
    std::memset(g_header, 0, sizeof g_header);
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    std::fseek(file, offset, SEEK_SET);
    std::fread(g_header, 1, sizeof g_header, file);
    std::fclose(file);
    return std::memcmp(g_header, "ZTST", 4) == 0;
}

[[maybe_unused]] int MakeTruthPicture(void** info, void** bits)
{
#if ZUM_TEST_KIND == ZUM_PALETTE
    auto* header = static_cast<tagPLUGINBITMAPHEADER*>(std::calloc(1, sizeof(tagPLUGINBITMAPHEADER) + 2 * 4));
    header->size = 40;
    header->width = 3;
    header->height = 1;
    header->planes = 1;
    header->bit_count = 8;
    header->colours_used = 2;
    auto* table = reinterpret_cast<uint8_t*>(header + 1);
    const uint8_t colours[8] = {0, 0, 255, 0, 255, 0, 0, 0};  // red, blue
    std::memcpy(table, colours, sizeof colours);
    auto* row = static_cast<uint8_t*>(std::calloc(1, 4));
    row[0] = 1;
    row[1] = 0;
    row[2] = 1;
    *info = header;
    *bits = row;
#else
    auto* header = static_cast<tagPLUGINBITMAPHEADER*>(std::calloc(1, sizeof(tagPLUGINBITMAPHEADER)));
    header->size = 40;
    header->width = 3;
    header->height = 1;
    header->planes = 1;
    header->bit_count = 32;
#if ZUM_TEST_KIND == ZUM_LIES
    header->width = 1000;
    header->height = 1000;
#endif
    auto* row = static_cast<uint8_t*>(std::calloc(1, 12));
    row[0] = g_header[6];  // blue, green, red, unused
    row[1] = g_header[5];
    row[2] = g_header[4];
    row[4] = g_header[2047];
    row[5] = g_header[2046];
    row[6] = g_header[2045];
    row[10] = ZUM_TEST_COLOUR;
    *info = header;
    *bits = row;
#endif
    return ZUM_PLUGIN_OK;
}

}  // namespace

extern "C" {

#if ZUM_TEST_KIND != ZUM_NO_PLUGIN_INFO
__attribute__((visibility("default"))) int GetPluginInfo(int number, char* buffer, int length)
{
#if ZUM_TEST_KIND == ZUM_CRASHES_LISTED
    raise(SIGSEGV);
#elif ZUM_TEST_KIND == ZUM_EXITS_LISTED
    std::exit(0);
#endif
#if ZUM_TEST_KIND == ZUM_NO_NAME
    (void)number;
    (void)buffer;
    (void)length;
    return 0;
#else
    if (number != 1 || length < 1)
        return 0;
    std::strncpy(buffer, ZUM_TEST_NAME, static_cast<size_t>(length) - 1);
    buffer[length - 1] = '\0';
    return static_cast<int>(std::strlen(buffer));
#endif
}
#endif

__attribute__((visibility("default"))) int IsSupported(const char*, const void* header)
{
    // The header holds the file's first 2048 bytes: its last byte is read on purpose.
    const auto* bytes = static_cast<const uint8_t*>(header);
    return std::memcmp(bytes, "ZTST", 4) == 0 && bytes[ZUM_PLUGIN_HEADER_SIZE - 1] != 0xEE ? 1 : 0;
}

__attribute__((visibility("default"))) int GetPicture(const char* path, long offset, unsigned int, void** info,
                                                      void** bits, FPLUGINPROGRESS, intptr_t)
{
#if ZUM_TEST_KIND == ZUM_AT_128
    if (offset != 128)
        return ZUM_PLUGIN_UNKNOWN_FORMAT;
#else
    if (offset != 0)
        return ZUM_PLUGIN_UNKNOWN_FORMAT;
#endif
#if ZUM_TEST_KIND == ZUM_FAILS
    (void)path;
    (void)info;
    (void)bits;
    return ZUM_PLUGIN_BROKEN_DATA;
#else
#if ZUM_TEST_KIND == ZUM_CRASHES
    raise(SIGSEGV);
#elif ZUM_TEST_KIND == ZUM_HANGS
    for (;;)
        pause();
#elif ZUM_TEST_KIND == ZUM_PRINTS
    std::fputs("NONE", stdout);
    std::fflush(stdout);
#endif
    if (!ReadFileHeader(path, offset) && ZUM_TEST_KIND != ZUM_AT_128)
        return ZUM_PLUGIN_READ_ERROR;
    return MakeTruthPicture(info, bits);
#endif
}

#if ZUM_TEST_KIND != ZUM_NO_INFO_ENTRY
__attribute__((visibility("default"))) int GetPictureInfo(const char*, long offset, unsigned int,
                                                          tagPLUGINPICTUREINFO* info)
{
#if ZUM_TEST_KIND == ZUM_INFO_FAILS
    (void)offset;
    (void)info;
    return ZUM_PLUGIN_BROKEN_DATA;
#else
    if (offset != 0 && ZUM_TEST_KIND != ZUM_AT_128)
        return ZUM_PLUGIN_UNKNOWN_FORMAT;
    info->width = 3;
    info->height = 1;
    info->colour_depth = 32;
    info->info = strdup("two pixels");
    return ZUM_PLUGIN_OK;
#endif
}
#endif

}  // extern "C"
