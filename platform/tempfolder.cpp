// The private temporary folder: named by the monotonic clock, marked live by an flock on the
// lock file inside it, and removed through directory descriptors so that no symbolic link,
// renamed entry or mount point inside it leads the removal anywhere else.
#include "platform/tempfolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kPrefix = "ZUM";
constexpr const char* kLockName = ".lock";
constexpr size_t kMaxHexDigits = 16;  // an unsigned long in hexadecimal
constexpr int kMaxNameTries = 4096;
constexpr int kMaxTreeDepth = 128;     // deeper trees are left, not recursed into without end
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kLockMode = 0600;
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Closes its descriptor when it goes; the early returns below need no bookkeeping.
class CUniqueFd {
public:
    explicit CUniqueFd(int fd = -1) : m_nFd(fd) {}
    ~CUniqueFd()
    {
        if (m_nFd >= 0)
            close(m_nFd);
    }
    CUniqueFd(const CUniqueFd&) = delete;
    CUniqueFd& operator=(const CUniqueFd&) = delete;
    int Get() const { return m_nFd; }
    int Release()
    {
        const int fd = m_nFd;
        m_nFd = -1;
        return fd;
    }

private:
    int m_nFd;
};

unsigned long MonotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<unsigned long>(now.tv_sec) * 1000UL + static_cast<unsigned long>(now.tv_nsec / 1000000);
}

std::string FolderName(unsigned long tick)
{
    char name[32];
    std::snprintf(name, sizeof name, "ZUM%lx", tick);
    return name;
}

// "ZUM" and 1 to 16 lower-case hexadecimal digits, as FolderName writes them.
bool IsFolderName(std::string_view name)
{
    if (!name.starts_with(kPrefix))
        return false;
    const std::string_view digits = name.substr(kPrefix.size());
    if (digits.empty() || digits.size() > kMaxHexDigits)
        return false;
    for (const char digit : digits) {
        if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f')))
            return false;
    }
    return true;
}

std::string JoinPath(const std::string& root, const std::string& name)
{
    return root.ends_with('/') ? root + name : root + "/" + name;
}

bool IsSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether parentFd's entry name is still the file open in fd.
bool IsStillAt(int parentFd, const char* name, int fd)
{
    struct stat atName {};
    struct stat opened {};
    return fstatat(parentFd, name, &atName, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &opened) == 0
           && IsSameFile(atName, opened);
}

std::vector<std::string> ListNames(int dirFd)
{
    std::vector<std::string> names;
    // fdopendir takes the descriptor it is given: hand it a copy.
    DIR* dir = fdopendir(fcntl(dirFd, F_DUPFD_CLOEXEC, 0));
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    closedir(dir);
    return names;
}

bool RemoveTreeAt(int parentFd, const char* name, std::optional<dev_t> device, int depth);

// Everything inside the open folder dirFd. The names are read first and removed afterwards:
// removing while readdir walks the same folder may skip entries.
bool RemoveContents(int dirFd, dev_t device, int depth)
{
    bool removedAll = true;
    for (const std::string& name : ListNames(dirFd)) {
        struct stat entry {};
        if (fstatat(dirFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            removedAll = removedAll && errno == ENOENT;
            continue;
        }
        if (S_ISDIR(entry.st_mode))
            removedAll = RemoveTreeAt(dirFd, name.c_str(), device, depth + 1) && removedAll;
        else if (unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT)
            removedAll = false;
    }
    return removedAll;
}

// Removes parentFd's entry name: a folder with its content, anything else (a symbolic link
// included) as the entry alone. device: the file system the removal stays on; a folder on another
// one (a mount point) is not entered. Without it, the folder's own.
bool RemoveTreeAt(int parentFd, const char* name, std::optional<dev_t> device, int depth)
{
    if (depth > kMaxTreeDepth)
        return false;
    // O_NOFOLLOW: an entry changed into a symbolic link since it was looked at is not followed,
    // the open fails and the link itself is unlinked.
    const CUniqueFd dirFd(openat(parentFd, name, kDirFlags));
    if (dirFd.Get() < 0) {
        if (errno == ENOENT)
            return true;
        if (errno != ENOTDIR && errno != ELOOP)
            return false;
        return unlinkat(parentFd, name, 0) == 0 || errno == ENOENT;
    }
    struct stat folder {};
    if (fstat(dirFd.Get(), &folder) != 0 || (device && folder.st_dev != *device))
        return false;
    // A folder made read-only inside ours would stop its entries from going.
    if (folder.st_uid == geteuid() && (folder.st_mode & S_IRWXU) != S_IRWXU)
        fchmod(dirFd.Get(), folder.st_mode | S_IRWXU);
    const bool emptied = RemoveContents(dirFd.Get(), folder.st_dev, depth);
    return emptied && (unlinkat(parentFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT);
}

enum class ELockResult {
    Locked,
    Raced,  // another instance removed or holds the new folder: try the next name
    Failed,
};

// Creates and locks the lock file of the new folder path. Another instance's stale-folder
// sweep may see the folder between mkdir and flock: it either holds the lock first (our flock
// fails) or has removed the folder by the time we hold it (the check after the flock fails).
ELockResult LockNewFolder(const std::string& path, int& lockFd)
{
    const CUniqueFd dirFd(open(path.c_str(), kDirFlags));
    if (dirFd.Get() < 0)
        return errno == ENOENT ? ELockResult::Raced : ELockResult::Failed;
    fchmod(dirFd.Get(), kFolderMode);  // the umask may have taken bits from the owner
    CUniqueFd lock(openat(dirFd.Get(), kLockName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLockMode));
    if (lock.Get() < 0)
        return errno == ENOENT || errno == EEXIST ? ELockResult::Raced : ELockResult::Failed;
    if (flock(lock.Get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? ELockResult::Raced : ELockResult::Failed;
    struct stat atPath {};
    struct stat opened {};
    if (lstat(path.c_str(), &atPath) != 0 || fstat(dirFd.Get(), &opened) != 0 || !IsSameFile(atPath, opened)
        || !IsStillAt(dirFd.Get(), kLockName, lock.Get()))
        return ELockResult::Raced;
    lockFd = lock.Release();
    return ELockResult::Locked;
}

// Opens the lock file of an existing folder without blocking: a FIFO planted as ".lock" would
// otherwise hang the open. Only a regular file counts.
int OpenExistingLock(int dirFd)
{
    constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = openat(dirFd, kLockName, O_RDWR | kFlags);
    if (fd < 0 && errno == EACCES)
        fd = openat(dirFd, kLockName, O_RDONLY | kFlags);
    CUniqueFd lock(fd);
    struct stat file {};
    if (lock.Get() < 0 || fstat(lock.Get(), &file) != 0 || !S_ISREG(file.st_mode))
        return -1;
    return lock.Release();
}

// One "ZUM<hex>" entry of the temporary root: removed when it is this user's folder and the lock
// inside it can be taken. flock, not fcntl: closing our descriptor of a live folder's lock file
// (our own folder's included) must not drop the lock its owner holds, which fcntl locks would.
bool RemoveIfStale(int rootFd, const char* name)
{
    struct stat entry {};
    if (fstatat(rootFd, name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(entry.st_mode)
        || entry.st_uid != geteuid())
        return false;
    const CUniqueFd dirFd(openat(rootFd, name, kDirFlags));
    if (dirFd.Get() < 0 || !IsStillAt(rootFd, name, dirFd.Get()))
        return false;
    const CUniqueFd lock(OpenExistingLock(dirFd.Get()));
    if (lock.Get() < 0 || flock(lock.Get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    // The folder may have been removed and its name made again while we waited for the lock.
    if (!IsStillAt(rootFd, name, dirFd.Get()) || !IsStillAt(dirFd.Get(), kLockName, lock.Get()))
        return false;
    return RemoveContents(dirFd.Get(), entry.st_dev, 0) && unlinkat(rootFd, name, AT_REMOVEDIR) == 0;
}

}  // namespace

CTempFolder::~CTempFolder()
{
    RemoveNow();
}

bool CTempFolder::Create(const std::string& tempRoot)
{
    if (IsCreated() || tempRoot.empty())
        return false;
    return CreateIn(tempRoot, MonotonicMilliseconds());
}

bool CTempFolder::Create()
{
    return Create(GetTempRoot());
}

bool CTempFolder::CreateIn(const std::string& root, unsigned long tick)
{
    for (int attempt = 0; attempt < kMaxNameTries; ++attempt, ++tick) {
        const std::string name = FolderName(tick);
        const std::string path = JoinPath(root, name);
        if (mkdir(path.c_str(), kFolderMode) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        int lockFd = -1;
        const ELockResult result = LockNewFolder(path, lockFd);
        if (result == ELockResult::Raced)
            continue;  // the folder is the other instance's to remove
        if (result == ELockResult::Failed) {
            const CUniqueFd rootFd(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (rootFd.Get() >= 0)
                RemoveTreeAt(rootFd.Get(), name.c_str(), std::nullopt, 0);
            return false;
        }
        m_nLockFd = lockFd;
        m_strRoot = root;
        m_strName = name;
        m_strPath = path;
        return true;
    }
    return false;
}

void CTempFolder::RemoveNow()
{
    if (!IsCreated())
        return;
    // The lock is held until the content is gone, so no sweep of another instance joins in.
    const CUniqueFd rootFd(open(m_strRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (rootFd.Get() >= 0)
        RemoveTreeAt(rootFd.Get(), m_strName.c_str(), std::nullopt, 0);
    close(m_nLockFd);
    m_nLockFd = -1;
    m_strPath.clear();
    m_strRoot.clear();
    m_strName.clear();
}

std::string CTempFolder::GetTempRoot()
{
    const char* value = std::getenv("TMPDIR");
    std::string root = value != nullptr ? value : "";
    struct stat folder {};
    // A relative TMPDIR would move with the working folder.
    if (!root.starts_with('/') || stat(root.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        return "/tmp";
    while (root.size() > 1 && root.ends_with('/'))
        root.pop_back();
    return root;
}

int CTempFolder::RemoveStaleFolders(const std::string& tempRoot)
{
    const CUniqueFd rootFd(open(tempRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (rootFd.Get() < 0)
        return 0;
    int removed = 0;
    for (const std::string& name : ListNames(rootFd.Get())) {
        if (IsFolderName(name) && RemoveIfStale(rootFd.Get(), name.c_str()))
            ++removed;
    }
    return removed;
}
