// The file operations of the window: rename, delete to the trash, new folder, copy names, open
// with the associated program, archives, mail, send-to, the user's own programs, the file
// manager and the folder properties. Each acts on the selected files of the list or the cells,
// or on the current folder, and the list, the cells and the tree follow each change at once.
// Slow work (trash, archives, copies, MIME lookups) runs on the workers.
#pragma once

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

#include "app/commandtarget.h"
#include "tools/archiver.h"
#include "tools/sendto.h"

class CViewerApp;
class QMenu;
class QWidget;

class CFileOpsTarget : public QObject, public CCommandTarget {
    Q_OBJECT
public:
    explicit CFileOpsTarget(CViewerApp& app);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) override;

    // Adds the send-to submenu to the file menus (163 and 134) as they show; other menus stay.
    void AddSendToMenu(QMenu& menu);
    // The entries of the send-to menu last shown.
    const std::vector<tagSENDTOENTRY>& GetSendToEntries() const { return m_vecSendTo; }

signals:
    // A slow operation finished and its result is shown (for the tests).
    void operationFinished();

private:
    // The selected paths: the list's in row order, the cells' from the last to the first.
    std::vector<std::string> SelectedPaths() const;
    int SelectedCount() const;
    bool IsListMode() const;
    QWidget* Window() const;
    const std::string& CurrentFolder() const;
    void ShowMessage(const QString& text) const;
    void Finished();

    // Rename, delete, new folder, copy names (fileopstarget.cpp).
    void RenameInList();
    void OnLabelEdited(const std::string& oldPath, const QString& text);
    void RenameWithDialog();
    void RenameTo(const std::string& oldPath, const std::string& newPath);
    bool ConfirmReadOnlyRename(const std::string& path) const;
    void Delete();
    void OnTrashed(std::vector<std::string> noTrash, std::vector<std::string> failed);
    void DeletePermanentlyOnWorkers(std::vector<std::string> paths);
    void MakeFolder();
    void CopyNames();

    // Archives, mail, send-to (fileopspasson.cpp).
    void Archive();
    void RunArchive(EArchiveType type, const std::string& archive, std::vector<std::string> members, bool freshen);
    void OnArchived(const tagARCHIVERESULT& result);
    // The save dialog of a new archive; "" when cancelled.
    std::string ChooseArchive();
    void Mail();
    void SendTo(int index);
    bool HasArchiver() const;

    // Programs (fileopsprograms.cpp).
    void OpenWithApp();
    void StartUserCommand();
    void EditUserCommands();
    void OpenFileManager(const std::string& folder);
    void ShowFolderProperties(const std::string& folder);
    void StartCalls(std::vector<std::vector<std::string>> calls, const std::string& folder);

    CViewerApp& m_app;
    std::vector<tagSENDTOENTRY> m_vecSendTo;
    EArchiveType m_eLastArchiveType = EArchiveType::Lzh;  // the save dialog's default extension
    bool m_bHasZip;  // the archivers found at start, as the libraries were loaded once
    bool m_bHasLzh;
    bool m_bArchiving = false;
    bool m_bRenaming = false;
};
