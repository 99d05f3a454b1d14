// What the folder properties show: the folder's volume with its free space, and the files,
// folders and bytes below it, counted on a worker.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

struct tagFOLDERSTATS {
    uint64_t files = 0;    // regular files and links, at every depth
    uint64_t folders = 0;  // sub-folders at every depth, the folder itself not counted
    uint64_t bytes = 0;    // the sizes of the regular files
    uint64_t unreadable = 0;  // sub-folders that could not be read
    bool complete = false;    // false when cancelled
};

// Walks the folder without following links (a link counts as a file) and without leaving its
// device; stops early, incomplete, when cancel becomes true.
tagFOLDERSTATS CountFolder(const std::string& folder, const std::atomic<bool>& cancel);

struct tagVOLUMEINFO {
    std::string root;         // the mount point
    std::string device;       // the device or share it comes from
    std::string fileSystem;   // "ext4", "nfs", ...
    uint64_t bytesFree = 0;   // free for the user
    uint64_t bytesTotal = 0;
    bool valid = false;
};
tagVOLUMEINFO GetVolumeInfo(const std::string& folder);
