// SXF texts into text records: the TEXT feature and the values of dimensions, labels and
// balloons, with the text style derived from the text's box and matched in the store's table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "readers/sxf/sxfdrawcontext.h"
#include "readers/sxf/sxfdrawplace.h"
#include "readers/sxf/sxfrecords.h"

constexpr size_t kMaxSxfTextStyles = 64;

// One text record. The style comes from the placed box height and width, the spacing and the
// string's half-width and full-width characters; an equal style of the same kind is reused,
// a new one is added while the table holds fewer than 64, else the nearest by height is taken.
// Empty strings and boxes without a positive height and width give nothing (noted).
void DrawSxfText(CSxfDrawContext& ctx, const std::string& text, const tagSXFTEXTPLACE& place, int16_t layer,
                 uint8_t colour, const tagSXFPLACEMENT& pl);
