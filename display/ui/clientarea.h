// The area right of the menus and bars that holds the folder pane and the cells (the "MDI
// client"): a plain container whose children are placed by the page grid, telling its owner
// when its size changes.
#pragma once

#include <QWidget>

class CClientArea : public QWidget {
    Q_OBJECT
public:
    explicit CClientArea(QWidget* parent = nullptr);

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
