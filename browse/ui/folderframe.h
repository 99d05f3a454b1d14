// The folder pane at the left of the client area: the caption bar "フォルダ" in the look's
// colours above the pane's content (the folder tree), and the pane resize at its right edge.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "app/lookcolours.h"

class CFolderFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResizeBand = 8;     // pixels at the right edge that start a resize
    static constexpr int kMinPaneWidth = 100;  // also the distance kept from the main window's edges

    explicit CFolderFrame(QWidget* parent = nullptr);

    // The current folder, shown as the caption's tool tip; the caption itself reads "フォルダ".
    void SetFolder(const QString& folder);
    QString GetFolder() const { return m_strFolder; }
    // gradient: the look shades its captions from top to bottom (looks above 2), else one colour.
    void SetCaptionColours(const tabLOOKCOLOURS& colours, bool gradient = false);
    const tabLOOKCOLOURS& GetCaptionColours() const { return m_colours; }
    // The widget below the caption; the frame takes it over.
    void SetContent(QWidget* content);
    int GetCaptionHeight() const;
    // The pane width for a resize line at global x: x kept between mainLeft + 100 and
    // mainRight - 100, measured from paneLeft, never below 100.
    static int ClampPaneWidth(int x, int paneLeft, int mainLeft, int mainRight);

signals:
    // The user dragged the right edge: the new width of the pane ("Drive_X").
    void paneWidthChanged(int width);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PlaceContent();
    void WatchContent(QWidget* widget);
    bool IsInResizeBand(const QPoint& global) const;
    // true when the event was part of a resize.
    bool HandleMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button);
    void MoveLine(int globalX);

    QString m_strFolder;
    tabLOOKCOLOURS m_colours{};
    bool m_bGradient = false;
    QWidget* m_pContent = nullptr;
    QPointer<QWidget> m_pLine;  // the resize line over the main window while dragging
    bool m_bTracking = false;
    int m_nLineX = 0;  // global
};
