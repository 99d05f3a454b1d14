// Touch on a cell: one-finger pans of the copy, pinch zooms about their centre, the two-finger
// tap that shows the whole drawing, the press-and-tap that switches one-finger pans in every
// direction on or off, taps as clicks, a held finger as the right button's menu, and vertical
// swipes over cells that do not navigate.
#include <QApplication>
#include <QTouchEvent>
#include <cmath>
#include <vector>

#include "display/ui/drawview.h"
#include "resources/commandids.h"

namespace {

constexpr double kRatioStep = 0.001;  // a pinch that changed less is not drawn again
constexpr int kPanIconMs = 1500;

ETouchPhase ToPhase(QEventPoint::State state)
{
    switch (state) {
    case QEventPoint::State::Pressed:
        return ETouchPhase::Pressed;
    case QEventPoint::State::Released:
        return ETouchPhase::Released;
    case QEventPoint::State::Stationary:
        return ETouchPhase::Stationary;
    default:
        return ETouchPhase::Moved;
    }
}

QPoint Rounded(double x, double y)
{
    return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

}  // namespace

void CDrawView::OnTouch(QTouchEvent* event)
{
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        CancelNavigationInput();
        return;
    }
    if (!m_timeTouch.isValid())
        m_timeTouch.start();
    std::vector<tagTOUCHPOINT> points;
    for (const QEventPoint& point : event->points())
        points.push_back({point.id(), point.position().x(), point.position().y(), ToPhase(point.state())});
    for (const tagTOUCHGESTURE& gesture : m_touch.Feed(points, m_timeTouch.elapsed()))
        OnTouchGesture(gesture);
}

void CDrawView::OnTouchGesture(const tagTOUCHGESTURE& gesture)
{
    const bool free = !m_bCopy && m_nDragMode == 0 && !m_bPanning;
    switch (gesture.kind) {
    case ETouchGesture::PanBegin:
        if (m_bNavigable && free) {
            m_bCopy = true;
            m_ptOffset = QPoint();
        }
        break;
    case ETouchGesture::Pan:
        if (m_bNavigable && m_bCopy && !m_bZooming)
            ShowPanPreview(Rounded(gesture.beginX - gesture.x, gesture.beginY - gesture.y));
        break;
    case ETouchGesture::PanEnd:
        if (!m_bNavigable) {
            // A swipe turns the pages: upwards the next one, downwards the previous one.
            const double moved = gesture.y - gesture.beginY;
            if (moved < 0)
                emit commandRequested(kCmdNextPage);
            else if (moved >= 1)
                emit commandRequested(kCmdPrevPage);
        } else if (m_bCopy && !m_bZooming) {
            EndPan();
        }
        break;
    case ETouchGesture::ZoomBegin:
        if (m_bNavigable && free) {
            const tagDRECT visible = m_nav.GetVisible();
            m_dBeginWidth = visible.x2 - visible.x1;
            m_dBeginHeight = visible.y2 - visible.y1;
            m_bCopy = true;
            m_bZooming = true;
            m_dZoomRatio = -1;
        }
        break;
    case ETouchGesture::Zoom:
    case ETouchGesture::ZoomEnd:
        OnTouchZoom(gesture);
        break;
    case ETouchGesture::TwoFingerTap:
        if (m_bNavigable && free) {
            m_nav.ViewAll();
            ApplyView();
        }
        break;
    case ETouchGesture::PressAndTap:
        if (m_bNavigable && free)
            TogglePanMode();
        break;
    case ETouchGesture::Tap:
        if (free)
            OnTouchTap(Rounded(gesture.x, gesture.y));
        break;
    case ETouchGesture::Hold:
        // The touch screen's right click: the menu of the caption or of the drawing.
        if (free) {
            const QPoint pos = Rounded(gesture.x, gesture.y);
            emit contextMenuRequested(m_nIndex, mapToGlobal(pos), IsInCaption(pos));
        }
        break;
    }
}

// The copy stretched about the centre while the fingers move; at their end the zoom by the last
// ratio that the limits allowed.
void CDrawView::OnTouchZoom(const tagTOUCHGESTURE& gesture)
{
    if (!m_bZooming)
        return;
    if (gesture.kind == ETouchGesture::ZoomEnd) {
        m_bZooming = false;
        m_bCopy = false;
        if (m_dZoomRatio > 0)
            m_nav.ZoomByRatio(m_ptZoomCentre, m_dZoomRatio, m_dBeginWidth, m_dBeginHeight);
        m_dZoomRatio = -1;
        ApplyView();
        return;
    }
    const tagPIXPOINT centre = ToArea(Rounded(gesture.x, gesture.y));
    if (m_dZoomRatio > 0 && centre == m_ptZoomCentre && std::abs(gesture.ratio - m_dZoomRatio) < kRatioStep)
        return;
    const auto view = m_nav.PlanRatioZoom(centre, gesture.ratio, m_dBeginWidth, m_dBeginHeight);
    if (!view)
        return;
    m_ptZoomCentre = centre;
    m_dZoomRatio = gesture.ratio;
    m_rcPreview = *view;
    update();
}

// A tap is a click, two taps close together a double click.
void CDrawView::OnTouchTap(const QPoint& pos)
{
    setFocus(Qt::MouseFocusReason);
    const bool twice = m_timeLastTap.isValid() && m_timeLastTap.elapsed() <= QApplication::doubleClickInterval()
        && (pos - m_ptLastTap).manhattanLength() <= QApplication::startDragDistance() * 2;
    if (twice) {
        m_timeLastTap.invalidate();
        HandleDoubleClick(pos);
        return;
    }
    m_timeLastTap.start();
    m_ptLastTap = pos;
    emit clicked(m_nIndex, Qt::NoModifier);
}

void CDrawView::TogglePanMode()
{
    m_bTouchPan = !m_bTouchPan;
    m_touch.SetHorizontalPan(m_bTouchPan);
    m_timerPanIcon.start(kPanIconMs);
    update();
    emit touchPanToggled(m_bTouchPan);
}
