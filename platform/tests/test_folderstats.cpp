/*
 * Counts a small tree whose sizes are known, and checks that a count that was stopped or could not
 * start reports itself as incomplete.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/folderstats.h"

TEST(FolderStats, CountsFilesFoldersAndBytesWithoutFollowingLinks)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/";
    mkdir((root + "a").c_str(), 0755);
    mkdir((root + "a/b").c_str(), 0755);
    mkdir((root + "locked").c_str(), 0755);
    std::ofstream(root + "x.jww") << std::string(100, 'x');
    std::ofstream(root + "a/y.jww") << std::string(20, 'y');
    std::ofstream(root + "a/b/z.jww") << std::string(3, 'z');
    symlink((root + "a").c_str(), (root + "loop").c_str());  // would count a twice if followed
    const std::atomic<bool> go{false};
    const tagFOLDERSTATS stats = CountFolder(root, go);
    EXPECT_TRUE(stats.complete);
    EXPECT_EQ(stats.files, 4u);  // three files and the link
    // The folders are a, a/b and locked; the root itself is not counted.
    EXPECT_EQ(stats.folders, 3u);
    // 100 + 20 + 3 bytes of the regular files; the link adds to the file count but not to the
    // bytes.
    EXPECT_EQ(stats.bytes, 123u);

    const std::atomic<bool> stop{true};
    // The flag is set before the call, so the count has to notice it even on a small tree.
    EXPECT_FALSE(CountFolder(root, stop).complete);
    EXPECT_FALSE(CountFolder(root + "missing", go).complete);
    EXPECT_TRUE(GetVolumeInfo(root).valid);
    EXPECT_GT(GetVolumeInfo(root).bytesTotal, 0u);
}
