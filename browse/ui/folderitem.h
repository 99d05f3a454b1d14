// The items of the folder tree: what each carries in its data roles, the dummy child that stands
// for unread sub-folders, and the lookup of a child among the sorted children.
#pragma once

#include <QTreeWidgetItem>
#include <string>
#include <vector>

#include "browse/foldertree.h"

enum EFolderItemKind { kItemFolder = 0, kItemRoot = 1, kItemGroup = 2, kItemDummy = 3 };

constexpr int kRolePiece = Qt::UserRole;       // QByteArray: the folder name's bytes, or the volume root
constexpr int kRoleKind = Qt::UserRole + 1;    // EFolderItemKind
constexpr int kRoleVolume = Qt::UserRole + 2;  // a root's index into the view's volumes
constexpr int kRoleLoop = Qt::UserRole + 3;    // a link back to an ancestor: never expanded
constexpr int kRoleRead = Qt::UserRole + 4;    // a listing has been applied

// What a worker found in one folder.
struct tagFOLDERLISTING {
    std::string folder;
    uint64_t serial = 0;
    bool present = true;   // the medium check of the folder's volume passed
    bool readable = true;  // the folder could be listed
    bool exists = true;
    std::vector<tagSUBFOLDER> subs;
};

int GetItemKind(const QTreeWidgetItem* item);  // kItemDummy for nullptr
std::string GetItemPiece(const QTreeWidgetItem* item);
QString FromBytes(const std::string& text);  // invalid UTF-8 becomes U+FFFD
void AddDummyChild(QTreeWidgetItem* item);
bool HasDummyChild(const QTreeWidgetItem* item);
// The real children's pieces, in order.
std::vector<std::string> GetChildPieces(const QTreeWidgetItem* item);
QTreeWidgetItem* MakeFolderItem(const tagSUBFOLDER& sub);
// The index of the child named name (found true), or where it belongs among the sorted children.
int FindChildItem(const QTreeWidgetItem* item, const std::string& name, bool& found);
