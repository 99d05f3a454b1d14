// Folder counts by walking the tree with openat and readdir, and the volume through QStorageInfo.
#include "platform/folderstats.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStorageInfo>

#include <vector>

namespace {

// Depth-first with an explicit stack of open folders, so that a deep tree never deepens the call
// stack; each folder is opened relative to its parent.
void Walk(int rootFd, dev_t device, const std::atomic<bool>& cancel, tagFOLDERSTATS& stats)
{
    std::vector<DIR*> stack;
    // On success the stream owns rootFd, and closedir closes it too.
    if (DIR* dir = fdopendir(rootFd))
        stack.push_back(dir);
    else
        close(rootFd);
    while (!stack.empty()) {
        // Looked at before each entry. Relaxed order is enough because no other data is handed
        // over with the flag; the streams still open are closed and complete stays false.
        if (cancel.load(std::memory_order_relaxed)) {
            for (DIR* dir : stack)
                closedir(dir);
            return;
        }
        DIR* dir = stack.back();
        const dirent* entry = readdir(dir);
        // The end of a sub-folder: its parent is on top again and continues where its own stream
        // stopped.
        if (!entry) {
            closedir(dir);
            stack.pop_back();
            continue;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat status{};
        if (fstatat(dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // A 1000-byte file and a symbolic link to it count as 2 files but 1000 bytes.
        if (!S_ISDIR(status.st_mode)) {
            ++stats.files;
            if (S_ISREG(status.st_mode))
                stats.bytes += static_cast<uint64_t>(status.st_size);
            continue;
        }
        // Counted before the device check, so a mount point adds one folder but nothing of its
        // content.
        ++stats.folders;
        if (status.st_dev != device)
            continue;  // a volume mounted below: its own properties tell its size
        // The flags refuse an entry that became a link after fstatat. One descriptor stays open
        // per level, so a tree deeper than the process's descriptor limit shows up in unreadable.
        const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        DIR* sub = fd >= 0 ? fdopendir(fd) : nullptr;
        if (!sub) {
            if (fd >= 0)
                close(fd);
            ++stats.unreadable;
            continue;
        }
        stack.push_back(sub);
    }
    stats.complete = true;
}

}  // namespace

// The starting folder may itself be a link, which is followed. If it cannot be opened, the counts
// are zero and complete is false.
tagFOLDERSTATS CountFolder(const std::string& folder, const std::atomic<bool>& cancel)
{
    tagFOLDERSTATS stats;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status{};
    if (fd < 0 || fstat(fd, &status) != 0) {
        if (fd >= 0)
            close(fd);
        return stats;
    }
    Walk(fd, status.st_dev, cancel, stats);
    return stats;
}

tagVOLUMEINFO GetVolumeInfo(const std::string& folder)
{
    const QStorageInfo storage(QString::fromStdString(folder));
    tagVOLUMEINFO info;
    if (!storage.isValid())
        return info;
    info.valid = true;
    info.root = storage.rootPath().toStdString();
    info.device = storage.device().toStdString();
    info.fileSystem = storage.fileSystemType().toStdString();
    // Negative sizes, which Qt uses for an unknown value, become 0; the cast alone would make them
    // enormous.
    info.bytesFree = static_cast<uint64_t>(std::max<qint64>(0, storage.bytesAvailable()));
    info.bytesTotal = static_cast<uint64_t>(std::max<qint64>(0, storage.bytesTotal()));
    return info;
}
