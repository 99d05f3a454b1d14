// One cell of the drawing window: the caption bar with the file's name and information above
// the drawing area, the selection frame around it, and the keys and clicks a cell answers. The
// cell owns no rule: what a click or a key means is decided by whoever listens to its signals.
#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "app/lookcolours.h"
#include "display/drawdoc.h"
#include "display/drawsink.h"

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
    bool HasCellFocus() const { return m_bHasFocus; }
    // Shown in the caption when the kind selection is not a single kind.
    void SetSmallIcon(const QIcon& icon);
    void SetLook(const tagCELLLOOK& look);
    QString GetCaption() const { return m_strCaption; }
    // Geometry of this cell in its own pixels.
    int GetCaptionHeight() const;
    tagPIXRECT GetDrawingRect() const;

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PaintCaption(QPainter& painter, const tagPIXRECT& client) const;
    void PaintSelectionFrame(QPainter& painter, const tagPIXRECT& rcDraw) const;
    const QImage& GetContentImage(const tagPIXRECT& rcDraw);
    bool IsInCaption(const QPoint& pos) const;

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
};
