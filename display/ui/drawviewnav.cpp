// The navigation of a one-cell drawing: the zoomed view painted on the workers and shown scaled
// meanwhile, the commands, the wheel at the pointer, the right-button pan that moves a copy of
// the cell, and the gesture drags with their rubber band and cursors.
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>
#include <cstdlib>

#include "display/cellpaint.h"
#include "display/ui/drawview.h"
#include "display/ui/navcursors.h"
#include "resources/commandids.h"

namespace {

// Qt counts wheel angles in eighths of a degree, so 120 is one 15-degree notch. Finer deltas add
// up in m_nWheelDelta until they reach it.
constexpr int kWheelStep = 120;
constexpr int kPanSlop = 20;  // a right button that moved no further opens the menu

QColor BackgroundColour(uint32_t colour)
{
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

void CDrawView::SetTouch(bool touchScreen, bool touchPan)
{
    m_bTouchScreen = touchScreen;
    m_bTouchPan = touchPan;
    setAttribute(Qt::WA_AcceptTouchEvents, touchScreen);
    // The setting reaches the tracker only while the cell navigates, so UpdateNavigable has to
    // work it out again for each document.
    m_touch.SetHorizontalPan(m_bNavigable && m_bTouchPan);
}

// A new document, or none: the cell becomes navigable when it is the page's only one and shows
// a vector drawing (no picture, icon, text or viewer control).
void CDrawView::UpdateNavigable()
{
    // A drag, a paint or a wheel remainder begun on the previous document must not act on the next
    // one, so all of them go before m_nav takes the new extents.
    CancelNavigationInput();
    m_painter.Cancel();
    m_shown.reset();
    m_nWheelDelta = 0;
    m_bNavigable = m_bSingleCell && m_pDoc && GetCellContent(*m_pDoc) == ECellContent::Vectors
        && m_pDoc->GetViewerMode() == 0;
    m_touch.SetHorizontalPan(m_bNavigable && m_bTouchPan);
    if (!m_bNavigable)
        return;
    UpdateNavigationArea();
    // Has to come before GetWantedPaint below, which reads the view from m_nav; otherwise the
    // image already at hand would be filed under the previous drawing's view.
    m_nav.Reset(m_pDoc->GetStore().m_rcExtents, m_pDoc->GetStore().m_rcView);
    // The loader's paint ahead is the first view.
    if (!m_imgContent.isNull())
        m_shown = tagSHOWNVIEW{GetWantedPaint(), m_imgContent};
}

// The area the navigator maps into follows the drawing area: the cell's size and its caption.
void CDrawView::UpdateNavigationArea()
{
    const tagPIXRECT rcDraw = GetDrawingRect();
    // The area starts at (0, 0) below the caption, not at the cell's corner. ToArea makes the same
    // shift for pointer positions.
    m_nav.SetArea({0, 0, rcDraw.Width(), rcDraw.Height()});
}

// The result is also the key that m_shown and the painter's last request are compared with. A new
// size, pixel ratio, background or antialias setting therefore makes the shown image outdated just
// as a new view does. A preview takes precedence over the navigator's view.
tagVIEWPAINT CDrawView::GetWantedPaint() const
{
    const tagPIXRECT rcDraw = GetDrawingRect();
    tagVIEWPAINT paint;
    paint.view = m_rcPreview.value_or(m_nav.GetView());
    paint.width = rcDraw.Width();
    paint.height = rcDraw.Height();
    paint.ratio = devicePixelRatioF();
    paint.background = m_look.clrBackground;
    paint.antialias = m_look.bAntialias;
    return paint;
}

// The wanted view when it is painted; otherwise the last paint moved and scaled to where the
// wanted view puts the drawing, and, unless a drag is still moving it, a paint of the wanted
// view asked of the workers.
void CDrawView::PaintNavigable(QPainter& painter, const tagPIXRECT& rcDraw)
{
    const tagVIEWPAINT wanted = GetWantedPaint();
    painter.save();
    painter.setClipRect(rcDraw.left, rcDraw.top, rcDraw.Width(), rcDraw.Height());
    painter.translate(rcDraw.left, rcDraw.top);
    if (m_shown && m_shown->paint == wanted) {
        painter.drawImage(QPoint(0, 0), m_shown->image);
    } else {
        painter.fillRect(0, 0, wanted.width, wanted.height, BackgroundColour(wanted.background));
        if (m_shown) {
            const tagVIEWPAINT& old = m_shown->paint;
            // The old image is mapped from the view and size it was painted for, so it can stand
            // in after a resize as well as after a zoom. Without a map only the background shows.
            if (const auto map = PlanPreview(old.view, {0, 0, old.width, old.height}, wanted.view,
                                             {0, 0, wanted.width, wanted.height})) {
                // Moving before scaling keeps dx and dy in unscaled area pixels: with dx 10 and
                // scale 2, image pixel 5 lands at 10 + 2 * 5 = 20.
                painter.translate(map->dx, map->dy);
                painter.scale(map->scale, map->scale);
                painter.drawImage(QPoint(0, 0), m_shown->image);
            }
        }
        // Every repaint passes here until the result arrives; the comparison with the last request
        // keeps it from being asked for again each time.
        if (!m_bCopy && m_painter.GetRequested() != wanted)
            m_painter.Request(m_pDoc, wanted);
    }
    painter.restore();
    if (m_timerPanIcon.isActive()) {
        const int size = 27;
        painter.drawPixmap(QPoint((rcDraw.left + rcDraw.right - size) / 2, rcDraw.top + 2),
                           DrawPanModeIcon(m_bTouchPan, size, devicePixelRatioF()));
    }
}

bool CDrawView::IsViewPainted() const
{
    // During a pan or pinch the wanted view is the preview, so this turns false as soon as the
    // preview leaves the painted view.
    return m_bNavigable && m_shown && m_shown->paint == GetWantedPaint();
}

void CDrawView::OnViewPainted(const tagVIEWPAINT& paint, const QImage& image)
{
    if (!m_bNavigable)
        return;
    // Kept even if the view has moved on since the request: the paint stored beside the image
    // tells PaintNavigable where it belongs.
    m_shown = tagSHOWNVIEW{paint, image};
    update();
    emit viewPainted();
}

void CDrawView::ChangeDocument(const std::function<void(CDrawDoc&)>& change)
{
    if (m_pDoc)
        m_painter.ChangeDocument(*m_pDoc, change);
    // The key made by GetWantedPaint says nothing of the document's content, so an image from
    // before the change would still pass as current.
    m_shown.reset();
    m_imgContent = QImage();
    update();
}

void CDrawView::ApplyView()
{
    // A preview left behind would hide the navigator's view in GetWantedPaint. Callers change
    // m_nav first and then call this.
    m_rcPreview.reset();
    update();
}

tagPIXPOINT CDrawView::ToArea(const QPoint& pos) const
{
    const tagPIXRECT rcDraw = GetDrawingRect();
    // With a drawing area starting at (0, 20), the pointer at (50, 70) becomes (50, 50). Nothing
    // is clamped, so a point in the caption gets a negative y.
    return {pos.x() - rcDraw.left, pos.y() - rcDraw.top};
}

bool CDrawView::ZoomToPoint(double x, double y, double fraction)
{
    // A pan, pinch or gesture drag in progress was started against the current view, so commands
    // may not change it before the end.
    if (!m_bNavigable || m_bCopy || m_nDragMode != 0)
        return false;
    m_nav.ZoomAround(x, y, fraction);
    ApplyView();
    return true;
}

bool CDrawView::Navigate(int id)
{
    if (!m_bNavigable || m_bCopy || m_nDragMode != 0)
        return false;
    switch (id) {
    case kCmdZoomUp:
        m_nav.ZoomUp();
        break;
    case kCmdZoomDown:
        m_nav.ZoomDown();
        break;
    case kCmdUp:
        m_nav.Move(EPanDirection::Up);
        break;
    case kCmdDown:
        m_nav.Move(EPanDirection::Down);
        break;
    case kCmdLeft:
        m_nav.Move(EPanDirection::Left);
        break;
    case kCmdRight:
        m_nav.Move(EPanDirection::Right);
        break;
    case kCmdViewAll:
        m_nav.ViewAll();
        break;
    default:
        return false;
    }
    ApplyView();
    return true;
}

void CDrawView::wheelEvent(QWheelEvent* event)
{
    // Elsewhere the window turns the pages.
    if (!m_bNavigable) {
        // An ignored wheel event goes on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    // Turns made during a drag are swallowed and not added to the remainder, so they cause no jump
    // afterwards.
    if (m_bCopy || m_nDragMode != 0)
        return;
    const QPoint angle = event->angleDelta();
    m_nWheelDelta += angle.y() != 0 ? angle.y() : angle.x();
    const tagPIXPOINT p = ToArea(event->position().toPoint());
    // A delta of 300 makes two steps and leaves 60; another 60 completes the third. A turn the
    // other way first has to use up that remainder.
    while (m_nWheelDelta >= kWheelStep) {
        m_nWheelDelta -= kWheelStep;
        WheelStep(true, event->modifiers(), p);
    }
    while (m_nWheelDelta <= -kWheelStep) {
        m_nWheelDelta += kWheelStep;
        WheelStep(false, event->modifiers(), p);
    }
}

void CDrawView::WheelStep(bool up, Qt::KeyboardModifiers modifiers, tagPIXPOINT p)
{
    // Ctrl is tested first, so with Ctrl and Shift both held the view moves sideways.
    if (modifiers & Qt::ControlModifier)
        m_nav.Move(up ? EPanDirection::Left : EPanDirection::Right);
    else if (modifiers & Qt::ShiftModifier)
        m_nav.Move(up ? EPanDirection::Up : EPanDirection::Down);
    else
        m_nav.ZoomAt(p, up);
    ApplyView();
}

// Below the caption: the right button starts a pan, both buttons a two-button gesture drag, the
// left button on an unselected cell a one-button one. False leaves the press to the cell.
bool CDrawView::NavigatePress(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton;
    // On a press, buttons() already includes the button just pressed, so each button has to look
    // for the other one.
    const bool otherDown = (left && (event->buttons() & Qt::RightButton)) || (right && (event->buttons() & Qt::LeftButton));
    if (m_nDragMode != 0) {
        // The second button turns the drag into a two-button one measured from this new point.
        // Further presses are swallowed until the drag ends.
        if (otherDown && m_nDragMode == 1)
            StartGestureDrag(2, pos);
        return true;
    }
    if (IsInCaption(pos) || m_bCopy)
        return false;
    if (otherDown) {
        // The right button was waiting to become a pan; cleared here, its release can neither end
        // a pan nor open the menu.
        m_bPanning = false;
        StartGestureDrag(2, pos);
        return true;
    }
    if (right) {
        m_bPanning = true;
        m_ptNavPress = pos;
        m_ptOffset = QPoint();
        return true;
    }
    // On a selected cell the left press is left alone, since it may begin dragging the selection
    // out.
    if (left && !m_bSelected && !m_bPanning) {
        StartGestureDrag(1, pos);
        return true;
    }
    return false;
}

bool CDrawView::NavigateMove(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_nDragMode != 0) {
        UpdateGestureDrag(pos);
        return true;
    }
    if (!m_bPanning)
        return false;
    if (!m_bCopy) {
        const QPoint moved = pos - m_ptNavPress;
        // Each axis is tested alone: (20, 15) still counts as resting, (21, 0) starts the pan.
        // Once m_bCopy is set, returning to the press point no longer brings the menu.
        if (std::abs(moved.x()) <= kPanSlop && std::abs(moved.y()) <= kPanSlop)
            return true;
        m_bCopy = true;
        setCursor(GetPanCursor());
    }
    // Press minus pointer: from (100, 100) to (130, 100) the offset is (-30, 0). Touch pans use
    // the same sign.
    ShowPanPreview(m_ptNavPress - pos);
    return true;
}

bool CDrawView::NavigateRelease(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_nDragMode != 0) {
        // The first of two buttons let go: the drag goes on until the other is.
        if (event->buttons() & (Qt::LeftButton | Qt::RightButton))
            return true;
        EndGestureDrag(pos, event->modifiers());
        return true;
    }
    if (!m_bPanning || event->button() != Qt::RightButton)
        return false;
    m_bPanning = false;
    if (m_bCopy)
        EndPan();
    else
        emit contextMenuRequested(m_nIndex, event->globalPosition().toPoint(), false);
    return true;
}

void CDrawView::ShowPanPreview(const QPoint& offset)
{
    // The offset is (0, 0) when a pan begins, so equality alone would skip a first preview at
    // zero; there has to be a preview as well.
    if (offset == m_ptOffset && m_rcPreview)
        return;
    m_ptOffset = offset;
    m_rcPreview = m_nav.PlanPan({offset.x(), offset.y()});
    update();
}

void CDrawView::EndPan()
{
    // While this is set PaintNavigable requests nothing, so it must be cleared for the final view
    // to be painted.
    m_bCopy = false;
    // Commits the offset last previewed, not the release position, so the view does not jump when
    // the button is let go.
    m_nav.Pan({m_ptOffset.x(), m_ptOffset.y()});
    m_ptOffset = QPoint();
    unsetCursor();
    ApplyView();
}

void CDrawView::StartGestureDrag(int mode, const QPoint& pos)
{
    m_nDragMode = mode;
    // Kept in cell pixels, which the rubber band needs; EndGestureDrag converts to area pixels for
    // the navigator.
    m_ptNavPress = pos;
    m_bPressed = false;
}

void CDrawView::UpdateGestureDrag(const QPoint& pos)
{
    const CViewHistory& history = m_nav.GetHistory();
    // EndGestureDrag classifies with the same arguments, so the cursor shown here tells what
    // letting go at this point will do.
    const EDragAction action = ClassifyDrag({m_ptNavPress.x(), m_ptNavPress.y()}, {pos.x(), pos.y()},
                                            history.CanGoBack(), history.CanGoForward());
    if (action == EDragAction::ZoomWindow) {
        // Made on first need and then reused; as a child of the cell it is deleted with it.
        if (!m_pBand)
            m_pBand = new QRubberBand(QRubberBand::Rectangle, this);
        // A drag up and to the left gives a rectangle of negative size, which normalized() turns
        // round.
        m_pBand->setGeometry(QRect(m_ptNavPress, pos).normalized());
        m_pBand->show();
    } else if (m_pBand) {
        m_pBand->hide();
    }
    setCursor(GetDragCursor(action));
}

void CDrawView::EndGestureDrag(const QPoint& pos, Qt::KeyboardModifiers modifiers)
{
    const int mode = m_nDragMode;
    // Cleared before clicked is emitted, so a listener that calls Navigate or ZoomToPoint is not
    // refused because of a drag that is over.
    m_nDragMode = 0;
    if (m_pBand)
        m_pBand->hide();
    unsetCursor();
    const CViewHistory& history = m_nav.GetHistory();
    const tagPIXPOINT press = ToArea(m_ptNavPress);
    const tagPIXPOINT release = ToArea(pos);
    switch (ClassifyDrag({m_ptNavPress.x(), m_ptNavPress.y()}, {pos.x(), pos.y()}, history.CanGoBack(),
                         history.CanGoForward())) {
    case EDragAction::ZoomWindow:
        m_nav.ZoomWindow(press, release);
        break;
    case EDragAction::Forward:
        m_nav.GoForward();
        break;
    case EDragAction::Back:
        m_nav.GoBack();
        break;
    case EDragAction::WholeDrawing:
        m_nav.ShowExtents();
        break;
    case EDragAction::PanUp:
    case EDragAction::PanDown:
    case EDragAction::PanLeft:
    case EDragAction::PanRight:
        // The direction matters only for the cursor; the navigator gets both points whichever of
        // the four it was.
        m_nav.Follow(press, release);
        break;
    case EDragAction::None:
        // A press that became no drag is a plain click with one button and leaves the view alone,
        // hence the return before ApplyView. With two buttons it centres the view on the point.
        if (mode == 1) {
            emit clicked(m_nIndex, modifiers);
            return;
        }
        m_nav.CentreAt(release);
        break;
    }
    ApplyView();
}

// Drops whatever is under way without passing it to m_nav, so the view stays as it was before the
// drag or gesture.
void CDrawView::CancelNavigationInput()
{
    m_nDragMode = 0;
    m_bPanning = false;
    m_bCopy = false;
    m_bZooming = false;
    m_dZoomRatio = -1;
    m_ptOffset = QPoint();
    m_touch.Cancel();
    if (m_pBand)
        m_pBand->hide();
    if (m_rcPreview) {
        m_rcPreview.reset();
        update();
    }
    unsetCursor();
}
