// Stored window positions: the "left,top,right,bottom" text and the placement of a restored
// window inside the work area of the screen nearest the main window. Plain rectangles, no screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Screen pixels; right and bottom are one past the last pixel.
struct tagWINDOWRECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const tagWINDOWRECT&) const = default;
};

struct tagWINDOWPOINT {
    int x = 0;
    int y = 0;
};

// Four whole numbers separated by commas (blanks around them allowed); nothing for anything else.
std::optional<tagWINDOWRECT> ParseWindowPos(std::string_view text);
std::string FormatWindowPos(const tagWINDOWRECT& rect);

// The stored top-left corner with the window's current size, shifted back into the work area that
// contains mainTopLeft or, when none does, the nearest one. An edge beyond the area moves the
// rectangle by the overshoot; when the window is larger than the area, its left and top edges
// win. Without work areas the rectangle is not moved.
tagWINDOWRECT PlaceWindowRect(const tagWINDOWRECT& stored, int width, int height,
                              const std::vector<tagWINDOWRECT>& workAreas, tagWINDOWPOINT mainTopLeft);
