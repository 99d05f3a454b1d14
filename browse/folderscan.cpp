// The folder read of the drawing list, straight on opendir/readdir and fstatat: the raw bytes of
// each name are kept, and a folder of many thousand files costs one stat per matching name only.
#include "browse/folderscan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "browse/filenameorder.h"
#include "browse/kindpatterns.h"

namespace {

struct tagDIRCLOSER {
    void operator()(DIR* dir) const { closedir(dir); }
};
using TDirHandle = std::unique_ptr<DIR, tagDIRCLOSER>;

bool IsSkippedName(const char* name, bool showHidden)
{
    // "." and ".." start with a dot too, and are folders besides.
    if (name[0] == '.')
        return !showHidden || name[1] == '\0' || (name[1] == '.' && name[2] == '\0');
    return false;
}

// The entry's record, or false for a folder or an entry that cannot be stat'ed (gone since
// readdir, a dangling link). fstatat follows links, so a link to a folder is a folder.
bool StatEntry(int dirFd, const char* name, CFileInfo& info)
{
    struct stat st {};
    if (fstatat(dirFd, name, &st, 0) != 0 || S_ISDIR(st.st_mode))
        return false;
    info.m_strName = name;
    info.m_nFullSize = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
    info.m_nSize = static_cast<uint32_t>(info.m_nFullSize);
    info.m_timeModified = static_cast<int64_t>(st.st_mtim.tv_sec);
    return true;
}

}  // namespace

bool ScanFolder(const std::string& folder, const std::vector<std::string>& patterns, bool showHidden,
                const FCancelTest& isCancelled, std::vector<CFileInfo>& entries)
{
    if (folder.empty() || patterns.empty())
        return true;
    TDirHandle dir(opendir(folder.c_str()));
    if (!dir)
        return true;
    const int dirFd = dirfd(dir.get());
    std::vector<std::vector<CFileInfo>> passes(patterns.size());
    for (;;) {
        if (isCancelled && isCancelled()) {
            entries.clear();
            return false;
        }
        const dirent* entry = readdir(dir.get());
        if (entry == nullptr)
            break;
        // d_type spares the stat of a folder; DT_UNKNOWN and links are stat'ed below.
        if (entry->d_type == DT_DIR || IsSkippedName(entry->d_name, showHidden))
            continue;
        const int pass = FindMatchingPattern(entry->d_name, patterns);
        CFileInfo info;
        if (pass >= 0 && StatEntry(dirFd, entry->d_name, info))
            passes[pass].push_back(std::move(info));
    }
    // readdir's order is the file system's hash order; the name order makes the listing (and the
    // tie-breaks of the sorts that keep it) the same on every run and every machine.
    for (std::vector<CFileInfo>& pass : passes) {
        std::sort(pass.begin(), pass.end(), [](const CFileInfo& a, const CFileInfo& b) {
            return CompareFileNames(a.m_strName, b.m_strName) < 0;
        });
        entries.insert(entries.end(), std::make_move_iterator(pass.begin()), std::make_move_iterator(pass.end()));
    }
    return true;
}
