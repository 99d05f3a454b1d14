// The built-in line styles: positive lengths are dashes, -1 a gap of one unit.
#pragma once

#include <cstdint>

struct tabLINESTYLE {
    int count;
    int8_t lengths[10];
};

constexpr int kLineStyleCount = 15;

constexpr tabLINESTYLE tabLineStyles[kLineStyleCount] = {
    {0, {}},
    {2, {1, -1}},
    {2, {2, -1}},
    {2, {6, -1}},
    {4, {40, -1, 1, -1}},
    {4, {60, -1, 1, -1}},
    {6, {40, -1, 1, -1, 1, -1}},
    {6, {60, -1, 1, -1, 1, -1}},
    {4, {20, -1, 1, -1}},
    {6, {20, -1, 1, -1, 1, -1}},
    {6, {20, -1, 20, -1, 1, -1}},
    {8, {20, -1, 20, -1, 1, -1, 1, -1}},
    {8, {60, -1, 1, -1, 1, -1, 1, -1}},
    {8, {20, -1, 1, -1, 1, -1, 1, -1}},
    {10, {20, -1, 20, -1, 1, -1, 1, -1, 1, -1}},
};
