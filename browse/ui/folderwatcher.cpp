// inotify watches through QFileSystemWatcher: it reads the events on the user-interface thread's
// event loop, so the reports arrive as queued events and no thread of ours exists.
#include "browse/ui/folderwatcher.h"

#include <QFile>

namespace {

constexpr const char* kMountTable = "/proc/self/mountinfo";

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path;
}

QString ToWatchPath(const std::string& folder)
{
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return QFile::decodeName(path.c_str());
}

QByteArray ReadMountTable()
{
    QFile file(QString::fromLatin1(kMountTable));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

CFolderWatcher::CFolderWatcher(QObject* parent, int coalesceMs, int mountPollMs) : QObject(parent)
{
    // A single shot that is not restarted by later changes: a long burst (a copy of 500 files)
    // still gives one report per interval instead of none until it ends.
    m_timerCoalesce.setSingleShot(true);
    m_timerCoalesce.setInterval(coalesceMs);
    connect(&m_timerCoalesce, &QTimer::timeout, this, &CFolderWatcher::OnCoalesced);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CFolderWatcher::OnDirectoryChanged);
    // The proc file gives no inotify events, and reading it never touches a mount, so a poll is
    // both the simple and the safe way.
    m_bufMounts = ReadMountTable();
    m_timerMounts.setInterval(mountPollMs);
    connect(&m_timerMounts, &QTimer::timeout, this, &CFolderWatcher::OnMountPoll);
    if (mountPollMs > 0)
        m_timerMounts.start();
}

void CFolderWatcher::WatchFolder(const std::string& folder)
{
    // Also for a folder already known: one removed and made again lost its watch on the way.
    const std::string path = WithSlash(folder);
    if (path.size() <= 1)
        return;
    m_setTree.insert(path);
    UpdateWatchedPaths(path);
}

void CFolderWatcher::UnwatchFolder(const std::string& folder)
{
    const std::string path = WithSlash(folder);
    if (m_setTree.erase(path))
        UpdateWatchedPaths(path);
}

void CFolderWatcher::SetCurrentFolder(const std::string& folder)
{
    const std::string old = m_strCurrent;
    m_strCurrent = folder.empty() ? std::string() : WithSlash(folder);
    if (old == m_strCurrent)
        return;
    if (!old.empty())
        UpdateWatchedPaths(old);
    if (!m_strCurrent.empty())
        UpdateWatchedPaths(m_strCurrent);
}

bool CFolderWatcher::IsWatching(const std::string& folder) const
{
    return m_watcher.directories().contains(ToWatchPath(folder));
}

// A path is watched while the tree or the current folder needs it.
void CFolderWatcher::UpdateWatchedPaths(const std::string& folder)
{
    const bool wanted = m_setTree.count(folder) || folder == m_strCurrent;
    const QString path = ToWatchPath(folder);
    const bool watched = m_watcher.directories().contains(path);
    if (wanted && !watched)
        m_watcher.addPath(path);
    else if (!wanted && watched)
        m_watcher.removePath(path);
}

void CFolderWatcher::OnDirectoryChanged(const QString& path)
{
    const std::string folder = WithSlash(QFile::encodeName(path).toStdString());
    // The current folder's sub-folders are the tree's too, even while its item is not expanded.
    if (m_setTree.count(folder) || folder == m_strCurrent)
        m_setPending.insert(folder);
    if (folder == m_strCurrent)
        m_bCurrentPending = true;
    // inotify drops the watch of a folder that was removed or renamed: take it again if the
    // folder is back, so that it is not lost for good.
    if (!m_watcher.directories().contains(path))
        UpdateWatchedPaths(folder);
    if (!m_timerCoalesce.isActive())
        m_timerCoalesce.start();
}

void CFolderWatcher::OnCoalesced()
{
    std::vector<std::string> folders(m_setPending.begin(), m_setPending.end());
    const bool current = m_bCurrentPending;
    m_setPending.clear();
    m_bCurrentPending = false;
    if (!folders.empty())
        emit foldersChanged(std::move(folders));
    if (current)
        emit currentFolderChanged();
}

void CFolderWatcher::OnMountPoll()
{
    QByteArray table = ReadMountTable();
    if (table == m_bufMounts)
        return;
    m_bufMounts = std::move(table);
    emit mountsChanged();
}
