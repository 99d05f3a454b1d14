// The main window's bars, menus and command route.
#include "app/ui/mainframe.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

#include "app/ui/networkdrivedlg.h"
#include "display/workerpool.h"
#include "platform/volumes.h"
#include "resources/commandids.h"
#include "resources/messages.h"
#include "resources/commandtexts.h"
#include "resources/menus.h"
#include "resources/toolbaricons.h"

namespace {

constexpr int kMenuButtonX = 9;   // the menu of a toolbar button opens this far right of it
constexpr int kMenuButtonY = 3;   // and this far above the bar's bottom
constexpr int kSortMenu = 189;
// Written by BuildMenu and read back by GetMenuResource.
constexpr const char* kResourceProperty = "zumMenuResource";

// "Ctrl+A;F5" gives two sequences and an empty text none. The portable form reads the key names
// the same way in every interface language.
QList<QKeySequence> ParseKeys(const char* keys)
{
    QList<QKeySequence> list;
    for (const QString& part : QString::fromUtf8(keys).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        list << QKeySequence(part.trimmed(), QKeySequence::PortableText);
    return list;
}

// A name that starts with a colon is a path in the program's own Qt resources; other names are
// looked up in the desktop's icon theme. An empty name gives an empty icon.
QIcon CommandIcon(const char* name)
{
    const QString text = QString::fromUtf8(name);
    if (text.isEmpty())
        return {};
    return text.startsWith(QLatin1Char(':')) ? QIcon(text) : QIcon::fromTheme(text);
}

}  // namespace

CMainFrame::CMainFrame(CCommandTarget& app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    setObjectName(QStringLiteral("MainFrame"));
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pClient = new CClientArea(central);
    m_pPageBar = new QScrollBar(Qt::Vertical, central);
    m_pPageBar->setObjectName(QStringLiteral("PageScrollBar"));
    m_pPageBar->hide();
    layout->addWidget(m_pClient, 1);
    layout->addWidget(m_pPageBar);
    setCentralWidget(central);
    // The bar reports each change of its value. Changes made by ShowPageScrollBar are dropped by
    // the flag, and those during a drag by isSliderDown, so a drag turns the page once, when the
    // slider is released.
    connect(m_pPageBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_bPageBarShown && !m_pPageBar->isSliderDown())
            emit pageScrolled(value);
    });
    connect(m_pPageBar, &QScrollBar::sliderReleased, this, [this] { emit pageScrolled(m_pPageBar->value()); });

    InitToolbarIcons();
    // Fills the map that the menu bar and the toolbar read through GetAction, so it must run
    // before both; otherwise the menu items would lack icons and status tips and the toolbar would
    // find no actions.
    CreateActions();
    CreateMenuBar();
    m_pToolBar = new CZuToolBar(this);
    m_pToolBar->Build([this](int id) { return GetAction(id); });
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    connect(m_pToolBar, &CZuToolBar::commandRequested, this, [this](int id) { ExecuteCommand(id); });
    m_pStatusBar = new CZuStatusBar(this);
    setStatusBar(m_pStatusBar);
    connect(&m_network, &CNetworkMount::finished, this, &CMainFrame::OnShareFinished);
}

// Makes one action for each row of the command table. Where the menu text or the tooltip is empty,
// the status text stands in.
void CMainFrame::CreateActions()
{
    for (const tabCOMMANDTEXT& row : GetCommandTexts()) {
        auto* action = new QAction(this);
        const QString menuText = QString::fromUtf8(row.menuText);
        action->setText(menuText.isEmpty() ? QString::fromUtf8(row.statusText) : menuText);
        action->setStatusTip(QString::fromUtf8(row.statusText));
        const QString tooltip = QString::fromUtf8(row.tooltip);
        action->setToolTip(tooltip.isEmpty() ? QString::fromUtf8(row.statusText) : tooltip);
        action->setIcon(CommandIcon(row.iconName));
        action->setShortcuts(ParseKeys(row.keys));
        action->setShortcutContext(Qt::WindowShortcut);
        // Stays off, its keys included, until UpdateCommandStates has asked the route.
        action->setEnabled(false);
        // Copied so that the lambda holds the number itself and not the loop's row.
        const int id = row.id;
        connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        addAction(action);  // its keys work without a menu or a button
        m_mapActions[id] = action;
    }
}

QAction* CMainFrame::GetAction(int id) const
{
    const auto it = m_mapActions.find(id);
    return it == m_mapActions.end() ? nullptr : it->second;
}

void CMainFrame::CreateMenuBar()
{
    const auto menus = GetMenus();
    for (const int index : GetMainMenu())
        menuBar()->addMenu(BuildMenu(menus[static_cast<size_t>(index)], menuBar()));
}

// Menu items carry their own text (with the key after a tab) and no keys of their own: the keys
// belong to the window's actions, so that no key is bound twice.
QMenu* CMainFrame::BuildMenu(const tabMENU& menu, QWidget* parent)
{
    auto* result = new QMenu(QString::fromUtf8(menu.title), parent);
    // Lets a menu filler find out through GetMenuResource which menu it was handed.
    result->setProperty(kResourceProperty, menu.resource);
    const auto menus = GetMenus();
    for (const tabMENUITEM& item : menu.items) {
        switch (item.kind) {
        case EMenuItem::Separator:
            result->addSeparator();
            break;
        case EMenuItem::Submenu:
            // Submenus are built by the same method from an index into the same table, so a menu
            // must not contain itself, directly or through others, or this would never end.
            result->addMenu(BuildMenu(menus[static_cast<size_t>(item.submenu)], result));
            break;
        case EMenuItem::Command: {
            QAction* action = result->addAction(QString::fromUtf8(item.text));
            // The stored id marks the item for UpdateMenuStates, which leaves entries without data
            // alone.
            action->setData(item.id);
            if (const QAction* global = GetAction(item.id)) {
                action->setIcon(global->icon());
                action->setStatusTip(global->statusTip());
            }
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
            break;
        }
        }
    }
    // The fillers run first, in the order they were added, so that entries they add with a command
    // id get their state in the same pass. Each submenu has its own connection and is brought up
    // to date when it opens.
    connect(result, &QMenu::aboutToShow, this, [this, result] {
        for (const auto& filler : m_vecMenuFillers)
            filler(result);
        UpdateMenuStates(result);
    });
    return result;
}

void CMainFrame::UpdateMenuStates(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu() || !action->data().isValid())
            continue;
        const tagCOMMANDSTATE state = GetCommandState(action->data().toInt());
        action->setEnabled(state.bEnabled);
        // An item is checkable only while it is checked, so an unchecked one shows no empty box.
        // This must precede setChecked, which has no effect on an action that is not checkable.
        action->setCheckable(state.bChecked);
        action->setChecked(state.bChecked);
    }
}

void CMainFrame::AddCommandTarget(CCommandTarget* target)
{
    m_featureTargets.push_back(target);
}

int CMainFrame::GetMenuResource(const QMenu& menu)
{
    const QVariant resource = menu.property(kResourceProperty);
    return resource.isValid() ? resource.toInt() : -1;
}

void CMainFrame::AddMenuFiller(std::function<void(QMenu*)> filler)
{
    m_vecMenuFillers.push_back(std::move(filler));
}

// Removes every entry of the target, should it have been added more than once; an unknown target
// changes nothing.
void CMainFrame::RemoveCommandTarget(CCommandTarget* target)
{
    std::erase(m_featureTargets, target);
}

// Built anew for each call, so adding or removing a target while a command runs does not disturb
// the list being walked.
std::vector<CCommandTarget*> CMainFrame::GetRoute() const
{
    std::vector<CCommandTarget*> route;
    route.reserve(m_featureTargets.size() + 2);
    // The route holds non-const pointers, while GetCommandState, which needs it too, is const.
    route.push_back(const_cast<CMainFrame*>(this));
    route.insert(route.end(), m_featureTargets.begin(), m_featureTargets.end());
    route.push_back(&m_app);
    return route;
}

tagCOMMANDSTATE CMainFrame::GetCommandState(int id) const
{
    return RouteUpdateCommand(GetRoute(), id);
}

bool CMainFrame::ExecuteCommand(int id)
{
    const bool ran = RouteCommand(GetRoute(), id);
    // A command may change the state of others, so all are asked again; one that did not run
    // leaves them as they are.
    if (ran)
        UpdateCommandStates();
    return ran;
}

// Asks the route once for each action and is called after each command that ran, so the
// OnUpdateCommand of a target should be quick.
void CMainFrame::UpdateCommandStates()
{
    for (const auto& [id, action] : m_mapActions) {
        const tagCOMMANDSTATE state = GetCommandState(id);
        action->setEnabled(state.bEnabled);
        action->setCheckable(state.bChecked);
        action->setChecked(state.bChecked);
    }
    // The boxes are widgets without an action in the map, so their state is set here by hand.
    if (QComboBox* kinds = m_pToolBar->GetKindBox())
        kinds->setEnabled(GetCommandState(kCmdKindBox).bEnabled);
    if (QComboBox* files = m_pToolBar->GetFileBox())
        files->setEnabled(GetCommandState(kCmdSetFrame).bEnabled);
}

void CMainFrame::ShowPopupMenu(int resource, const QPoint& globalPos)
{
    const tabMENU* menu = FindPopupMenu(resource);
    if (!menu)
        return;
    QMenu* popup = BuildMenu(*menu, this);
    // popup() returns at once, so the menu must outlive this method and delete itself when it
    // closes.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    UpdateMenuStates(popup);
    popup->popup(globalPos);
}

void CMainFrame::ShowToolbarMenu(int buttonId, int resource)
{
    QWidget* button = m_pToolBar->GetButtonWidget(buttonId);
    if (!button)
        return;
    // For a button at x 100 in a bar 40 high the menu opens at (109, 37) of the bar, turned into
    // screen coordinates.
    const QPoint bottomLeft = m_pToolBar->mapToGlobal(QPoint(button->x() + kMenuButtonX, m_pToolBar->height() - kMenuButtonY));
    ShowPopupMenu(resource, bottomLeft);
}

void CMainFrame::ShowPageScrollBar(int maximum, int pageStep, int position)
{
    m_bPageBarShown = false;  // setting the range must not look like a scroll
    // With a maximum of 99 and a page of 10 the last position is 90, where the final page is full.
    // When everything fits, as with 5 and 10, the range is 0 to 0. A position outside the range is
    // clamped by setValue.
    m_pPageBar->setRange(0, std::max(0, maximum - pageStep + 1));
    m_pPageBar->setPageStep(pageStep);
    // An arrow click moves by a whole page, like a click beside the slider.
    m_pPageBar->setSingleStep(pageStep);
    m_pPageBar->setValue(position);
    m_pPageBar->show();
    m_bPageBarShown = true;
}

void CMainFrame::HidePageScrollBar()
{
    m_bPageBarShown = false;
    m_pPageBar->hide();
}

bool CMainFrame::OnCommand(int id)
{
    switch (id) {
    case kCmdExit:
        close();
        return true;
    case kCmdSortMenu:
        ShowToolbarMenu(id, kSortMenu);
        return true;
    case kCmdMapDrive:
        ConnectShare();
        return true;
    case kCmdUnmapDrive:
        DisconnectShare();
        return true;
    default:
        return false;
    }
}

bool CMainFrame::OnUpdateCommand(int id, tagCOMMANDSTATE& state)
{
    switch (id) {
    case kCmdExit:
        state.bEnabled = true;
        return true;
    // Both are off while an operation runs, so only one is under way at a time; OnShareFinished
    // asks for the states again when it ends.
    case kCmdMapDrive:
    case kCmdUnmapDrive:
        // Without gio the desktop cannot mount shares for us.
        state.bEnabled = m_network.IsAvailable() && !m_network.IsRunning();
        return true;
    default:
        return false;
    }
}

void CMainFrame::ConnectShare()
{
    CConnectShareDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The outcome comes later through OnShareFinished; the update here greys out both drive
    // commands meanwhile.
    if (m_network.Mount(dialog.GetLogin()))
        UpdateCommandStates();
}

// The volumes are listed on a worker: reading the gvfs folder can stall on a hung share.
void CMainFrame::DisconnectShare()
{
    // Becomes null if the frame is destroyed while the worker lists the volumes. The worker itself
    // uses no member of the frame; that is left to the function posted to the UI thread.
    QPointer<QObject> self(this);
    StartOnWorkers([this, self] {
        // Pairs of root and name, in the order CDisconnectShareDlg expects. Both are strings, so a
        // swap would compile.
        std::vector<std::pair<std::string, std::string>> shares;
        for (const tagVOLUME& volume : ListVolumes())
            if (volume.kind == EVolumeKind::Network)
                shares.emplace_back(volume.root, volume.name);
        PostToUiThread(self, [this, shares] { ChooseShareToDisconnect(shares); });
    });
}

void CMainFrame::ChooseShareToDisconnect(const std::vector<std::pair<std::string, std::string>>& shares)
{
    CDisconnectShareDlg dialog(shares, this);
    if (dialog.exec() != QDialog::Accepted || dialog.GetRoot().empty())
        return;
    if (m_network.Unmount(dialog.GetRoot()))
        UpdateCommandStates();
}

// Takes the result of connecting and of disconnecting. The message box is modal, so after a
// failure drivesChanged goes out only once it is closed; it is sent on failure as well.
void CMainFrame::OnShareFinished(bool ok, const QString& message)
{
    UpdateCommandStates();
    if (!ok) {
        QString text = QString::fromUtf8(kTextShareFailed);
        if (!message.isEmpty())
            text += QStringLiteral("\n\n") + message;
        QMessageBox::warning(this, windowTitle(), text);
    }
    emit drivesChanged();
}

void CMainFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        // Compared with the last known state, so the signal goes out only on the change from
        // inactive to active. The flag starts false, so the first activation counts too.
        if (active && !m_bActive)
            emit activated();
        m_bActive = active;
    }
    QMainWindow::changeEvent(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Sent while the window and its children still exist, so directly connected slots can still
    // read them. The close is then accepted in every case.
    emit closing();
    event->accept();
}
