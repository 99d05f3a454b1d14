// Colours are 0x00BBGGRR (red in the low byte).
#pragma once

#include <cstdint>

// The first entry with the smallest squared RGB distance; 0 when count is 0.
int NearestPaletteIndex(uint32_t rgb, const uint32_t* palette, int count);
