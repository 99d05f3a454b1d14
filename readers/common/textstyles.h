// Choosing an existing text style for a text that cannot get its own, shared by the readers
// whose style tables are full.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

#include "model/drawrecords.h"

// The nearest by height among the styles of the candidate's kind; style 0 is the first guess
// whatever its kind, and only a strictly nearer style replaces it. styles must not be empty.
inline size_t NearestTextStyle(std::span<const tagTEXTSTYLE> styles, const tagTEXTSTYLE& candidate)
{
    size_t best = 0;
    double bestDistance = std::fabs(styles[0].height - candidate.height);
    for (size_t i = 1; i < styles.size(); ++i) {
        const double distance = std::fabs(styles[i].height - candidate.height);
        if (styles[i].kind == candidate.kind && distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
