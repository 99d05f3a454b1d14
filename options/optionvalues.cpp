// The option sheet's values to and from the application's settings.
#include "options/optionvalues.h"

#include <algorithm>
#include <iterator>

// Stored settings are turned into control states for the option sheet and back again.
// MakeOptionValues reduces numbers to flags and indexes, and ApplyOptionValues writes them back in
// one normal form, comparing with the old settings to report what the window must refresh. The
// look travels separately, through SetLookControls and LookFromControls.
int MemoIndexFor(int memo)
{
    int index = 0;
    // The choices ascend, so the last one not above memo wins: 10 ends at index 3, the choice 9. A
    // negative memo matches none and keeps index 0.
    for (int i = 0; i < static_cast<int>(std::size(kMemoChoices)); ++i)
        if (kMemoChoices[i] <= memo)
            index = i;
    return index;
}

int LookFromControls(int family, int colourStyle)
{
    const int f = std::clamp(family, 0, kLookFamilies - 1);
    if (f < kLookFamilies - 1)
        return f;
    return f + std::clamp(colourStyle, 0, kLookColourStyles - 1);
}

void SetLookControls(tagOPTIONVALUES& values, int look)
{
    const int l = look < 0 || look > kLastLook ? 0 : look;
    const int last = kLookFamilies - 1;
    values.lookFamily = std::min(l, last);
    // Looks from 5 up share the last family: look 6 becomes family 5 with style 1, while look 3
    // has style 0.
    values.colourStyle = l < last ? 0 : l - last;
}

tagOPTIONVALUES MakeOptionValues(const tagVIEWERSETTINGS& settings, int look, bool largeIcons)
{
    tagOPTIONVALUES values;
    values.autoType = settings.autoType != 0;
    values.viewHide = settings.viewHide != 0;
    values.viewAttr = settings.viewAttr != 0 ? 1 : 0;
    values.memoIndex = MemoIndexFor(settings.memo);
    values.backWhite = settings.clrBack != 0;
    values.viewArea = settings.viewArea != 0 ? 1 : 0;
    values.viewLayer = settings.viewLayer != 0 ? 1 : 0;
    SetLookControls(values, look);
    values.largeIcon = largeIcons;
    values.touchPan = settings.touchPan != 0 ? 1 : 0;
    return values;
}

tagOPTIONCHANGES ApplyOptionValues(const tagOPTIONVALUES& values, bool panPageShown, tagVIEWERSETTINGS& settings)
{
    tagOPTIONCHANGES changes;
    // The copy must be taken before the first assignment, as the comparisons below need the old
    // values.
    const tagVIEWERSETTINGS before = settings;
    settings.autoType = values.autoType ? 1 : 0;
    settings.viewHide = values.viewHide ? 1 : 0;
    settings.viewAttr = values.viewAttr != 0 ? 1 : 0;
    const int index = std::clamp(values.memoIndex, 0, static_cast<int>(std::size(kMemoChoices)) - 1);
    // Squaring the index gives the matching entry of kMemoChoices. A stored 10 is shown as index 3
    // and comes back as 9, which counts as a change and asks for a reload.
    settings.memo = index * index;
    settings.viewArea = values.viewArea != 0 ? 1 : 0;
    settings.viewLayer = values.viewLayer != 0 ? 1 : 0;
    // Only black and white are written, so a stored grey, shown as white, becomes 0xFFFFFF and is
    // reported as a new background.
    const uint32_t back = values.backWhite ? 0xFFFFFFu : 0u;
    changes.bBackground = back != before.clrBack;
    settings.clrBack = back;
    changes.bAutoType = settings.autoType != before.autoType;
    changes.bReload = settings.viewHide != before.viewHide || settings.viewAttr != before.viewAttr
                      || settings.memo != before.memo || settings.viewArea != before.viewArea
                      || settings.viewLayer != before.viewLayer;
    const int large = values.largeIcon ? 1 : 0;
    changes.bLargeIcon = large != before.largeIcon;
    settings.largeIcon = large;
    if (panPageShown) {
        settings.touchPan = values.touchPan != 0 ? 1 : 0;
        changes.bTouchPan = settings.touchPan != before.touchPan;
    }
    return changes;
}
