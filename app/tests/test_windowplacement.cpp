// The main window's first placement inside the work area, and the reset placement.
#include "app/windowplacement.h"

#include <gtest/gtest.h>

namespace {

// A twentieth of the area's width stays free on each side: 1920 gives 96, so the window runs from
// 96 to 1824. For 1005 the margin is cut to 50 whole pixels. An inverted area collapses to its top
// left corner.
TEST(WindowPlacement, NineTenthsOfTheWidthCentredAtFullHeight)
{
    const struct {
        const char* name;
        tagWINDOWRECT area;
        tagWINDOWRECT expected;
    } kCases[] = {
        {"full hd with a bottom panel", {0, 0, 1920, 1040}, {96, 0, 1824, 1040}},
        {"second screen with a top panel", {1920, 30, 3200, 1010}, {1984, 30, 3136, 1010}},
        {"width not a multiple of ten", {0, 0, 1005, 700}, {50, 0, 955, 700}},
        {"screen left of the primary", {-1280, 0, 0, 1024}, {-1216, 0, -64, 1024}},
        {"empty area", {100, 100, 100, 100}, {100, 100, 100, 100}},
        {"inverted area", {100, 100, 50, 50}, {100, 100, 100, 100}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(PlaceMainWindow(test.area, false), test.expected);
    }
}

TEST(WindowPlacement, ShiftAndCtrlPutTheWindowTopLeftAtAFixedSize)
{
    // The areas differ in origin and size, and one is smaller than 1092 × 728, yet the result is
    // the same: the area has no influence here.
    for (const tagWINDOWRECT& area : {tagWINDOWRECT{0, 0, 1920, 1040}, tagWINDOWRECT{1920, 30, 3200, 1010},
                                      tagWINDOWRECT{0, 0, 800, 600}}) {
        EXPECT_EQ(PlaceMainWindow(area, true), (tagWINDOWRECT{0, 0, 1092, 728}));
    }
}

}  // namespace
