// What a gesture drag of the mouse does, by the direction it went: pans, the zoom window, the
// whole drawing and the steps through the view history.
#pragma once

#include "display/drawsink.h"

enum class EDragAction {
    None = 0,
    ZoomWindow = 1,
    Forward = 2,
    Back = 3,
    WholeDrawing = 4,
    PanUp = 6,
    PanDown = 7,
    PanLeft = 8,
    PanRight = 9,
};

// Within this many pixels of the press a direction counts as not moved.
constexpr int kDragDeadZone = 20;

// The action of a drag from press to pointer (device pixels, y down). A history step with no
// entry to go to is no action.
EDragAction ClassifyDrag(tagPIXPOINT press, tagPIXPOINT pointer, bool canGoBack, bool canGoForward);
