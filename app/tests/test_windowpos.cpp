// Stored window positions: the text form and the placement inside the nearest work area.
#include "app/windowpos.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPosTest, TextFormRoundTripsAndRejectsOtherTexts)
{
    // Negative values occur on a monitor left of the primary one, so the minus sign must survive
    // the round trip.
    const tagWINDOWRECT rect{-1200, 40, -900, 500};
    EXPECT_EQ(FormatWindowPos(rect), "-1200,40,-900,500");
    EXPECT_EQ(ParseWindowPos(FormatWindowPos(rect)), rect);
    EXPECT_EQ(ParseWindowPos(" 10, 20 ,30,40"), (tagWINDOWRECT{10, 20, 30, 40}));
    // Too few and too many fields, a field that is no number, an empty field, a trailing comma,
    // and a number that does not fit in 32 bits.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,2,x,4", "1,,3,4", "1,2,3,4,", "99999999999,0,0,0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseWindowPos(bad));
    }
}

// Two monitors side by side, each with a task bar at its bottom.
const std::vector<tagWINDOWRECT> kTwoScreens{{0, 0, 1920, 1040}, {1920, 0, 3200, 984}};

TEST(WindowPosTest, PlacesTheWindowInsideTheNearestWorkArea)
{
    // The main window's corner picks the screen, not the stored position: with it at 2000, a
    // stored 1000,900 moves to the second screen. The window is then pushed inside, so a right
    // edge at 1920 puts a 400 wide window at 1520.
    const struct {
        const char* name;
        tagWINDOWRECT stored;
        tagWINDOWPOINT mainTopLeft;
        tagWINDOWRECT expected;  // for a 400 × 300 window
    } kCases[] = {
        {"inside stays", {100, 100, 0, 0}, {0, 0}, {100, 100, 500, 400}},
        {"stored size is not used", {100, 100, 900, 900}, {0, 0}, {100, 100, 500, 400}},
        {"monitor gone to the right", {3500, 200, 3900, 500}, {10, 10}, {1520, 200, 1920, 500}},
        {"monitor gone to the left", {-1500, -300, -1100, 0}, {10, 10}, {0, 0, 400, 300}},
        {"right and bottom overshoot", {1700, 900, 0, 0}, {10, 10}, {1520, 740, 1920, 1040}},
        {"second screen holds the main window", {1000, 900, 0, 0}, {2000, 10}, {1920, 684, 2320, 984}},
        {"main window off every screen", {3000, 50, 0, 0}, {5000, 100}, {2800, 50, 3200, 350}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(PlaceWindowRect(test.stored, 400, 300, kTwoScreens, test.mainTopLeft), test.expected);
    }
}

TEST(WindowPosTest, LargerThanTheAreaKeepsTheTopLeftVisible)
{
    const std::vector<tagWINDOWRECT> small{{0, 0, 800, 600}};
    // Pulling the right edge in to 800 would put the left at -200; the left and top edges win, and
    // the window overshoots right and bottom.
    EXPECT_EQ(PlaceWindowRect({300, 200, 0, 0}, 1000, 700, small, {0, 0}), (tagWINDOWRECT{0, 0, 1000, 700}));
    // Without any work area the stored corner is kept and only the size is added.
    EXPECT_EQ(PlaceWindowRect({300, 200, 0, 0}, 100, 100, {}, {0, 0}), (tagWINDOWRECT{300, 200, 400, 300}));
}

}  // namespace
