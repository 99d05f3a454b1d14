// readdir and fstatat on the folder's descriptor: no path is built for an entry that is skipped,
// and nothing is opened but folders, so FIFOs and devices cannot block the walk.
#include "browse/folderwalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

// Walks a folder tree depth first and hands each folder with its regular files to a callback.
// WalkFolders builds one CWalker per call; Walk lists a folder through List, reports it, then
// recurses into the names List collected. The visited set and the cancel flag are shared by the
// whole recursion, so a loop ends at any depth and a cancel unwinds every level.
class CWalker {
public:
    CWalker(bool subFolders, bool showHidden, const std::atomic<bool>& cancel, const FWalkFolder& onFolder)
        : m_bSub(subFolders), m_bHidden(showHidden), m_cancel(cancel), m_onFolder(onFolder)
    {
    }

    void Walk(const std::string& folder, int depth)
    {
        std::vector<tagWALKFILE> files;
        std::vector<std::string> folders;
        struct stat own {};
        // The order matters: stat follows links, so a link and its target give the same device and
        // inode, and the failed insert keeps List from running. Such a repeated folder is still
        // reported below, with no files.
        const bool readable = stat(folder.c_str(), &own) == 0 && m_visited.insert({own.st_dev, own.st_ino}).second &&
                              List(folder, files, folders);
        // Tested before the report because a cancelled List returns true with a partial listing.
        if (m_cancel.load(std::memory_order_relaxed))
            return;
        m_onFolder(folder, files);
        if (!readable || !m_bSub || depth >= kMaxWalkDepth)
            return;
        for (const std::string& name : folders) {
            if (m_cancel.load(std::memory_order_relaxed))
                return;
            Walk(JoinPath(folder, name), depth + 1);
        }
    }

private:
    bool List(const std::string& folder, std::vector<tagWALKFILE>& files, std::vector<std::string>& folders) const
    {
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            return false;
        const int fd = dirfd(dir);
        while (const dirent* entry = readdir(dir)) {
            if (m_cancel.load(std::memory_order_relaxed))
                break;
            const std::string_view name = entry->d_name;
            if (name == "." || name == ".." || (!m_bHidden && name.front() == '.'))
                continue;
            struct stat info {};
            // Flags 0 follow links, so a link to a folder counts as a folder; a dangling link
            // fails here and is skipped.
            if (fstatat(fd, entry->d_name, &info, 0) != 0)
                continue;
            if (S_ISDIR(info.st_mode))
                folders.emplace_back(name);
            else if (S_ISREG(info.st_mode))
                files.push_back({std::string(name), static_cast<uint64_t>(info.st_size), static_cast<int64_t>(info.st_mtime)});
        }
        closedir(dir);
        // readdir gives no defined order.
        std::sort(folders.begin(), folders.end());
        std::sort(files.begin(), files.end(), [](const tagWALKFILE& a, const tagWALKFILE& b) { return a.name < b.name; });
        return true;
    }

    bool m_bSub;
    bool m_bHidden;
    const std::atomic<bool>& m_cancel;
    const FWalkFolder& m_onFolder;
    std::set<std::pair<dev_t, ino_t>> m_visited;
};

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // "/" and "home" give "/home"; "/home" and "u" give "/home/u".
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

bool WalkFolders(const std::string& root, bool subFolders, bool showHidden, const std::atomic<bool>& cancel,
                 const FWalkFolder& onFolder)
{
    CWalker walker(subFolders, showHidden, cancel, onFolder);
    walker.Walk(root, 0);
    return !cancel.load();
}
