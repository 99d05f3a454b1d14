// The finding and folder-list commands in the started window: the find dialog filled from the
// current folder, a found drawing shown in one cell, favorites and history with their menus.
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QListWidget>
#include <cstdlib>
#include <fstream>

#include "app/ui/findtarget.h"
#include "app/ui/helpcommands.h"
#include "app/ui/tests/windowfixture.h"
#include "resources/commandids.h"
#include "resources/menus.h"

namespace {

// Drives the started window through its find, favorites and history commands, then checks what
// they leave in the application's values, drawing list and cells. Each test gets a folder of three
// copied drawings and a cache directory of its own, both in place before the window starts. The
// find tests run a command, take its dialog from the find target, start a search and wait for its
// finished signal, then select a result and press a button. The button's effect arrives later, so
// the spy for it is made before the press. The favorites and history tests compare the stored
// lists with the menus built from them.
class FindTargetTest : public CWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cache.isValid());
        // The variable belongs to the whole process, so it is set before Start() and taken away
        // again in TearDown(). setenv copies the text, so the temporary byte array may go at the
        // end of the statement.
        setenv("XDG_CACHE_HOME", m_cache.path().toUtf8().constData(), 1);
        // A skip here returns before Start(). The test body is then left out, but TearDown() still
        // runs, on a window that was never started.
        if (!CopyDrawings(3))
            GTEST_SKIP() << "no corpus drawings";
        Start();
    }
    void TearDown() override
    {
        // The base goes first, so that its teardown still runs with the cache variable set.
        CWindowFixture::TearDown();
        unsetenv("XDG_CACHE_HOME");
    }

    std::string FolderText() const { return Folder().string(); }
    CMainFrame* Frame() const { return m_app->GetMainFrame(); }

    // The texts of the menu resource's entries as the menu shows them.
    QStringList MenuTexts(int resource)
    {
        // The menu is found by looking for a visible QMenu below the frame once the pending events
        // have run. If none is visible the list comes back empty, so the caller's comparison fails
        // instead of a null menu being used.
        Frame()->ShowPopupMenu(resource, QPoint(10, 10));
        QCoreApplication::processEvents();
        QMenu* menu = nullptr;
        for (QMenu* m : Frame()->findChildren<QMenu*>())
            if (m->isVisible())
                menu = m;
        QStringList texts;
        if (!menu)
            return texts;
        menu->grab().save(QStringLiteral("/tmp/zum_menu_%1.png").arg(resource));  // for review
        // Hidden actions are left out and a separator becomes "-". The texts keep their "&"
        // mnemonics, so expected lists must spell them too.
        for (const QAction* action : menu->actions())
            if (action->isVisible())
                texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        menu->close();
        return texts;
    }

    // googletest makes a new fixture object for each test, so every test starts with an empty
    // cache, removed with the object.
    QTemporaryDir m_cache;
};

TEST_F(FindTargetTest, FindFileShowsTheDialogOnTheCurrentFolderAndShowsAResultAlone)
{
    ASSERT_TRUE(Frame()->GetCommandState(kCmdFindFile).bEnabled);
    Run(kCmdFindFile);
    CFindFileDlg* dlg = m_app->GetFindTarget()->GetFindFileDlg();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_EQ(GetHelpTopicOf(dlg->findChild<QComboBox*>("text")), "find");  // F1 opens its manual page
    EXPECT_EQ(dlg->findChild<QComboBox*>("lookIn")->currentText().toStdString(), FolderText());
    EXPECT_EQ(dlg->findChild<QComboBox*>("extension")->currentText(), "JWW");  // the kind selected
    QSignalSpy finished(dlg, &CFindFileDlg::searchFinished);
    dlg->StartSearch();
    ASSERT_TRUE(finished.wait(20000));
    ASSERT_EQ(dlg->GetResultList()->topLevelItemCount(), 3);
    QTreeWidgetItem* item = dlg->GetResultList()->topLevelItem(1);
    dlg->GetResultList()->setCurrentItem(item);
    // The selection is an index into the results, so an item has to be current before this. The
    // path is copied because it is compared after the dialog's button has changed the page.
    const std::string path = dlg->GetResults()[static_cast<size_t>(dlg->GetSelectedResult())].path;
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    QTest::mouseClick(dlg->findChild<QPushButton*>("show"), Qt::LeftButton);
    WaitIdle(&loaded);
    EXPECT_EQ(m_app->GetValues().cellsPerPage, 1);
    EXPECT_EQ(m_app->GetCurrentFile(), path);
    ASSERT_NE(m_app->GetCell(0), nullptr);
    ASSERT_NE(m_app->GetCell(0)->GetDocument(), nullptr);
    EXPECT_EQ(m_app->GetCell(0)->GetDocument()->GetPathName(), path);

    dlg->reject();
    EXPECT_FALSE(dlg->isVisible());
    // Dismissing the dialog with reject() is enough to have its rectangle kept in the values.
    EXPECT_TRUE(m_app->GetValues().rcFindFile.has_value());
}

TEST_F(FindTargetTest, AFoundTextIsShownZoomedInItsDrawing)
{
    Run(kCmdFindFile);
    CFindFileDlg* dlg = m_app->GetFindTarget()->GetFindFileDlg();
    dlg->findChild<QComboBox*>("text")->setEditText(QStringLiteral("洋室"));
    dlg->findChild<QCheckBox*>("drawingTexts")->setChecked(true);
    QSignalSpy finished(dlg, &CFindFileDlg::searchFinished);
    dlg->StartSearch();
    ASSERT_TRUE(finished.wait(20000));
    // Only one of the three copied drawings may hold the text, which also ties the test to which
    // drawings are copied.
    ASSERT_EQ(dlg->GetResultList()->topLevelItemCount(), 1);
    EXPECT_EQ(dlg->GetResultList()->topLevelItem(0)->text(0), "ezjww_A_mansion_heimen.jww");
    dlg->GetResultList()->setCurrentItem(dlg->GetResultList()->topLevelItem(0));
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    QTest::mouseClick(dlg->findChild<QPushButton*>("show"), Qt::LeftButton);
    WaitIdle(&loaded);
    CDrawView* cell = m_app->GetCell(0);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->IsNavigable());
    QSignalSpy painted(cell, &CDrawView::viewPainted);
    // The paint may have come back while the page settled.
    EXPECT_TRUE(cell->IsViewPainted() || painted.wait(10000));
    // The middle of the view is compared, not its edges, so the check does not depend on how far
    // the view is zoomed.
    const tagDRECT view = cell->GetNavigator().GetView();
    EXPECT_NEAR((view.x1 + view.x2) / 2, 114.0681, 0.01);  // the anchor of "洋室"
    EXPECT_NEAR((view.y1 + view.y2) / 2, 130.7702, 0.01);
    m_app->GetMainFrame()->grab().save(QStringLiteral("/tmp/zum_find_zoomed.png"));
}

TEST_F(FindTargetTest, GoingToAFoundFolderListsTheSearchedExtension)
{
    std::filesystem::create_directories(Folder() / "old");
    std::ofstream(Folder() / "old" / "plan.bak") << "x";
    std::ofstream(Folder() / "old" / "plan.txt") << "x";
    struct tabCASE {
        const char* extension;
        int row;  // relative to the kind count: 0 all files, 1 the multiple-kinds entry
        int files;
        int folders;  // found: "*" finds the drawings' own folder too
    };
    // "BAK" finds only "old" and lists plan.bak there: one folder, one file, selection at the kind
    // count plus 1. "*" finds the starting folder and "old", and lists both plan files: two
    // folders, two files, selection at the kind count itself.
    for (const tabCASE& c : {tabCASE{"BAK", 1, 1, 1}, tabCASE{"*", 0, 2, 2}}) {
        Run(kCmdFindFolder);
        CFindFolderDlg* dlg = m_app->GetFindTarget()->GetFindFolderDlg();
        ASSERT_TRUE(dlg->isVisible());
        EXPECT_EQ(GetHelpTopicOf(dlg), "findfolder");
        EXPECT_EQ(dlg->findChild<QComboBox*>("lookIn")->currentText().toStdString(), FolderText());
        dlg->findChild<QComboBox*>("extension")->setEditText(QString::fromLatin1(c.extension));
        QSignalSpy finished(dlg, &CFindFolderDlg::searchFinished);
        dlg->StartSearch();
        ASSERT_TRUE(finished.wait(10000));
        ASSERT_EQ(dlg->GetResultList()->count(), c.folders) << c.extension;
        // The last row is "old" in both cases: row 0 for "BAK", row 1 for "*", where the starting
        // folder comes first.
        dlg->GetResultList()->setCurrentRow(c.folders - 1);
        QSignalSpy built(m_app.get(), &CViewerApp::listBuilt);
        QTest::mouseClick(dlg->findChild<QPushButton*>("folder"), Qt::LeftButton);
        ASSERT_TRUE(built.wait(10000));
        WaitIdle();
        EXPECT_EQ(m_app->GetValues().folder, FolderText() + "/old/");
        EXPECT_EQ(m_app->GetKinds().GetSelection(), m_app->GetKinds().GetKindCount() + c.row) << c.extension;
        EXPECT_EQ(m_app->GetDrawingList().GetCount(), c.files) << c.extension;
        // The next pass expects the dialog to look in the starting folder again, so the window has
        // to go back there first.
        m_app->GoToFolder(FolderText());
        WaitIdle();
    }
    // The typed "BAK" is kept in lower case, and the later search for "*" has put nothing in front
    // of it.
    EXPECT_EQ(m_app->GetValues().customExtensions.front(), "bak");
}

TEST_F(FindTargetTest, FavoritesAddOnceAndAFolderGoneIsDropped)
{
    EXPECT_FALSE(Frame()->GetCommandState(kCmdOrganizeFavorites).bEnabled);
    Run(kCmdAddFavorite);
    Run(kCmdAddFavorite);
    ASSERT_EQ(m_app->GetValues().favorites, std::vector<std::string>{FolderText()});
    EXPECT_TRUE(Frame()->GetCommandState(kCmdOrganizeFavorites).bEnabled);
    EXPECT_EQ(MenuTexts(192), (QStringList{"お気に入りに追加(&A)", "お気に入りの整理(&O)...", "-",
                                           QString::fromStdString("&1 " + FolderText())}));

    // The entry is added directly because this folder does not exist. Its command is enabled all
    // the same, since the list now has two entries, while offset 2 lies past the end. Only running
    // the command drops the entry.
    m_app->EditValues().favorites.push_back(FolderText() + "/gone");
    EXPECT_TRUE(Frame()->GetCommandState(kCmdFirstFavorite + 1).bEnabled);
    EXPECT_FALSE(Frame()->GetCommandState(kCmdFirstFavorite + 2).bEnabled);
    Run(kCmdFirstFavorite + 1);
    EXPECT_EQ(m_app->GetValues().favorites, std::vector<std::string>{FolderText()});
}

TEST_F(FindTargetTest, HistoryHoldsTheFoldersShownAndItsMenu)
{
    ASSERT_EQ(m_app->GetValues().history, std::vector<std::string>{FolderText()});
    EXPECT_EQ(MenuTexts(193), QStringList{QString::fromStdString("&1 " + FolderText())});  // no clear yet
    const std::string other = m_dir.path().toStdString();
    m_app->GoToFolder(other);
    WaitIdle();
    // The newest folder stands first, so offset 1 in the command below leads back to the starting
    // folder.
    EXPECT_EQ(m_app->GetValues().history, (std::vector<std::string>{other, FolderText()}));
    EXPECT_EQ(MenuTexts(193), (QStringList{QString::fromStdString("&1 " + other), QString::fromStdString("&2 " + FolderText()),
                                          "-", "履歴のクリア(&C)"}));
    Run(kCmdFirstHistory + 1);
    EXPECT_EQ(m_app->GetValues().folder, FolderText() + "/");
    // Clearing keeps the folder now shown, so the history is left with one entry and not empty.
    Run(kCmdHistoryClear);
    EXPECT_EQ(m_app->GetValues().history, std::vector<std::string>{FolderText()});
}

}  // namespace
