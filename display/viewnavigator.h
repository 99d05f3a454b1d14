// The arithmetic of zooming and panning one cell's drawing: the view rectangle and its history,
// the zoom-out limits, and every step the commands, the wheel, the mouse drags and the touch
// gestures take, each mapped exactly as the renderer maps the view onto the drawing area.
#pragma once

#include <optional>

#include "display/drawrenderer.h"
#include "display/drawsink.h"
#include "display/viewhistory.h"
#include "model/geometry.h"

enum class EPanDirection { Up, Down, Left, Right };

// How a picture painted for one view and area is drawn to stand for another: a pixel p of the
// old picture goes to scale * p + (dx, dy).
struct tagPREVIEWMAP {
    double scale = 1;
    double dx = 0;
    double dy = 0;
};

// The renderer's mapping of view onto area (its scale, clip and pixel conversions).
CDrawRenderer MapView(const tagDRECT& view, const tagPIXRECT& area);
// Empty when either mapping has no usable scale (an empty area or view).
std::optional<tagPREVIEWMAP> PlanPreview(const tagDRECT& oldView, const tagPIXRECT& oldArea, const tagDRECT& newView,
                                         const tagPIXRECT& newArea);

class CViewNavigator {
public:
    static constexpr double kZoomOutFactor = 5;  // the view stays within 5 x the extents
    static constexpr double kMinimumSize = 1;    // and at least 1 drawing unit wide and high

    // Becoming navigable: the zoom-out limits from the extents, the history holding view alone.
    void Reset(const tagDRECT& extents, const tagDRECT& view);
    // The drawing area the view maps into, in its own pixels.
    void SetArea(const tagPIXRECT& area) { m_rcArea = area; }
    const tagPIXRECT& GetArea() const { return m_rcArea; }
    const tagDRECT& GetView() const { return m_rcView; }
    const CViewHistory& GetHistory() const { return m_history; }
    // The drawing rectangle the area shows (wider or taller than the view when the area's
    // proportions differ) and the pixels per drawing unit.
    tagDRECT GetVisible() const;
    double GetScale() const;

    // The commands; each pushes its result into the history. A refused zoom changes nothing
    // and gives false; so does any step that would leave a view of infinite or undefined size.
    bool ZoomUp();
    bool ZoomDown();
    void Move(EPanDirection direction);
    void ViewAll();

    // Zooms in or out keeping the drawing point under p (area pixels) where it is; pushed.
    bool ZoomAt(tagPIXPOINT p, bool in);
    // The touch zoom by ratio (current finger distance / the distance at the gesture's begin)
    // about p, from the visible size at the begin; empty when refused.
    std::optional<tagDRECT> PlanRatioZoom(tagPIXPOINT p, double ratio, double beginWidth, double beginHeight) const;
    bool ZoomByRatio(tagPIXPOINT p, double ratio, double beginWidth, double beginHeight);

    // The view moved by offset pixels (press point - pointer), as a right-button pan ends.
    tagDRECT PlanPan(tagPIXPOINT offset) const;
    void Pan(tagPIXPOINT offset);
    // The gesture drags, none of them pushed except a zoom window of at least 1 x 1 unit.
    bool ZoomWindow(tagPIXPOINT press, tagPIXPOINT release);
    void Follow(tagPIXPOINT press, tagPIXPOINT release);
    void CentreAt(tagPIXPOINT p);
    void ShowExtents();
    // The view centred on the drawing point (x, y), fraction of the current view's size (at least
    // the minimum size); pushed. A found text is shown this way.
    void ZoomAround(double x, double y, double fraction);
    bool GoBack();
    bool GoForward();

private:
    bool IsWithinLimits(double width, double height) const;
    bool HasMapping(const CDrawRenderer& map) const;
    std::optional<tagDRECT> ZoomSides(tagPIXPOINT p, double dx, double dy) const;
    // False (nothing changes) for a view of infinite or undefined size.
    bool Commit(const tagDRECT& view, bool push);

    tagDRECT m_rcExtents;
    tagDRECT m_rcView;
    tagPIXRECT m_rcArea;
    double m_dLimitWidth = 0;
    double m_dLimitHeight = 0;
    CViewHistory m_history;
};
