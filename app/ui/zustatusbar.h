// The status bar: the message pane, then the selection, file count and page panes, each with its
// icon and as wide as its width sample.
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <array>

enum class EStatusPane { Selection = 0, Count = 1, Page = 2 };

class CZuStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CZuStatusBar(QWidget* parent = nullptr);

    void SetPaneText(EStatusPane pane, const QString& text);
    QString GetPaneText(EStatusPane pane) const;
    // Selection: 0 no file, 1 one file, 2 more; page: 0 a page is shown, 1 none.
    void SetPaneIconState(EStatusPane pane, int state);
    int GetPaneIconState(EStatusPane pane) const;
    // The message pane's text when no command is being pointed at.
    QString GetIdleText() const;

private:
    struct tagPANE {
        QLabel* icon = nullptr;
        QLabel* text = nullptr;
        int state = -1;
    };
    void ApplyIcon(EStatusPane pane);

    QLabel* m_pIdle = nullptr;
    std::array<tagPANE, 3> m_panes;
};
