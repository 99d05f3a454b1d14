// The nine directions of a gesture drag.
#include "display/dragaction.h"

#include <cstdint>

namespace {

// -1 beyond the dead zone towards smaller values, 1 towards larger ones, 0 inside it.
int Direction(int64_t delta)
{
    if (delta < -kDragDeadZone)
        return -1;
    return delta > kDragDeadZone ? 1 : 0;
}

}  // namespace

EDragAction ClassifyDrag(tagPIXPOINT press, tagPIXPOINT pointer, bool canGoBack, bool canGoForward)
{
    const int x = Direction(int64_t{pointer.x} - press.x);
    const int y = Direction(int64_t{pointer.y} - press.y);
    if (x == 0)
        return y == 0 ? EDragAction::None : (y > 0 ? EDragAction::PanDown : EDragAction::PanUp);
    if (x < 0) {
        if (y == 0)
            return EDragAction::PanLeft;
        if (y < 0)
            return canGoForward ? EDragAction::Forward : EDragAction::None;
        return canGoBack ? EDragAction::Back : EDragAction::None;
    }
    if (y == 0)
        return EDragAction::PanRight;
    return y < 0 ? EDragAction::WholeDrawing : EDragAction::ZoomWindow;
}
