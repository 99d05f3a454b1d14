// Trash through QFile::moveToTrash, which files a removed file where the desktop's file managers
// look for it: the home trash, or a volume's own .Trash-uid folder.
#include "platform/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>

namespace {

bool Exists(const std::string& path)
{
    struct stat status{};
    return lstat(path.c_str(), &status) == 0;
}

}  // namespace

ETrashResult MoveToTrash(const std::string& path)
{
    if (!Exists(path))
        return ETrashResult::Vanished;
    QFile file(QString::fromStdString(path));
    if (file.moveToTrash())
        return ETrashResult::Trashed;
    if (!Exists(path))
        return ETrashResult::Vanished;
    // Qt gives no reason; a file that we may not move is a failure, anything else means the
    // volume offers no trash.
    const QFileInfo info(QString::fromStdString(path));
    const QFileInfo folder(info.absolutePath());
    return folder.isWritable() ? ETrashResult::NoTrash : ETrashResult::Failed;
}

bool DeletePermanently(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    if (info.isDir() && !info.isSymLink())
        return QDir(info.absoluteFilePath()).removeRecursively();
    return QFile::remove(info.absoluteFilePath()) || !Exists(path);
}
