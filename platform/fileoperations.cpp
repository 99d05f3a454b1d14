// Copy and move with POSIX calls: lstat decides the kind of each item so that links are never
// followed, a temporary file beside the target receives a copy before it is renamed into place.
#include "platform/fileoperations.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Bounds the recursion between Transfer and CopyFolder: a source given by the caller has depth 0,
// depth 256 is still handled, and 257 fails with ELOOP.
constexpr int kMaxDepth = 256;
constexpr size_t kBufferSize = 1 << 16;

// One object serves a whole CopyOrMoveFiles call, so the standing answer, the cancellation and the
// error list carry over from one source to the next and through all sub-folders.
class CFileOperation {
public:
    CFileOperation(EFileOperation operation, const FOverwriteQuestion& ask) : m_eOperation(operation), m_ask(ask) {}

    // Copies or moves source to target (both full paths); true when the source is gone or copied.
    bool Transfer(const std::string& source, const std::string& target, int depth);
    tagFILEOPRESULT m_result;

private:
    bool Fail(const std::string& path, int error);
    // true: go on and replace target; false: leave it (No, NoAll or Cancel).
    bool MayOverwrite(const std::string& target);
    bool CopyFolder(const std::string& source, const std::string& target, const struct stat& st, int depth);
    bool CopyFile(const std::string& source, const std::string& target, const struct stat& st);
    bool CopyLink(const std::string& source, const std::string& target);
    bool CopyData(int in, int out, off_t size);
    void RemoveSource(const std::string& source, bool folder);

    EFileOperation m_eOperation;
    // Only a reference: the caller's function object must outlive this one.
    const FOverwriteQuestion& m_ask;
    int m_nStanding = -1;  // -1 no standing answer, else YesAll or NoAll
};

// The root "/" keeps its slash, while "/a/b//" becomes "/a/b"; without this BaseName would return
// an empty name.
std::string WithoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Collects all names before the caller touches an entry, so no folder stays open during the
// recursion and a move does not remove entries from under readdir. "error" is 0 or the reason
// opendir failed.
std::vector<std::string> ListNames(const std::string& folder, int& error)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    error = dir ? 0 : errno;
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

// A common prefix is not enough: "/a/bc" starts with "/a/b", but the character after the prefix is
// "c" and not a slash, so it lies outside.
bool IsAtOrInside(const std::string& path, const std::string& folder)
{
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              (folder == "/" || path[folder.size()] == '/'));
}

// Falls back to the path as given when it cannot be resolved. The buffer comes from realpath's own
// allocation, hence the free.
std::string RealPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    std::string result = resolved ? resolved : path;
    free(resolved);
    return result;
}

}  // namespace

// Returns false in every case, so that callers can record the error and leave in one statement.
bool CFileOperation::Fail(const std::string& path, int error)
{
    m_result.errors.push_back(path + ": " + std::strerror(error));
    return false;
}

// Yes and No hold for this target only; YesAll and NoAll are remembered and end the questions.
// Without a question function the answer is No, and nothing is overwritten.
bool CFileOperation::MayOverwrite(const std::string& target)
{
    if (m_nStanding >= 0)
        return m_nStanding == static_cast<int>(EOverwrite::YesAll);
    const EOverwrite answer = m_ask ? m_ask(target) : EOverwrite::No;
    if (answer == EOverwrite::YesAll || answer == EOverwrite::NoAll)
        m_nStanding = static_cast<int>(answer);
    if (answer == EOverwrite::Cancel)
        m_result.cancelled = true;
    return answer == EOverwrite::Yes || answer == EOverwrite::YesAll;
}

// The checks run from cheap to final: cancellation, depth, kind of both items, the question, then
// rename, and copying only where rename cannot do it. A false result also covers skipped items,
// which keeps a moved folder's source in place when something inside stayed behind.
bool CFileOperation::Transfer(const std::string& source, const std::string& target, int depth)
{
    if (m_result.cancelled)
        return false;
    if (depth > kMaxDepth)
        return Fail(source, ELOOP);
    struct stat st {};
    if (lstat(source.c_str(), &st) != 0)
        return Fail(source, errno);
    struct stat existing {};
    const bool exists = lstat(target.c_str(), &existing) == 0;
    // Device and inode together identify an item, so two hard links to one file also end here,
    // without an error.
    if (exists && existing.st_dev == st.st_dev && existing.st_ino == st.st_ino)
        return false;  // the item onto itself: nothing to do
    const bool folder = S_ISDIR(st.st_mode);
    if (exists && (S_ISDIR(existing.st_mode) != folder))
        return Fail(target, EEXIST);
    if (exists && !folder && !MayOverwrite(target))
        return false;
    // A folder meeting an existing folder is merged entry by entry, because rename cannot replace
    // a folder that has content. The entries inside still get their own rename when they come
    // through here.
    if (m_eOperation == EFileOperation::Move && !(exists && folder)) {
        if (rename(source.c_str(), target.c_str()) == 0) {
            ++m_result.done;
            return true;
        }
        // EXDEV means that the two paths lie on different file systems; only then does a move
        // continue as copy and delete.
        if (errno != EXDEV)
            return Fail(source, errno);
    }
    bool copied = false;
    if (folder)
        copied = CopyFolder(source, target, st, depth);
    else if (S_ISLNK(st.st_mode))
        copied = CopyLink(source, target);
    else if (S_ISREG(st.st_mode))
        copied = CopyFile(source, target, st);
    else
        return Fail(source, ENOTSUP);
    // The source goes only after a complete copy; one failed or skipped entry makes CopyFolder
    // return false.
    if (copied && m_eOperation == EFileOperation::Move)
        RemoveSource(source, folder);
    return copied;
}

bool CFileOperation::CopyFolder(const std::string& source, const std::string& target, const struct stat& st,
                                int depth)
{
    // The target does not exist yet: resolve its folder, where links may lead back into the source.
    const std::string parent = target.substr(0, target.rfind('/'));
    // Copying "/a" into "/a/b" gives the target "/a/b/a", which lies inside "/a" and is refused
    // before anything is created.
    if (IsAtOrInside(RealPath(parent.empty() ? "/" : parent) + "/" + BaseName(target), RealPath(source)))
        return Fail(target, EINVAL);  // a folder into itself would never end
    // The owner's bits are added so that entries can be created inside: a source of mode 0555
    // gives 0755, less the umask. EEXIST is the merge case and leaves the existing folder's mode
    // alone.
    if (mkdir(target.c_str(), (st.st_mode & 0777) | S_IRWXU) != 0 && errno != EEXIST)
        return Fail(target, errno);
    int error = 0;
    const std::vector<std::string> names = ListNames(source, error);
    if (error)
        return Fail(source, error);
    bool all = true;
    for (const std::string& name : names)
        all = Transfer(source + "/" + name, target + "/" + name, depth + 1) && all;
    if (all)
        ++m_result.done;
    return all;
}

bool CFileOperation::CopyLink(const std::string& source, const std::string& target)
{
    std::vector<char> link(4096);
    const ssize_t length = readlink(source.c_str(), link.data(), link.size() - 1);
    if (length < 0)
        return Fail(source, errno);
    // symlink cannot replace an existing name, so the link is made under a temporary one, cleared
    // beforehand, and renamed over the target.
    const std::string temporary = target + ".zumlink~";
    unlink(temporary.c_str());
    if (symlink(std::string(link.data(), static_cast<size_t>(length)).c_str(), temporary.c_str()) != 0)
        return Fail(target, errno);
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        // Kept before unlink, which may change errno.
        const int error = errno;
        unlink(temporary.c_str());
        return Fail(target, error);
    }
    ++m_result.done;
    return true;
}

// True only when the source ends after exactly size bytes, all of them written.
bool CFileOperation::CopyData(int in, int out, off_t size)
{
    std::vector<char> buffer(kBufferSize);
    off_t total = 0;
    for (;;) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0 && total == size;
        // A write may take less than it was given: if 40000 of 65536 bytes go out, the next one
        // starts at 40000 with the remaining 25536.
        for (ssize_t put = 0; put < got;) {
            const ssize_t n = write(out, buffer.data() + put, static_cast<size_t>(got - put));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            put += n;
        }
        total += got;
    }
}

bool CFileOperation::CopyFile(const std::string& source, const std::string& target, const struct stat& st)
{
    // O_NOFOLLOW makes the open fail if a link has taken the file's place since Transfer's lstat.
    const int in = open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return Fail(source, errno);
    // The temporary file lies in the target's own folder because rename works only within one file
    // system. mkostemp replaces the X characters in the string, which is the name used from then
    // on.
    std::string temporary = target.substr(0, target.rfind('/') + 1) + ".zumcopy-XXXXXX";
    const int out = mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0) {
        const int error = errno;
        close(in);
        return Fail(target, error);
    }
    bool ok = CopyData(in, out, st.st_size);
    int error = ok ? 0 : (errno ? errno : EIO);
    struct stat written {};
    // The size check catches a source that shrank or grew while it was read.
    if (ok && (fstat(out, &written) != 0 || written.st_size != st.st_size))
        ok = false, error = EIO;
    fchmod(out, st.st_mode & 0777);  // a copy never carries set-user-id or set-group-id bits
    // Access time first, then modification time; they are set after the last write, which would
    // otherwise renew the modification time.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
    // Some file systems report a failed write only at close, so the result is checked before the
    // rename replaces the old target.
    if (close(out) != 0 && ok)
        ok = false, error = errno;
    close(in);
    if (ok && rename(temporary.c_str(), target.c_str()) != 0)
        ok = false, error = errno;
    if (!ok) {
        unlink(temporary.c_str());
        return Fail(target, error);
    }
    ++m_result.done;
    return true;
}

// A failure is added to the errors although the copy still counts as done. rmdir removes only an
// empty folder, so an entry that appeared in the source meanwhile is not lost.
void CFileOperation::RemoveSource(const std::string& source, bool folder)
{
    if ((folder ? rmdir(source.c_str()) : unlink(source.c_str())) != 0)
        Fail(source, errno);
}

bool IsSameDevice(const std::string& a, const std::string& b)
{
    // The source is looked at as a link itself, since that is what would move; the target folder
    // is followed to where it really lies.
    struct stat sa {}, sb {};
    return lstat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

tagFILEOPRESULT CopyOrMoveFiles(EFileOperation operation, const std::vector<std::string>& sources,
                                const std::string& targetFolder, const FOverwriteQuestion& ask)
{
    CFileOperation job(operation, ask);
    const std::string folder = WithoutSlash(targetFolder);
    struct stat st {};
    // Cleared so that a path that exists but is no folder is reported as ENOTDIR and not with an
    // older error.
    errno = 0;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        job.m_result.errors.push_back(folder + ": " + std::strerror(errno ? errno : ENOTDIR));
        return job.m_result;
    }
    for (const std::string& path : sources) {
        const std::string source = WithoutSlash(path);
        // An empty path and "/" have no name to give the target; they are skipped without an
        // error.
        if (source.empty() || BaseName(source).empty())
            continue;
        job.Transfer(source, (folder == "/" ? "" : folder) + "/" + BaseName(source), 0);
        if (job.m_result.cancelled)
            break;
    }
    return job.m_result;
}

ERenameResult RenameNoReplace(const std::string& from, const std::string& to)
{
    struct stat status{};
    if (lstat(from.c_str(), &status) != 0)
        return ERenameResult::Vanished;
    int result = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    // File systems without the flag (some network ones) get the check apart from the rename.
    if (result != 0 && errno == EINVAL) {
        // EINVAL also comes from moving a folder into itself; the plain rename then fails the same
        // way and the result is Failed.
        if (lstat(to.c_str(), &status) == 0)
            return ERenameResult::Exists;
        result = rename(from.c_str(), to.c_str());
    }
    if (result == 0)
        return ERenameResult::Renamed;
    if (errno == EEXIST)
        return ERenameResult::Exists;
    // ENOENT can mean that the source is gone or that the target's folder is missing; a second
    // lstat tells them apart.
    return errno == ENOENT && lstat(from.c_str(), &status) != 0 ? ERenameResult::Vanished : ERenameResult::Failed;
}

// Makes one level only: a missing parent gives Failed. Exists is also the answer when a file has
// that name.
EMakeFolderResult CreateFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0777) == 0)
        return EMakeFolderResult::Made;
    return errno == EEXIST ? EMakeFolderResult::Exists : EMakeFolderResult::Failed;
}

// Follows a link to its target and is false when nothing is there.
bool IsWritableByUser(const std::string& path)
{
    return access(path.c_str(), W_OK) == 0;
}
