// Stored window positions and their placement on the screens.
#include "app/windowpos.h"

#include <array>
#include <cstdint>

#include "app/memorysettingsstore.h"

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Squared distance from a point to a rectangle; 0 inside.
int64_t DistanceSquared(const tagWINDOWRECT& area, tagWINDOWPOINT point)
{
    // The right edge is exclusive: for an area from 0 to 100, x = 99 gives 0 and x = 100 gives 1.
    // Widening to 64 bits comes before the subtraction, so far-apart int values do not overflow
    // it.
    const int64_t dx = point.x < area.left ? int64_t(area.left) - point.x
                       : point.x >= area.right ? int64_t(point.x) - area.right + 1 : 0;
    const int64_t dy = point.y < area.top ? int64_t(area.top) - point.y
                       : point.y >= area.bottom ? int64_t(point.y) - area.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

// The shift that brings [low, high) inside [areaLow, areaHigh); the low edge wins.
int ShiftInto(int low, int high, int areaLow, int areaHigh)
{
    // In the area [0, 100), [90, 130) gets the shift -30 and becomes [60, 100).
    int shift = 0;
    if (high > areaHigh)
        shift = areaHigh - high;
    // Tests the low edge after the first shift, so it must come second. [90, 240) in [0, 100)
    // would land at -50, so the shift becomes -90 and the result is [0, 150).
    if (low + shift < areaLow)
        shift = areaLow - low;
    return shift;
}

}  // namespace

std::optional<tagWINDOWRECT> ParseWindowPos(std::string_view text)
{
    std::array<int, 4> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t comma = text.find(',');
        // Three commas exactly: one after each of the first three numbers.
        if ((comma == std::string_view::npos) != (i + 1 == values.size()))
            return std::nullopt;
        // In the last round comma is npos, so substr takes all the remaining text.
        const std::optional<int> value = ParseWholeInt(TrimBlanks(text.substr(0, comma)));
        if (!value)
            return std::nullopt;
        values[i] = *value;
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    return tagWINDOWRECT{values[0], values[1], values[2], values[3]};
}

std::string FormatWindowPos(const tagWINDOWRECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + ","
           + std::to_string(rect.bottom);
}

tagWINDOWRECT PlaceWindowRect(const tagWINDOWRECT& stored, int width, int height,
                              const std::vector<tagWINDOWRECT>& workAreas, tagWINDOWPOINT mainTopLeft)
{
    // Only the stored top-left corner counts; the stored right and bottom are ignored in favour of
    // width and height.
    tagWINDOWRECT rect{stored.left, stored.top, stored.left + width, stored.top + height};
    if (workAreas.empty())
        return rect;
    // An area holding the point has distance 0 and cannot be beaten. The strict comparison keeps
    // the earlier area on a tie.
    const tagWINDOWRECT* nearest = &workAreas.front();
    for (const tagWINDOWRECT& area : workAreas) {
        if (DistanceSquared(area, mainTopLeft) < DistanceSquared(*nearest, mainTopLeft))
            nearest = &area;
    }
    const int dx = ShiftInto(rect.left, rect.right, nearest->left, nearest->right);
    const int dy = ShiftInto(rect.top, rect.bottom, nearest->top, nearest->bottom);
    // Both edges of an axis move by the same shift, which preserves the size.
    return tagWINDOWRECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}
