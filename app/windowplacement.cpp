// The main window's first placement.
#include "app/windowplacement.h"

#include <algorithm>

tagWINDOWRECT PlaceMainWindow(const tagWINDOWRECT& workArea, bool shiftAndCtrl)
{
    if (shiftAndCtrl)
        return tagWINDOWRECT{0, 0, kResetWindowWidth, kResetWindowHeight};
    // 64 bits: a work area spanning most of the int range would overflow right - left.
    const long long width = std::max(0LL, static_cast<long long>(workArea.right) - workArea.left);
    const int tenth = static_cast<int>(width / 10);
    const int left = workArea.left + tenth / 2;
    const int right = static_cast<int>(left + width - tenth);
    return tagWINDOWRECT{left, workArea.top, right, std::max(workArea.top, workArea.bottom)};
}
