// The main window: the menu bar, the toolbar with its boxes, the status bar with its panes, the
// client area of the folder pane and the cells, and the page scroll bar at the right edge. Every
// command of a menu, a button or a key goes through one route: the main frame, then the
// application.
#pragma once

#include <QMainWindow>
#include <QScrollBar>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/commandtarget.h"
#include "app/ui/zustatusbar.h"
#include "app/ui/zutoolbar.h"
#include "display/ui/clientarea.h"
#include "platform/networkmount.h"

struct tabMENU;

class CMainFrame : public QMainWindow, public CCommandTarget {
    Q_OBJECT
public:
    // app: the last target of every command.
    explicit CMainFrame(CCommandTarget& app, QWidget* parent = nullptr);

    CClientArea* GetClient() const { return m_pClient; }
    CZuToolBar* GetToolBar() const { return m_pToolBar; }
    CZuStatusBar* GetStatusBar() const { return m_pStatusBar; }
    QScrollBar* GetPageScrollBar() const { return m_pPageBar; }
    // The global action of a command (toolbar buttons and keys); null for an unknown one.
    QAction* GetAction(int id) const;

    // A target asked after the main frame and before the application: each feature of the
    // window (printing, finding, file operations, ...) handles its own commands in one. The
    // target outlives the frame or is removed first.
    void AddCommandTarget(CCommandTarget* target);
    void RemoveCommandTarget(CCommandTarget* target);

    // Runs a command through the route when the route enables it.
    bool ExecuteCommand(int id);
    tagCOMMANDSTATE GetCommandState(int id) const;
    // The enable and check state of every action, from the route.
    void UpdateCommandStates();
    // A popup menu resource at a screen point; its commands take the same route.
    void ShowPopupMenu(int resource, const QPoint& globalPos);
    // A popup menu resource below a toolbar button.
    void ShowToolbarMenu(int buttonId, int resource);
    // Called with each menu of the bar and each popup just before it shows, to add or remove
    // entries that change while the program runs (favorites, history).
    void AddMenuFiller(std::function<void(QMenu*)> filler);
    // The menu resource a menu of the frame was made from (128 for the main menu and its
    // submenus, the popup's number for a popup); -1 for any other menu.
    static int GetMenuResource(const QMenu& menu);
    // The page scroll bar: shown with a range, or hidden.
    void ShowPageScrollBar(int maximum, int pageStep, int position);
    void HidePageScrollBar();
    bool IsPageScrollBarShown() const { return m_bPageBarShown; }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) override;

signals:
    // Once each time the window becomes active again.
    void activated();
    void closing();
    // The page scroll bar was released or stepped at this position.
    void pageScrolled(int position);
    // A network share was connected or disconnected: the folder window brings its volumes up to date.
    void drivesChanged();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenuBar();
    QMenu* BuildMenu(const tabMENU& menu, QWidget* parent);
    void UpdateMenuStates(QMenu* menu);
    void ConnectShare();
    void DisconnectShare();
    void ChooseShareToDisconnect(const std::vector<std::pair<std::string, std::string>>& shares);
    void OnShareFinished(bool ok, const QString& message);
    // The route: this frame, the feature targets in the order added, the application.
    std::vector<CCommandTarget*> GetRoute() const;

    CCommandTarget& m_app;
    CClientArea* m_pClient = nullptr;
    CZuToolBar* m_pToolBar = nullptr;
    CZuStatusBar* m_pStatusBar = nullptr;
    QScrollBar* m_pPageBar = nullptr;
    bool m_bPageBarShown = false;
    bool m_bActive = false;
    std::map<int, QAction*> m_mapActions;
    std::vector<CCommandTarget*> m_featureTargets;
    std::vector<std::function<void(QMenu*)>> m_vecMenuFillers;
    CNetworkMount m_network;
};
