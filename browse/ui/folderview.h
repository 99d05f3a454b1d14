// The folder window: the tree of the home folder, "/", the other volumes and the group of network
// volumes, read lazily on workers, kept up to date by the change watcher, with drops onto folders.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/lookcolours.h"
#include "browse/foldertree.h"
#include "platform/volumes.h"

class CFolderWatcher;
class CKindTable;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
struct tagFOLDERLISTING;

// Gives the volumes of the tree; runs on a worker, since listing them may block.
using FVolumeSource = std::function<std::vector<tagVOLUME>()>;
// The medium check of a volume before one of its folders is read; runs on a worker.
using FVolumeCheck = std::function<bool(const tagVOLUME&)>;

class CFolderView : public QWidget {
    Q_OBJECT
public:
    explicit CFolderView(QWidget* parent = nullptr, FVolumeSource volumes = ListVolumes,
                         FVolumeCheck check = IsVolumePresent);
    ~CFolderView() override;

    // Brings the roots in line with volumes at once: roots gone are removed, new ones added, a
    // root whose device changed loses its children. UpdateDrive does the same from the source.
    void SetRoots(const std::vector<tagVOLUME>& volumes);
    const std::vector<tagVOLUME>& GetRoots() const { return m_vecVolumes; }
    // Opens the tree down to folder (on workers: the children of each level arrive later) and
    // selects the deepest item found. force: emit folderSelected also when it is already selected.
    void ExpandFolder(const std::string& folder, bool force = false);
    void UpdateDrive();
    // Reads again the expanded folders of the current folder's volume: F8, and activation of
    // the window when IsNetworkFolder(current folder), where no change notification arrives.
    void RefreshCurrentFolder();
    bool IsNetworkFolder(const std::string& folder) const;
    // The window's current folder: the watcher follows it (not on network volumes).
    void SetCurrentFolder(const std::string& folder);
    void SetShowHidden(bool show);  // "View_Hide"; the read folders are read again
    void SetAutoType(bool on);      // "AutoType"
    void SetKindTable(const CKindTable* kinds);  // not owned; nullptr: no AutoType
    void SetTreeColours(const tabLOOKCOLOURS& colours);
    // Copies or moves sources into target on a worker, with the overwrite questions and the
    // errors shown here; dropFinished follows.
    void DropFiles(std::vector<std::string> sources, const std::string& target, EDropEffect effect);

    std::string GetSelectedFolder() const;  // "" when no folder item is selected
    // The item of folder, or nullptr when the tree has not read that far.
    QTreeWidgetItem* FindItem(const std::string& folder) const;
    std::string GetItemPath(const QTreeWidgetItem* item) const;
    QTreeWidget* GetTree() const { return m_pTree; }
    CFolderWatcher* GetWatcher() const { return m_pWatcher; }
    bool IsBusy() const;  // listings, volumes or a drop still on their way

signals:
    void folderSelected(std::string path);
    void contextMenuRequested(std::string path, QPoint global);
    void tabPressed();
    void kindSwitchRequested(int row, std::string path);
    // The files of the current folder changed on disk.
    void currentFolderChanged();
    void listingApplied(std::string folder);
    void dropFinished(int done, int errors);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* AddRootItem(int volume, int position, QTreeWidgetItem* group);
    QTreeWidgetItem* GetNetworkGroup(bool create);
    int GetVolumeIndex(const QTreeWidgetItem* item) const;
    const tagVOLUME* GetVolumeOf(const std::string& folder) const;
    void RequestListing(QTreeWidgetItem* item);
    void StartListing(const std::string& folder, const tagVOLUME& volume);
    void StartQueuedListing(const std::string& root);
    void OnListing(const tagFOLDERLISTING& listing);
    void ApplyListing(QTreeWidgetItem* item, const tagFOLDERLISTING& listing);
    void ApplyChildren(QTreeWidgetItem* item, const std::vector<tagSUBFOLDER>& subs);
    void ResetItem(QTreeWidgetItem* item);
    void DeleteItem(QTreeWidgetItem* item);
    void ForgetWatches(QTreeWidgetItem* item);
    void ContinueExpand();
    void FinishExpand(QTreeWidgetItem* item);
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnItemCollapsed(QTreeWidgetItem* item);
    void OnCurrentItemChanged(QTreeWidgetItem* current);
    void OnFoldersChanged(const std::vector<std::string>& folders);
    void OnContextMenu(const QPoint& pos);
    void RefreshReadItems(QTreeWidgetItem* item);
    void AnnounceFolder(QTreeWidgetItem* item);
    // Drop onto the tree (folderviewdrop.cpp).
    bool OnDragEvent(QEvent* event);
    EDropEffect GetDropEffect(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers) const;
    void SetDropHighlight(QTreeWidgetItem* item);
    void OnDropFinished(const std::string& target, int done, const std::vector<std::string>& errors);

    QTreeWidget* m_pTree = nullptr;
    CFolderWatcher* m_pWatcher = nullptr;
    FVolumeSource m_fnVolumes;
    FVolumeCheck m_fnCheck;
    std::vector<tagVOLUME> m_vecVolumes;
    const CKindTable* m_pKinds = nullptr;
    // Listings in flight: folder → read it again when this one is back (something changed since).
    std::map<std::string, bool> m_mapRequests;
    // A dead share blocks the worker that reads it: a network volume has one listing in flight at
    // most, and the others wait here, so that the pool is never filled with stuck reads.
    std::set<std::string> m_setBusyVolumes;  // roots
    std::set<std::string> m_setQueued;       // folders
    std::string m_strExpandTarget;  // ExpandFolder's folder while its walk waits for a listing
    bool m_bExpanding = false;
    bool m_bExpandForce = false;
    bool m_bShowHidden = false;
    bool m_bAutoType = false;
    bool m_bDeleting = false;  // children are being deleted: selection changes are not the user's
    bool m_bVolumesPending = false;
    bool m_bVolumesAgain = false;
    int m_nDropsRunning = 0;
    std::string m_strCurrent;
    std::vector<std::string> m_vecDragSources;
    QTreeWidgetItem* m_pDropItem = nullptr;
    QTimer* m_pVolumeTimer = nullptr;
};
