// The file operations' commands and their enable rules; rename, delete, new folder and copy names.
#include "app/ui/fileopstarget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

#include "app/ui/helpcommands.h"
#include "app/ui/mainframe.h"
#include "app/ui/viewerapp.h"
#include "browse/ui/folderitem.h"
#include "display/workerpool.h"
#include "platform/fileoperations.h"
#include "platform/processrunner.h"
#include "platform/trash.h"
#include "resources/commandids.h"
#include "resources/messages.h"
#include "tools/archivecommand.h"
#include "tools/namerules.h"
#include "tools/selectionpaths.h"
#include "tools/ui/fileclipboard.h"
#include "tools/ui/labeledit.h"
#include "tools/ui/makefolderdlg.h"
#include "tools/ui/questionbox.h"
#include "tools/ui/renamedlg.h"

namespace {

// Decides which file commands are enabled and carries them out. OnUpdateCommand and OnCommand
// share the same ids and return false for those that belong elsewhere; the commands on files then
// work from SelectedPaths(). Renaming and making a folder happen directly on the UI thread, while
// deleting runs on workers that post their failures back for messages and a refresh. m_bRenaming
// is set while a name is being edited in the list and holds off another rename until the editor
// reports that it has finished.
constexpr int kCellDialogX = 3;   // the rename dialog opens this far right of the cell's corner
constexpr int kCellDialogY = 22;  // and this far down, below its caption
constexpr int kFolderDialogOffset = 2;
constexpr size_t kMaxListedPaths = 20;

QString Format(const char* text, const std::string& value)
{
    return QString::fromUtf8(text).replace(QStringLiteral("%s"), FromBytes(value));
}

QString PathLines(const std::vector<std::string>& paths)
{
    QStringList lines;
    // Long lists are cut to keep the message box readable: 25 paths give 20 lines and "...",
    // exactly 20 give no dots.
    for (size_t i = 0; i < paths.size() && i < kMaxListedPaths; ++i)
        lines << FromBytes(paths[i]);
    if (paths.size() > kMaxListedPaths)
        lines << QStringLiteral("...");
    return lines.join(u'\n');
}

QString RenameFailure(ERenameResult result, const std::string& from, const std::string& to)
{
    // A name conflict is reported with the new path and a vanished file with the old one. The
    // remaining results share the general message, which follows the old path.
    switch (result) {
    case ERenameResult::Exists:
        return Format(kTextNameExists, to);
    case ERenameResult::Vanished:
        return Format(kTextFileVanished, from);
    default:
        return FromBytes(from) + QString::fromUtf8(GetMessageText(kMsgRenameFailed));
    }
}

}  // namespace

// Looks for both archivers here, so the enable rules can test two flags instead of searching for
// programs at each update.
CFileOpsTarget::CFileOpsTarget(CViewerApp& app)
    : m_app(app), m_bHasZip(!FindProgram(ArchiverProgram(EArchiveType::Zip)).empty()),
      m_bHasLzh(!FindProgram(ArchiverProgram(EArchiveType::Lzh)).empty())
{
}

bool CFileOpsTarget::IsListMode() const
{
    return m_app.GetValues().cellsPerPage == 0;
}

QWidget* CFileOpsTarget::Window() const
{
    return m_app.GetMainFrame();
}

const std::string& CFileOpsTarget::CurrentFolder() const
{
    return m_app.GetValues().folder;
}

int CFileOpsTarget::SelectedCount() const
{
    // Without a view, or with a negative cell count, the selection counts as empty, which disables
    // the commands that need files.
    return m_app.GetValues().view != 0 && m_app.GetValues().cellsPerPage >= 0 ? m_app.GetSelection().GetSelectedCount() : 0;
}

std::vector<std::string> CFileOpsTarget::SelectedPaths() const
{
    const CDrawingList& list = m_app.GetDrawingList();
    std::vector<std::string> paths;
    // In list mode the rows are walked from top to bottom, so the paths come in the order shown,
    // not in the order of the drawing list.
    if (IsListMode() && m_app.GetFileList()) {
        const CFileListModel& model = m_app.GetFileList()->GetModel();
        for (int row = 0; row < model.rowCount(); ++row)
            if (const int entry = model.GetEntry(row); list.IsSelected(entry))
                paths.push_back(list.GetPath(entry));
        return paths;
    }
    paths = m_app.GetSelection().GetSelectedPathList(-1);
    // Turns the order of GetSelectedPathList around: a, b, c is returned as c, b, a.
    std::reverse(paths.begin(), paths.end());
    return paths;
}

void CFileOpsTarget::ShowMessage(const QString& text) const
{
    QMessageBox::warning(Window(), QApplication::applicationDisplayName(), text);
}

void CFileOpsTarget::Finished()
{
    emit operationFinished();
}

// The return value says whether the id is handled here, not whether it is enabled; a disabled
// command still returns true.
bool CFileOpsTarget::OnUpdateCommand(int id, tagCOMMANDSTATE& state)
{
    const int selected = SelectedCount();
    if (id >= kCmdFirstSendTo && id <= kCmdLastSendTo) {
        // The id also needs an entry behind it: kCmdFirstSendTo + 3 is enabled only when
        // m_vecSendTo holds at least four. While that list is empty, the whole range is disabled.
        state.bEnabled = selected > 0 && static_cast<size_t>(id - kCmdFirstSendTo) < m_vecSendTo.size();
        return true;
    }
    switch (id) {
    case kCmdRename:
    case kCmdRenameEx:
        // Exactly one file, as both ways of renaming ask for a single name.
        state.bEnabled = selected == 1 && !m_bRenaming;
        return true;
    case kCmdDelete:
    case kCmdCopyNames:
    case kCmdOpenWithApp:
    case kCmdStartApp:
        state.bEnabled = selected > 0;
        return true;
    case kCmdArchive:
        state.bEnabled = selected > 0 && HasArchiver() && !m_bArchiving;
        return true;
    case kCmdMail:
        state.bEnabled = selected > 0;
        return true;
    case kCmdMakeFolder:
    case kCmdExplorer:
        state.bEnabled = !CurrentFolder().empty();
        return true;
    case kCmdAppSettings:
    case kCmdFolderExplorer:
    case kCmdFolderProperties:
        // Enabled even without a folder; OpenFileManager and ShowFolderProperties return at once
        // when they get an empty one.
        state.bEnabled = true;
        return true;
    default:
        return false;
    }
}

bool CFileOpsTarget::OnCommand(int id)
{
    if (id >= kCmdFirstSendTo && id <= kCmdLastSendTo) {
        SendTo(id - kCmdFirstSendTo);
        return true;
    }
    // The two folder commands act on the menu's folder if there is one, and otherwise on the
    // current folder.
    const std::string& menuFolder = m_app.GetMenuFolder().empty() ? CurrentFolder() : m_app.GetMenuFolder();
    switch (id) {
    case kCmdRename:
        if (IsListMode())
            RenameInList();
        else
            RenameWithDialog();
        return true;
    case kCmdRenameEx:
        RenameWithDialog();
        return true;
    case kCmdDelete: Delete(); return true;
    case kCmdMakeFolder: MakeFolder(); return true;
    case kCmdCopyNames: CopyNames(); return true;
    case kCmdOpenWithApp: OpenWithApp(); return true;
    case kCmdArchive: Archive(); return true;
    case kCmdMail: Mail(); return true;
    case kCmdStartApp: StartUserCommand(); return true;
    case kCmdAppSettings: EditUserCommands(); return true;
    case kCmdExplorer: OpenFileManager(CurrentFolder()); return true;
    case kCmdFolderExplorer: OpenFileManager(menuFolder); return true;
    case kCmdFolderProperties: ShowFolderProperties(menuFolder); return true;
    default:
        return false;
    }
}

// A file the user may not write is asked about first (renaming it is allowed on Linux whenever
// the folder is writable, but the user may not expect it).
bool CFileOpsTarget::ConfirmReadOnlyRename(const std::string& path) const
{
    // A writable file passes without a question; for others the answer decides, and false makes
    // both rename methods stop.
    if (IsWritableByUser(path))
        return true;
    const QString text = FromBytes(path) + QString::fromUtf8(GetMessageText(kMsgRenameReadOnly));
    return AskYesNo(Window(), QApplication::applicationDisplayName(), text, QMessageBox::Warning, false);
}

void CFileOpsTarget::RenameInList()
{
    CFileListView* fileList = m_app.GetFileList();
    const std::vector<std::string> paths = SelectedPaths();
    if (!fileList || paths.empty() || m_bRenaming)
        return;
    const std::string path = paths.front();
    if (!ConfirmReadOnlyRename(path))
        return;
    // Looked up after the question, since the list may have changed while the box was open. A
    // negative row means the file is no longer shown.
    const int row = fileList->GetModel().GetRow(m_app.GetDrawingList().FindPath(path));
    QAbstractItemView* view = fileList->GetListCtrl()->GetCurrentView();
    if (row < 0 || !view)
        return;
    const QModelIndex index = view->model()->index(row, 0);
    // The item has to be visible before the editor is opened on it.
    view->scrollTo(index);
    // Stays set after this method returns; the finished handler below clears it whether the edit
    // was accepted or not.
    m_bRenaming = true;
    auto* edit = new CLabelEdit(view, index, FromBytes(FileNameOf(path)));
    // The handler runs later, so it holds its own copy of the path and does not depend on what is
    // selected by then.
    connect(edit, &CLabelEdit::finished, this, [this, path](const QString& text, bool accepted) {
        // Cleared before OnLabelEdited, which may show a blocking message or refresh the list.
        m_bRenaming = false;
        if (accepted)
            OnLabelEdited(path, text);
        m_app.GetMainFrame()->UpdateCommandStates();
    });
}

void CFileOpsTarget::OnLabelEdited(const std::string& oldPath, const QString& text)
{
    const std::string typed = text.toStdString();
    // An emptied field counts as giving up the rename, without a message.
    if (typed.empty())
        return;
    if (!IsAcceptableName(typed)) {
        ShowMessage(QString::fromUtf8(GetMessageText(kMsgBadFileName)));
        return;
    }
    // The folder part has to end in a slash, as the name is appended directly: "/home/a/" and
    // "b.png" give "/home/a/b.png".
    const std::string newPath = FolderOf(oldPath) + ListRenameName(FileNameOf(oldPath), typed);
    // An unchanged name ends here; otherwise the file would be renamed onto itself and could be
    // reported as a conflict.
    if (newPath == oldPath)
        return;
    RenameTo(oldPath, newPath);
}

// Never over another file; a file gone meanwhile refreshes the list, a renamed one is selected.
void CFileOpsTarget::RenameTo(const std::string& oldPath, const std::string& newPath)
{
    const ERenameResult result = RenameNoReplace(oldPath, newPath);
    if (result != ERenameResult::Renamed) {
        ShowMessage(RenameFailure(result, oldPath, newPath));
        if (result == ERenameResult::Vanished)
            m_app.RefreshFolderContents();
        return;
    }
    m_app.RefreshSelecting(newPath);
}

void CFileOpsTarget::RenameWithDialog()
{
    const std::vector<std::string> paths = SelectedPaths();
    if (paths.size() != 1 || !ConfirmReadOnlyRename(paths.front()))
        return;
    const std::string& oldPath = paths.front();
    // Only the stem is offered for editing; the extension is kept aside and given to
    // DialogRenameName with the typed name.
    const tagNAMESPLIT split = SplitNameForEdit(FileNameOf(oldPath));
    CRenameDlg dialog(Window());
    SetHelpTopic(&dialog, "rename");
    dialog.SetName(split.stem);
    // The slot is the file's place on the current page: entry 27 on a page that starts at 24 is
    // slot 3. Without a cell for it, the dialog keeps its default position.
    const int slot = m_app.GetDrawingList().FindPath(oldPath) - m_app.GetPageState().GetFirstIndex();
    if (const CDrawView* cell = m_app.GetCell(slot))
        dialog.move(cell->mapToGlobal(QPoint(kCellDialogX, kCellDialogY)));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string newName = DialogRenameName(dialog.GetName(), split.extension);
    if (newName == FileNameOf(oldPath))
        return;
    const std::string newPath = FolderOf(oldPath) + newName;
    RenameTo(oldPath, newPath);
}

// Shift deletes for good, after its own question; otherwise the files go to the trash, and
// those whose volume has none are deleted only when the user says so for them.
void CFileOpsTarget::Delete()
{
    std::vector<std::string> paths = SelectedPaths();
    if (paths.empty())
        return;
    // Read before the question appears, because the user may have let go of Shift by the time it
    // is answered.
    const bool permanently = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    const QString question =
        QString::fromUtf8(permanently ? kTextDeleteQuestion : kTextTrashQuestion).replace(QStringLiteral("%d"), QString::number(paths.size()));
    if (!AskYesNo(Window(), QString::fromUtf8(kTextDeleteTitle), question, QMessageBox::Question, true))
        return;
    if (permanently) {
        DeletePermanentlyOnWorkers(std::move(paths));
        return;
    }
    QPointer<QObject> self(this);
    StartOnWorkers([self, paths = std::move(paths)] {
        // Files that reach the trash appear in neither list. One file's failure does not stop the
        // rest.
        std::vector<std::string> noTrash;
        std::vector<std::string> failed;
        for (const std::string& path : paths) {
            const ETrashResult result = MoveToTrash(path);
            if (result == ETrashResult::NoTrash)
                noTrash.push_back(path);
            else if (result == ETrashResult::Failed)
                failed.push_back(path);
        }
        // Mutable, because the captured lists are moved on to OnTrashed; in a constant lambda they
        // would be copied.
        PostToUiThread(self, [self, noTrash = std::move(noTrash), failed = std::move(failed)]() mutable {
            static_cast<CFileOpsTarget*>(self.data())->OnTrashed(std::move(noTrash), std::move(failed));
        });
    });
}

void CFileOpsTarget::OnTrashed(std::vector<std::string> noTrash, std::vector<std::string> failed)
{
    // Refreshed before the messages, so the list behind the boxes already lacks the files that are
    // gone.
    m_app.RefreshFolderContents();
    if (!failed.empty())
        ShowMessage(QString::fromUtf8(kTextDeleteFailed).replace(QStringLiteral("%s"), PathLines(failed)));
    if (!noTrash.empty()) {
        const QString question = QString::fromUtf8(kTextNoTrashQuestion).replace(QStringLiteral("%s"), PathLines(noTrash));
        if (AskYesNo(Window(), QString::fromUtf8(kTextDeleteTitle), question, QMessageBox::Warning, false)) {
            DeletePermanentlyOnWorkers(std::move(noTrash));
            // Returns without Finished(), as the second round on the workers reports the end
            // itself; the signal would otherwise come twice for one delete.
            return;
        }
    }
    Finished();
}

// Asks nothing itself, so a caller must have the user's consent first. The paths are taken by
// value because the work outlasts the call.
void CFileOpsTarget::DeletePermanentlyOnWorkers(std::vector<std::string> paths)
{
    QPointer<QObject> self(this);
    StartOnWorkers([self, paths = std::move(paths)] {
        std::vector<std::string> failed;
        for (const std::string& path : paths)
            if (!DeletePermanently(path))
                failed.push_back(path);
        PostToUiThread(self, [self, failed = std::move(failed)] {
            auto* target = static_cast<CFileOpsTarget*>(self.data());
            target->m_app.RefreshFolderContents();
            if (!failed.empty())
                target->ShowMessage(QString::fromUtf8(kTextDeleteFailed).replace(QStringLiteral("%s"), PathLines(failed)));
            target->Finished();
        });
    });
}

void CFileOpsTarget::MakeFolder()
{
    // A copy, since CurrentFolder() refers to the application's own values, which may change while
    // the dialog is open.
    const std::string folder = CurrentFolder();
    if (folder.empty())
        return;
    CMakeFolderDlg dialog(Window());
    SetHelpTopic(&dialog, "fileops");
    if (CFolderView* view = m_app.GetFolderView())
        dialog.move(view->mapToGlobal(QPoint(kFolderDialogOffset, kFolderDialogOffset)));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Relies on the folder ending in a slash, like the renames above.
    const std::string path = folder + dialog.GetName();
    if (const EMakeFolderResult result = CreateFolder(path); result != EMakeFolderResult::Made) {
        ShowMessage(result == EMakeFolderResult::Exists ? Format(kTextNameExists, path)
                                                        : QString::fromUtf8(GetMessageText(kMsgMakeFolderFailed)));
        return;
    }
    if (CFolderView* view = m_app.GetFolderView())
        view->RefreshCurrentFolder();
}

void CFileOpsTarget::CopyNames()
{
    const std::vector<std::string> paths = SelectedPaths();
    if (paths.empty())
        return;
    // The clipboard takes ownership of the data, so it is released from its smart pointer here and
    // must not be deleted by this class.
    QGuiApplication::clipboard()->setMimeData(MakeCopiedFilesData(paths).release());
}
