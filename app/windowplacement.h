// Where the main window comes up: the work area's full height and nine tenths of its width,
// centred, or the fixed top-left placement asked for with Shift and Ctrl held at start.
#pragma once

#include "app/windowpos.h"

constexpr int kResetWindowWidth = 1092;
constexpr int kResetWindowHeight = 728;

// workArea: the desktop less its panels. An inverted area counts as empty.
tagWINDOWRECT PlaceMainWindow(const tagWINDOWRECT& workArea, bool shiftAndCtrl);
