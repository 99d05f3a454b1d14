// The folder tree's item helpers.
#include "browse/ui/folderitem.h"

#include <QFileIconProvider>

#include "browse/filenameorder.h"

// Builds and reads folder tree items, whose identity is in their data roles and not in the text
// shown. The name's raw bytes are kept as the piece, because FromBytes replaces invalid UTF-8 and
// the label could not be turned back into a path. FindChildItem relies on children sorted by
// CompareFileNames.
int GetItemKind(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kRoleKind).toInt() : kItemDummy;
}

std::string GetItemPiece(const QTreeWidgetItem* item)
{
    return item->data(0, kRolePiece).toByteArray().toStdString();
}

QString FromBytes(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void AddDummyChild(QTreeWidgetItem* item)
{
    auto* dummy = new QTreeWidgetItem();
    dummy->setData(0, kRoleKind, kItemDummy);
    item->addChild(dummy);
}

bool HasDummyChild(const QTreeWidgetItem* item)
{
    return item->childCount() > 0 && GetItemKind(item->child(item->childCount() - 1)) == kItemDummy;
}

std::vector<std::string> GetChildPieces(const QTreeWidgetItem* item)
{
    std::vector<std::string> pieces;
    for (int i = 0; i < item->childCount(); ++i)
        if (GetItemKind(item->child(i)) != kItemDummy)
            pieces.push_back(GetItemPiece(item->child(i)));
    return pieces;
}

QTreeWidgetItem* MakeFolderItem(const tagSUBFOLDER& sub)
{
    // Looked up once and shared by later items.
    static const QIcon icon = QFileIconProvider().icon(QFileIconProvider::Folder);
    auto* item = new QTreeWidgetItem(QStringList(FromBytes(sub.name)));
    item->setIcon(0, icon);
    item->setData(0, kRolePiece, QByteArray::fromStdString(sub.name));
    item->setData(0, kRoleKind, kItemFolder);
    item->setData(0, kRoleLoop, sub.loop);
    // Without a dummy child a looping link has no expand arrow.
    if (sub.hasChildren && !sub.loop)
        AddDummyChild(item);
    return item;
}

// The dummy child sits last, after every real child.
int FindChildItem(const QTreeWidgetItem* item, const std::string& name, bool& found)
{
    int low = 0, high = item->childCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        const QTreeWidgetItem* child = item->child(mid);
        // Counting the dummy as greater than any name keeps insertions before it. Among a, c,
        // dummy, the name b compares with c, then a, and yields index 1, not found.
        const int order = GetItemKind(child) == kItemDummy ? 1 : CompareFileNames(GetItemPiece(child), name);
        if (order < 0)
            low = mid + 1;
        else
            high = mid;
    }
    found = low < item->childCount() && GetItemKind(item->child(low)) != kItemDummy &&
            GetItemPiece(item->child(low)) == name;
    return low;
}
