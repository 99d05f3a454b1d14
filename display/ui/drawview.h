// One cell of the drawing window: the caption bar with the file's name and information above
// the drawing area, the selection frame around it, and the keys and clicks a cell answers. The
// cell owns no rule: what a click or a key means is decided by whoever listens to its signals.
#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/lookcolours.h"
#include "display/drawdoc.h"
#include "display/drawsink.h"
#include "display/touchtracker.h"
#include "display/ui/viewpainter.h"
#include "display/viewnavigator.h"

class QRubberBand;
class QTouchEvent;
class QWheelEvent;

struct tagCELLLOOK {
    tabLOOKCOLOURS colours;     // the caption colours of the look
    bool bGradient = false;     // looks above 2 shade the upper part of the bar
    uint32_t clrFrame = 0x808080;  // the 1-pixel border of the bar, 0x00BBGGRR
    uint32_t clrBackground = 0;    // "Back_Color"
    bool bAntialias = true;
};

class CDrawView : public QWidget {
    Q_OBJECT
public:
    // index: the cell's entry in the drawing list.
    CDrawView(int index, const tagCELLLOOK& look, const QFont& font, QWidget* parent);

    // The cell shows another entry of the list: no document, icon or selection until given.
    void Reset(int index);
    // The document arrives when its load finishes; until then the cell shows its background.
    void SetDocument(std::shared_ptr<CDrawDoc> doc, const QString& caption);
    const std::shared_ptr<CDrawDoc>& GetDocument() const { return m_pDoc; }
    int GetIndex() const { return m_nIndex; }
    // SetFrame and KillFrame: the selection frame drawn at once.
    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    // Shown in the caption when the kind selection is not a single kind.
    void SetSmallIcon(const QIcon& icon);
    void SetLook(const tagCELLLOOK& look);
    QString GetCaption() const { return m_strCaption; }
    // Geometry of this cell in its own pixels.
    int GetCaptionHeight() const;
    tagPIXRECT GetDrawingRect() const;

    // Navigation: a cell that is the page's only one and shows a vector drawing zooms and pans.
    // Given before the document: whether the page has this cell alone.
    void SetSingleCell(bool single) { m_bSingleCell = single; }
    // A touch screen is present; touchPan: one finger pans in every direction ("Touch_Pan").
    void SetTouch(bool touchScreen, bool touchPan);
    bool IsNavigable() const { return m_bNavigable; }
    const CViewNavigator& GetNavigator() const { return m_nav; }
    // The view on screen is painted for the current view and size (no scaled copy stands in).
    bool IsViewPainted() const;
    // Runs ZoomUp, ZoomDown, Up, Down, Left, Right or ViewAll; false when the cell is not
    // navigable or id is none of them. A refused zoom still counts as run.
    bool Navigate(int id);
    // Shows the drawing point (x, y) in the middle at fraction of the current view's size; false
    // when the cell is not navigable.
    bool ZoomToPoint(double x, double y, double fraction);
    // Runs change on the document while no paint on a worker reads it.
    void ChangeDocument(const std::function<void(CDrawDoc&)>& change);

signals:
    // A left click that ended no drag, with the modifiers held.
    void clicked(int index, Qt::KeyboardModifiers modifiers);
    // Ctrl+Enter and a double click in the caption: one cell, or back to the grid.
    void oneCellToggled(int index);
    // A command for the main window (open, delete, view navigation).
    void commandRequested(int id);
    // Space: select this cell alone, or toggle it with Ctrl.
    void selectRequested(int index, bool toggle);
    // Tab: the file list in its last style.
    void listModeRequested();
    void contextMenuRequested(int index, const QPoint& globalPos, bool inCaption);
    void focusChanged(int index, bool focused);
    void doubleClickedDrawing(int index);
    // The left button pressed on a selected cell moved far enough to drag the selection out.
    void dragRequested(int index);
    // A paint of the zoomed or panned view came back from the workers and is shown.
    void viewPainted();
    // A press-and-tap switched one-finger pans in every direction on or off.
    void touchPanToggled(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PaintCaption(QPainter& painter, const tagPIXRECT& client) const;
    void PaintSelectionFrame(QPainter& painter, const tagPIXRECT& rcDraw) const;
    const QImage& GetContentImage(const tagPIXRECT& rcDraw);
    bool IsInCaption(const QPoint& pos) const;
    void HandleDoubleClick(const QPoint& pos);

    // Navigation (drawviewnav.cpp, drawviewtouch.cpp).
    void UpdateNavigable();
    void UpdateNavigationArea();
    tagVIEWPAINT GetWantedPaint() const;
    void PaintNavigable(QPainter& painter, const tagPIXRECT& rcDraw);
    void OnViewPainted(const tagVIEWPAINT& paint, const QImage& image);
    void ApplyView();
    tagPIXPOINT ToArea(const QPoint& pos) const;
    void WheelStep(bool up, Qt::KeyboardModifiers modifiers, tagPIXPOINT p);
    bool NavigatePress(QMouseEvent* event);
    bool NavigateMove(QMouseEvent* event);
    bool NavigateRelease(QMouseEvent* event);
    void StartGestureDrag(int mode, const QPoint& pos);
    void UpdateGestureDrag(const QPoint& pos);
    void EndGestureDrag(const QPoint& pos, Qt::KeyboardModifiers modifiers);
    void ShowPanPreview(const QPoint& offset);
    void EndPan();
    void CancelNavigationInput();
    void OnTouch(QTouchEvent* event);
    void OnTouchGesture(const tagTOUCHGESTURE& gesture);
    void OnTouchZoom(const tagTOUCHGESTURE& gesture);
    void OnTouchTap(const QPoint& pos);
    void TogglePanMode();

    std::shared_ptr<CDrawDoc> m_pDoc;
    int m_nIndex = -1;
    bool m_bHasFocus = false;
    bool m_bSelected = false;
    QIcon m_iconSmall;
    tagCELLLOOK m_look;
    QFont m_font;
    QString m_strCaption;
    // The drawing area as last painted, at the device's pixel ratio; it may be over the bits of
    // the document's painted content, which m_pDoc keeps alive.
    QImage m_imgContent;
    QPoint m_ptPress;
    bool m_bPressed = false;

    // Navigation state.
    CViewNavigator m_nav;
    bool m_bSingleCell = false;
    bool m_bNavigable = false;
    CViewPainter m_painter;
    // The last paint of the view, shown scaled and moved while the wanted one is painted.
    struct tagSHOWNVIEW {
        tagVIEWPAINT paint;
        QImage image;
    };
    std::optional<tagSHOWNVIEW> m_shown;
    std::optional<tagDRECT> m_rcPreview;  // the view a drag or gesture shows before it ends
    int m_nDragMode = 0;                  // 1 left-button, 2 two-button gesture drag
    bool m_bPanning = false;              // the right button is down for a pan
    bool m_bCopy = false;                 // a pan or zoom moves the copy of the cell
    QPoint m_ptNavPress;
    QPoint m_ptOffset;                    // press point - pointer of a pan
    QRubberBand* m_pBand = nullptr;
    int m_nWheelDelta = 0;
    // Touch.
    bool m_bTouchScreen = false;
    bool m_bTouchPan = true;
    CTouchTracker m_touch;
    QElapsedTimer m_timeTouch;
    bool m_bZooming = false;
    double m_dBeginWidth = 0;
    double m_dBeginHeight = 0;
    tagPIXPOINT m_ptZoomCentre;
    double m_dZoomRatio = -1;  // -1: none yet
    QElapsedTimer m_timeLastTap;
    QPoint m_ptLastTap;
    QTimer m_timerPanIcon;  // while active the pan-mode mark shows
};
