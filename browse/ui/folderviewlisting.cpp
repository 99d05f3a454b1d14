// The folder tree's listings: a folder is read on a worker (with the medium check of its volume,
// which may block on a dead share) and merged into the item's children on the user-interface
// thread; expansion, selection, the watcher's refresh and the ExpandFolder walk all go through it.
#include <sys/stat.h>

#include <QTreeWidget>

#include "app/kindtable.h"
#include "browse/ui/folderitem.h"
#include "browse/ui/folderview.h"
#include "browse/ui/folderwatcher.h"
#include "display/workerpool.h"

namespace {

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void CFolderView::RequestListing(QTreeWidgetItem* item)
{
    const std::string folder = GetItemPath(item);
    const int volume = GetVolumeIndex(item);
    if (folder.empty() || volume < 0 || item->data(0, kRoleLoop).toBool())
        return;
    if (const auto running = m_mapRequests.find(folder); running != m_mapRequests.end()) {
        running->second = true;
        return;
    }
    const tagVOLUME& root = m_vecVolumes[static_cast<size_t>(volume)];
    if (root.kind == EVolumeKind::Network && !m_setBusyVolumes.insert(root.root).second) {
        m_setQueued.insert(folder);
        return;
    }
    StartListing(folder, root);
}

void CFolderView::StartListing(const std::string& folder, const tagVOLUME& volume)
{
    m_mapRequests[folder] = false;
    m_setQueued.erase(folder);
    QPointer<QObject> self(this);
    StartOnWorkers([self, folder, hidden = m_bShowHidden, volume, check = m_fnCheck] {
        tagFOLDERLISTING listing;
        listing.folder = folder;
        listing.present = !check || check(volume);
        if (listing.present)
            listing.subs = ListSubFolders(folder, hidden, &listing.readable);
        listing.exists = !listing.present || listing.readable || IsFolder(folder);
        PostToUiThread(self, [self, listing = std::move(listing)] {
            static_cast<CFolderView*>(self.data())->OnListing(listing);
        });
    });
}

void CFolderView::StartQueuedListing(const std::string& root)
{
    for (auto it = m_setQueued.begin(); it != m_setQueued.end();) {
        const std::string folder = *it;
        const tagVOLUME* volume = GetVolumeOf(folder);
        if (!volume) {
            it = m_setQueued.erase(it);  // its volume went away
            continue;
        }
        if (volume->root != root) {
            ++it;
            continue;
        }
        m_setQueued.erase(it);
        if (FindItem(folder)) {
            m_setBusyVolumes.insert(root);
            StartListing(folder, *volume);
        }
        return;
    }
}

void CFolderView::OnListing(const tagFOLDERLISTING& listing)
{
    const auto request = m_mapRequests.find(listing.folder);
    if (request == m_mapRequests.end())
        return;
    const bool again = request->second;
    m_mapRequests.erase(request);
    const tagVOLUME* volume = GetVolumeOf(listing.folder);
    const std::string root = volume && volume->kind == EVolumeKind::Network ? volume->root : std::string();
    if (!root.empty())
        m_setBusyVolumes.erase(root);
    QTreeWidgetItem* item = FindItem(listing.folder);
    if (item)
        ApplyListing(item, listing);
    emit listingApplied(listing.folder);
    if (again && (item = FindItem(listing.folder)))
        RequestListing(item);
    if (!root.empty() && !m_setBusyVolumes.count(root))
        StartQueuedListing(root);
    if (!m_strExpandTarget.empty())
        ContinueExpand();
}

void CFolderView::ApplyListing(QTreeWidgetItem* item, const tagFOLDERLISTING& listing)
{
    const bool root = GetItemKind(item) == kItemRoot;
    if (!listing.present) {
        // The medium is gone or changed: the volume starts afresh at its next expansion.
        QTreeWidgetItem* top = item;
        while (top->parent() && GetItemKind(top) != kItemRoot)
            top = top->parent();
        ResetItem(top);
        top->setData(0, kRoleRead, true);
        return;
    }
    if (!listing.exists && !root) {
        DeleteItem(item);
        return;
    }
    item->setData(0, kRoleRead, true);
    if (!listing.readable) {
        if (item->childCount() == 0)
            AddDummyChild(item);
        item->setExpanded(false);
        return;
    }
    ApplyChildren(item, listing.subs);
    if (item->childCount() == 0)
        item->setExpanded(false);
    // A read folder without sub-folders is watched too, so that its first one gives it a button.
    if ((item->isExpanded() || item->childCount() == 0) && !IsNetworkFolder(listing.folder))
        m_pWatcher->WatchFolder(listing.folder);
}

// Merges a listing into the children: gone ones deleted, new ones inserted in order, the expand
// button of the unexpanded ones brought up to date; expanded sub-trees stay as they are.
void CFolderView::ApplyChildren(QTreeWidgetItem* item, const std::vector<tagSUBFOLDER>& subs)
{
    if (HasDummyChild(item))
        delete item->takeChild(item->childCount() - 1);
    std::vector<std::string> names;
    for (const tagSUBFOLDER& sub : subs)
        names.push_back(sub.name);
    const tagCHILDDIFF diff = DiffChildren(GetChildPieces(item), names);
    for (const std::string& name : diff.removed) {
        bool found = false;
        const int index = FindChildItem(item, name, found);
        if (found)
            DeleteItem(item->child(index));
    }
    if (item->childCount() == 0) {
        QList<QTreeWidgetItem*> children;  // one insertion: a folder of 100,000 folders stays quick
        for (const tagSUBFOLDER& sub : subs)
            children.append(MakeFolderItem(sub));
        item->addChildren(children);
        return;
    }
    // What is left of the children is a subset of subs in the same order: one merge pass, so a
    // folder of 100,000 folders costs one look at each.
    int index = 0;
    for (const tagSUBFOLDER& sub : subs) {
        QTreeWidgetItem* child = index < item->childCount() ? item->child(index) : nullptr;
        if (!child || GetItemPiece(child) != sub.name) {
            item->insertChild(index++, MakeFolderItem(sub));
            continue;
        }
        ++index;
        // Read sub-trees stay. isExpanded looks the item up among its siblings, so it is asked
        // only in the rare case that needs it, not for each of 100,000 children.
        if (child->childCount() > 0 && !HasDummyChild(child))
            continue;
        if (sub.hasChildren && child->childCount() == 0)
            AddDummyChild(child);
        else if (!sub.hasChildren && child->childCount() > 0 && !child->isExpanded())
            delete child->takeChild(child->childCount() - 1);
    }
}

// Collapses item and leaves it with a dummy child only.
void CFolderView::ResetItem(QTreeWidgetItem* item)
{
    item->setExpanded(false);
    while (item->childCount() > 0)
        DeleteItem(item->child(item->childCount() - 1));
    AddDummyChild(item);
    item->setData(0, kRoleRead, false);
}

void CFolderView::DeleteItem(QTreeWidgetItem* item)
{
    if (item == m_pDropItem)
        m_pDropItem = nullptr;
    ForgetWatches(item);
    const bool deleting = std::exchange(m_bDeleting, true);
    delete item;
    m_bDeleting = deleting;
}

void CFolderView::ForgetWatches(QTreeWidgetItem* item)
{
    if (GetItemKind(item) == kItemDummy)
        return;
    const std::string path = GetItemPath(item);
    if (!path.empty())
        m_pWatcher->UnwatchFolder(path);
    for (int i = 0; i < item->childCount(); ++i)
        ForgetWatches(item->child(i));
}

void CFolderView::OnItemExpanded(QTreeWidgetItem* item)
{
    if (GetItemKind(item) == kItemGroup)
        return;
    if (item->data(0, kRoleLoop).toBool()) {
        item->setExpanded(false);
        return;
    }
    const std::string path = GetItemPath(item);
    if (!m_mapRequests.count(path) && !m_setQueued.count(path))
        RequestListing(item);
}

void CFolderView::OnItemCollapsed(QTreeWidgetItem* item)
{
    const std::string path = GetItemPath(item);
    if (!path.empty() && item->childCount() > 0)
        m_pWatcher->UnwatchFolder(path);
}

void CFolderView::OnCurrentItemChanged(QTreeWidgetItem* current)
{
    const int kind = GetItemKind(current);
    if (m_bDeleting || kind == kItemDummy || kind == kItemGroup)
        return;
    AnnounceFolder(current);
    // The medium check, the existence of the folder and its expand button, on a worker.
    if (!current->isExpanded())
        RequestListing(current);
}

// AutoType first: a folder whose name suggests another kind switches the kind, which lists it.
void CFolderView::AnnounceFolder(QTreeWidgetItem* item)
{
    const std::string path = GetItemPath(item);
    if (path.empty())
        return;
    SetCurrentFolder(path);
    const std::string name = GetItemKind(item) == kItemRoot ? item->text(0).toStdString() : GetItemPiece(item);
    const int row = m_bAutoType && m_pKinds ? FindAutoTypeKind(name, *m_pKinds) : -1;
    if (row >= 0)
        emit kindSwitchRequested(row, path);
    else
        emit folderSelected(path);
}

void CFolderView::ExpandFolder(const std::string& folder, bool force)
{
    m_strExpandTarget = folder;
    m_bExpandForce = force;
    ContinueExpand();
}

// Walks down from the root as far as the read children go; an unread item is expanded and the
// walk goes on when its listing arrives (OnListing).
void CFolderView::ContinueExpand()
{
    if (m_bExpanding)
        return;
    std::vector<std::string> roots;
    for (const tagVOLUME& v : m_vecVolumes)
        roots.push_back(v.root);
    const tagFOLDERSPLIT split = SplitFolderPath(roots, m_strExpandTarget);
    if (split.root < 0) {
        if (!m_bVolumesPending)
            m_strExpandTarget.clear();  // no volume holds it; wait only while the volumes come
        return;
    }
    QTreeWidgetItem* item = FindItem(m_vecVolumes[static_cast<size_t>(split.root)].root);
    for (size_t i = 0; item && i < split.parts.size(); ++i) {
        if (item->data(0, kRoleLoop).toBool())
            break;
        if (!item->data(0, kRoleRead).toBool()) {
            const std::string path = GetItemPath(item);
            if (!m_mapRequests.count(path) && !m_setQueued.count(path))
                RequestListing(item);
            item->setExpanded(true);  // its own listing request is the one just made
            return;
        }
        item->setExpanded(true);
        bool found = false;
        const int index = FindChildItem(item, split.parts[i], found);
        if (!found)
            break;
        item = item->child(index);
    }
    FinishExpand(item);
}

void CFolderView::FinishExpand(QTreeWidgetItem* item)
{
    m_strExpandTarget.clear();
    if (!item)
        return;
    m_bExpanding = true;
    m_pTree->scrollToItem(item);
    if (m_pTree->currentItem() == item) {
        if (m_bExpandForce)
            AnnounceFolder(item);
    } else {
        m_pTree->setCurrentItem(item);
    }
    m_bExpanding = false;
}

void CFolderView::OnFoldersChanged(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        QTreeWidgetItem* item = FindItem(folder);
        if (item && item->data(0, kRoleRead).toBool())
            RequestListing(item);
    }
}

void CFolderView::RefreshReadItems(QTreeWidgetItem* item)
{
    if (!item->data(0, kRoleRead).toBool())
        return;
    RequestListing(item);
    // Only read children can hold read sub-trees; asking them first keeps isExpanded, which
    // searches the siblings, off the thousands of unread ones.
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->data(0, kRoleRead).toBool() && child->isExpanded())
            RefreshReadItems(child);
    }
}

void CFolderView::RefreshCurrentFolder()
{
    const tagVOLUME* volume = GetVolumeOf(m_strCurrent);
    QTreeWidgetItem* root = volume ? FindItem(volume->root) : nullptr;
    if (root)
        RefreshReadItems(root);
    if (QTreeWidgetItem* current = FindItem(m_strCurrent))
        RequestListing(current);
}

void CFolderView::SetCurrentFolder(const std::string& folder)
{
    m_strCurrent = folder;
    m_pWatcher->SetCurrentFolder(IsNetworkFolder(folder) ? std::string() : folder);
}

void CFolderView::SetShowHidden(bool show)
{
    if (show == m_bShowHidden)
        return;
    m_bShowHidden = show;
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = m_pTree->topLevelItem(i);
        RefreshReadItems(top);
        for (int k = 0; GetItemKind(top) == kItemGroup && k < top->childCount(); ++k)
            RefreshReadItems(top->child(k));
    }
}

void CFolderView::SetAutoType(bool on)
{
    m_bAutoType = on;
}

void CFolderView::SetKindTable(const CKindTable* kinds)
{
    m_pKinds = kinds;
}
