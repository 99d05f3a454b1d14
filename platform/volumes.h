// The volumes that stand at the roots of the folder tree: the home folder, "/", then the other
// mounted volumes in mount order (removable media, network shares), without pseudo file systems.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class EVolumeKind { Home, Root, Fixed, Removable, Network };

struct tagVOLUME {
    std::string root;  // the mount point (or folder) with its trailing "/"
    std::string name;  // the last component of the root; "/" for the root file system
    EVolumeKind kind = EVolumeKind::Fixed;
    uint64_t deviceId = 0;  // the device number as stat gives it (st_dev); the medium's identity
};

// One row of the mount table, as /proc/self/mountinfo gives it.
struct tagMOUNTROW {
    std::string mountPoint;  // without a trailing "/" except for "/" itself; escapes decoded
    std::string fsType;
    std::string device;  // the mount source: "/dev/sdb1", "//server/share", "gvfsd-fuse", ...
    uint64_t deviceId = 0;
};

// One line of mountinfo; nullopt for a line that is not one.
std::optional<tagMOUNTROW> ParseMountInfoLine(std::string_view line);
// The rows of the mount table of this process, in mount order; empty when it cannot be read.
// Reading it never touches the mounts themselves, so a dead share cannot block it.
std::vector<tagMOUNTROW> ReadMountTable();

// The kind a mount gets as a tree root, or nullopt when it is no root: a pseudo file system, a
// mount inside /proc, /sys, /dev or /run (except removable media under /run/media and the desktop's
// network mounts under runUserGvfs), or "/" itself, which has its own place. removable: the block
// device says its medium can be taken out. runUserGvfs: "/run/user/UID/gvfs" of this user.
std::optional<EVolumeKind> ClassifyMount(const tagMOUNTROW& row, bool removable,
                                         std::string_view runUserGvfs);

// home first, "/" second, then the mounts of table that are roots (ClassifyMount), once each;
// gvfsShares: the folders inside the gvfs mount, each a network volume on that mount's device.
std::vector<tagVOLUME> BuildVolumeList(const std::string& home, const std::vector<tagMOUNTROW>& table,
                                       const std::vector<bool>& removable,
                                       const std::vector<std::string>& gvfsShares,
                                       std::string_view runUserGvfs);

// The volumes of this machine now. Lists the gvfs folder, which a hung gvfs daemon can stall:
// call it on a worker, never on the user-interface thread.
std::vector<tagVOLUME> ListVolumes();
// The medium check: the volume is still mounted at its root with the same device. The home
// folder and "/" pass while their folder exists. May block on a dead share like ListVolumes.
bool IsVolumePresent(const tagVOLUME& volume);
// The same check against a given mount table, without touching any mount.
bool IsVolumeInTable(const tagVOLUME& volume, const std::vector<tagMOUNTROW>& table);
// "/run/user/UID/gvfs" of the user running the program.
std::string GetGvfsFolder();
