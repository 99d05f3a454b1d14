// The favorites are written as soon as they change; the history and the find histories with the
// other settings at exit.
#include "app/ui/findtarget.h"

#include <QApplication>
#include <QEvent>
#include <QFileIconProvider>
#include <QMenu>
#include <QScreen>
#include <filesystem>

#include "app/ui/helpcommands.h"
#include "app/ui/mainframe.h"
#include "app/windowpos.h"
#include "app/ui/viewerapp.h"
#include "browse/findrules.h"
#include "browse/folderlists.h"
#include "browse/textindex.h"
#include "browse/ui/favoritedlg.h"
#include "browse/ui/findfiledlg.h"
#include "browse/ui/findfolderdlg.h"
#include "browse/ui/folderitem.h"
#include "resources/commandids.h"

namespace {

constexpr int kFavoritePopup = 192;
constexpr int kHistoryPopup = 193;
// Marks each action that FillMenu creates. The next fill finds them by it to take them out again,
// and FindCommandAction passes over them.
constexpr char kDynamicEntry[] = "zumFolderEntry";
constexpr double kZoomFraction = 0.2;  // a found text is shown in a fifth of the whole view

// Gives the extensions in the order of the kind table, without the leading dot, so ".abc" becomes
// "abc". An extension without a dot is taken as it is.
std::vector<std::string> KindExtensions(const CKindTable& kinds)
{
    std::vector<std::string> extensions;
    for (int i = 0; i < kinds.GetKindCount(); ++i) {
        const char* extension = kinds.GetRows()[static_cast<size_t>(i)].extension;
        extensions.emplace_back(extension[0] == '.' ? extension + 1 : extension);
    }
    return extensions;
}

// The single kind's extension without its dot; empty for all files or several kinds.
std::string SingleKindExtension(const CKindTable& kinds)
{
    if (kinds.GetSelection() >= kinds.GetKindCount())
        return {};
    const char* extension = kinds.GetCurrentExtension();
    return extension[0] == '.' ? extension + 1 : extension;
}

// Without a folder view the list stays empty, and the find dialogs are given no roots.
std::vector<std::string> RootsOf(const CViewerApp& app)
{
    std::vector<std::string> roots;
    if (const CFolderView* view = app.GetFolderView())
        for (const tagVOLUME& volume : view->GetRoots())
            roots.push_back(volume.root);
    return roots;
}

// Finds a menu's own entry by its command id, or returns null when the menu lacks it; FillMenu
// tells the menus apart this way. The validity test matters because an action without data would
// read as id 0. Entries made by FillMenu also carry ids, so their mark excludes them.
QAction* FindCommandAction(QMenu* menu, int id)
{
    for (QAction* action : menu->actions())
        if (action->data().isValid() && action->data().toInt() == id && !action->property(kDynamicEntry).toBool())
            return action;
    return nullptr;
}

}  // namespace

// The dialogs are children of the frame and are deleted with it. They and the frame are therefore
// held in QPointers, which turn null by themselves and are tested before use.
CFindTarget::CFindTarget(CViewerApp& app, CMainFrame& frame) : m_app(app), m_pFrame(&frame)
{
    m_pFolderDlg = new CFindFolderDlg(&frame);
    m_pFileDlg = new CFindFileDlg(&frame);
    SetHelpTopic(m_pFolderDlg, "findfolder");
    SetHelpTopic(m_pFileDlg, "find");
    for (QDialog* dialog : {static_cast<QDialog*>(m_pFolderDlg), static_cast<QDialog*>(m_pFileDlg)}) {
        // A tool window stays above the main window while the user goes on working there. The
        // event filter lets this object see the dialog being hidden.
        dialog->setWindowFlag(Qt::Tool);
        dialog->installEventFilter(this);
    }
    const tagVIEWERSETTINGS& values = m_app.GetValues();
    m_pFileDlg->SetHistories(values.findFiles, values.findTexts);
    m_pFileDlg->SetIndexPath(CTextIndex::GetDefaultPath());
    // Both lists are replaced as a whole at each change, so the settings match the dialog whenever
    // they are written.
    connect(m_pFileDlg, &CFindFileDlg::historiesChanged, this,
            [this](std::vector<std::string> names, std::vector<std::string> texts) {
                m_app.EditValues().findFiles = std::move(names);
                m_app.EditValues().findTexts = std::move(texts);
            });
    connect(m_pFileDlg, &CFindFileDlg::showDrawing, this, &CFindTarget::OnShowDrawing);
    connect(&m_app, &CViewerApp::pageLoaded, this, &CFindTarget::OnPageLoaded);
    connect(m_pFolderDlg, &CFindFolderDlg::extensionSearched, this, [this](const std::string& extension) {
        tagVIEWERSETTINGS& edit = m_app.EditValues();
        RememberCustomExtension(edit.customExtensions, KindExtensions(m_app.GetKinds()), extension);
    });
    connect(m_pFolderDlg, &CFindFolderDlg::goToFolder, this, &CFindTarget::OnGoToFoundFolder);
    connect(&m_app, &CViewerApp::currentFolderChanged, this, &CFindTarget::OnFolderChanged);
    connect(&frame, &CMainFrame::closing, this, &CFindTarget::RecordPositions);
    frame.AddCommandTarget(this);
    // The frame may outlive this target by a moment at exit.
    frame.AddMenuFiller([self = QPointer<CFindTarget>(this)](QMenu* menu) {
        if (self)
            self->FillMenu(menu);
    });
}

// The frame may already be gone, in which case there is no route to leave. The menu filler stays
// registered and finds its own QPointer null.
CFindTarget::~CFindTarget()
{
    if (m_pFrame)
        m_pFrame->RemoveCommandTarget(this);
}

// True means that the id belongs here, even when the command is disabled. With three favorites,
// kCmdFirstFavorite + 2 is enabled, while kCmdFirstFavorite + 3 is claimed but disabled.
bool CFindTarget::OnUpdateCommand(int id, tagCOMMANDSTATE& state)
{
    const tagVIEWERSETTINGS& values = m_app.GetValues();
    const int favorites = static_cast<int>(values.favorites.size());
    const int history = static_cast<int>(values.history.size());
    if (id >= kCmdFirstFavorite && id < kCmdFirstFavorite + kMaxFolderList) {
        state.bEnabled = id - kCmdFirstFavorite < favorites;
        return true;
    }
    if (id >= kCmdFirstHistory && id < kCmdFirstHistory + kMaxFolderList) {
        state.bEnabled = id - kCmdFirstHistory < history;
        return true;
    }
    switch (id) {
    case kCmdFindFolder:
        state.bEnabled = m_pFolderDlg != nullptr;
        return true;
    case kCmdFindFile:
        state.bEnabled = m_pFileDlg != nullptr;
        return true;
    case kCmdAddFavorite:
        state.bEnabled = favorites < kMaxFolderList;
        return true;
    case kCmdOrganizeFavorites:
        state.bEnabled = favorites > 0;
        return true;
    case kCmdFavoriteMenu:
    case kCmdHistoryMenu:
    case kCmdHistoryClear:
        state.bEnabled = true;
        return true;
    default:
        return false;
    }
}

// The id ranges are the ones OnUpdateCommand uses. An id past the end of its list still counts as
// handled, since ChooseEntry checks the index and does nothing.
bool CFindTarget::OnCommand(int id)
{
    if (id >= kCmdFirstFavorite && id < kCmdFirstFavorite + kMaxFolderList) {
        ChooseEntry(true, id - kCmdFirstFavorite);
        return true;
    }
    if (id >= kCmdFirstHistory && id < kCmdFirstHistory + kMaxFolderList) {
        ChooseEntry(false, id - kCmdFirstHistory);
        return true;
    }
    switch (id) {
    case kCmdFindFolder:
        ShowFindFolder();
        return true;
    case kCmdFindFile:
        ShowFindFile();
        return true;
    case kCmdAddFavorite:
        AddFavorite();
        return true;
    case kCmdOrganizeFavorites:
        OrganizeFavorites();
        return true;
    case kCmdFavoriteMenu:
        if (m_pFrame)
            m_pFrame->ShowToolbarMenu(id, kFavoritePopup);
        return true;
    case kCmdHistoryMenu:
        if (m_pFrame)
            m_pFrame->ShowToolbarMenu(id, kHistoryPopup);
        return true;
    case kCmdHistoryClear:
        // The open menus need no update here: FillMenu builds the history entries anew each time
        // it runs.
        ClearHistory(m_app.EditValues().history);
        return true;
    default:
        return false;
    }
}

// The dialog lives as long as the frame, so the roots, hidden-folder setting, current folder and
// kinds are handed over at each showing, as they may have changed since the last one.
void CFindTarget::ShowFindFolder()
{
    if (!m_pFolderDlg)
        return;
    const tagVIEWERSETTINGS& values = m_app.GetValues();
    m_pFolderDlg->SetRoots(RootsOf(m_app));
    m_pFolderDlg->SetShowHidden(values.viewHide != 0);
    m_pFolderDlg->Fill(values.folder, SingleKindExtension(m_app.GetKinds()), KindExtensions(m_app.GetKinds()),
                       values.customExtensions);
    PlaceDialog(m_pFolderDlg, false);
}

void CFindTarget::ShowFindFile()
{
    if (!m_pFileDlg)
        return;
    const tagVIEWERSETTINGS& values = m_app.GetValues();
    m_pFileDlg->SetRoots(RootsOf(m_app));
    m_pFileDlg->SetSearchSettings(values.viewHide != 0, values.activeTextExtensions);
    m_pFileDlg->Fill(values.folder, SingleKindExtension(m_app.GetKinds()));
    PlaceDialog(m_pFileDlg, true);
}

// The stored place is used the first time; later the dialog stays where the user left it.
void CFindTarget::PlaceDialog(QWidget* dialog, bool fileDialog)
{
    // The property outlives hiding, so a dialog closed and opened again keeps its place. It also
    // tells RecordPositions that there is a place worth recording.
    if (!dialog->isVisible() && !dialog->property("zumPlaced").toBool()) {
        const auto& stored = fileDialog ? m_app.GetValues().rcFindFile : m_app.GetValues().rcFindFolder;
        // A missing, empty or inverted rectangle is passed over, and the dialog then appears where
        // the toolkit puts it.
        if (stored && stored->right > stored->left && stored->bottom > stored->top) {
            std::vector<tagWINDOWRECT> areas;
            for (const QScreen* screen : QGuiApplication::screens()) {
                const QRect area = screen->availableGeometry();
                // QRect::right() is the last pixel inside, while tagWINDOWRECT holds the edge just
                // past it. A screen at 0 that is 1920 wide has right() 1919 and is stored as 1920,
                // so right minus left gives the width.
                areas.push_back({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
            }
            const QPoint main = m_pFrame ? m_pFrame->pos() : QPoint();
            const tagWINDOWRECT place = PlaceWindowRect(*stored, stored->right - stored->left, stored->bottom - stored->top,
                                                        areas, {main.x(), main.y()});
            dialog->setGeometry(place.left, place.top, place.right - place.left, place.bottom - place.top);
        }
        // Set even when no stored place was used, so that the place the dialog gets is recorded
        // from now on.
        dialog->setProperty("zumPlaced", true);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// Runs when either find dialog hides and when the frame closes, which covers a dialog still open
// at exit.
void CFindTarget::RecordPositions()
{
    tagVIEWERSETTINGS& values = m_app.EditValues();
    const auto record = [](const QWidget* dialog, std::optional<tagWINDOWRECT>& rect) {
        // A dialog that was not shown in this session leaves the stored rectangle as it was.
        if (!dialog || !dialog->property("zumPlaced").toBool())
            return;
        const QRect frame = dialog->geometry();
        // The counterpart of PlaceDialog: a dialog at 100 that is 300 wide has right() 399, is
        // stored as 100 to 400, and comes back 300 wide.
        rect = tagWINDOWRECT{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
    };
    record(m_pFolderDlg, values.rcFindFolder);
    record(m_pFileDlg, values.rcFindFile);
}

bool CFindTarget::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; it goes on to the dialog as usual.
    if (event->type() == QEvent::Hide && (watched == m_pFolderDlg || watched == m_pFileDlg))
        RecordPositions();
    return QObject::eventFilter(watched, event);
}

void CFindTarget::AddFavorite()
{
    tagVIEWERSETTINGS& values = m_app.EditValues();
    // The :: is needed, as the member of the same name would hide the list function. Only a real
    // addition is stored; a folder already in the list passes silently, and a refusal or a full
    // list beeps.
    switch (::AddFavorite(values.favorites, values.folder)) {
    case EAddFavorite::Added:
        m_app.StoreFavorites();
        break;
    case EAddFavorite::Refused:
    case EAddFavorite::Full:
        QApplication::beep();
        break;
    case EAddFavorite::AlreadyThere:
        break;
    }
}

void CFindTarget::OrganizeFavorites()
{
    CFavoriteDlg dialog(m_app.GetValues().favorites, m_app.GetDisplayPairs(), m_pFrame);
    SetHelpTopic(&dialog, "favorites");
    dialog.exec();
    // The new list must be in the settings before ChooseEntry runs, because that looks the chosen
    // index up there. A negative index means that no folder was chosen.
    m_app.EditValues().favorites = dialog.GetFavorites();
    m_app.StoreFavorites();
    if (dialog.GetChosen() >= 0)
        ChooseEntry(true, dialog.GetChosen());
}

void CFindTarget::ChooseEntry(bool favorite, int index)
{
    tagVIEWERSETTINGS& values = m_app.EditValues();
    std::vector<std::string>& list = favorite ? values.favorites : values.history;
    if (index < 0 || index >= static_cast<int>(list.size()))
        return;
    // A copy, not a reference: changing the folder leads to OnFolderChanged, which edits the
    // history this entry may stand in.
    const std::string folder = list[static_cast<size_t>(index)];
    std::error_code ec;
    // The form with an error code returns false instead of throwing, so a folder that cannot be
    // reached is treated like one that is gone.
    if (std::filesystem::is_directory(folder, ec)) {
        m_app.GoToFolder(folder);
        return;
    }
    QApplication::beep();
    list.erase(list.begin() + index);
    if (favorite)
        m_app.StoreFavorites();
}

void CFindTarget::OnFolderChanged(const std::string& folder)
{
    AddHistory(m_app.EditValues().history, folder);
}

void CFindTarget::OnGoToFoundFolder(const std::string& folder, const std::string& extension)
{
    // The kind is set first, so that it is already in force when the folder opens.
    m_app.SelectKindForExtension(extension, true);
    m_app.GoToFolder(folder);
}

void CFindTarget::OnShowDrawing(const std::string& path, const tagTEXTMATCH& match)
{
    // Path and text are kept before the file is shown, since OnPageLoaded needs them and may run
    // before the call below returns.
    m_strZoomPath = path;
    m_strZoomText = match.text;
    m_app.ShowFileInOneCell(path);
}

void CFindTarget::OnPageLoaded()
{
    CDrawView* cell = m_app.GetCell(0);
    // This runs for other pages too. Until the awaited drawing is in the first cell the path is
    // kept, so a later load can still match.
    if (m_strZoomPath.empty() || !cell || !cell->GetDocument() || cell->GetDocument()->GetPathName() != m_strZoomPath)
        return;
    // Cleared at the first match, so that loading the same drawing again does not zoom again.
    m_strZoomPath.clear();
    if (m_strZoomText.empty())
        return;
    // The text records of the loaded drawing give the place; a memo has none.
    for (const tagDRAWTEXT& text : cell->GetDocument()->GetStore().Texts()) {
        // The whole text must be equal, and the first such record wins when several match. Without
        // a match the view stays as it is.
        if (text.text == m_strZoomText) {
            cell->ZoomToPoint(text.x, text.y, kZoomFraction);
            return;
        }
    }
}

// The favorites after the add and organize commands, behind a separator; the history entries
// above the clear command, which shows only with two entries or more.
void CFindTarget::FillMenu(QMenu* menu)
{
    // actions() returns a copy of the list, so removing inside the loop does not disturb it.
    // Deletion is deferred because an entry may still be in the middle of its own triggered
    // signal.
    for (QAction* action : menu->actions()) {
        if (action->property(kDynamicEntry).toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    const tagVIEWERSETTINGS& values = m_app.GetValues();
    const QIcon folderIcon = QFileIconProvider().icon(QFileIconProvider::Folder);
    const auto makeEntry = [&](const std::vector<std::string>& list, int index, int firstId) {
        auto* action = new QAction(FromBytes(MenuText(list, index, m_app.GetDisplayPairs())), menu);
        action->setIcon(folderIcon);
        // The id carries the index: the third favorite has index 2 and gets kCmdFirstFavorite + 2,
        // from which OnCommand subtracts the base again.
        action->setData(firstId + index);
        action->setProperty(kDynamicEntry, true);
        const int id = firstId + index;
        // The entry takes the frame's command route like any other command, and captures the id
        // alone, so nothing points into the lists.
        connect(action, &QAction::triggered, this, [this, id] {
            if (m_pFrame)
                m_pFrame->ExecuteCommand(id);
        });
        return action;
    };
    if (FindCommandAction(menu, kCmdAddFavorite) && !values.favorites.empty()) {
        QAction* separator = menu->addSeparator();
        // The separator is marked too, or one more would pile up at each opening.
        separator->setProperty(kDynamicEntry, true);
        for (int i = 0; i < static_cast<int>(values.favorites.size()); ++i)
            menu->addAction(makeEntry(values.favorites, i, kCmdFirstFavorite));
    }
    if (QAction* clear = FindCommandAction(menu, kCmdHistoryClear)) {
        const bool showClear = values.history.size() >= 2;
        clear->setVisible(showClear);
        // Taken before the first insertion. Each entry goes in front of this same action, so
        // entries 0, 1, 2 end up in that order at the top. The list cannot be empty, as the clear
        // command was just found in it.
        QAction* first = menu->actions().front();
        // The menu's own separators show and hide together with the clear command.
        for (QAction* action : menu->actions())
            if (action->isSeparator() && !action->property(kDynamicEntry).toBool())
                action->setVisible(showClear);
        for (int i = 0; i < static_cast<int>(values.history.size()); ++i)
            menu->insertAction(first, makeEntry(values.history, i, kCmdFirstHistory));
    }
}
