// The change watcher of the folder tree: inotify (QFileSystemWatcher) on the expanded folders and
// the current folder, bursts coalesced into one report, and a poll of the mount table.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <set>
#include <string>
#include <vector>

class CFolderWatcher : public QObject {
    Q_OBJECT
public:
    // coalesceMs: how long changes gather before one report; mountPollMs: the mount table's poll.
    explicit CFolderWatcher(QObject* parent = nullptr, int coalesceMs = 200, int mountPollMs = 2000);

    // Folders with or without a trailing "/"; a folder that cannot be watched is left out
    // (the tree is then refreshed by expanding and selecting).
    void WatchFolder(const std::string& folder);
    void UnwatchFolder(const std::string& folder);
    // The folder whose files the window shows; "" for none. Not given to WatchFolder.
    void SetCurrentFolder(const std::string& folder);
    bool IsWatching(const std::string& folder) const;

signals:
    // Tree folders and the current folder (with their trailing "/") whose sub-folders may have
    // changed, sorted, once each.
    void foldersChanged(std::vector<std::string> folders);
    // Something in the current folder changed: a file came, went or was renamed.
    void currentFolderChanged();
    // The mount table changed: volumes came or went.
    void mountsChanged();

private:
    void OnDirectoryChanged(const QString& path);
    void OnCoalesced();
    void OnMountPoll();
    void UpdateWatchedPaths(const std::string& folder);

    QFileSystemWatcher m_watcher;
    QTimer m_timerCoalesce;
    QTimer m_timerMounts;
    std::set<std::string> m_setTree;     // the tree's folders, with "/"
    std::string m_strCurrent;            // with "/"; "" for none
    std::set<std::string> m_setPending;  // changed since the last report
    bool m_bCurrentPending = false;
    QByteArray m_bufMounts;  // the mount table as last read
};
