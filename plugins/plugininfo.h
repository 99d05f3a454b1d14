// What the plug-ins built with the viewer share: their information texts and the 32-bit
// top-down bitmap blocks they hand back.
#pragma once

#include <cstdint>

// Copies text into buffer (at most length bytes with the zero); the length copied.
int CopyPluginText(const char* text, char* buffer, int length);

// Allocates the two blocks of a 32-bit top-down bitmap of width x height (malloc, for the
// caller's free) and returns the pixel rows to fill (stride 4 * width, 0x00RRGGBB); null, with
// nothing allocated, when the memory cannot be had.
uint32_t* AllocatePluginBitmap(int32_t width, int32_t height, void** info, void** bits);

// The size that fits width x height into size x size keeping the proportions, never below one
// pixel; size 0 keeps the size.
void FitPluginSize(double width, double height, int size, int32_t& fitWidth, int32_t& fitHeight);
