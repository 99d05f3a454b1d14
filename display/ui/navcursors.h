// The pointer shapes of drawing navigation: the hand of a pan, and one shape per gesture-drag
// action, drawn here since the cursor themes have no such shapes.
#pragma once

#include <QCursor>
#include <QPixmap>

#include "display/dragaction.h"

// The shape a gesture drag shows while its action is the given one (the arrow for none).
QCursor GetDragCursor(EDragAction action);
// The hand shown while a pan moves the copy of the cell.
QCursor GetPanCursor();
// The mark a press-and-tap shows when it switches one-finger pans in all directions on or off:
// size x size pixels at the given device pixel ratio.
QPixmap DrawPanModeIcon(bool on, int size, double ratio);
