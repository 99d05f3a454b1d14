// The tree's volumes from /proc/self/mountinfo: parsed, classified by file system type and place,
// and listed home first, "/" second.
#include "platform/volumes.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>

namespace {

// Turns the lines of /proc/self/mountinfo into the list of volumes and later tells whether a
// volume is still mounted. ListVolumes reads the table, collects a removable flag for each row and
// the names of the gvfs shares, and passes them to BuildVolumeList, which asks ClassifyMount about
// each row. IsVolumePresent reads the table afresh and compares place and device number. The
// parsing, classifying and list building work on their arguments alone, so they can be run on a
// made-up table.
constexpr std::array<std::string_view, 24> kPseudoTypes = {
    "proc",      "sysfs",    "devtmpfs", "devpts",    "tmpfs",       "securityfs", "debugfs",  "tracefs",
    "pstore",    "bpf",      "mqueue",   "hugetlbfs", "autofs",      "fusectl",    "configfs", "binfmt_misc",
    "efivarfs",  "overlay",  "squashfs", "nsfs",      "ramfs",       "rpc_pipefs", "selinuxfs", "cgroup"};
constexpr std::array<std::string_view, 6> kNetworkTypes = {"cifs",  "smb3",       "nfs",
                                                           "nfs4", "fuse.sshfs", "fuse.gvfsd-fuse"};
constexpr std::array<std::string_view, 4> kSystemPlaces = {"/proc", "/sys", "/dev", "/run"};

// True only strictly below folder, which must come without a trailing slash: "/media/u" is under
// "/media", but "/media" itself and "/mediator" are not. The length test also keeps the last index
// inside path.
bool IsUnder(std::string_view path, std::string_view folder)
{
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

bool IsAtOrUnder(std::string_view path, std::string_view folder)
{
    return path == folder || IsUnder(path, folder);
}

// mountinfo writes space, tab, newline and backslash as \ooo.
std::string DecodeOctal(std::string_view field)
{
    // The bounds test comes first, so an escape cut off at the end of the field is copied as it
    // stands.
    const auto isOctal = [&](size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            // The digits weigh 64, 8 and 1: \040 gives 0 + 4 * 8 + 0 = 32, a space.
            out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            // Passes three of the four characters; the loop's own step passes the fourth.
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

// from_chars stops at the first character that is no digit, so the test of end refuses "17x", and
// a number too large for unsigned comes back as an error. value may have been changed even when
// the result is false.
bool ParseNumber(std::string_view text, unsigned& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The fields are views into line and must not outlive its characters.
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        // After the last field find gives npos, which min turns into the end of the line.
        const size_t end = std::min(line.find(' ', pos), line.size());
        if (end > pos)
            fields.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

bool IsPseudoType(std::string_view type)
{
    // The prefix also covers "cgroup2", which the table does not list.
    if (type.substr(0, 6) == "cgroup")
        return true;
    return std::find(kPseudoTypes.begin(), kPseudoTypes.end(), type) != kPseudoTypes.end();
}

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path;
}

// Trailing slashes go first, so "/media/u/USB/" gives "USB"; the loop stops at one character,
// which keeps "/" whole.
std::string LastComponent(const std::string& root)
{
    std::string path = root;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || path == "/" ? path : path.substr(slash + 1);
}

// A file that cannot be opened or is empty counts as false.
bool ReadFlagFile(const std::string& path)
{
    std::ifstream in(path);
    char c = 0;
    return in.get(c) && c == '1';
}

// A partition ("sdb1") takes the flag of its disk, which is its parent in sysfs.
bool IsRemovableDevice(const std::string& device)
{
    if (device.substr(0, 5) != "/dev/")
        return false;
    const std::string name = LastComponent(device);
    const std::string block = "/sys/class/block/" + name;
    // The entries in /sys/class/block are links, and ".." is resolved after the link is followed:
    // for sdb1 it leads to the folder of sdb.
    return ReadFlagFile(block + "/removable") || ReadFlagFile(block + "/../removable");
}

uint64_t DeviceOf(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_dev) : 0;
}

}  // namespace

std::optional<tagMOUNTROW> ParseMountInfoLine(std::string_view line)
{
    const std::vector<std::string_view> fields = SplitFields(line);
    const auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
    // At least six fields must stand before the dash, and the dash, the type and the source must
    // follow. This makes the accesses to fields[4], dash[1] and dash[2] below valid.
    if (fields.size() < 6 || dash == fields.end() || fields.end() - dash < 3 || dash - fields.begin() < 6)
        return std::nullopt;
    const std::string_view numbers = fields[2];
    const size_t colon = numbers.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    unsigned major = 0, minor = 0;
    if (!ParseNumber(numbers.substr(0, colon), major) || !ParseNumber(numbers.substr(colon + 1), minor))
        return std::nullopt;
    tagMOUNTROW row;
    row.mountPoint = DecodeOctal(fields[4]);
    row.fsType = DecodeOctal(dash[1]);
    row.device = DecodeOctal(dash[2]);
    row.deviceId = static_cast<uint64_t>(makedev(major, minor));
    return row;
}

std::vector<tagMOUNTROW> ReadMountTable()
{
    std::vector<tagMOUNTROW> table;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (auto row = ParseMountInfoLine(line))
            table.push_back(std::move(*row));
    }
    return table;
}

std::optional<EVolumeKind> ClassifyMount(const tagMOUNTROW& row, bool removable, std::string_view runUserGvfs)
{
    const std::string_view place = row.mountPoint;
    // The type is tested before the place, so a tmpfs mounted under /media is no root either.
    if (place.empty() || place.front() != '/' || place == "/" || IsPseudoType(row.fsType))
        return std::nullopt;
    const bool network = std::find(kNetworkTypes.begin(), kNetworkTypes.end(), row.fsType) != kNetworkTypes.end();
    const bool gvfs = !runUserGvfs.empty() && IsAtOrUnder(place, runUserGvfs);
    // IsUnder leaves out "/run/media" itself, which then falls to the /run rule below.
    const bool runMedia = IsUnder(place, "/run/media");
    for (std::string_view system : kSystemPlaces) {
        if (IsAtOrUnder(place, system) && !gvfs && !runMedia)
            return std::nullopt;
    }
    // Comes before the removable test, so an nfs mount under /media is Network even with the flag
    // set. A mount in the gvfs folder is Network by its place, whatever its type is called.
    if (network || gvfs)
        return EVolumeKind::Network;
    if (removable || runMedia || IsUnder(place, "/media"))
        return EVolumeKind::Removable;
    return EVolumeKind::Fixed;
}

std::vector<tagVOLUME> BuildVolumeList(const std::string& home, const std::vector<tagMOUNTROW>& table,
                                       const std::vector<bool>& removable,
                                       const std::vector<std::string>& gvfsShares,
                                       std::string_view runUserGvfs)
{
    std::vector<tagVOLUME> volumes;
    const auto known = [&](const std::string& root) {
        return std::any_of(volumes.begin(), volumes.end(), [&](const tagVOLUME& v) { return v.root == root; });
    };
    uint64_t rootDevice = 0;
    for (const tagMOUNTROW& row : table)
        if (row.mountPoint == "/")
            rootDevice = row.deviceId;  // the last mount on "/" is the one seen
    if (!home.empty() && home != "/")
        volumes.push_back({WithSlash(home), LastComponent(home), EVolumeKind::Home, 0});
    // Added even when the table has no row for "/"; its device number is then 0.
    volumes.push_back({"/", "/", EVolumeKind::Root, rootDevice});
    for (size_t i = 0; i < table.size(); ++i) {
        const tagMOUNTROW& row = table[i];
        // removable runs parallel to table, and a row beyond its end counts as not removable.
        const auto kind = ClassifyMount(row, i < removable.size() && removable[i], runUserGvfs);
        const std::string root = WithSlash(row.mountPoint);
        // The first entry for a root stays: a second mount on /mnt/share is passed over, and so is
        // a mount on the home folder, which is already in the list as Home.
        if (!kind || known(root))
            continue;
        // The gvfs mount gets no entry of its own; its shares take its place, and without shares
        // it adds nothing.
        const bool gvfsMount = !runUserGvfs.empty() && row.mountPoint == runUserGvfs;
        if (!gvfsMount)
            volumes.push_back({root, LastComponent(root), *kind, row.deviceId});
        else
            for (const std::string& share : gvfsShares)
                if (!known(root + share))
                    volumes.push_back({WithSlash(root + share), share, EVolumeKind::Network, row.deviceId});
    }
    return volumes;
}

std::string GetGvfsFolder()
{
    return "/run/user/" + std::to_string(getuid()) + "/gvfs";
}

std::vector<tagVOLUME> ListVolumes()
{
    const std::vector<tagMOUNTROW> table = ReadMountTable();
    std::vector<bool> removable;
    std::vector<std::string> shares;
    const std::string gvfs = GetGvfsFolder();
    for (const tagMOUNTROW& row : table) {
        removable.push_back(IsRemovableDevice(row.device));
        // The gvfs folder is read only when the table shows it as mounted.
        if (row.mountPoint == gvfs && shares.empty()) {
            const QStringList names = QDir(QFile::decodeName(gvfs.c_str())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            for (const QString& name : names)
                shares.push_back(QFile::encodeName(name).toStdString());
        }
    }
    std::vector<tagVOLUME> volumes = BuildVolumeList(QFile::encodeName(QDir::homePath()).toStdString(), table,
                                                     removable, shares, gvfs);
    // BuildVolumeList makes no system calls and leaves the home entry's device number at 0, so it
    // is filled in here.
    if (!volumes.empty() && volumes.front().kind == EVolumeKind::Home)
        volumes.front().deviceId = DeviceOf(volumes.front().root);
    return volumes;
}

bool IsVolumeInTable(const tagVOLUME& volume, const std::vector<tagMOUNTROW>& table)
{
    std::string place = volume.root;
    // Mount points in the table have no trailing slash, except "/" itself, which stays whole here.
    if (place.size() > 1 && place.back() == '/')
        place.pop_back();
    return std::any_of(table.begin(), table.end(), [&](const tagMOUNTROW& row) {
        // A gvfs share is a folder inside its mount, so a row whose mount point lies above the
        // place also fits. The device number must match as well: a stick listed with 4 is gone
        // once the row at its place shows 9.
        return row.deviceId == volume.deviceId && (row.mountPoint == place || IsUnder(place, row.mountPoint));
    });
}

bool IsVolumePresent(const tagVOLUME& volume)
{
    const QString folder = QFile::decodeName(volume.root.c_str());
    if (volume.kind == EVolumeKind::Home || volume.kind == EVolumeKind::Root)
        return QFile::exists(folder);
    // The table is asked before the folder, so a volume that is no longer mounted is answered
    // without touching its path.
    if (!IsVolumeInTable(volume, ReadMountTable()))
        return false;
    // A gvfs share is a folder of the gvfs mount, gone when its share is unmounted.
    const bool gvfsShare = IsUnder(volume.root, GetGvfsFolder());
    return !gvfsShare || QFile::exists(folder);
}
