// The mount table parsing, the classification of mounts as tree roots and the volume list order.
#include "platform/volumes.h"

#include <gtest/gtest.h>
#include <sys/sysmacros.h>

namespace {

// Checks the mount table code mostly on hand-written rows, so that the results do not depend on
// the machine. The parser tests feed single mountinfo lines, the classifier test walks a table of
// mounts, and the list test sends a whole table through BuildVolumeList and compares order, kinds
// and device numbers. The last test reads the real mount table and so asserts only general
// properties.
constexpr const char* kGvfs = "/run/user/1000/gvfs";

struct tabMOUNTCASE {
    const char* mountPoint;
    const char* fsType;
    const char* device;
    bool removable;
    int kind;  // EVolumeKind as int, -1: not a root
};

// Lies outside the values of EVolumeKind, which start at 0, so that "no root" fits into the same
// int column as the kinds.
constexpr int kNone = -1;
constexpr int kFixed = static_cast<int>(EVolumeKind::Fixed);
constexpr int kRemovable = static_cast<int>(EVolumeKind::Removable);
constexpr int kNetwork = static_cast<int>(EVolumeKind::Network);

// Several rows differ in one point only, to show which rule decides. The stick under /mnt is
// removable by its flag, the one under /media by its place with the flag off; /run/lock has the
// ordinary type ext4, so its place alone refuses it.
constexpr tabMOUNTCASE kMountCases[] = {
    {"/", "ext4", "/dev/sda1", false, kNone},  // "/" has its own place
    {"/proc", "proc", "proc", false, kNone},
    {"/sys/fs/cgroup", "cgroup2", "cgroup2", false, kNone},
    {"/dev/shm", "tmpfs", "tmpfs", false, kNone},
    {"/tmp", "tmpfs", "tmpfs", false, kNone},
    {"/snap/core/1", "squashfs", "/dev/loop0", false, kNone},
    {"/var/lib/docker/x", "overlay", "overlay", false, kNone},
    {"/run/lock", "ext4", "/dev/sda9", false, kNone},  // under /run, not media
    {"/dev/hugepages", "ext4", "/dev/sda8", false, kNone},
    {"/home", "ext4", "/dev/sda2", false, kFixed},
    {"/boot/efi", "vfat", "/dev/sda3", false, kFixed},
    {"/mnt/data", "xfs", "/dev/sdc1", false, kFixed},
    {"/mnt/stick", "vfat", "/dev/sdb1", true, kRemovable},
    {"/media/user/USB", "vfat", "/dev/sdb1", false, kRemovable},
    {"/run/media/user/DISC", "iso9660", "/dev/sr0", false, kRemovable},
    {"/run/media", "ext4", "/dev/sdd", false, kNone},  // the folder itself is not a medium
    {"/mnt/share", "cifs", "//server/share", false, kNetwork},
    {"/mnt/nfs", "nfs4", "server:/export", false, kNetwork},
    {"/mnt/ssh", "fuse.sshfs", "user@host:", false, kNetwork},
    {"/run/user/1000/gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse", false, kNetwork},
    {"/run/user/1001/gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse", false, kNone},  // another user's
    {"/media/user/nfs", "nfs", "host:/x", true, kNetwork},                  // network beats media
    {"relative", "ext4", "/dev/sda5", false, kNone},
};

TEST(ClassifyMount, TableOfMounts)
{
    for (const tabMOUNTCASE& c : kMountCases) {
        // The device number 1 is a filler, since ClassifyMount does not read it.
        const tagMOUNTROW row{c.mountPoint, c.fsType, c.device, 1};
        const auto kind = ClassifyMount(row, c.removable, kGvfs);
        EXPECT_EQ(kind ? static_cast<int>(*kind) : kNone, c.kind) << c.mountPoint << " " << c.fsType;
    }
}

TEST(ParseMountInfoLine, FieldsAndEscapes)
{
    // The two optional fields shared:1 and master:2 move the type and the source to the right, so
    // these are found only by counting from the dash.
    const auto row = ParseMountInfoLine(
        "36 35 8:17 / /media/user/MY\\040DISK rw,nosuid shared:1 master:2 - vfat /dev/sdb1 rw,uid=1000");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->mountPoint, "/media/user/MY DISK");
    EXPECT_EQ(row->fsType, "vfat");
    EXPECT_EQ(row->device, "/dev/sdb1");
    EXPECT_EQ(row->deviceId, static_cast<uint64_t>(makedev(8, 17)));
}

TEST(ParseMountInfoLine, RefusesBrokenLines)
{
    // In order: no fields, too few fields, a device number without digits, no dash, and a dash
    // with a type but no source after it.
    for (const char* line : {"", "36 35 8:17 / /mnt", "36 35 x:y / /mnt rw - ext4 /dev/sda rw",
                             "36 35 8:1 / /mnt rw ext4 /dev/sda rw", "36 35 8:1 / /mnt rw - ext4"})
        EXPECT_FALSE(ParseMountInfoLine(line)) << line;
}

TEST(BuildVolumeList, HomeRootThenMountsInOrderWithoutDuplicates)
{
    // The gvfs row stands between the stick and /home, so its share must come out at that same
    // position in the list.
    const std::vector<tagMOUNTROW> table = {
        {"/", "ext4", "/dev/sda1", 1},         {"/proc", "proc", "proc", 2},
        {"/mnt/share", "cifs", "//s/x", 3},    {"/media/u/USB", "vfat", "/dev/sdb1", 4},
        {"/mnt/share", "cifs", "//s/y", 5},    {kGvfs, "fuse.gvfsd-fuse", "gvfsd-fuse", 6},
        {"/home", "ext4", "/dev/sda2", 7}};
    // The empty flag list counts as false for each row, so the stick is Removable here only
    // through its place under /media.
    const auto volumes = BuildVolumeList("/home/u", table, {}, {"smb-share:server=s,share=d"}, kGvfs);
    const std::vector<std::pair<std::string, EVolumeKind>> expected = {
        {"/home/u/", EVolumeKind::Home},
        {"/", EVolumeKind::Root},
        {"/mnt/share/", EVolumeKind::Network},
        {"/media/u/USB/", EVolumeKind::Removable},
        {std::string(kGvfs) + "/smb-share:server=s,share=d/", EVolumeKind::Network},
        {"/home/", EVolumeKind::Fixed}};
    // An ASSERT, because the loop and the checks below index into the list.
    ASSERT_EQ(volumes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(volumes[i].root, expected[i].first);
        EXPECT_EQ(volumes[i].kind, expected[i].second);
    }
    EXPECT_EQ(volumes[1].deviceId, 1u);
    EXPECT_EQ(volumes[1].name, "/");
    EXPECT_EQ(volumes[3].name, "USB");
    // A share has no row of its own and carries the device number of the gvfs mount, 6.
    EXPECT_EQ(volumes[4].deviceId, 6u);
    EXPECT_EQ(volumes[2].deviceId, 3u);  // the first mount on a place wins
}

TEST(IsVolumeInTable, SameDeviceAtTheSamePlace)
{
    // The root ends in a slash while the mount points in the rows do not, so the comparison has to
    // bridge that.
    const tagVOLUME usb{"/media/u/USB/", "USB", EVolumeKind::Removable, 4};
    EXPECT_TRUE(IsVolumeInTable(usb, {{"/media/u/USB", "vfat", "/dev/sdb1", 4}}));
    EXPECT_FALSE(IsVolumeInTable(usb, {{"/media/u/USB", "vfat", "/dev/sdc1", 9}}));  // medium changed
    EXPECT_FALSE(IsVolumeInTable(usb, {{"/", "ext4", "/dev/sda1", 1}}));             // unmounted
}

TEST(ListVolumes, StartsWithHomeAndRoot)
{
    const auto volumes = ListVolumes();
    ASSERT_GE(volumes.size(), 1u);
    // BuildVolumeList leaves the home entry out when the home folder is empty or "/", and then "/"
    // comes first.
    size_t root = volumes[0].kind == EVolumeKind::Home ? 1 : 0;
    ASSERT_GT(volumes.size(), root);
    EXPECT_EQ(volumes[root].root, "/");
    EXPECT_TRUE(IsVolumePresent(volumes[root]));
    for (const tagVOLUME& v : volumes) {
        EXPECT_EQ(v.root.back(), '/');
        // Six characters include the closing slash, so a folder such as "/process/" would not be
        // taken for /proc.
        EXPECT_NE(v.root.substr(0, 6), "/proc/");
    }
}

}  // namespace
