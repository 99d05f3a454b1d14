// The values of the option sheet's pages, taken from the application's settings and handed back
// to them when the sheet closes with OK, and what each change asks of the window.
#pragma once

#include "app/viewersettings.h"

// The choices of the title bar combo box: "Memo" is the square of the chosen index.
constexpr int kMemoChoices[] = {0, 1, 4, 9, 16, 25};
constexpr int kLookFamilies = 6;       // the radio buttons of the view page
constexpr int kLookColourStyles = 4;   // "Blue", "Black", "Silver", "Aqua" of the last family

struct tagOPTIONVALUES {
    // The option page.
    bool autoType = true;
    bool viewHide = false;
    int viewAttr = 1;    // 0 before the file name, 1 after it
    int memoIndex = 2;   // index into kMemoChoices
    bool backWhite = false;
    int viewArea = 0;    // 0 the paper, 1 the content
    int viewLayer = 1;   // 0 the visible layers, 1 all layers
    // The view page.
    int lookFamily = 0;   // 0 to 5
    int colourStyle = 0;  // 0 to 3, used by family 5 only
    bool largeIcon = false;
    // The pan page.
    int touchPan = 1;

    bool operator==(const tagOPTIONVALUES&) const = default;
};

// What the window does after OK, beside storing the values.
struct tagOPTIONCHANGES {
    bool bBackground = false;  // every cell takes the new background colour
    bool bReload = false;      // the folder is listed and the page loaded again
    bool bAutoType = false;    // the folder tree switches kinds by folder name, or stops
    bool bLargeIcon = false;   // the toolbar changes its button size
    bool bTouchPan = false;    // a single cell's pan gesture is set up again

    bool operator==(const tagOPTIONCHANGES&) const = default;
};

// The combo box index of a "Memo" value: its own index for 0, 1, 4, 9, 16 and 25, otherwise the
// largest choice below it, so that the captions keep showing for at least the same pages.
int MemoIndexFor(int memo);

// The look 0 to 8 of the view page's controls: a family below 5, or 5 plus the colour style.
int LookFromControls(int family, int colourStyle);
// The view page's family and colour style of a look; a look out of range counts as 0.
void SetLookControls(tagOPTIONVALUES& values, int look);

tagOPTIONVALUES MakeOptionValues(const tagVIEWERSETTINGS& settings, int look, bool largeIcons);
// Stores the pages' values; the look is applied while the sheet is open and is not touched here.
// touchPan is taken only when the pan page was shown.
tagOPTIONCHANGES ApplyOptionValues(const tagOPTIONVALUES& values, bool panPageShown, tagVIEWERSETTINGS& settings);
