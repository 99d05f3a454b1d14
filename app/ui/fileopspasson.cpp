// Passing files on: archives through the archiver programs, mail through the desktop's mailer,
// and the send-to menu of links and desktop entries.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMenu>
#include <QMessageBox>

#include "app/ui/fileopstarget.h"
#include "app/ui/helpcommands.h"
#include "app/ui/mainframe.h"
#include "app/ui/viewerapp.h"
#include "browse/ui/folderitem.h"
#include "browse/ui/overwritequestion.h"
#include "display/workerpool.h"
#include "platform/associations.h"
#include "platform/fileoperations.h"
#include "platform/processrunner.h"
#include "resources/commandids.h"
#include "resources/messages.h"
#include "tools/execfields.h"
#include "tools/filefilter.h"
#include "tools/selectionpaths.h"
#include "tools/ui/questionbox.h"
#include "tools/usercommands.h"

namespace {

// Hands the selected files to archivers, the mailer and the send-to entries. Archiving and copying
// to a send-to folder run on workers, and their results come back through PostToUiThread; the
// other programs are started directly. m_bArchiving spans the time from RunArchive to OnArchived
// and keeps a second archive job from starting. AddSendToMenu fills m_vecSendTo, and SendTo takes
// an index into that same list, so the menu has to be built before one of its commands can run.
constexpr int kListFileMenu = 163;
constexpr int kCellFileMenu = 134;
constexpr int kMaxDetailLines = 15;
constexpr const char* kMailScheme = "x-scheme-handler/mailto";
constexpr const char* kSendToName = "SendToMenu";

QString Format(const char* text, const std::string& value)
{
    return QString::fromUtf8(text).replace(QStringLiteral("%s"), FromBytes(value));
}

// The archiver's last lines: where it says what went wrong.
QString LastLines(const std::string& text)
{
    // Blank lines are dropped before counting, so they use up none of the 15 places. With 40 lines
    // left, mid(25) keeps the last 15.
    QStringList lines = FromBytes(text).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() > kMaxDetailLines)
        lines = lines.mid(lines.size() - kMaxDetailLines);
    return lines.join(u'\n');
}

QStringList Filters(int message)
{
    QStringList filters;
    for (const std::string& entry : ConvertFilterString(GetMessageText(message)))
        filters << QString::fromStdString(entry);
    return filters;
}

QIcon SendToIcon(const tagSENDTOENTRY& entry)
{
    const QFileIconProvider provider;
    switch (entry.kind) {
    case ESendToKind::Folder:
        return provider.icon(QFileIconProvider::Folder);
    case ESendToKind::Program:
        return QIcon::fromTheme(QStringLiteral("application-x-executable"), provider.icon(QFileIconProvider::File));
    case ESendToKind::DesktopEntry:
        // An icon that starts with a slash is a file path; other values are looked up as theme
        // names, with the plain file icon as the fallback.
        if (entry.icon.starts_with('/'))
            return QIcon(QString::fromStdString(entry.icon));
        return QIcon::fromTheme(QString::fromStdString(entry.icon), provider.icon(QFileIconProvider::File));
    case ESendToKind::Broken:
        break;
    }
    return QIcon::fromTheme(QStringLiteral("dialog-warning"));
}

}  // namespace

bool CFileOpsTarget::HasArchiver() const
{
    return m_bHasZip || m_bHasLzh;
}

// One archive selected alone is freshened; otherwise the files go into an archive chosen in the
// save dialog, a new one or one that exists.
void CFileOpsTarget::Archive()
{
    const std::vector<std::string> paths = SelectedPaths();
    if (paths.empty() || m_bArchiving)
        return;
    // The type is looked at for a single file only. One selected "a.zip" is freshened, while
    // "a.zip" and "b.zip" together become members of the archive chosen in the dialog.
    const EArchiveType selectedType = paths.size() == 1 ? ArchiveTypeOfName(paths.front()) : EArchiveType::None;
    if (selectedType != EArchiveType::None) {
        RunArchive(selectedType, paths.front(), {}, true);
        return;
    }
    const std::string archive = ChooseArchive();
    if (archive.empty())
        return;
    // Members are bare file names, which go with the current folder that RunArchive puts into the
    // job.
    std::vector<std::string> members;
    for (const std::string& path : paths)
        members.push_back(FileNameOf(path));
    RunArchive(ChosenArchiveType(archive), archive, std::move(members), false);
}

// Returns an empty string when the dialog is cancelled, which Archive() takes as the end of the
// command.
std::string CFileOpsTarget::ChooseArchive()
{
    QFileDialog dialog(Window(), QString::fromUtf8(kTextArchiveTitle), FromBytes(CurrentFolder()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    SetFileDialogTexts(dialog, true);
    SetHelpTopic(&dialog, "archive");
    // An existing archive is a valid choice here, so picking one must not raise the dialog's
    // overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const bool both = m_bHasZip && m_bHasLzh;
    dialog.setNameFilters(Filters(both ? kMsgArchiveFilter : m_bHasLzh ? kMsgLzhFilter : kMsgZipFilter));
    const EArchiveType suggested = both ? m_eLastArchiveType : m_bHasLzh ? EArchiveType::Lzh : EArchiveType::Zip;
    dialog.setDefaultSuffix(suggested == EArchiveType::Zip ? QStringLiteral("zip") : QStringLiteral("lzh"));
    // The filter entry of the default type first shown (ZIP is the first entry of both).
    if (both && suggested == EArchiveType::Lzh)
        dialog.selectNameFilter(dialog.nameFilters().value(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const std::string archive = dialog.selectedFiles().front().toStdString();
    // Remembered only when there are two types to choose from; the next dialog then suggests the
    // type used last.
    if (both)
        m_eLastArchiveType = ChosenArchiveType(archive);
    return archive;
}

void CFileOpsTarget::RunArchive(EArchiveType type, const std::string& archive, std::vector<std::string> members,
                                bool freshen)
{
    // One archiver is enough to enable the command, so a selected LZH archive can get here with
    // only the ZIP program present.
    if (!(type == EArchiveType::Zip ? m_bHasZip : m_bHasLzh)) {
        ShowMessage(Format(kTextArchiverMissing, ArchiverProgram(type)));
        return;
    }
    tagARCHIVEJOB job;
    job.type = type;
    // Freshening works in the archive's own folder and with an empty member list; a chosen archive
    // may lie elsewhere, but its members come from the current folder.
    job.folder = freshen ? FolderOf(archive) : CurrentFolder();
    job.archive = archive;
    job.members = std::move(members);
    job.freshen = freshen;
    // Set before the worker starts, so that Archive() refuses another job at once. From here on,
    // OnArchived has to run to clear the flag and take back the override cursor.
    m_bArchiving = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QPointer<QObject> self(this);
    StartOnWorkers([self, job = std::move(job)] {
        const tagARCHIVERESULT result = RunArchiveJob(job);
        PostToUiThread(self, [self, result] { static_cast<CFileOpsTarget*>(self.data())->OnArchived(result); });
    });
}

void CFileOpsTarget::OnArchived(const tagARCHIVERESULT& result)
{
    // The flag and the cursor are reset before any message, because the warning box blocks and
    // would otherwise stand under a busy cursor.
    m_bArchiving = false;
    QApplication::restoreOverrideCursor();
    if (result.status == EArchiveStatus::NoProgram)
        ShowMessage(Format(kTextArchiverMissing, result.detail));
    else if (result.status == EArchiveStatus::Failed)
        ShowMessage(QString::fromUtf8(kTextArchiveFailed).replace(QStringLiteral("%s"), LastLines(result.detail)));
    else
        m_app.RefreshFolderContents();  // a new archive's row, or the freshened one's new time
    m_app.GetMainFrame()->UpdateCommandStates();
    Finished();
}

// The desktop's mailer, when one is set up for mailto: links.
void CFileOpsTarget::Mail()
{
    const std::vector<std::string> paths = SelectedPaths();
    if (paths.empty())
        return;
    const tagSTARTCALL call = MailCall(paths);
    // Both are needed: the program that makes the call, and an application registered for mail
    // links to receive it.
    if (FindProgram(call.program).empty() || CMimeAssociations().FindAppForTypeName(kMailScheme).empty()) {
        ShowMessage(QString::fromUtf8(kTextMailMissing));
        return;
    }
    if (!StartProgram(call.program, call.args, CurrentFolder()))
        ShowMessage(Format(kTextStartFailed, call.program));
}

void CFileOpsTarget::AddSendToMenu(QMenu& menu)
{
    const int resource = CMainFrame::GetMenuResource(menu);
    if (resource != kListFileMenu && resource != kCellFileMenu)
        return;
    // A menu shown again gets the entries as they are now.
    if (QMenu* old = menu.findChild<QMenu*>(QString::fromLatin1(kSendToName), Qt::FindDirectChildrenOnly)) {
        // This copy of the action list stays usable while the menu changes. An index of 0 or -1
        // has no action in front of it to look at.
        const QList<QAction*> actions = menu.actions();
        const qsizetype at = actions.indexOf(old->menuAction());
        if (at > 0 && actions[at - 1]->isSeparator())
            menu.removeAction(actions[at - 1]);
        // Deleting the submenu also takes its entry out of the menu, since the entry's action
        // belongs to the submenu.
        delete old;
    }
    // Replaced even when the new list is empty, so ids from an earlier showing no longer match an
    // entry.
    m_vecSendTo = ListSendToEntries(GetSendToFolder(true));
    if (m_vecSendTo.empty())
        return;
    auto* submenu = new QMenu(QString::fromUtf8(kTextSendToMenu), &menu);
    submenu->setObjectName(QString::fromLatin1(kSendToName));
    for (size_t i = 0; i < m_vecSendTo.size(); ++i) {
        // The id carries the index: the third entry gets kCmdFirstSendTo + 2, and OnCommand
        // subtracts the base again to call SendTo(2).
        const int id = kCmdFirstSendTo + static_cast<int>(i);
        // Qt reads a single ampersand as a shortcut mark, so "R&D" is passed as "R&&D" to show as
        // written.
        QAction* action = submenu->addAction(SendToIcon(m_vecSendTo[i]), FromBytes(m_vecSendTo[i].name).replace(u'&', QStringLiteral("&&")));
        action->setData(id);
        action->setEnabled(m_app.GetMainFrame()->GetCommandState(id).bEnabled);
        connect(action, &QAction::triggered, this, [this, id] { m_app.GetMainFrame()->ExecuteCommand(id); });
    }
    // After a separator of its own, in front of the menu's first separator.
    QAction* before = nullptr;
    for (QAction* action : menu.actions())
        if (action->isSeparator()) {
            before = action;
            break;
        }
    if (before) {
        // Both calls insert directly in front of the same action, so their order gives the result:
        // Open, separator, Delete becomes Open, separator, submenu, separator, Delete.
        menu.insertSeparator(before);
        menu.insertMenu(before, submenu);
    } else {
        QAction* first = menu.actions().value(0);
        menu.insertMenu(first, submenu);
        menu.insertSeparator(first);
    }
}

void CFileOpsTarget::SendTo(int index)
{
    const std::vector<std::string> paths = SelectedPaths();
    if (paths.empty() || index < 0 || static_cast<size_t>(index) >= m_vecSendTo.size())
        return;
    // The entry as it is now: the link may have gone since the menu was shown.
    const std::string entryPath = m_vecSendTo[static_cast<size_t>(index)].path;
    // Only the name is taken from the remembered entry, for messages; the rest comes from the
    // fresh listing, matched by path.
    tagSENDTOENTRY entry;
    entry.name = m_vecSendTo[static_cast<size_t>(index)].name;
    for (const tagSENDTOENTRY& now : ListSendToEntries(GetSendToFolder(true)))
        if (now.path == entryPath)
            entry = now;
    switch (entry.kind) {
    case ESendToKind::Broken:
        ShowMessage(Format(kTextSendToBroken, entry.name));
        return;
    // The program is started once, with all selected paths as its arguments.
    case ESendToKind::Program:
        if (!StartProgram(entry.target, paths, CurrentFolder()))
            ShowMessage(Format(kTextStartFailed, entry.target));
        return;
    case ESendToKind::DesktopEntry:
        StartCalls(ExpandExecLine(entry.exec, paths, {entry.name, entry.icon, entry.target}), CurrentFolder());
        return;
    case ESendToKind::Folder:
        break;
    }
    // Both pointers are taken on the UI thread and become null if their objects are destroyed
    // during the copy. The window is the parent for the overwrite questions that the worker asks.
    QPointer<QObject> self(this);
    QPointer<QWidget> parent(Window());
    StartOnWorkers([self, parent, paths, target = entry.target] {
        const tagFILEOPRESULT result = CopyOrMoveFiles(EFileOperation::Copy, paths, target,
                                                       [parent](const std::string& path) { return AskOverwriteFromWorker(parent, path); });
        PostToUiThread(self, [self, result, target] {
            auto* fileOps = static_cast<CFileOpsTarget*>(self.data());
            if (!result.errors.empty()) {
                QStringList lines;
                for (const std::string& error : result.errors)
                    lines << FromBytes(error);
                // Goes through LastLines, so a long list of errors is cut to its last 15.
                QMessageBox::warning(fileOps->Window(), QString::fromUtf8(kTextDropFailedTitle), LastLines(lines.join(u'\n').toStdString()));
            }
            // The current folder may end in a slash where the target does not: "/tmp" matches
            // "/tmp/" by the first test, and the root "/" matches by the second.
            if (target + "/" == fileOps->CurrentFolder() || target == fileOps->CurrentFolder())
                fileOps->m_app.RefreshFolderContents();
            fileOps->Finished();
        });
    });
}
