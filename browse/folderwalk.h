// Walking a folder tree for the searches and the text index: each folder once, in pre-order,
// with its regular files; links are followed, but a folder reached a second time (a link loop)
// is not entered again.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct tagWALKFILE {
    std::string name;       // without the folder, bytes as the file system gave them
    uint64_t size = 0;
    int64_t modified = 0;   // seconds since the epoch
};

// folder has no trailing "/" (the root stays "/"); files are in byte order of their names.
using FWalkFolder = std::function<void(const std::string& folder, const std::vector<tagWALKFILE>& files)>;

constexpr int kMaxWalkDepth = 256;

// Reports root, then (with subFolders) each folder below it, sub-folders in byte order of their
// names. Names starting with "." are skipped unless showHidden. A folder that cannot be read is
// reported with no files and not entered; its siblings are still walked. False when cancel was
// set before the walk ended.
bool WalkFolders(const std::string& root, bool subFolders, bool showHidden, const std::atomic<bool>& cancel,
                 const FWalkFolder& onFolder);
// folder + "/" + name, without doubling the root's "/".
std::string JoinPath(const std::string& folder, const std::string& name);
