// The fixed 216-colour palette the DXF and SXF readers load, and DXF colour numbers on it.
#pragma once

#include <array>
#include <cstdint>

#include "model/drawstore.h"

extern const std::array<uint32_t, 216> tabSTANDARDPALETTE;  // 0x00BBGGRR

// Entries 0 to 215 from the table, 216 to 255 0xFFFFFFFF, count 256.
void LoadStandardPalette(CDrawStore& store);
// The palette index of a DXF colour number 0 to 255 (others: 0).
uint8_t AciToPalette(int colour);
