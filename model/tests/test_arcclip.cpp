// Arc clipping: ordering of cut angles from the first one, and the pieces of arcs and circles
// kept inside or outside a rectangle, with the whole-arc (0) and nothing (-1) answers.
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/casename.h"

namespace {

// Checks two steps of arc clipping against tables of expected answers. SortAngles gets plain lists
// and is judged by the order and number of angles it leaves. ClipArcToRect runs once per row of
// kClipCases through a parameterised test, which compares the returned count first and then the
// start and sweep of the listed pieces.
TEST(ArcClip, SortAnglesOrdersFromTheFirstAndDropsNearDuplicates)
{
    struct tabCASE {
        std::vector<double> in;
        std::vector<double> out;
    };
    // Angles are ordered by how far they lie counter-clockwise from the first, which stays in
    // front: from 90, the others are 180 (90 on), 350 (260 on) and 10 (280 on).
    const tabCASE kCases[] = {
        {{300, 60, 120, 240}, {300, 60, 120, 240}},
        {{90, 10, 350, 180}, {90, 180, 350, 10}},
        {{10, 10.0005, 200, 9.9995}, {10, 200, 9.9995}},  // 9.9995 lies a turn later
        {{50, 20, 50}, {50, 20}},
        {{0, 359.9995, 180}, {0, 180, 359.9995}},
        {{200, 100, 100.0009, 100.0018}, {200, 100, 100.0018}},  // against the one kept
        {{42}, {42}},
        {{}, {}},
    };
    for (const tabCASE& c : kCases) {
        std::vector<double> list = c.in;
        const int n = SortAngles(list.data(), static_cast<int>(list.size()));
        // The sort works in place and returns how many angles it kept, so the tail must be cut off
        // before comparing.
        list.resize(static_cast<size_t>(n));
        EXPECT_EQ(list, c.out) << testing::PrintToString(c.in);
    }
}

// One clipping case. In the rows below, mode 1 keeps what lies inside the rectangle and mode 0
// what lies outside; an arc that is not cut gives 0 or -1 by its position, whatever the mode.
struct tabCLIP {
    const char* name;
    int mode;
    tagARC arc;
    tagDRECT rect;
    int result;
    std::vector<tagARC> pieces;  // centre and radius are the arc's: start and sweep matter
};

void PrintTo(const tabCLIP& c, std::ostream* os)
{
    *os << c.name;
}

class ArcClipCase : public testing::TestWithParam<tabCLIP> {};

TEST_P(ArcClipCase, GivesThePieces)
{
    const tabCLIP& c = GetParam();
    tagARC pieces[kMaxArcPieces];
    ASSERT_EQ(ClipArcToRect(c.mode, c.arc, c.rect, pieces), c.result);
    // Passing no output array must give the same answer, so a caller can ask for the count alone.
    ASSERT_EQ(ClipArcToRect(c.mode, c.arc, c.rect, nullptr), c.result);
    // Rows with result 0 or -1 list no pieces, so this loop does nothing for them.
    for (size_t i = 0; i < c.pieces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i].centre.x, c.arc.centre.x);
        EXPECT_EQ(pieces[i].centre.y, c.arc.centre.y);
        EXPECT_EQ(pieces[i].radius, c.arc.radius);
        EXPECT_NEAR(pieces[i].start, c.pieces[i].start, 1e-6);
        EXPECT_NEAR(pieces[i].sweep, c.pieces[i].sweep, 1e-6);
    }
    if (c.result <= 0) {  // the first piece holds the whole arc
        EXPECT_EQ(pieces[0].start, c.arc.start);
        EXPECT_EQ(pieces[0].sweep, c.arc.sweep);
    }
}

const tagARC kCircle{{0, 0}, 10, 0, 360};
// The edges at x = -5 and 5 cut the radius 10 circle where the cosine is -0.5 or 0.5: at 60, 120,
// 240 and 300 degrees.
const tagDRECT kTallStrip{-5, -20, 5, 20};
// Here the sine is -0.5 or 0.5 at the cuts: 30, 150, 210 and 330 degrees.
const tagDRECT kWideStrip{-20, -5, 20, 5};

// Expected starts are given from 0 up to 360, even for an arc that starts at -60, and a piece may
// run over 0: the outside piece from 300 with sweep 120 ends at 60.
const tabCLIP kClipCases[] = {
    {"circle across a tall strip, inside", 1, kCircle, kTallStrip, 2,
     {{{}, 0, 60, 60}, {{}, 0, 240, 60}}},
    {"circle across a tall strip, outside", 0, kCircle, kTallStrip, 2,
     {{{}, 0, 300, 120}, {{}, 0, 120, 120}}},
    {"circle wholly inside", 1, {{0, 0}, 1, 0, 360}, {-5, -5, 5, 5}, 0, {}},
    {"circle wholly inside, outside mode", 0, {{0, 0}, 1, 0, 360}, {-5, -5, 5, 5}, 0, {}},
    {"circle right of the rectangle", 1, {{20, 0}, 1, 0, 360}, {-5, -5, 5, 5}, -1, {}},
    {"circle below the rectangle", 0, {{0, -20}, 1, 0, 360}, {-5, -5, 5, 5}, -1, {}},
    {"circle around the rectangle", 1, {{0, 0}, 100, 0, 360}, {-5, -5, 5, 5}, -1, {}},
    {"circle through the corners", 0, {{0, 0}, std::sqrt(50.0), 0, 360}, {-5, -5, 5, 5}, 4,
     {{{}, 0, 225, 90}, {{}, 0, 315, 90}, {{}, 0, 45, 90}, {{}, 0, 135, 90}}},
    {"arc wholly outside", 1, {{20, 20}, 1, 0, 90}, {-5, -5, 5, 5}, -1, {}},
    {"arc wholly outside, outside mode", 0, {{20, 20}, 1, 0, 90}, {-5, -5, 5, 5}, -1, {}},
    {"arc inside, its circle not", 1, {{0, 0}, 10, 60, 60}, kTallStrip, 0, {}},
    {"arc inside, its circle not, outside mode", 0, {{0, 0}, 10, 60, 60}, kTallStrip, 0, {}},
    {"arc leaving through one edge", 1, {{0, 0}, 10, 0, 90}, kTallStrip, 1, {{{}, 0, 60, 30}}},
    {"arc leaving through one edge, outside", 0, {{0, 0}, 10, 0, 90}, kTallStrip, 1,
     {{{}, 0, 0, 60}}},
    {"arc across 0 degrees", 1, {{0, 0}, 10, 300, 120}, kWideStrip, 1, {{{}, 0, 330, 60}}},
    {"arc across 0 degrees, outside", 0, {{0, 0}, 10, 300, 120}, kWideStrip, 2,
     {{{}, 0, 300, 30}, {{}, 0, 30, 30}}},
    {"arc with a negative start", 1, {{0, 0}, 10, -60, 120}, kWideStrip, 1, {{{}, 0, 330, 60}}},
};

INSTANTIATE_TEST_SUITE_P(ArcClip, ArcClipCase, testing::ValuesIn(kClipCases), FCaseName());

}  // namespace
