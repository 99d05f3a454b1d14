// Nearest palette colour.
#include "palette.h"

// Scans the palette once, summing squared differences over the three low bytes, so the top byte of
// either colour has no influence.
int NearestPaletteIndex(uint32_t rgb, const uint32_t* palette, int count)
{
    int best = 0;
    long bestDist = -1;
    for (int i = 0; i < count; ++i) {
        long dist = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const long d = long(rgb >> shift & 0xFF) - long(palette[i] >> shift & 0xFF);
            dist += d * d;
        }
        // The negative bestDist lets the first entry in; the strict comparison then keeps the
        // earlier of equals.
        if (bestDist < 0 || dist < bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    return best;
}
