/* Zumira6 DWG library binding: the C interface of a shared object that opens DWG drawings and
 * paints them into the viewer's cells. The library is named in the settings ("Settings/CadLibrary",
 * an absolute path), loaded once at start and used only when it exports all eight entry points
 * below, with C linkage. The viewer calls it from one thread at a time.
 *
 * Painting: the viewer hands the library a 32-bit raster buffer (tagCADRASTER), already filled
 * with the cell's white background, and a target rectangle inside it; the library paints the
 * drawing fitted into that rectangle and must not write outside the buffer. */
#ifndef ZUMIRA6_CADLIBRARY_H
#define ZUMIRA6_CADLIBRARY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An open drawing; 0 is none. */
typedef intptr_t HCADDRAWING;

/* The buffer painted into: height rows of stride bytes, top row first; each pixel one uint32_t
 * 0xAARRGGBB with alpha 0xFF (opaque). */
typedef struct tagCADRASTER {
    uint32_t* pixels;
    int32_t width;             /* pixels */
    int32_t height;            /* pixels */
    int32_t stride;            /* bytes per row, at least 4 * width */
} tagCADRASTER;

typedef struct tagCADDRAW {
    uint32_t size;             /* sizeof(tagCADDRAW) */
    tagCADRASTER raster;
    /* The target rectangle in buffer pixels; it may reach past the buffer, which clips it. */
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} tagCADDRAW;

/* Opens the DWG file at path (UTF-8); owner is reserved and null. 0 on failure. */
HCADDRAWING CreateCAD(void* owner, const char* path);
/* Releases a drawing. */
int CloseCAD(HCADDRAWING drawing);
/* 0 when the last call succeeded, else an error code; a text of at most size bytes with its zero
 * may be written into buffer (the viewer does not show it). */
int GetLastErrorCAD(char* buffer, int size);
/* The border mode; the viewer passes 1. */
int SetCADBorderType(HCADDRAWING drawing, int32_t type);
/* The border's size as a fraction of the drawing; the viewer passes 0.025. */
int SetCADBorderSize(HCADDRAWING drawing, double size);
/* The layout to show; the viewer passes 0 and 1 (the model, redrawn). */
int CurrentLayoutCAD(HCADDRAWING drawing, int32_t layout, int32_t redraw);
/* The drawing's width and height in its own units, border included. */
int GetBoxCAD(HCADDRAWING drawing, float* width, float* height);
/* Paints the drawing into draw->raster, fitted into the target rectangle. */
int DrawCADEx(HCADDRAWING drawing, const tagCADDRAW* draw);

#ifdef __cplusplus
}
#endif

#endif
