// The folder window offscreen over temporary folders: lazy reading, the real watcher, ExpandFolder,
// hidden folders, link loops, volumes coming and going, drops, AutoType, Tab and the pane resize.
#include "browse/ui/folderview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "app/kindtable.h"
#include "app/memorysettingsstore.h"
#include "browse/tests/tempfolder.h"
#include "browse/ui/filemimedata.h"
#include "browse/ui/folderframe.h"

namespace {

// Drives the folder tree and its frame through their public calls, and checks tree items, signals
// and the disk. The fixture gives the view a callback over a locked volume list, so a test can
// swap the volumes and ask for an update. Reading is asynchronous: a test acts, runs the event
// loop until the view is idle or a condition holds, and then checks. The network test builds its
// own view, whose volume check blocks on a gate, and the frame tests use no folders. The ten
// seconds are a ceiling, since a wait ends as soon as its condition holds.
constexpr int kWaitMs = 10000;

// The volumes a test gives the view; changed by the test, read on a worker.
struct tagTESTVOLUMES {
    // Held for the copy made in the callback and for the replacement in SetVolumes, so a reader
    // gets either the old list or the new one whole.
    std::mutex mutex;
    std::vector<tagVOLUME> volumes;
};

class FolderView : public ::testing::Test {
protected:
    // The volume list is filled before the view exists, because the view asks for it without being
    // told to. A fatal failure here, also one inside WaitIdle, makes the test framework skip the
    // test body.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.IsValid());
        SetVolumes({{m_dir.GetPath(), "tmp", EVolumeKind::Home, 0}});
        // The capture copies the shared pointer, so the list stays alive for a worker that is
        // still inside the callback when the fixture goes.
        m_view = std::make_unique<CFolderView>(nullptr, [volumes = m_volumes] {
            std::lock_guard lock(volumes->mutex);
            return volumes->volumes;
        });
        // The drop and menu tests take item rectangles from the laid-out tree, and the menu test's
        // empty spot at y 390 counts on this height of 400.
        m_view->resize(300, 400);
        m_view->show();
        WaitIdle();
    }
    // Changes what the callback returns next. The tree is not told, so a test calls UpdateDrive
    // afterwards.
    void SetVolumes(std::vector<tagVOLUME> volumes)
    {
        std::lock_guard lock(m_volumes->mutex);
        m_volumes->volumes = std::move(volumes);
    }
    // Runs the event loop while it waits, which lets queued results reach the view. A failed
    // assertion leaves this helper but not the test that called it.
    void WaitIdle() { ASSERT_TRUE(QTest::qWaitFor([&] { return !m_view->IsBusy(); }, kWaitMs)); }
    QTreeWidgetItem* Root() const { return m_view->FindItem(m_dir.GetPath()); }
    // A null item gives an empty list, so a missing folder shows up as a failed comparison and not
    // as a crash.
    std::vector<std::string> ChildTexts(QTreeWidgetItem* item) const
    {
        std::vector<std::string> texts;
        for (int i = 0; item && i < item->childCount(); ++i)
            texts.push_back(item->child(i)->text(0).toStdString());
        return texts;
    }
    // Expanding starts the read of the folder, and its children are valid to check after the wait.
    void ExpandAndWait(QTreeWidgetItem* item)
    {
        ASSERT_NE(item, nullptr);
        item->setExpanded(true);
        WaitIdle();
    }

    // Members are destroyed in reverse order: the view first, then the fixture's share of the
    // volume list, and the folder last, so the view never outlives the folder it shows.
    CBrowseTestFolder m_dir;
    std::shared_ptr<tagTESTVOLUMES> m_volumes = std::make_shared<tagTESTVOLUMES>();
    std::unique_ptr<CFolderView> m_view;
};

TEST_F(FolderView, ReadsFoldersLazilyInTreeOrder)
{
    for (const char* name : {"b", "a", "a/inner", "C", "bad\xff"})
        ASSERT_TRUE(m_dir.AddFolder(name));
    ASSERT_TRUE(m_dir.AddFile("file.jww"));
    QTreeWidgetItem* root = Root();
    ASSERT_NE(root, nullptr);
    // Before the first expansion the root holds one unnamed child, which stands for content not
    // read yet.
    EXPECT_EQ(root->childCount(), 1);  // the dummy child
    EXPECT_EQ(root->child(0)->text(0), QString());
    ExpandAndWait(root);
    // The order ignores case: a plain byte comparison would put "C" before "a". The byte 0xFF is
    // not valid UTF-8 and shows as the replacement character, and file.jww is absent because the
    // tree lists folders only.
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"a", "b", "bad\xEF\xBF\xBD", "C"}));
    QTreeWidgetItem* a = m_view->FindItem(m_dir.GetPath() + "a/");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->childCount(), 1);  // a dummy for "inner"
    ASSERT_NE(m_view->FindItem(m_dir.GetPath() + "b"), nullptr);
    // An empty folder gets no dummy, so reading the root also looks one level down. The path is
    // found here without its final slash.
    EXPECT_EQ(m_view->FindItem(m_dir.GetPath() + "b")->childCount(), 0);
    ExpandAndWait(a);
    EXPECT_EQ(ChildTexts(a), std::vector<std::string>{"inner"});
    // The name that is not UTF-8 keeps its bytes in its path.
    EXPECT_EQ(m_view->GetItemPath(root->child(2)), m_dir.GetPath() + "bad\xff/");
}

TEST_F(FolderView, WatcherShowsFoldersMadeAndRemovedOnDisk)
{
    ASSERT_TRUE(m_dir.AddFolder("keep"));
    // The root is expanded before the disk changes, and the test asks for no refresh after that,
    // so the new item can come only from the watcher.
    ExpandAndWait(Root());
    ASSERT_TRUE(m_dir.AddFolder("made"));
    // Waits for the item itself. WaitIdle could return at once, because the view is also idle
    // while the notice of the change is still on its way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_view->FindItem(m_dir.GetPath() + "made/") != nullptr; }, kWaitMs));
    std::filesystem::remove(m_dir.GetPath() + "made");
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_view->FindItem(m_dir.GetPath() + "made/") == nullptr; }, kWaitMs));
    EXPECT_NE(m_view->FindItem(m_dir.GetPath() + "keep/"), nullptr);
}

TEST_F(FolderView, BurstOfChangesGivesFewRefreshes)
{
    ExpandAndWait(Root());
    // Created after the first expansion, so that listing is not counted.
    QSignalSpy listings(m_view.get(), &CFolderView::listingApplied);
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(m_dir.AddFolder(QStringLiteral("f%1").arg(i).toStdString()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Root()->childCount() == 300; }, kWaitMs));
    WaitIdle();
    // A refresh for each new folder would give 300 listings. The bound leaves room for several
    // rounds, as the folders take time to make.
    EXPECT_LT(listings.count(), 20);
}

TEST_F(FolderView, ManyFoldersKeepTheirStateThroughARefresh)
{
    constexpr int kCount = 20000;
    // Padding to five digits makes the name order follow the numbers: 1 becomes "f00001" and 19999
    // becomes "f19999".
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(m_dir.AddFolder(QStringLiteral("f%1").arg(i, 5, 10, QLatin1Char('0')).toStdString()));
    ASSERT_TRUE(m_dir.AddFolder("f00001/inner"));
    ExpandAndWait(Root());
    ASSERT_EQ(Root()->childCount(), kCount);
    ExpandAndWait(m_view->FindItem(m_dir.GetPath() + "f00001/"));
    // This name sorts before all the others, so its insertion moves every existing row down by
    // one. An expanded state tied to row numbers would end up on the wrong folder.
    ASSERT_TRUE(m_dir.AddFolder("a-new-one"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Root()->childCount() == kCount + 1; }, kWaitMs));
    EXPECT_EQ(Root()->child(0)->text(0), QStringLiteral("a-new-one"));
    EXPECT_TRUE(m_view->FindItem(m_dir.GetPath() + "f00001/")->isExpanded());
    // The item below the expanded folder must still be there too, so a refresh may not rebuild the
    // tree from dummies.
    EXPECT_NE(m_view->FindItem(m_dir.GetPath() + "f00001/inner/"), nullptr);
}

TEST_F(FolderView, CurrentFolderChangesAreReported)
{
    ASSERT_TRUE(m_dir.AddFolder("cur"));
    // The tree stays collapsed in this test, so the report must come from watching the current
    // folder and not from a folder the tree has read.
    m_view->SetCurrentFolder(m_dir.GetPath() + "cur/");
    QSignalSpy changed(m_view.get(), &CFolderView::currentFolderChanged);
    ASSERT_TRUE(m_dir.AddFile("cur/new.jww"));
    EXPECT_TRUE(changed.wait(kWaitMs));
}

TEST_F(FolderView, ExpandFolderOpensDownAndSelects)
{
    ASSERT_TRUE(m_dir.AddFolder("a"));
    ASSERT_TRUE(m_dir.AddFolder("a/b"));
    ASSERT_TRUE(m_dir.AddFolder("a/b/c"));
    QSignalSpy selected(m_view.get(), &CFolderView::folderSelected);
    const std::string target = m_dir.GetPath() + "a/b/c/";
    // Starts from a collapsed root, so a, b and c have to be read one after the other before the
    // target can be selected.
    m_view->ExpandFolder(target);
    WaitIdle();
    ASSERT_EQ(selected.count(), 1);
    // The one signal names the target, so the levels passed on the way are not reported. takeFirst
    // also empties the spy, and the later counts start from zero.
    EXPECT_EQ(selected.takeFirst().at(0).value<std::string>(), target);
    EXPECT_EQ(m_view->GetSelectedFolder(), target);
    EXPECT_TRUE(m_view->FindItem(m_dir.GetPath() + "a/b/")->isExpanded());
    m_view->ExpandFolder(target);  // already selected: nothing unless forced
    WaitIdle();
    EXPECT_EQ(selected.count(), 0);
    // The second argument forces the report, although the same folder is selected already.
    m_view->ExpandFolder(target, true);
    WaitIdle();
    EXPECT_EQ(selected.count(), 1);
    // A missing folder stops at the deepest one that exists.
    m_view->ExpandFolder(m_dir.GetPath() + "a/missing/deeper/");
    WaitIdle();
    EXPECT_EQ(m_view->GetSelectedFolder(), m_dir.GetPath() + "a/");
    // No volume holds this path, so there is no level to stop at and the selection stays where the
    // last call left it.
    m_view->ExpandFolder("/no/volume/holds/this/");
    WaitIdle();
    EXPECT_EQ(m_view->GetSelectedFolder(), m_dir.GetPath() + "a/");
}

TEST_F(FolderView, HiddenFoldersFollowViewHide)
{
    ASSERT_TRUE(m_dir.AddFolder(".hidden"));
    ASSERT_TRUE(m_dir.AddFolder("shown"));
    ExpandAndWait(Root());
    EXPECT_EQ(ChildTexts(Root()), std::vector<std::string>{"shown"});
    // The root is already expanded, so the switch has to read it again by itself; the test does
    // not expand it a second time.
    m_view->SetShowHidden(true);
    WaitIdle();
    EXPECT_EQ(ChildTexts(Root()), (std::vector<std::string>{".hidden", "shown"}));
    m_view->SetShowHidden(false);
    WaitIdle();
    EXPECT_EQ(ChildTexts(Root()), std::vector<std::string>{"shown"});
}

TEST_F(FolderView, LinkLoopsAreNeverExpanded)
{
    ASSERT_TRUE(m_dir.AddFolder("a"));
    // The target is relative to the folder holding the link, so a/up leads back to the temporary
    // folder, which contains "a" again without end.
    ASSERT_TRUE(m_dir.AddLink("a/up", ".."));
    m_view->ExpandFolder(m_dir.GetPath() + "a/up/a/up/a/");
    WaitIdle();
    QTreeWidgetItem* up = m_view->FindItem(m_dir.GetPath() + "a/up/");
    ASSERT_NE(up, nullptr);
    // No dummy is added, although the link's target does have a subfolder.
    EXPECT_EQ(up->childCount(), 0);
    up->setExpanded(true);
    WaitIdle();
    EXPECT_FALSE(up->isExpanded());
    // The longer path is cut at the link, the deepest item the tree allows.
    EXPECT_EQ(m_view->GetSelectedFolder(), m_dir.GetPath() + "a/up/");
}

TEST_F(FolderView, UnreadableFolderKeepsItsDummy)
{
    // Root passes the permission check, so the read would succeed and there would be nothing to
    // test.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    ASSERT_TRUE(m_dir.AddFolder("locked"));
    ASSERT_TRUE(m_dir.AddFolder("locked/x"));
    ExpandAndWait(Root());
    // Access is taken away after the parent was read. The folder then has an item to expand, and
    // the failure comes from its own read.
    std::filesystem::permissions(m_dir.GetPath() + "locked", std::filesystem::perms::none);
    QTreeWidgetItem* locked = m_view->FindItem(m_dir.GetPath() + "locked/");
    ASSERT_NE(locked, nullptr);
    ExpandAndWait(locked);
    EXPECT_FALSE(locked->isExpanded());
    // Without access the folder's contents could not be deleted afterwards.
    std::filesystem::permissions(m_dir.GetPath() + "locked", std::filesystem::perms::owner_all);
}

TEST_F(FolderView, VolumesComeGoAndChangeTheirMedium)
{
    CBrowseTestFolder other;
    ASSERT_TRUE(other.AddFolder("x"));
    ASSERT_TRUE(m_dir.AddFolder("y"));
    ExpandAndWait(Root());
    SetVolumes({{m_dir.GetPath(), "tmp", EVolumeKind::Home, 0}, {other.GetPath(), "other", EVolumeKind::Home, 0}});
    // Has the view call the callback again. SetRoots below takes a list directly, and its result
    // is checked without a wait.
    m_view->UpdateDrive();
    WaitIdle();
    ASSERT_EQ(m_view->GetTree()->topLevelItemCount(), 2);
    EXPECT_TRUE(Root()->isExpanded());  // the kept root keeps its state
    ExpandAndWait(m_view->FindItem(other.GetPath()));
    EXPECT_EQ(ChildTexts(m_view->FindItem(other.GetPath())), std::vector<std::string>{"x"});
    // Another medium on the same place: read afresh.
    m_view->SetRoots({{m_dir.GetPath(), "tmp", EVolumeKind::Home, 0}, {other.GetPath(), "other", EVolumeKind::Home, 7}});
    // The path is the same and only the last value went from 0 to 7. That is enough to collapse
    // the root and put one dummy in place of the content already read.
    EXPECT_FALSE(m_view->FindItem(other.GetPath())->isExpanded());
    EXPECT_EQ(m_view->FindItem(other.GetPath())->childCount(), 1);
    m_view->SetRoots({{m_dir.GetPath(), "tmp", EVolumeKind::Home, 0},
                      {"/nonexistent-share/", "share", EVolumeKind::Network, 3}});
    // Still two top-level items: the temporary folder, and a group that holds the network volume
    // in place of a root of its own.
    ASSERT_EQ(m_view->GetTree()->topLevelItemCount(), 2);
    QTreeWidgetItem* group = m_view->GetTree()->topLevelItem(1);
    EXPECT_EQ(group->text(0), QString::fromUtf8("ネットワーク"));
    ASSERT_EQ(group->childCount(), 1);
    // The path lies below the share and does not exist, so the answer comes from the volume's path
    // and not from the disk.
    EXPECT_TRUE(m_view->IsNetworkFolder("/nonexistent-share/a/"));
    // Its medium check fails: it stays collapsed with its dummy.
    ExpandAndWait(group->child(0));
    EXPECT_FALSE(group->child(0)->isExpanded());
    EXPECT_EQ(group->child(0)->childCount(), 1);
    m_view->SetRoots({{m_dir.GetPath(), "tmp", EVolumeKind::Home, 0}});
    // The group goes together with its last volume.
    EXPECT_EQ(m_view->GetTree()->topLevelItemCount(), 1);
}

TEST(FolderViewNetwork, OneListingAtATimeOnANetworkVolume)
{
    CBrowseTestFolder share;
    for (const char* name : {"a", "a/x", "b", "b/y"})
        ASSERT_TRUE(share.AddFolder(name));
    const std::vector<tagVOLUME> volumes = {{share.GetPath(), "share", EVolumeKind::Network, 1}};
    // A share that hangs until the test lets it go.
    struct tagGATE {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        // Raised and lowered on a worker and read by the test without the lock, hence atomic. The
        // flag above is guarded by the mutex.
        std::atomic<int> waiting{0};
    };
    auto gate = std::make_shared<tagGATE>();
    // The third argument checks a volume before it is read. It counts itself in before it blocks,
    // so a count of 1 tells the test that a worker has arrived.
    CFolderView view(nullptr, [volumes] { return volumes; }, [gate](const tagVOLUME&) {
        ++gate->waiting;
        std::unique_lock lock(gate->mutex);
        gate->opened.wait(lock, [&] { return gate->open; });
        --gate->waiting;
        return true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.FindItem(share.GetPath()) != nullptr; }, kWaitMs));
    view.FindItem(share.GetPath())->setExpanded(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting == 1; }, kWaitMs));
    // Both requests come while the first read hangs, so they must wait their turn. A second reader
    // would raise the count to 2.
    view.ExpandFolder(share.GetPath() + "b/y/");
    view.RefreshCurrentFolder();
    QTest::qWait(50);  // give a second read the chance it must not take
    EXPECT_EQ(gate->waiting, 1);
    EXPECT_TRUE(view.IsBusy());
    {
        // The flag changes under the lock, so the waiting worker cannot miss the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.IsBusy(); }, kWaitMs));
    // The request made during the hang was kept and carried out once the share answered.
    EXPECT_EQ(view.GetSelectedFolder(), share.GetPath() + "b/y/");
    EXPECT_TRUE(view.IsNetworkFolder(share.GetPath() + "b/"));
}

TEST_F(FolderView, DropCopiesOrMovesIntoTheFolder)
{
    ASSERT_TRUE(m_dir.AddFolder("target"));
    ASSERT_TRUE(m_dir.AddFile("a.jww", 10));
    ASSERT_TRUE(m_dir.AddFile("b.jww", 20));
    QSignalSpy finished(m_view.get(), &CFolderView::dropFinished);
    m_view->DropFiles({m_dir.GetPath() + "a.jww"}, m_dir.GetPath() + "target/", EDropEffect::Copy);
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_TRUE(std::filesystem::exists(m_dir.GetPath() + "target/a.jww"));
    EXPECT_TRUE(std::filesystem::exists(m_dir.GetPath() + "a.jww"));
    // Through the drop event: the same device moves.
    ExpandAndWait(Root());
    QTreeWidgetItem* target = m_view->FindItem(m_dir.GetPath() + "target/");
    ASSERT_NE(target, nullptr);
    QWidget* viewport = m_view->GetTree()->viewport();
    // The rectangle is in viewport coordinates, and the drag events are sent to the viewport, so
    // the point needs no mapping.
    const QPoint at = m_view->GetTree()->visualItemRect(target).center();
    // The events hold a plain pointer to this data, so it must outlive them.
    const auto mime = MakeFileMimeData({m_dir.GetPath() + "b.jww"});
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Both actions are offered and no key is held: source and target are on one device, so move is
    // chosen. Ctrl turns that into a copy in the next event.
    EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
    QDragMoveEvent withCtrl(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(viewport, &withCtrl);
    EXPECT_EQ(withCtrl.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_TRUE(std::filesystem::exists(m_dir.GetPath() + "target/b.jww"));
    EXPECT_FALSE(std::filesystem::exists(m_dir.GetPath() + "b.jww"));
    // Onto the folder the file already lies in: refused.
    const auto again = MakeFileMimeData({m_dir.GetPath() + "target/b.jww"});
    // The earlier point still hits the target folder, because the moves changed files only and
    // added no rows to the tree.
    QDragEnterEvent refused(at, Qt::CopyAction | Qt::MoveAction, again.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(FolderView, AutoTypeAsksForTheKind)
{
    ASSERT_TRUE(m_dir.AddFolder("JWW_data"));
    ASSERT_TRUE(m_dir.AddFolder("plain"));
    CMemorySettingsStore settings;
    CKindTable kinds;
    kinds.Build(settings, [](std::string_view) { return false; });
    kinds.SelectKind(3);  // ".dxf"
    m_view->SetKindTable(&kinds);
    m_view->SetAutoType(true);
    QSignalSpy kind(m_view.get(), &CFolderView::kindSwitchRequested);
    QSignalSpy selected(m_view.get(), &CFolderView::folderSelected);
    m_view->ExpandFolder(m_dir.GetPath() + "JWW_data/");
    WaitIdle();
    ASSERT_EQ(kind.count(), 1);
    // The signal carries a row number of the kind table. The folder name begins with "JWW" while
    // the selected kind is ".dxf", so the row for ".jww" is asked for.
    EXPECT_EQ(kinds.GetRows()[static_cast<size_t>(kind.at(0).at(0).toInt())].extension, std::string(".jww"));
    // The request takes the place of the selection report. A name without a kind, as below, gives
    // the ordinary report.
    EXPECT_EQ(selected.count(), 0);
    m_view->ExpandFolder(m_dir.GetPath() + "plain/");
    WaitIdle();
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(FolderView, TabAndContextMenu)
{
    QSignalSpy tab(m_view.get(), &CFolderView::tabPressed);
    QTest::keyClick(m_view->GetTree(), Qt::Key_Tab);
    EXPECT_EQ(tab.count(), 1);
    QSignalSpy menu(m_view.get(), &CFolderView::contextMenuRequested);
    const QPoint onRoot = m_view->GetTree()->visualItemRect(Root()).center();
    // Emits the tree's own signal, so no real mouse event is needed. The first point lies on the
    // root, the second in the empty space below it, which gives an empty path.
    emit m_view->GetTree()->customContextMenuRequested(onRoot);
    emit m_view->GetTree()->customContextMenuRequested(QPoint(5, 390));
    ASSERT_EQ(menu.count(), 2);
    EXPECT_EQ(menu.at(0).at(0).value<std::string>(), m_dir.GetPath());
    EXPECT_EQ(menu.at(1).at(0).value<std::string>(), "");
}

TEST(FolderFrame, PaneWidthLimits)
{
    // The width is x less the pane's left edge, at least 100, and ends 100 short of the main
    // window's right edge: 500 - 10 = 490, and 950 stops at 1000 - 100 = 900. In the last case 150
    // - 100 leaves 50, and the minimum of 100 wins.
    struct {
        int x, paneLeft, mainLeft, mainRight, width;
    } const cases[] = {
        {300, 0, 0, 1000, 300}, {50, 0, 0, 1000, 100},   {950, 0, 0, 1000, 900},
        {500, 10, 0, 1000, 490}, {120, 200, 0, 1000, 100}, {500, 0, 0, 150, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFolderFrame::ClampPaneWidth(c.x, c.paneLeft, c.mainLeft, c.mainRight), c.width) << c.x;
}

TEST(FolderFrame, DraggingTheRightEdgeReportsTheWidth)
{
    QWidget main;
    main.resize(800, 500);
    auto* frame = new CFolderFrame(&main);
    frame->setGeometry(0, 0, 200, 500);
    frame->SetContent(new QTreeWidget());
    main.show();
    QSignalSpy width(frame, &CFolderFrame::paneWidthChanged);
    QWidget* content = frame->findChild<QTreeWidget*>()->viewport();
    // The content covers the frame here, so the press lands on the content's viewport and the
    // frame has to catch it there. 196 lies in the grab band of a frame 200 wide.
    const QPoint band = content->mapFrom(frame, QPoint(196, 200));
    QTest::mousePress(content, Qt::LeftButton, Qt::NoModifier, band);
    QTest::mouseMove(content, band + QPoint(-150, 0));
    QTest::mouseRelease(content, Qt::LeftButton, Qt::NoModifier, band + QPoint(-150, 0));
    ASSERT_EQ(width.count(), 1);
    // The drag ends at 196 - 150 = 46, below the minimum of 100.
    EXPECT_EQ(width.at(0).at(0).toInt(), 100);
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, QPoint(198, 5));
    QTest::mouseMove(frame, QPoint(780, 5));
    QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, QPoint(780, 5));
    ASSERT_EQ(width.count(), 2);
    // 780 is beyond the limit of 800 - 100 = 700.
    EXPECT_EQ(width.at(1).at(0).toInt(), 700);
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, QPoint(50, 5));  // outside the band
    QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, QPoint(60, 5));
    EXPECT_EQ(width.count(), 2);
}

}  // namespace
