// The window driven by commands and keys: divisions, pages, the loading flag, selection, the
// status panes, the enable states of commands not built yet, the exit with its settings and its
// temporary folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTreeWidget>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <chrono>
#include <QFile>
#include <QTest>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "app/ui/tests/windowfixture.h"
#include "browse/ui/counterdlg.h"
#include "resources/commandids.h"

namespace {

// Each test copies corpus drawings into the fixture's folder, starts the application on it, and
// drives it with commands, simulated input or direct calls. Pages load in the background, so
// cells, pane texts and command states are read only after a wait. Run covers that wait for a
// command; after a key, a wheel turn or a direct call the test uses WaitIdle, often with a
// QSignalSpy on pageLoaded that was made or cleared before the trigger. Slots count from zero
// within the page, list indexes from zero within the folder, and the two agree only while the
// first page is shown. A test skips itself when CopyDrawings cannot supply its files.
class ViewerAppTest : public CWindowFixture {};

// Ten files fit into sixteen cells, so there is one page. GetCellCount gives the cells in use, 10,
// and not the division, which is cellsPerPage.
TEST_F(ViewerAppTest, StartsOnTheFolderWithSixteenCells)
{
    if (!CopyDrawings(10))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    EXPECT_EQ(m_app->GetValues().cellsPerPage, 16);
    EXPECT_EQ(m_app->GetCellCount(), 10);
    EXPECT_EQ(PaneText(EStatusPane::Page), "1 / 1");
    EXPECT_EQ(PaneText(EStatusPane::Count), "10 Files");
    EXPECT_EQ(PaneText(EStatusPane::Selection), "");
    EXPECT_TRUE(std::filesystem::is_directory(m_app->GetTempFolder()));
    for (int slot = 0; slot < 10; ++slot) {
        ASSERT_NE(m_app->GetCell(slot), nullptr);
        EXPECT_NE(m_app->GetCell(slot)->GetDocument(), nullptr) << slot;
    }
}

// Ten files at four a page split into 4 + 4 + 2: three pages, the last with two cells. Previous is
// disabled on the first page and next on the last.
TEST_F(ViewerAppTest, DivisionsAndPagesByCommandAndKey)
{
    if (!CopyDrawings(10))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    Run(kCmdDivide4);
    EXPECT_EQ(m_app->GetCellCount(), 4);
    EXPECT_EQ(PaneText(EStatusPane::Page), "1 / 3");
    CMainFrame* frame = m_app->GetMainFrame();
    EXPECT_FALSE(frame->GetCommandState(kCmdPrevPage).bEnabled);
    EXPECT_TRUE(frame->GetCommandState(kCmdNextPage).bEnabled);

    // The spy has to exist before the key is sent, otherwise a load that ends early would go
    // unrecorded.
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    QTest::keyClick(frame, Qt::Key_F6);
    WaitIdle(&loaded);
    EXPECT_EQ(PaneText(EStatusPane::Page), "2 / 3");
    Run(kCmdNextPage);
    EXPECT_EQ(PaneText(EStatusPane::Page), "3 / 3");
    EXPECT_EQ(m_app->GetCellCount(), 2);
    EXPECT_FALSE(frame->GetCommandState(kCmdNextPage).bEnabled);
    Run(kCmdNextPage);  // nothing after the last page
    EXPECT_EQ(PaneText(EStatusPane::Page), "3 / 3");

    // The same spy serves several loads, so the signals of the earlier ones are dropped before
    // each new trigger.
    loaded.clear();
    QTest::keyClick(frame, Qt::Key_F5);
    WaitIdle(&loaded);
    EXPECT_EQ(PaneText(EStatusPane::Page), "2 / 3");
    // Eleven files at four a page still make three pages, so only the count pane can show that the
    // folder was read again, while page 2 stays valid.
    std::filesystem::copy_file(m_app->GetDrawingList().GetPath(0), Folder() / "0new.jww");
    loaded.clear();
    QTest::keyClick(frame, Qt::Key_F8);  // the folder read again, the page kept
    WaitIdle(&loaded);
    EXPECT_EQ(PaneText(EStatusPane::Count), "11 Files");
    EXPECT_EQ(PaneText(EStatusPane::Page), "2 / 3");

    Run(kCmdDivide1);
    EXPECT_EQ(m_app->GetCellCount(), 1);
    // The page shown before the divisions changed began at index 4, and index 4 lies within the
    // first nine files. Eleven files at nine a page make two pages, hence 1 of 2.
    Run(kCmdDivide9);
    EXPECT_EQ(m_app->GetCellCount(), 9);
    EXPECT_EQ(PaneText(EStatusPane::Page), "1 / 2");
}

// Eight files at four a page fill exactly two pages, so every slot of the second page must hold a
// document, however early or late that document was read.
TEST_F(ViewerAppTest, APrefetchedPageShowsEveryDocument)
{
    if (!CopyDrawings(8))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    Run(kCmdDivide4);
    QTest::qWait(500);  // time for the next page to be read ahead
    Run(kCmdNextPage);
    ASSERT_EQ(m_app->GetCellCount(), 4);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_NE(m_app->GetCell(slot)->GetDocument(), nullptr) << slot;
}

// Twelve files at four a page start their pages at index 0, 4 and 8. A second command that was
// obeyed or queued would end at 8; staying at 4 shows that it was dropped.
TEST_F(ViewerAppTest, PageCommandsWhileLoadingAreIgnored)
{
    if (!CopyDrawings(12))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    Run(kCmdDivide4);
    CMainFrame* frame = m_app->GetMainFrame();
    // Sent straight to the frame without waiting, so that the next command can arrive while this
    // page is still loading.
    frame->ExecuteCommand(kCmdNextPage);
    ASSERT_TRUE(m_app->IsLoading() || PaneText(EStatusPane::Page) == "2 / 3");
    frame->ExecuteCommand(kCmdNextPage);  // arrives while the first one loads
    WaitIdle();
    EXPECT_EQ(m_app->GetPageState().GetFirstIndex(), 4);
}

TEST_F(ViewerAppTest, SelectionByClicksAndKeys)
{
    if (!CopyDrawings(10))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    // Slot 3 is the fourth cell. The page starts at index 0, so it shows list entry 3.
    CDrawView* third = m_app->GetCell(3);
    ASSERT_NE(third, nullptr);
    QTest::mouseClick(third, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_TRUE(third->IsSelected());
    EXPECT_EQ(m_app->GetCurrentFile(), m_app->GetDrawingList().GetPath(3));
    // The plain click before this set the anchor at slot 3, so Shift extends the selection from 3
    // to 6 with both ends included.
    QTest::mouseClick(m_app->GetCell(6), Qt::LeftButton, Qt::ShiftModifier, QPoint(40, 40));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m_app->GetCell(i)->IsSelected(), i >= 3 && i <= 6) << i;
    // Ctrl takes slot 4 out of 3 to 6 and leaves 3, 5 and 6, which the pane counts as three. With
    // several files selected GetCurrentFile gives an empty string instead of picking one of them.
    QTest::mouseClick(m_app->GetCell(4), Qt::LeftButton, Qt::ControlModifier, QPoint(40, 40));
    EXPECT_FALSE(m_app->GetCell(4)->IsSelected());
    EXPECT_TRUE(PaneText(EStatusPane::Selection).startsWith("3 個のファイルを選択 "));
    EXPECT_EQ(m_app->GetCurrentFile(), "");

    QTest::keyClick(m_app->GetMainFrame(), Qt::Key_A, Qt::ControlModifier);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(m_app->GetCell(i)->IsSelected()) << i;
    EXPECT_TRUE(PaneText(EStatusPane::Selection).startsWith("10 個のファイルを選択 "));

    // Space without a modifier replaces the selection as a plain click does. Cell 3 was selected
    // by Ctrl+A just before, so finding it unselected shows that the old selection was dropped.
    m_app->GetCell(2)->setFocus();
    QTest::keyClick(m_app->GetCell(2), Qt::Key_Space);
    EXPECT_TRUE(m_app->GetCell(2)->IsSelected());
    EXPECT_FALSE(m_app->GetCell(3)->IsSelected());
}

// Sixteen files at nine a page leave seven for the second page. A cancelled load still has to end
// in an orderly state: the loading flag falls and the page pane names the new page, not the one
// that was left.
TEST_F(ViewerAppTest, CancelKeepsTheCellsLoadedSoFar)
{
    if (!CopyDrawings(16))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    Run(kCmdDivide9);
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    m_app->GetMainFrame()->ExecuteCommand(kCmdNextPage);
    // Called with no wait after the command, so that the cancel comes as early in the load as
    // possible.
    m_app->GetCounter()->Cancel();
    WaitIdle(&loaded);
    EXPECT_FALSE(m_app->IsLoading());
    EXPECT_EQ(PaneText(EStatusPane::Page), "2 / 2");
    // Every cell that has a document shows it; none is left half-made.
    for (int slot = 0; slot < m_app->GetCellCount(); ++slot)
        ASSERT_NE(m_app->GetCell(slot), nullptr);
}

// A cellsPerPage of 0 means the file list is shown in place of cells. The count pane stays filled
// there, while the page pane is empty because a list has no pages.
TEST_F(ViewerAppTest, TabGoesToTheFileListAndBackToTheLastDivision)
{
    if (!CopyDrawings(4))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    CDrawView* cell = m_app->GetCell(0);
    cell->setFocus();
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    QTest::keyClick(cell, Qt::Key_Tab);
    WaitIdle(&loaded);
    EXPECT_EQ(m_app->GetValues().cellsPerPage, 0);
    EXPECT_EQ(m_app->GetCellCount(), 0);
    ASSERT_NE(m_app->GetFileList(), nullptr);
    EXPECT_TRUE(m_app->GetFileList()->isVisible());
    EXPECT_EQ(m_app->GetFileList()->GetModel().rowCount(), 4);
    EXPECT_EQ(PaneText(EStatusPane::Count), "4 Files");
    EXPECT_EQ(PaneText(EStatusPane::Page), "");
    EXPECT_TRUE(m_app->GetMainFrame()->GetCommandState(kCmdListDetails).bChecked);

    // Select-all in the list fills the selection pane through the drawing list's bytes.
    Run(kCmdSelectAll);
    EXPECT_TRUE(PaneText(EStatusPane::Selection).startsWith("4 個のファイルを選択 "));
    // Another list command changes the style of the list that is open and leaves cellsPerPage at
    // 0, so the division to return to is not lost.
    Run(kCmdListList);
    EXPECT_EQ(m_app->GetFileList()->GetListStyle(), 0);
    EXPECT_EQ(m_app->GetValues().cellsPerPage, 0);

    loaded.clear();
    // GetFileList returns null once the cells are back, so pointers taken from the list must be
    // fetched again after each switch.
    QWidget* list = m_app->GetFileList()->GetListCtrl();
    list->setFocus();
    // The list may pass the focus on to an inner widget, so the key goes to the widget that really
    // has it. The list itself is used only when no widget reports the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list, Qt::Key_Tab);
    WaitIdle(&loaded);
    EXPECT_EQ(m_app->GetValues().cellsPerPage, 16);
    EXPECT_EQ(m_app->GetCellCount(), 4);
    EXPECT_EQ(m_app->GetFileList(), nullptr);
}

TEST_F(ViewerAppTest, TabInTheFolderTreeSwitchesToTheFileList)
{
    if (!CopyDrawings(3))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    QWidget* tree = m_app->GetFolderView()->GetTree();
    // The folder tree has the focus right after the start, and the test depends on it. Tab must
    // then open the file list instead of moving along Qt's usual focus chain.
    ASSERT_EQ(QApplication::focusWidget(), tree);
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    QTest::keyClick(tree, Qt::Key_Tab);
    WaitIdle(&loaded);
    EXPECT_EQ(m_app->GetValues().cellsPerPage, 0);
    ASSERT_NE(m_app->GetFileList(), nullptr);
}

TEST_F(ViewerAppTest, APipeAnOddNameAndThousandsOfFilesNeitherBlockNorCrash)
{
    if (!CopyDrawings(3))
        GTEST_SKIP() << "no corpus drawings";
    const std::filesystem::path folder = Folder();
    // Opening a pipe for reading normally blocks until somebody writes to it, and nobody does
    // here. A loader that opened it like a plain file would hang the test.
    ASSERT_EQ(mkfifo((folder / "0pipe.jww").c_str(), 0600), 0);
    // The bytes FF and FE never occur in valid UTF-8, so the path survives only if it is kept as
    // bytes and not passed through a text conversion. The dot also ends the second escape; a hex
    // digit in its place would be read as part of it.
    std::filesystem::copy_file(CorpusFiles("jww", {".jww"}).front(), folder / "1\xff\xfe.jww");
    for (int i = 0; i < 3000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "z%04d.jww", i);
        std::ofstream(folder / name) << "not a drawing";
    }
    Start();
    // Three drawings, the pipe, the odd name and 3000 text files make 3005. At 16 a page that is
    // 187 full pages and one of 13, so 188.
    EXPECT_EQ(PaneText(EStatusPane::Count), "3005 Files");
    EXPECT_EQ(PaneText(EStatusPane::Page), "1 / 188");
    ASSERT_EQ(m_app->GetCellCount(), 16);
    // A file that cannot be loaded still gets a document, and the failure is a flag on it. That
    // differs from a file that is gone when the page is loaded, whose cell is null.
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_NE(m_app->GetCell(slot)->GetDocument(), nullptr) << slot;
    EXPECT_TRUE(m_app->GetCell(0)->GetDocument()->IsLoadFailed());   // the pipe: its icon
    EXPECT_FALSE(m_app->GetCell(1)->GetDocument()->IsLoadFailed());  // the odd name opens
    Run(kCmdNextPage);
    EXPECT_EQ(PaneText(EStatusPane::Page), "2 / 188");
}

TEST_F(ViewerAppTest, TheBlackLookReachesTheFolderPaneAndTheCellsAndIsStored)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    // The second argument marks the look as the user's choice. Only then does it reach GetValues
    // and the settings file, and the file is read here without an exit in between, so it must be
    // written at once.
    m_app->ApplyLook(6, true);
    WaitIdle();
    EXPECT_EQ(m_app->GetLookColours().treeBack, 0xD5D5D5u);
    EXPECT_EQ(m_app->GetLookColours().treeText, 0u);
    EXPECT_EQ(m_app->GetFolderFrame()->GetCaptionColours().captionFrom, 0x606060u);
    EXPECT_EQ(m_app->GetValues().applicationLook, 6);
    EXPECT_NE(ReadWholeFile(SettingsPath()).find("ApplicationLook=6"), std::string::npos);
    m_app->ApplyLook(0, false);  // not chosen by the user: not stored
    EXPECT_EQ(m_app->GetValues().applicationLook, 6);
}

TEST_F(ViewerAppTest, WheelScrollBarAndFileBoxTurnThePages)
{
    if (!CopyDrawings(10))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    Run(kCmdDivide4);
    CMainFrame* frame = m_app->GetMainFrame();
    CClientArea* client = frame->GetClient();
    // A point 50 pixels in from the right edge and halfway down.
    const QPoint overCells(client->width() - 50, client->height() / 2);
    // Each turn makes its own spy before the event is sent, so the wait belongs to that turn
    // alone. A delta of 120 is one notch of an ordinary wheel in Qt; negative turns towards the
    // user and goes to the next page.
    const auto wheel = [&](int delta) {
        QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
        QWheelEvent event(QPointF(overCells), QPointF(client->mapToGlobal(overCells)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(client, &event);
        WaitIdle(&loaded);
    };
    wheel(-120);
    EXPECT_EQ(PaneText(EStatusPane::Page), "2 / 3");
    wheel(120);
    EXPECT_EQ(PaneText(EStatusPane::Page), "1 / 3");

    QScrollBar* bar = frame->GetPageScrollBar();
    ASSERT_TRUE(frame->IsPageScrollBarShown());
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    // triggerAction takes the route of a user's click in the bar's groove and emits
    // actionTriggered, which setValue alone does not. The bar counts files and not pages, so one
    // page step from 0 gives value 4, the same as the first index.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    WaitIdle(&loaded);
    EXPECT_EQ(m_app->GetPageState().GetFirstIndex(), 4);
    EXPECT_EQ(bar->value(), 4);

    loaded.clear();
    frame->GetToolBar()->GetFileBox()->setCurrentIndex(9);
    // QComboBox emits activated only when a user chooses an entry, not on setCurrentIndex, so the
    // test emits it itself. Index 9 at four a page lies on the third page, and that file also
    // becomes the current one.
    emit frame->GetToolBar()->GetFileBox()->activated(9);
    WaitIdle(&loaded);
    EXPECT_EQ(PaneText(EStatusPane::Page), "3 / 3");
    EXPECT_EQ(m_app->GetCurrentFile(), m_app->GetDrawingList().GetPath(9));
}

TEST_F(ViewerAppTest, OnlyTheChangedCellIsReloadedWhenTheWindowIsActivatedAgain)
{
    if (!CopyDrawings(4))
        GTEST_SKIP() << "no corpus drawings";
    // The settings are read at the start, so they have to be written before it.
    WriteSettings("[Settings]\nSort=3\n");  // by size: the caption shows the size text
    Start();
    // Reloading is detected by comparing pointers. Holding the shared pointers keeps the old
    // documents alive, so a new document cannot be given the address of an old one and pass for
    // unchanged.
    std::vector<std::shared_ptr<CDrawDoc>> before;
    for (int slot = 0; slot < 4; ++slot)
        before.push_back(m_app->GetCell(slot)->GetDocument());
    const std::string changed = m_app->GetDrawingList().GetPath(1);
    // A whole hour ahead, so that the change is visible whatever the resolution of the file
    // system's time stamps.
    const auto later = std::filesystem::last_write_time(changed) + std::chrono::hours(1);
    std::filesystem::last_write_time(changed, later);
    std::filesystem::remove(m_app->GetDrawingList().GetPath(2));  // a file gone keeps its cell

    m_app->RefreshChangedCells();
    WaitIdle();
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(m_app->GetCell(slot)->GetDocument() == before[static_cast<size_t>(slot)], slot != 1) << slot;
    EXPECT_NE(m_app->GetCell(1)->GetCaption().indexOf("KB"), -1) << m_app->GetCell(1)->GetCaption().toStdString();
}

// Files 1 to 3 are selected, file 2 is removed and a new one is added. The total stays at six, the
// selection falls to two, and the new file does not join it.
TEST_F(ViewerAppTest, AChangeOnDiskKeepsTheSelectionOfTheFilesStillThere)
{
    if (!CopyDrawings(6))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    Run(kCmdDivide4);
    m_app->SelectOnly(1);
    m_app->SelectRange(3);
    const std::string kept = m_app->GetDrawingList().GetPath(3);
    std::filesystem::remove(m_app->GetDrawingList().GetPath(2));
    std::filesystem::copy_file(kept, Folder() / "zz-new.jww");
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    m_app->RefreshFolderContents();
    WaitIdle(&loaded);
    EXPECT_EQ(PaneText(EStatusPane::Count), "6 Files");
    EXPECT_TRUE(PaneText(EStatusPane::Selection).startsWith("2 個のファイルを選択 "));
    // The removal shifts the positions, so the file is looked up by its path. Its list index can
    // serve as a slot because the first page is shown.
    const int index = m_app->GetDrawingList().FindPath(kept);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(m_app->GetCell(index)->IsSelected());
}

// All five rows are selected and one file goes. The pane and the list's own selection model are
// checked separately, since both must follow the re-read folder and agree on four.
TEST_F(ViewerAppTest, TheFileListKeepsItsSelectionThroughAChangeOnDisk)
{
    if (!CopyDrawings(5))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    Run(kCmdListDetails);
    Run(kCmdSelectAll);
    std::filesystem::remove(m_app->GetDrawingList().GetPath(0));
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    m_app->RefreshFolderContents();
    WaitIdle(&loaded);
    EXPECT_EQ(PaneText(EStatusPane::Count), "4 Files");
    EXPECT_TRUE(PaneText(EStatusPane::Selection).startsWith("4 個のファイルを選択 "));
    EXPECT_EQ(m_app->GetFileList()->GetListCtrl()->GetSelectionModel()->selectedRows().size(), 4);
}

TEST_F(ViewerAppTest, TheWindowFollowsFilesAddedAndRemovedOnDisk)
{
    if (!CopyDrawings(3))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    const std::string first = m_app->GetDrawingList().GetPath(0);
    std::filesystem::copy_file(first, Folder() / "added.jww");
    // No refresh is called here; the application has to notice the new file by itself. The
    // condition also asks for the end of loading, because the count alone does not tell that the
    // cells are ready.
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneText(EStatusPane::Count) == "4 Files" && !m_app->IsLoading(); }, 10000));
    EXPECT_EQ(m_app->GetCellCount(), 4);
    Run(kCmdListDetails);
    std::filesystem::remove(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return PaneText(EStatusPane::Count) == "3 Files" && !m_app->IsLoading(); }, 10000));
    EXPECT_EQ(m_app->GetFileList()->GetModel().rowCount(), 3);
}

// The page, sort and exit commands of a folder of drawings are enabled.
TEST_F(ViewerAppTest, PageSortAndExitCommandsAreEnabled)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    CMainFrame* frame = m_app->GetMainFrame();
    for (const int id : {kCmdDivide4, kCmdWindowUpdate, kCmdSortNameAsc, kCmdExit, kCmdSelectAll})
        EXPECT_TRUE(frame->GetCommandState(id).bEnabled) << id;
    // No settings were written for this test, so the check marks show the state of a first start:
    // by name ascending, sixteen cells.
    EXPECT_TRUE(frame->GetCommandState(kCmdSortNameAsc).bChecked);
    EXPECT_TRUE(frame->GetCommandState(kCmdDivide16).bChecked);
}

// A feature's target is asked after the frame and before the application, and only while added.
TEST_F(ViewerAppTest, AFeatureTargetDecidesItsOwnCommands)
{
    // A number no menu has and no other target claims.
    static constexpr int kCmdNoOne = 39999;
    // Claims a single number and returns false for every other, which lets the frame go on to the
    // next target. In OnCommand the short circuit leaves the counter alone for foreign numbers,
    // and the increment makes the result true for its own.
    struct CCountingTarget : CCommandTarget {
        int nRuns = 0;
        bool OnCommand(int id) override { return id == kCmdNoOne && ++nRuns > 0; }
        bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) override
        {
            if (id != kCmdNoOne)
                return false;
            state.bEnabled = true;
            return true;
        }
    } target;
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    CMainFrame* frame = m_app->GetMainFrame();
    // The frame gets the address of a local object and lives longer than the test body, so the
    // target has to be removed before the function ends.
    frame->AddCommandTarget(&target);
    EXPECT_TRUE(frame->GetCommandState(kCmdNoOne).bEnabled);
    EXPECT_TRUE(frame->ExecuteCommand(kCmdNoOne));
    EXPECT_EQ(target.nRuns, 1);
    EXPECT_TRUE(frame->GetCommandState(kCmdDivide4).bEnabled);  // the application still answers
    frame->RemoveCommandTarget(&target);
    // With the target gone nobody claims the number, so the command reports false and the counter
    // stays at 1.
    EXPECT_FALSE(frame->ExecuteCommand(kCmdNoOne));
    EXPECT_EQ(target.nRuns, 1);
}

// Unlike the file list, this state also empties the count pane and disables sorting. The next
// division command alone brings back the cells and the count.
TEST_F(ViewerAppTest, NoDisplayClosesTheCellsAndTheDivisionBringsThemBack)
{
    if (!CopyDrawings(5))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    Run(kCmdNoDisplay);
    EXPECT_EQ(m_app->GetCellCount(), 0);
    EXPECT_EQ(PaneText(EStatusPane::Page), "");
    EXPECT_EQ(PaneText(EStatusPane::Count), "");
    EXPECT_FALSE(m_app->GetMainFrame()->GetCommandState(kCmdSortNameAsc).bEnabled);
    Run(kCmdDivide4);
    EXPECT_EQ(m_app->GetCellCount(), 4);
    EXPECT_EQ(PaneText(EStatusPane::Count), "5 Files");
}

TEST_F(ViewerAppTest, SortByCommandReordersThePage)
{
    if (!CopyDrawings(6))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    const std::string first = m_app->GetDrawingList().GetPath(0);
    Run(kCmdSortNameDesc);
    // With six files the reversed order moves the first entry from index 0 to index 5.
    EXPECT_EQ(m_app->GetDrawingList().GetPath(5), first);
    EXPECT_EQ(m_app->GetValues().sort, 0);
}

TEST_F(ViewerAppTest, ExitWritesTheSettingsAndRemovesTheTemporaryFolder)
{
    if (!CopyDrawings(3))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    Run(kCmdDivide9);
    // The path is copied while the application still runs, because it is needed after
    // ExitInstance.
    const std::string temp = m_app->GetTempFolder();
    ASSERT_TRUE(std::filesystem::is_directory(temp));
    m_app->ExitInstance();
    EXPECT_FALSE(std::filesystem::exists(temp));
    const std::string text = ReadWholeFile(SettingsPath());
    // The setting does not hold the cell count itself: nine cells are written as 32777, and the
    // next test reads 32776 as four.
    EXPECT_NE(text.find("Divide_Mode=32777"), std::string::npos) << text;
    EXPECT_NE(text.find("[Workspace]"), std::string::npos);
}

TEST_F(ViewerAppTest, ShiftAtStartForgetsTheBarLayoutOnly)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    WriteSettings("[Settings]\nDivide_Mode=32776\n[Workspace]\nToolbar=xyz\n");
    tagAPPSTART start;
    // Shift is passed in as a start value, so no real key has to be held. The division from the
    // same file is still obeyed; only the stored bar layout is dropped, and the exit must not
    // write it back.
    start.bShiftHeld = true;
    Start(start);
    EXPECT_EQ(m_app->GetValues().cellsPerPage, 4);
    m_app->ExitInstance();
    const std::string text = ReadWholeFile(SettingsPath());
    EXPECT_EQ(text.find("xyz"), std::string::npos) << text;
}

// LoadPage works from the list as it stands and does not read the folder again. The missing file
// leaves a null cell in its slot, so the others keep their places and callers must check GetCell
// for null.
TEST_F(ViewerAppTest, AFileGoneSinceTheListingLeavesItsCellEmpty)
{
    if (!CopyDrawings(4))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    std::filesystem::remove(m_app->GetDrawingList().GetPath(1));
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    m_app->LoadPage();  // the page again, the list as it was
    WaitIdle(&loaded);
    EXPECT_EQ(m_app->GetCell(1), nullptr);
    for (const int slot : {0, 2, 3})
        EXPECT_NE(m_app->GetCell(slot), nullptr) << slot;
}

TEST_F(ViewerAppTest, AVanishedFolderGivesAnEmptyWindow)
{
    if (!CopyDrawings(3))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    // This deletes the folder itself along with its files. The count pane then becomes empty and
    // does not read 0 Files.
    std::filesystem::remove_all(Folder());
    Run(kCmdWindowUpdate);
    EXPECT_EQ(m_app->GetCellCount(), 0);
    EXPECT_EQ(PaneText(EStatusPane::Count), "");
}

}  // namespace

namespace {

// Qt's own buttons speak the window's language.
TEST_F(ViewerAppTest, QtsOwnButtonsAreJapanese)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    // Made after the start, so that the buttons take their texts with the application's
    // translation in place. For Yes only the beginning is compared, since an access key may follow
    // the word.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "キャンセル");
    EXPECT_TRUE(buttons.button(QDialogButtonBox::Yes)->text().startsWith(QStringLiteral("はい")))
        << buttons.button(QDialogButtonBox::Yes)->text().toStdString();
}

}  // namespace
