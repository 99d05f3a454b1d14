// The change watcher alone: bursts coalesced into few reports, the current folder's changes, and
// a folder that is removed and made again watched again.
#include "browse/ui/folderwatcher.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "browse/tests/tempfolder.h"

namespace {

constexpr int kWaitMs = 10000;

TEST(FolderWatcher, BurstGivesFewReportsNamingTheFolder)
{
    CBrowseTestFolder dir;
    CFolderWatcher watcher(nullptr, 200, 0);
    watcher.WatchFolder(dir.GetPath());
    EXPECT_TRUE(watcher.IsWatching(dir.GetPath()));
    QSignalSpy changed(&watcher, &CFolderWatcher::foldersChanged);
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(dir.AddFile(QStringLiteral("file%1.jww").arg(i).toStdString()));
    ASSERT_TRUE(changed.wait(kWaitMs));
    EXPECT_LT(changed.count(), 50);
    EXPECT_EQ(changed.at(0).at(0).value<std::vector<std::string>>(), std::vector<std::string>{dir.GetPath()});
    watcher.UnwatchFolder(dir.GetPath());
    EXPECT_FALSE(watcher.IsWatching(dir.GetPath()));
}

TEST(FolderWatcher, CurrentFolderAndTreeAreSeparate)
{
    CBrowseTestFolder dir;
    ASSERT_TRUE(dir.AddFolder("cur"));
    CFolderWatcher watcher(nullptr, 50, 0);
    watcher.SetCurrentFolder(dir.GetPath() + "cur");
    QSignalSpy current(&watcher, &CFolderWatcher::currentFolderChanged);
    ASSERT_TRUE(dir.AddFile("cur/a.jww"));
    ASSERT_TRUE(current.wait(kWaitMs));
    watcher.WatchFolder(dir.GetPath() + "cur/");
    watcher.SetCurrentFolder("");
    EXPECT_TRUE(watcher.IsWatching(dir.GetPath() + "cur"));  // the tree still needs it
    watcher.UnwatchFolder(dir.GetPath() + "cur");
    EXPECT_FALSE(watcher.IsWatching(dir.GetPath() + "cur"));
}

TEST(FolderWatcher, FolderRemovedAndMadeAgainIsWatchedAgain)
{
    CBrowseTestFolder dir;
    ASSERT_TRUE(dir.AddFolder("sub"));
    CFolderWatcher watcher(nullptr, 50, 0);
    watcher.WatchFolder(dir.GetPath());
    watcher.WatchFolder(dir.GetPath() + "sub/");
    QSignalSpy changed(&watcher, &CFolderWatcher::foldersChanged);
    std::filesystem::remove(dir.GetPath() + "sub");
    ASSERT_TRUE(changed.wait(kWaitMs));
    ASSERT_TRUE(dir.AddFolder("sub"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() >= 2; }, kWaitMs));
    EXPECT_FALSE(watcher.IsWatching(dir.GetPath() + "sub/"));
    // The parent's report is where the tree learns of the new folder; the tree asks for its
    // watch again when it has read it.
    watcher.WatchFolder(dir.GetPath() + "sub/");
    EXPECT_TRUE(watcher.IsWatching(dir.GetPath() + "sub/"));
    QSignalSpy again(&watcher, &CFolderWatcher::foldersChanged);
    ASSERT_TRUE(dir.AddFolder("sub/inner"));
    ASSERT_TRUE(again.wait(kWaitMs));
}

}  // namespace
