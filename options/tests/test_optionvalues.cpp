// The option sheet's values: the title bar choice, the looks of the view page, and what OK stores
// and asks of the window.
#include "options/optionvalues.h"

#include <gtest/gtest.h>

TEST(OptionValues, MemoChoiceOfEveryStoredValue)
{
    const struct {
        int memo;
        int index;
    } cases[] = {{0, 0}, {1, 1}, {4, 2}, {9, 3}, {16, 4}, {25, 5},
                 // Values no choice holds: the largest choice below, never a choice above.
                 {-1, 0}, {2, 1}, {8, 2}, {10, 3}, {24, 4}, {26, 5}, {1000, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(MemoIndexFor(c.memo), c.index) << c.memo;
}

TEST(OptionValues, LookControlsBothWays)
{
    const struct {
        int look;
        int family;
        int style;
    } cases[] = {{0, 0, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 0}, {6, 5, 1}, {8, 5, 3}, {-1, 0, 0}, {9, 0, 0}};
    for (const auto& c : cases) {
        tagOPTIONVALUES values;
        SetLookControls(values, c.look);
        EXPECT_EQ(values.lookFamily, c.family) << c.look;
        EXPECT_EQ(values.colourStyle, c.style) << c.look;
        if (c.look >= 0 && c.look <= kLastLook) {
            EXPECT_EQ(LookFromControls(c.family, c.style), c.look);
        }
    }
    // The colour style counts only for the last family; controls out of range are clamped.
    EXPECT_EQ(LookFromControls(2, 3), 2);
    EXPECT_EQ(LookFromControls(5, 7), 8);
    EXPECT_EQ(LookFromControls(-3, 0), 0);
}

TEST(OptionValues, OkStoresThePagesAndNamesWhatChanged)
{
    tagVIEWERSETTINGS settings;
    settings.memo = 9;
    const tagOPTIONVALUES opened = MakeOptionValues(settings, 6, false);
    EXPECT_EQ(opened.memoIndex, 3);
    EXPECT_EQ(opened.lookFamily, 5);
    EXPECT_EQ(opened.colourStyle, 1);

    // Unchanged: nothing to do.
    tagVIEWERSETTINGS same = settings;
    EXPECT_EQ(ApplyOptionValues(opened, true, same), tagOPTIONCHANGES());
    EXPECT_EQ(same.memo, 9);

    const struct {
        void (*change)(tagOPTIONVALUES&);
        tagOPTIONCHANGES expected;
    } cases[] = {
        {[](tagOPTIONVALUES& v) { v.backWhite = true; }, {.bBackground = true}},
        {[](tagOPTIONVALUES& v) { v.memoIndex = 5; }, {.bReload = true}},
        {[](tagOPTIONVALUES& v) { v.viewHide = true; }, {.bReload = true}},
        {[](tagOPTIONVALUES& v) { v.viewAttr = 0; }, {.bReload = true}},
        {[](tagOPTIONVALUES& v) { v.viewArea = 1; }, {.bReload = true}},
        {[](tagOPTIONVALUES& v) { v.viewLayer = 0; }, {.bReload = true}},
        {[](tagOPTIONVALUES& v) { v.autoType = false; }, {.bAutoType = true}},
        {[](tagOPTIONVALUES& v) { v.largeIcon = true; }, {.bLargeIcon = true}},
        {[](tagOPTIONVALUES& v) { v.touchPan = 0; }, {.bTouchPan = true}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        tagOPTIONVALUES values = opened;
        cases[i].change(values);
        tagVIEWERSETTINGS changed = settings;
        EXPECT_EQ(ApplyOptionValues(values, true, changed), cases[i].expected) << i;
        EXPECT_EQ(MakeOptionValues(changed, 6, changed.largeIcon != 0), values) << i;
    }
}

TEST(OptionValues, StoredFormsOfTheChoices)
{
    tagVIEWERSETTINGS settings;
    tagOPTIONVALUES values = MakeOptionValues(settings, 0, false);
    values.memoIndex = 5;
    values.backWhite = true;
    values.touchPan = 0;
    ApplyOptionValues(values, false, settings);
    EXPECT_EQ(settings.memo, 25);
    EXPECT_EQ(settings.clrBack, 0xFFFFFFu);
    // Without the pan page its value stays.
    EXPECT_EQ(settings.touchPan, 1);
    values.backWhite = false;
    ApplyOptionValues(values, false, settings);
    EXPECT_EQ(settings.clrBack, 0u);
    // Any colour but black counts as white when the page opens.
    settings.clrBack = 0x808080;
    EXPECT_TRUE(MakeOptionValues(settings, 0, false).backWhite);
}
