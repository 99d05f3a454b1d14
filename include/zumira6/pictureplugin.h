/* Zumira6 picture plug-ins: the C interface a shared object implements to decode pictures that the
 * viewer cannot decode itself. A plug-in is a file named "*.spi" or "*.so" in the plug-in folder;
 * every entry point below has C linkage and is looked up by its name.
 *
 * The viewer never calls a plug-in inside its own process: each call runs in a short-lived helper
 * process, so a plug-in that crashes costs one picture, and one that takes longer than the helper's
 * time limit is stopped. A plug-in keeps no state between calls and may be called from a fresh
 * process every time.
 *
 * Memory: every block a plug-in hands back (the bitmap information, the pixel rows, the text of the
 * picture information) is allocated with malloc, calloc or realloc of the C library; the caller
 * releases it with free. The caller checks each block's allocated size (malloc_usable_size) against
 * what its header states, so a header that claims more than was allocated is refused. */
#ifndef ZUMIRA6_PICTUREPLUGIN_H
#define ZUMIRA6_PICTUREPLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The header given to IsSupported: the first bytes of the file, zero-filled past its end. */
#define ZUM_PLUGIN_HEADER_SIZE 2048
/* The size of the name buffer given to GetPluginInfo. */
#define ZUM_PLUGIN_NAME_SIZE 256

/* Results of GetPicture, GetPreview and GetPictureInfo. */
#define ZUM_PLUGIN_OK 0
#define ZUM_PLUGIN_CANCELLED 1       /* the progress callback asked to stop */
#define ZUM_PLUGIN_UNKNOWN_FORMAT 2
#define ZUM_PLUGIN_BROKEN_DATA 3
#define ZUM_PLUGIN_NO_MEMORY 4
#define ZUM_PLUGIN_READ_ERROR 6
#define ZUM_PLUGIN_INTERNAL_ERROR 8

/* The bitmap information block: this 40-byte header, then for bit counts 1, 4 and 8 a colour table
 * of colours_used entries (2 to the power of bit_count when 0), each 4 bytes blue, green, red, 0. */
typedef struct tagPLUGINBITMAPHEADER {
    uint32_t size;             /* 40 */
    int32_t width;             /* pixels, above 0 */
    int32_t height;            /* pixels: above 0 rows bottom-up, below 0 rows top-down */
    uint16_t planes;           /* 1 */
    uint16_t bit_count;        /* 1, 4, 8, 24 or 32 (blue, green, red, unused) */
    uint32_t compression;      /* 0: none; nothing else is accepted */
    uint32_t image_size;       /* may be 0 */
    int32_t x_pels_per_meter;
    int32_t y_pels_per_meter;
    uint32_t colours_used;
    uint32_t colours_important;
} tagPLUGINBITMAPHEADER;

/* The pixel block: |height| rows of ((width * bit_count + 31) / 32) * 4 bytes each, in the order the
 * sign of height gives; within a byte the leftmost pixel is in the highest bits. */

typedef struct tagPLUGINPICTUREINFO {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    int16_t x_density;         /* dots per inch, 0 when unknown */
    int16_t y_density;
    int16_t colour_depth;      /* bits per pixel */
    char* info;                /* a zero-terminated UTF-8 text or null; the caller frees it */
} tagPLUGINPICTUREINFO;

/* Called now and then while decoding; a nonzero result cancels. The viewer passes none. */
typedef int (*FPLUGINPROGRESS)(int done, int total, intptr_t user);

/* Writes the text of information number number into buffer (at most length bytes with its zero);
 * number 1 is the plug-in's name as the viewer lists it. Returns the length of the text written,
 * 0 for a number the plug-in does not know. Required. */
int GetPluginInfo(int number, char* buffer, int length);

/* 1 when the plug-in can decode the file at path, whose first bytes are header
 * (ZUM_PLUGIN_HEADER_SIZE of them), else 0. */
int IsSupported(const char* path, const void* header);

/* Decodes the picture that starts offset bytes into the file at path (flag 0; other flags are
 * reserved). On ZUM_PLUGIN_OK *info holds the bitmap information block and *bits the pixel block. */
int GetPicture(const char* path, long offset, unsigned int flag, void** info, void** bits,
               FPLUGINPROGRESS progress, intptr_t user);

/* Optional: the same, reduced to fit size x size pixels (never enlarged). A cell asks for this
 * when the plug-in has it, so that a page of a large document decodes at the size it is shown. */
int GetPreview(const char* path, long offset, unsigned int flag, int size, void** info, void** bits,
               FPLUGINPROGRESS progress, intptr_t user);

/* Optional: the picture's size and depth without decoding it. */
int GetPictureInfo(const char* path, long offset, unsigned int flag, tagPLUGINPICTUREINFO* info);

#ifdef __cplusplus
}
#endif

#endif
