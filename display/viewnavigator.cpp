// Zoom and pan steps on the view rectangle, each checked against the limits before it is taken.
#include "display/viewnavigator.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out zooms and pans as new view rectangles in drawing units and stores them through Commit,
// which refuses non-finite ones and adds to the history only when asked. Steps that start from a
// pixel first build a mapping with MapView from the current view and area. Reset therefore has to
// come first for the limits and the view, and SetArea before any pixel step; without a usable
// scale those steps leave the view as it is. GoBack and GoForward take their views straight from
// the history.
constexpr double kZoomStep = 6;  // a zoom moves every side by a sixth of the view
constexpr double kMoveStep = 3;  // a move shifts the view by a third of it

double Width(const tagDRECT& rc)
{
    return rc.x2 - rc.x1;
}

double Height(const tagDRECT& rc)
{
    return rc.y2 - rc.y1;
}

tagDRECT Shifted(const tagDRECT& rc, double dx, double dy)
{
    return {rc.x1 + dx, rc.y1 + dy, rc.x2 + dx, rc.y2 + dy};
}

// Every side moved inwards by dx and dy (outwards when negative).
tagDRECT Shrunk(const tagDRECT& rc, double dx, double dy)
{
    return {rc.x1 + dx, rc.y1 + dy, rc.x2 - dx, rc.y2 - dy};
}

// Every step leaves a view that maps: a rectangle of infinite or undefined size is never taken.
bool IsFiniteView(const tagDRECT& rc)
{
    // The differences are tested too, because finite sides can lie too far apart: -1e308 and 1e308
    // give an infinite width.
    return std::isfinite(rc.x1) && std::isfinite(rc.y1) && std::isfinite(rc.x2) && std::isfinite(rc.y2)
        && std::isfinite(rc.x2 - rc.x1) && std::isfinite(rc.y2 - rc.y1);
}

bool IsUsableScale(double scale)
{
    // An undefined scale fails the first comparison, so it is refused as well.
    return scale > 0 && std::isfinite(scale);
}

tagBPOINT DrawingPoint(const CDrawRenderer& map, tagPIXPOINT p)
{
    return {map.ToDrawingX(p.x), map.ToDrawingY(p.y)};
}

}  // namespace

CDrawRenderer MapView(const tagDRECT& view, const tagPIXRECT& area)
{
    CDrawRenderer map;
    map.SetSource(view);
    map.SetTarget(area.left, area.top, area.right, area.bottom);
    map.Fit();
    return map;
}

std::optional<tagPREVIEWMAP> PlanPreview(const tagDRECT& oldView, const tagPIXRECT& oldArea, const tagDRECT& newView,
                                         const tagPIXRECT& newArea)
{
    const CDrawRenderer from = MapView(oldView, oldArea);
    const CDrawRenderer to = MapView(newView, newArea);
    if (!IsUsableScale(from.GetScale()) || !IsUsableScale(to.GetScale()))
        return std::nullopt;
    // A drawing point x lies at (x - ToDrawingX(0)) * scale on either picture, y at
    // (ToDrawingY(0) - y) * scale, so one picture's pixels are the other's scaled and shifted.
    const double scale = to.GetScale() / from.GetScale();
    // Example: the old picture starts at x 0 with scale 2, the new one at 10 with scale 4. Then
    // scale is 2 and dx is -40, so old pixel 20, drawing x 10, goes to pixel 0.
    const double dx = (from.ToDrawingX(0) - to.ToDrawingX(0)) * to.GetScale();
    // The operands are swapped against dx because drawing y grows upwards and pixel y downwards.
    const double dy = (to.ToDrawingY(0) - from.ToDrawingY(0)) * to.GetScale();
    return tagPREVIEWMAP{scale, dx, dy};
}

void CViewNavigator::Reset(const tagDRECT& extents, const tagDRECT& view)
{
    m_rcExtents = extents;
    // Extents of 200 x 100 allow a view of up to 1000 x 500 in the limit checks.
    m_dLimitWidth = kZoomOutFactor * Width(extents);
    m_dLimitHeight = kZoomOutFactor * Height(extents);
    m_history.Clear();
    m_rcView = view;
    m_history.Push(view);
}

tagDRECT CViewNavigator::GetVisible() const
{
    return MapView(m_rcView, m_rcArea).GetClip();
}

double CViewNavigator::GetScale() const
{
    return MapView(m_rcView, m_rcArea).GetScale();
}

bool CViewNavigator::IsWithinLimits(double width, double height) const
{
    return width >= kMinimumSize && height >= kMinimumSize && width <= m_dLimitWidth && height <= m_dLimitHeight;
}

bool CViewNavigator::HasMapping(const CDrawRenderer& map) const
{
    return IsUsableScale(map.GetScale());
}

bool CViewNavigator::Commit(const tagDRECT& view, bool push)
{
    if (!IsFiniteView(view))
        return false;
    m_rcView = view;
    if (push)
        m_history.Push(view);
    return true;
}

void CViewNavigator::ZoomAround(double x, double y, double fraction)
{
    // The minimum applies to the full size before halving: a view 400 wide at fraction 0.5 gives a
    // half width of 100, and a result of 0.3 units is raised to 1.
    const double halfWidth = std::max(kMinimumSize, Width(m_rcView) * fraction) / 2;
    const double halfHeight = std::max(kMinimumSize, Height(m_rcView) * fraction) / 2;
    Commit({x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight}, true);
}

bool CViewNavigator::ZoomUp()
{
    // Both opposite sides move in by a sixth, so two thirds remain: 600 wide becomes 400.
    const double dx = Width(m_rcView) / kZoomStep;
    const double dy = Height(m_rcView) / kZoomStep;
    const tagDRECT view = Shrunk(m_rcView, dx, dy);
    // Written as a negated test so that an undefined size is refused too.
    if (!(Width(view) >= kMinimumSize && Height(view) >= kMinimumSize))
        return false;
    return Commit(view, true);
}

bool CViewNavigator::ZoomDown()
{
    if (!(Width(m_rcView) <= m_dLimitWidth && Height(m_rcView) <= m_dLimitHeight))
        return false;
    // Negative insets move the sides outwards by a sixth of the present size, so this does not
    // undo ZoomUp exactly: 600 goes to 400 and then to about 533.
    return Commit(Shrunk(m_rcView, -Width(m_rcView) / kZoomStep, -Height(m_rcView) / kZoomStep), true);
}

void CViewNavigator::Move(EPanDirection direction)
{
    const double dx = Width(m_rcView) / kMoveStep;
    const double dy = Height(m_rcView) / kMoveStep;
    switch (direction) {
    case EPanDirection::Up:
        Commit(Shifted(m_rcView, 0, dy), true);
        break;
    case EPanDirection::Down:
        Commit(Shifted(m_rcView, 0, -dy), true);
        break;
    case EPanDirection::Left:
        Commit(Shifted(m_rcView, -dx, 0), true);
        break;
    case EPanDirection::Right:
        Commit(Shifted(m_rcView, dx, 0), true);
        break;
    }
}

void CViewNavigator::ViewAll()
{
    Commit(m_rcExtents, true);
}

// The visible rectangle with its sides moved by dx and dy, shifted so that the drawing point
// under p stays under it.
std::optional<tagDRECT> CViewNavigator::ZoomSides(tagPIXPOINT p, double dx, double dy) const
{
    const CDrawRenderer before = MapView(m_rcView, m_rcArea);
    if (!HasMapping(before) || !std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    // The drawing point under p has to be read before the zoom; it is the fixed point for the
    // shift at the end.
    const tagBPOINT q = DrawingPoint(before, p);
    // Starts from the visible rectangle, not the view, so the limits are checked against what the
    // area really shows.
    const tagDRECT zoomed = Shrunk(before.GetClip(), dx, dy);
    if (!IsWithinLimits(Width(zoomed), Height(zoomed)))
        return std::nullopt;
    const CDrawRenderer after = MapView(zoomed, m_rcArea);
    if (!HasMapping(after))
        return std::nullopt;
    const tagBPOINT moved = DrawingPoint(after, p);
    // Example across 100 pixels: 0 to 60 is visible and p is pixel 25, so q is 15. With dx 10 the
    // rectangle is 10 to 50 and p shows 20; shifting by -5 gives 5 to 45, with 15 under p again.
    // The shift leaves the size, and so the checks above, unaffected.
    return Shifted(zoomed, q.x - moved.x, q.y - moved.y);
}

bool CViewNavigator::ZoomAt(tagPIXPOINT p, bool in)
{
    const double sign = in ? 1 : -1;
    const auto view = ZoomSides(p, sign * Width(m_rcView) / kZoomStep, sign * Height(m_rcView) / kZoomStep);
    return view && Commit(*view, true);
}

std::optional<tagDRECT> CViewNavigator::PlanRatioZoom(tagPIXPOINT p, double ratio, double beginWidth,
                                                     double beginHeight) const
{
    if (!(ratio > 0) || !std::isfinite(ratio))
        return std::nullopt;
    // Ratio 2 takes a quarter of the begin width off each side, 400 to 200; ratio 0.5 makes keep
    // -1 and widens 400 to 800. This holds only while the visible size is still that of the begin,
    // so the view must not be changed by zooms during the gesture.
    const double keep = 1 - 1 / ratio;
    return ZoomSides(p, keep * beginWidth / 2, keep * beginHeight / 2);
}

bool CViewNavigator::ZoomByRatio(tagPIXPOINT p, double ratio, double beginWidth, double beginHeight)
{
    const auto view = PlanRatioZoom(p, ratio, beginWidth, beginHeight);
    return view && Commit(*view, true);
}

tagDRECT CViewNavigator::PlanPan(tagPIXPOINT offset) const
{
    const double scale = GetScale();
    if (!IsUsableScale(scale))
        return m_rcView;
    // Dragging 50 pixels to the right at scale 2 gives an offset of -50 and moves the view by -25,
    // so the drawing follows the pointer. The y offset changes sign because pixel y grows
    // downwards.
    return Shifted(m_rcView, offset.x / scale, -offset.y / scale);
}

void CViewNavigator::Pan(tagPIXPOINT offset)
{
    Commit(PlanPan(offset), false);
}

bool CViewNavigator::ZoomWindow(tagPIXPOINT press, tagPIXPOINT release)
{
    const CDrawRenderer map = MapView(m_rcView, m_rcArea);
    if (!HasMapping(map))
        return false;
    const tagBPOINT from = DrawingPoint(map, press);
    const tagBPOINT to = DrawingPoint(map, release);
    // The press is taken as the top left corner and the release as the bottom right; a drag to the
    // left or upwards gives a negative size, which the test below refuses.
    const tagDRECT view{from.x, to.y, to.x, from.y};
    if (!(Width(view) >= kMinimumSize && Height(view) >= kMinimumSize))
        return false;
    return Commit(view, true);
}

void CViewNavigator::Follow(tagPIXPOINT press, tagPIXPOINT release)
{
    const CDrawRenderer map = MapView(m_rcView, m_rcArea);
    if (!HasMapping(map))
        return;
    const tagBPOINT from = DrawingPoint(map, press);
    const tagBPOINT to = DrawingPoint(map, release);
    // Brings the drawing point under press to release. Each call starts from the view the last one
    // left, so repeating the same pair moves it again.
    Commit(Shifted(m_rcView, from.x - to.x, from.y - to.y), false);
}

void CViewNavigator::CentreAt(tagPIXPOINT p)
{
    const CDrawRenderer map = MapView(m_rcView, m_rcArea);
    if (!HasMapping(map))
        return;
    const tagBPOINT q = DrawingPoint(map, p);
    Commit(Shifted(m_rcView, q.x - (m_rcView.x1 + m_rcView.x2) / 2, q.y - (m_rcView.y1 + m_rcView.y2) / 2), false);
}

void CViewNavigator::ShowExtents()
{
    Commit(m_rcExtents, false);
}

bool CViewNavigator::GoBack()
{
    tagDRECT view;
    if (!m_history.GoBack(view))
        return false;
    // Set without Commit, since a push would cut off the entries that GoForward needs.
    m_rcView = view;
    return true;
}

bool CViewNavigator::GoForward()
{
    tagDRECT view;
    if (!m_history.GoForward(view))
        return false;
    m_rcView = view;
    return true;
}
