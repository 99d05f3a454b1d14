// The folder tree widget: roots from the volume source, lazy listings on workers handed back to
// the user-interface thread, which alone changes the tree, and the ExpandFolder walk over them.
#include "browse/ui/folderview.h"

#include <QFile>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/kindtable.h"
#include "browse/ui/folderitem.h"
#include "browse/ui/folderwatcher.h"
#include "display/workerpool.h"
#include "resources/messages.h"

namespace {

// Keeps the tree's roots in step with the mounted volumes and translates between items and paths.
// UpdateDrive reads the volumes on a worker, and SetRoots merges the answer into the tree, reusing
// the items of unchanged volumes so that their sub-trees survive. A root refers to its volume by
// index, so m_vecVolumes and the kRoleVolume values have to change together. Items store one path
// piece: GetItemPath joins the pieces on the way up, and FindItem follows them down.
constexpr int kVolumePollMs = 5000;

QIcon VolumeIcon(EVolumeKind kind)
{
    const QFileIconProvider provider;
    switch (kind) {
    case EVolumeKind::Home:
        return QIcon::fromTheme(QStringLiteral("user-home"), provider.icon(QFileIconProvider::Folder));
    case EVolumeKind::Removable:
        return QIcon::fromTheme(QStringLiteral("drive-removable-media"), provider.icon(QFileIconProvider::Drive));
    case EVolumeKind::Network:
        return QIcon::fromTheme(QStringLiteral("folder-remote"), provider.icon(QFileIconProvider::Network));
    default:
        return QIcon::fromTheme(QStringLiteral("drive-harddisk"), provider.icon(QFileIconProvider::Drive));
    }
}

bool SameVolume(const tagVOLUME& a, const tagVOLUME& b)
{
    // The name is not compared, so a volume that was merely renamed keeps its item. A different
    // device at the same root counts as a new volume.
    return a.root == b.root && a.deviceId == b.deviceId && a.kind == b.kind;
}

}  // namespace

CFolderView::CFolderView(QWidget* parent, FVolumeSource volumes, FVolumeCheck check)
    : QWidget(parent), m_fnVolumes(std::move(volumes)), m_fnCheck(std::move(check))
{
    m_pTree = new QTreeWidget(this);
    m_pTree->setHeaderHidden(true);
    m_pTree->setColumnCount(1);
    m_pTree->setUniformRowHeights(true);
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both need the filter: keys go to the tree, while mouse and drop events go to its viewport.
    m_pTree->installEventFilter(this);
    m_pTree->viewport()->installEventFilter(this);
    m_pTree->viewport()->setAcceptDrops(true);
    m_pTree->setDragDropMode(QAbstractItemView::DropOnly);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTree);
    m_pWatcher = new CFolderWatcher(this);
    connect(m_pTree, &QTreeWidget::itemExpanded, this, &CFolderView::OnItemExpanded);
    connect(m_pTree, &QTreeWidget::itemCollapsed, this, &CFolderView::OnItemCollapsed);
    connect(m_pTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OnCurrentItemChanged(current); });
    connect(m_pTree, &QTreeWidget::customContextMenuRequested, this, &CFolderView::OnContextMenu);
    connect(m_pWatcher, &CFolderWatcher::foldersChanged, this, &CFolderView::OnFoldersChanged);
    connect(m_pWatcher, &CFolderWatcher::currentFolderChanged, this, &CFolderView::currentFolderChanged);
    connect(m_pWatcher, &CFolderWatcher::mountsChanged, this, &CFolderView::UpdateDrive);
    // The desktop's network shares come and go inside the gvfs mount, which the mount table does
    // not show: the volumes are also read again now and then.
    m_pVolumeTimer = new QTimer(this);
    m_pVolumeTimer->setInterval(kVolumePollMs);
    connect(m_pVolumeTimer, &QTimer::timeout, this, &CFolderView::UpdateDrive);
    m_pVolumeTimer->start();
    // The tree stays empty until this first read comes back through the event loop.
    UpdateDrive();
}

CFolderView::~CFolderView() = default;

void CFolderView::UpdateDrive()
{
    // One read runs at a time. The running one may already have passed the place that changed, so
    // calls made meanwhile are remembered and answered by one further read: three calls during a
    // read cause one more, not three.
    if (m_bVolumesPending) {
        m_bVolumesAgain = true;
        return;
    }
    m_bVolumesPending = true;
    QPointer<QObject> self(this);
    // The source is copied into the worker's function, so the worker does not reach into the
    // widget for it.
    StartOnWorkers([self, source = m_fnVolumes] {
        std::vector<tagVOLUME> volumes = source ? source() : std::vector<tagVOLUME>();
        PostToUiThread(self, [self, volumes = std::move(volumes)] {
            auto* view = static_cast<CFolderView*>(self.data());
            // Cleared before the repeat below; otherwise that UpdateDrive would just set
            // m_bVolumesAgain and return.
            view->m_bVolumesPending = false;
            view->SetRoots(volumes);
            if (std::exchange(view->m_bVolumesAgain, false))
                view->UpdateDrive();
        });
    });
}

QTreeWidgetItem* CFolderView::GetNetworkGroup(bool create)
{
    // The group is recognised by its kind, not by its text, and sits at the top level.
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i)
        if (GetItemKind(m_pTree->topLevelItem(i)) == kItemGroup)
            return m_pTree->topLevelItem(i);
    if (!create)
        return nullptr;
    auto* group = new QTreeWidgetItem(QStringList(QString::fromUtf8(kTextNetworkNode)));
    group->setIcon(0, QFileIconProvider().icon(QFileIconProvider::Network));
    group->setData(0, kRoleKind, kItemGroup);
    m_pTree->addTopLevelItem(group);
    return group;
}

QTreeWidgetItem* CFolderView::AddRootItem(int volume, int position, QTreeWidgetItem* group)
{
    // The index refers to the new list, so m_vecVolumes must be replaced before any root is added.
    const tagVOLUME& v = m_vecVolumes[static_cast<size_t>(volume)];
    auto* item = new QTreeWidgetItem(QStringList(FromBytes(v.name)));
    item->setIcon(0, VolumeIcon(v.kind));
    item->setData(0, kRolePiece, QByteArray::fromStdString(v.root));
    item->setData(0, kRoleKind, kItemRoot);
    item->setData(0, kRoleVolume, volume);
    item->setToolTip(0, FromBytes(v.root));
    // Makes the root expandable before anything in it has been read.
    AddDummyChild(item);
    if (group)
        group->insertChild(position, item);
    else
        m_pTree->insertTopLevelItem(position, item);
    return item;
}

void CFolderView::SetRoots(const std::vector<tagVOLUME>& volumes)
{
    // The tree makes its first item current by itself; that is no choice of the user's.
    const bool deleting = std::exchange(m_bDeleting, true);
    // The old list is still needed: until they are renumbered below, the items' indexes refer to
    // it.
    const std::vector<tagVOLUME> old = std::exchange(m_vecVolumes, volumes);
    std::vector<QTreeWidgetItem*> kept(volumes.size(), nullptr);
    // Collected first, because deleting while walking the tree would shift the positions still to
    // be visited.
    std::vector<QTreeWidgetItem*> roots;
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = m_pTree->topLevelItem(i);
        if (GetItemKind(top) == kItemRoot)
            roots.push_back(top);
        for (int k = 0; GetItemKind(top) == kItemGroup && k < top->childCount(); ++k)
            roots.push_back(top->child(k));
    }
    for (QTreeWidgetItem* item : roots) {
        const int index = item->data(0, kRoleVolume).toInt();
        const auto found = std::find_if(volumes.begin(), volumes.end(), [&](const tagVOLUME& v) {
            return index >= 0 && index < static_cast<int>(old.size()) && SameVolume(v, old[static_cast<size_t>(index)]);
        });
        if (found == volumes.end()) {
            DeleteItem(item);
            continue;
        }
        // Going from volumes A, B, C to A, C, D, the item of A keeps index 0, B is deleted, C is
        // renumbered from 2 to 1 and D has no item yet.
        kept[static_cast<size_t>(found - volumes.begin())] = item;
        item->setData(0, kRoleVolume, static_cast<int>(found - volumes.begin()));
    }
    // Insert the new roots between the kept ones, in the order of the list.
    int topPosition = 0, groupPosition = 0;
    for (size_t i = 0; i < volumes.size(); ++i) {
        const bool network = volumes[i].kind == EVolumeKind::Network;
        QTreeWidgetItem* group = network ? GetNetworkGroup(true) : nullptr;
        int& position = network ? groupPosition : topPosition;
        // A kept item stays where it is and moves the insertion point to just behind it. In the
        // example, A and C bring the position to 2, and D is inserted there. Network roots count
        // separately, within their group.
        if (kept[i])
            position = (group ? group->indexOfChild(kept[i]) : m_pTree->indexOfTopLevelItem(kept[i])) + 1;
        else
            AddRootItem(static_cast<int>(i), position++, group);
    }
    QTreeWidgetItem* group = GetNetworkGroup(false);
    // The group goes when its last share is gone; otherwise it is moved behind the other roots if
    // it is not already last.
    if (group && group->childCount() == 0)
        DeleteItem(group);
    else if (group && m_pTree->indexOfTopLevelItem(group) != m_pTree->topLevelItemCount() - 1)
        m_pTree->addTopLevelItem(m_pTree->takeTopLevelItem(m_pTree->indexOfTopLevelItem(group)));
    if (!m_pTree->currentItem() && m_pTree->topLevelItemCount() > 0)
        m_pTree->setCurrentItem(m_pTree->topLevelItem(0));  // else the first focus picks one and tells
    // Puts back the value found on entry, not plain false, so a caller that had already set the
    // flag keeps it set.
    m_bDeleting = deleting;
    // An expansion still under way is taken up again, since the volume of its target may only now
    // have an item.
    if (!m_strExpandTarget.empty())
        ContinueExpand();
}

int CFolderView::GetVolumeIndex(const QTreeWidgetItem* item) const
{
    // Climbs to the root above the item. Null and the network group have none and give -1; a dummy
    // gives the index of the root it hangs under.
    while (item && GetItemKind(item) != kItemRoot)
        item = item->parent();
    return item ? item->data(0, kRoleVolume).toInt() : -1;
}

const tagVOLUME* CFolderView::GetVolumeOf(const std::string& folder) const
{
    std::vector<std::string> roots;
    for (const tagVOLUME& v : m_vecVolumes)
        roots.push_back(v.root);
    const int index = SplitFolderPath(roots, folder).root;
    // Points into m_vecVolumes, so it must not be kept past the next SetRoots. It is null when no
    // root matches.
    return index < 0 ? nullptr : &m_vecVolumes[static_cast<size_t>(index)];
}

bool CFolderView::IsNetworkFolder(const std::string& folder) const
{
    const tagVOLUME* volume = GetVolumeOf(folder);
    return volume && volume->kind == EVolumeKind::Network;
}

std::string CFolderView::GetItemPath(const QTreeWidgetItem* item) const
{
    std::vector<std::string> pieces;
    for (; item; item = item->parent()) {
        const int kind = GetItemKind(item);
        // A dummy stands for no folder, so its path is empty, as is that of the group or of a null
        // item.
        if (kind == kItemDummy)
            return {};
        if (kind != kItemGroup)
            pieces.insert(pieces.begin(), GetItemPiece(item));
        // Stops at the root, so a group above it adds nothing. For b in a under /mnt/usb, the
        // pieces grow from b to a, b and then /mnt/usb, a, b.
        if (kind == kItemRoot)
            return JoinItemPath(pieces);
    }
    return {};
}

QTreeWidgetItem* CFolderView::FindItem(const std::string& folder) const
{
    const tagVOLUME* volume = GetVolumeOf(folder);
    if (!volume)
        return nullptr;
    QTreeWidgetItem* item = nullptr;
    const auto matches = [&](QTreeWidgetItem* candidate) {
        return GetItemKind(candidate) == kItemRoot && GetItemPiece(candidate) == volume->root;
    };
    for (int i = 0; i < m_pTree->topLevelItemCount() && !item; ++i) {
        QTreeWidgetItem* top = m_pTree->topLevelItem(i);
        if (matches(top))
            item = top;
        // Network roots are one level deeper, under the group.
        for (int k = 0; GetItemKind(top) == kItemGroup && k < top->childCount() && !item; ++k)
            if (matches(top->child(k)))
                item = top->child(k);
    }
    // Split against this one root, so the parts are the folder names below the item just found.
    std::vector<std::string> roots{volume->root};
    for (const std::string& part : SplitFolderPath(roots, folder).parts) {
        // Starts false for every part. Once a part is missing, item is null and stays null for the
        // rest. Nothing is read from disk, so a folder whose parent has not been listed yet is not
        // found.
        bool found = false;
        const int index = item ? FindChildItem(item, part, found) : 0;
        item = found ? item->child(index) : nullptr;
    }
    return item;
}

std::string CFolderView::GetSelectedFolder() const
{
    return GetItemPath(m_pTree->currentItem());
}

bool CFolderView::IsBusy() const
{
    // Covers waiting work as well as running work: queued listings and an expansion that has not
    // reached its target keep this true even with no request open.
    return !m_mapRequests.empty() || !m_setQueued.empty() || m_bVolumesPending || m_nDropsRunning > 0 || !m_strExpandTarget.empty();
}

void CFolderView::SetTreeColours(const tabLOOKCOLOURS& colours)
{
    const auto toColor = [](uint32_t c) {
        // The red part is in the lowest byte.
        return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
    };
    QPalette palette = m_pTree->palette();
    palette.setColor(QPalette::Base, toColor(colours.treeBack));
    palette.setColor(QPalette::Window, toColor(colours.treeBack));
    palette.setColor(QPalette::Text, toColor(colours.treeText));
    m_pTree->setPalette(palette);
}

void CFolderView::OnContextMenu(const QPoint& pos)
{
    // The position is relative to the viewport, hence the mapping through it. A click on empty
    // space has no item and sends an empty path.
    emit contextMenuRequested(GetItemPath(m_pTree->itemAt(pos)), m_pTree->viewport()->mapToGlobal(pos));
}
