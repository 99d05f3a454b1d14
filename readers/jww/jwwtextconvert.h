// JWW texts: the placed text record with a matched or added text style, and the frames that
// stand for image references ("^@BM" texts).
#pragma once

#include <cstdint>

#include "model/drawstore.h"
#include "readers/jww/jwwrecords.h"

enum class EJwwTextResult {
    Added,
    NoStyle,     // the text type names a style beyond the table: the load fails
    NoFrame,     // an image reference without a usable path or size: nothing drawn
    NonFinite,   // a coordinate or size is not a finite number: nothing drawn
};

// Texts append styles only while the table is shorter than this.
constexpr size_t kMaxJwwTextStyles = 64;

// Layer and colour are already mapped; the image frame takes the text's layer too.
EJwwTextResult AppendJwwText(const tagJWWMOJI& moji, const tagJWWXFORM& x, int16_t layer, uint8_t colour,
                             CDrawStore& store);
