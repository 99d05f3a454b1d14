// The file list window offscreen: fill, header clicks, selection by mouse and keys kept in the
// drawing list's bytes, the keys' commands, the context menu, the drag data and the bands.
#include "browse/ui/filelistview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QListView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <cstdio>

#include "browse/tests/tempfolder.h"
#include "resources/commandids.h"

namespace {

// Passed in through the settings and expected back when Tab is pressed, so the test shows that the
// view sends the stored command and not a fixed one.
constexpr int kLastDivide = 32777;

class FileListViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The sizes make the orders differ: by name the rows are a, b, c, by size c (5), a (999),
        // b (1000). Together they give the 2004 bytes that the selection test expects.
        ASSERT_TRUE(m_folder.AddFile("b.jww", 1000, 2000));
        ASSERT_TRUE(m_folder.AddFile("a.jww", 999, 3000));
        ASSERT_TRUE(m_folder.AddFile("c.txt", 5, 1000));
        ASSERT_TRUE(m_list.Build(m_folder.GetPath(), {"*"}, false, 1, {}));
        m_selection.Reset();
        // The view gets this pool instead of one of its own choosing, so the tests can wait for
        // its jobs.
        m_pool.setMaxThreadCount(2);
        m_view = std::make_unique<CFileListView>(m_list, m_selection, nullptr, &m_pool);
        m_view->resize(800, 400);
        m_view->show();
        m_settings.lastDivide = kLastDivide;
        m_settings.textExtensions = {"txt"};
    }
    void TearDown() override
    {
        // The jobs are waited for before the view goes, so none of them is still running while it
        // is destroyed.
        m_pool.waitForDone();
        m_view.reset();
    }
    QTableView* Table() const { return m_view->GetListCtrl()->GetTableView(); }
    QString RowName(int row) const { return m_view->GetModel().index(row, 0).data().toString(); }
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // table. Modifiers choose between a plain, an adding (Ctrl) and an extending (Shift) click.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect rect = Table()->visualRect(m_view->GetModel().index(row, 1));
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    // First the workers finish, then the results they posted to this thread are delivered. The
    // other way round, results posted during the wait would stay in the queue.
    void Drain()
    {
        m_pool.waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    // The order matters: the selection is built on the list, and the view uses list, selection and
    // pool. Each is declared after what it needs and so is destroyed before it.
    CBrowseTestFolder m_folder;
    CDrawingList m_list;
    CDrawingSelection m_selection{m_list};
    QThreadPool m_pool;
    std::unique_ptr<CFileListView> m_view;
    tagLISTSETTINGS m_settings;
};

}  // namespace

TEST_F(FileListViewTest, FillShowsRowsAndSelectsTheCurrentFile)
{
    QSignalSpy changed(m_view.get(), &CFileListView::selectionChanged);
    m_list.SetSelected(0, true);  // bytes left from the cells are cleared
    // The full path is compared, and b.jww is the second of three names, which is why row 1 is
    // expected as current below.
    m_settings.currentFile = m_folder.GetPath() + "b.jww";
    m_view->Fill(m_settings);
    ASSERT_EQ(m_view->GetModel().rowCount(), 3);
    EXPECT_EQ(RowName(0), "a.jww");
    EXPECT_EQ(Table()->model()->headerData(6, Qt::Horizontal).toString(), QString::fromUtf8("情報2"));
    EXPECT_EQ(m_selection.GetSelectedCount(), 1);
    EXPECT_EQ(m_selection.GetCurrentFile(), m_folder.GetPath() + "b.jww");
    EXPECT_FALSE(m_list.IsSelected(0));
    EXPECT_EQ(Table()->selectionModel()->currentIndex().row(), 1);
    EXPECT_GE(changed.count(), 1);
    // The two information columns share what the first five leave.
    CZuListCtrl* ctrl = m_view->GetListCtrl();
    EXPECT_EQ(ctrl->GetColumnWidth(0), 140);
    EXPECT_EQ(ctrl->GetColumnWidth(5), ctrl->GetColumnWidth(6));
    EXPECT_GT(ctrl->GetColumnWidth(5), 120);
    // The stored values stay until the user sizes a column.
    EXPECT_EQ(m_view->GetColumnWidths(), m_settings.listWidth);
    // Made after Fill, so the widths that Fill sets itself are not counted, only the resize that
    // follows.
    QSignalSpy widths(m_view.get(), &CFileListView::columnWidthChanged);
    Table()->horizontalHeader()->resizeSection(5, 77);
    ASSERT_EQ(widths.count(), 1);
    EXPECT_EQ(widths.at(0).at(0).toInt(), 5);
    EXPECT_EQ(widths.at(0).at(1).toInt(), 77);
    EXPECT_EQ(m_view->GetColumnWidths()[5], 77);
    // Column 6 has a width on the screen but was not sized by the user, so its stored value is
    // still -1.
    EXPECT_EQ(m_view->GetColumnWidths()[6], -1);
}

TEST_F(FileListViewTest, InformationColumnsArrive)
{
    // Fill shows the rows at once and leaves the information to the pool; only after Drain can
    // each entry be expected to have it.
    m_view->Fill(m_settings);
    Drain();
    for (int e = 0; e < m_list.GetCount(); ++e)
        EXPECT_TRUE(m_view->GetModel().HasRowInfo(e)) << e;
}

TEST_F(FileListViewTest, HeaderClicksSortAndStore)
{
    m_view->Fill(m_settings);
    QSignalSpy sorts(m_view.get(), &CFileListView::sortChanged);
    QHeaderView* header = Table()->horizontalHeader();
    // Clicks the middle of a section. The position is taken from the header at each call, because
    // it depends on the widths and the scrolling.
    const auto clickHeader = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    };
    clickHeader(1);  // サイズ
    ASSERT_EQ(sorts.count(), 1);
    // The signal carries the number of the sort, not of the column: column 1 gives 3. takeFirst
    // also empties the spy, so the later count of 0 speaks for the second click alone.
    EXPECT_EQ(sorts.takeFirst().at(0).toInt(), 3);
    EXPECT_EQ(RowName(0), "c.txt");
    EXPECT_EQ(RowName(1), "a.jww");  // 999 before 1,000
    EXPECT_EQ(RowName(2), "b.jww");
    clickHeader(3);  // 属性: sorts, stores nothing
    EXPECT_EQ(sorts.count(), 0);
    // The view is sorted by column 3 all the same; only the signal that would have the sort stored
    // is left out.
    EXPECT_EQ(m_view->GetSortedColumn(), 3);
}

TEST_F(FileListViewTest, MouseAndKeysSelectInTheBytes)
{
    // No current file is set, so the test starts with nothing selected.
    m_view->Fill(m_settings);
    QSignalSpy changed(m_view.get(), &CFileListView::selectionChanged);
    ClickRow(0);
    EXPECT_TRUE(m_list.IsSelected(m_view->GetModel().GetEntry(0)));
    EXPECT_EQ(m_selection.GetSelectedCount(), 1);
    EXPECT_EQ(m_selection.GetSelectedBytes(), 999);
    ClickRow(2, Qt::ControlModifier);
    EXPECT_EQ(m_selection.GetSelectedCount(), 2);
    // With two files selected there is no single current file, and the path is empty.
    EXPECT_EQ(m_selection.GetCurrentFile(), "");
    // A plain click drops the two selected rows and makes row 0 the anchor; Shift+Down then
    // extends from it to row 1.
    ClickRow(0);
    QTest::keyClick(Table(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(m_selection.GetSelectedCount(), 2);  // rows 0 and 1
    EXPECT_TRUE(m_list.IsSelected(m_view->GetModel().GetEntry(1)));
    EXPECT_FALSE(m_list.IsSelected(m_view->GetModel().GetEntry(2)));
    // The current row is 1 after the extension. The first Down goes to row 2 and drops the range,
    // the second finds no further row and stays there.
    QTest::keyClick(Table(), Qt::Key_Down);
    QTest::keyClick(Table(), Qt::Key_Down);
    EXPECT_EQ(m_selection.GetSelectedCount(), 1);
    EXPECT_EQ(m_selection.GetCurrentFile(), m_list.GetPath(m_view->GetModel().GetEntry(2)));
    m_view->SelectAll();
    EXPECT_EQ(m_selection.GetSelectedCount(), 3);
    // 999 + 1000 + 5 bytes.
    EXPECT_EQ(m_selection.GetSelectedBytes(), 2004);
    EXPECT_GE(changed.count(), 5);
    // A sort keeps the selection, which lives in the bytes.
    m_view->SetListStyle(0);
    EXPECT_EQ(m_view->GetListCtrl()->GetFlowView()->selectionModel()->selectedRows().size(), 3);
}

TEST_F(FileListViewTest, KeysSendTheirCommands)
{
    m_view->Fill(m_settings);
    QSignalSpy commands(m_view.get(), &CFileListView::commandRequested);
    // Takes the newest command off the spy, or gives 0 when there is none. A key that sends
    // nothing therefore reads as 0 and not as the command of the key before it.
    const auto last = [&] { return commands.isEmpty() ? 0 : commands.takeLast().at(0).toInt(); };
    QTest::keyClick(Table(), Qt::Key_Return);  // nothing selected: nothing
    EXPECT_EQ(last(), 0);
    ClickRow(0);
    ASSERT_EQ(m_selection.GetSelectedCount(), 1);
    // Each key is pressed with exactly one file selected, since the Return key sends nothing for
    // none or for several, as the checks before and after the loop show.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, kCmdOpenWithApp}, {Qt::Key_Enter, Qt::ControlModifier, kCmdDivide1},
        {Qt::Key_Delete, Qt::NoModifier, kCmdDelete},       {Qt::Key_F2, Qt::NoModifier, kCmdRename},
        {Qt::Key_Tab, Qt::NoModifier, kLastDivide},
    };
    for (const auto& c : cases) {
        QTest::keyClick(Table(), c.key, c.modifiers);
        EXPECT_EQ(last(), c.command) << c.key;
    }
    // Ctrl adds row 1 to row 0, which makes two selected files.
    ClickRow(1, Qt::ControlModifier);
    QTest::keyClick(Table(), Qt::Key_Return);  // two selected: nothing
    EXPECT_EQ(last(), 0);
    // A double click on the row last pressed (Qt matches the two presses by row).
    const QRect rect = Table()->visualRect(m_view->GetModel().index(1, 1));
    QTest::mouseDClick(Table()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(last(), kCmdOpenWithApp);
}

TEST_F(FileListViewTest, ContextMenuWithAndWithoutSelection)
{
    m_view->Fill(m_settings);
    QSignalSpy menus(m_view.get(), &CFileListView::contextMenuRequested);
    QWidget* viewport = Table()->viewport();
    // The point lies in the empty area below the three rows, so the menu is asked for without a
    // file, at the mouse position.
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(10, 300), viewport->mapToGlobal(QPoint(10, 300)));
    QApplication::sendEvent(viewport, &mouse);
    ASSERT_EQ(menus.count(), 1);
    EXPECT_FALSE(menus.at(0).at(0).toBool());
    EXPECT_EQ(menus.at(0).at(1).toPoint(), viewport->mapToGlobal(QPoint(10, 300)));
    ClickRow(1);
    // The keyboard's event carries no useful position. The menu is expected at the selected row
    // instead: 5 pixels in from the left of its name cell, at the cell's bottom edge.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), Table()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(Table(), &key);
    ASSERT_EQ(menus.count(), 2);
    EXPECT_TRUE(menus.at(1).at(0).toBool());
    const QRect rect = Table()->visualRect(m_view->GetModel().index(1, 0));
    EXPECT_EQ(menus.at(1).at(1).toPoint(), viewport->mapToGlobal(QPoint(rect.left() + 5, rect.bottom())));
}

TEST_F(FileListViewTest, DragDataOfTheSelection)
{
    m_view->Fill(m_settings);
    // Without a selection there is no data object at all, so no drag can start with an empty list.
    EXPECT_EQ(m_view->MakeDragData(), nullptr);
    // Row 1 is left out on purpose: the data must hold the selected files and not the range
    // between them.
    ClickRow(0);
    ClickRow(2, Qt::ControlModifier);
    const auto data = m_view->MakeDragData();
    ASSERT_NE(data, nullptr);
    const QList<QUrl> urls = data->urls();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].toLocalFile().toStdString(), m_folder.GetPath() + "a.jww");
    EXPECT_EQ(urls[1].toLocalFile().toStdString(), m_folder.GetPath() + "c.txt");
}

TEST_F(FileListViewTest, NameThatIsNotUtf8KeepsItsPath)
{
    // The bytes FF and FE do not occur in UTF-8, so the name cannot survive a trip through
    // QString. The path has to come from the list's own bytes.
    const std::string name = "\xff\xfe.jww";
    ASSERT_TRUE(m_folder.AddFile(name, 10));
    // The list was built in SetUp, before this file existed, so it is built again.
    ASSERT_TRUE(m_list.Build(m_folder.GetPath(), {"*"}, false, 1, {}));
    m_view->Fill(m_settings);
    // The row is found by U+FFFD, the character Qt shows for bytes it cannot decode. If no row has
    // it, -1 remains and the ASSERT ends the test before the click.
    int row = -1;
    for (int r = 0; r < m_view->GetModel().rowCount(); ++r)
        if (RowName(r).contains(QChar(0xFFFD)))
            row = r;
    ASSERT_GE(row, 0);
    ClickRow(row);
    EXPECT_EQ(m_selection.GetCurrentFile(), m_folder.GetPath() + name);
    const auto data = m_view->MakeDragData();
    ASSERT_NE(data, nullptr);
    // The raw bytes are percent-encoded one by one, so the receiving program gets back the very
    // name on the disk.
    EXPECT_TRUE(data->data("text/uri-list").contains("%FF%FE.jww"));
    // QTemporaryDir cannot remove a name that is not UTF-8.
    unlink((m_folder.GetPath() + name).c_str());
}

TEST_F(FileListViewTest, BandsContinueBelowTheLastRow)
{
    // The other colours stay zero; only the two for every second row are set, one for plain
    // columns and one for the sorted column.
    tabLOOKCOLOURS look{};
    look.altRow = 0x0000FF;        // red as 0x00BBGGRR
    look.altSortedRow = 0xFF0000;  // blue
    m_view->SetRowColours(look);
    m_view->Fill(m_settings);  // sorted by name: column 0 is marked
    // Lets the layout and painting run before the picture is taken.
    QApplication::processEvents();
    const QImage image = Table()->viewport()->grab().toImage();
    const int h = m_view->GetListCtrl()->GetRowHeight();
    // 5 pixels inside column 2, which is not sorted; the sorted column 0 begins at the left edge,
    // so x = 5 lies in it.
    const int xPlain = Table()->columnViewportPosition(2) + 5;
    const int xSorted = 5;
    // Samples the middle of a row: with a height of 20, row 4 is read at y = 4 * 20 + 10 = 90.
    // This counts on an unscrolled view and one image pixel per logical pixel.
    const auto at = [&](int x, int row) { return QColor(image.pixel(x, row * h + h / 2)); };
    // Rows 4 and 5 are below the three files.
    EXPECT_EQ(at(xPlain, 4), QColor(255, 255, 255));
    // Rows count from 0, so the odd row 5 has the second colour. The low byte of 0x0000FF is red,
    // hence (255, 0, 0).
    EXPECT_EQ(at(xPlain, 5), QColor(255, 0, 0));
    // The sorted column is marked on the even rows too, with a grey instead of white.
    EXPECT_EQ(at(xSorted, 4), QColor(0xEB, 0xEB, 0xEB));
    EXPECT_EQ(at(xSorted, 5), QColor(0, 0, 255));
}

TEST_F(FileListViewTest, ListStyleKeepsRowsSelectionAndKeys)
{
    m_view->Fill(m_settings);
    ClickRow(1);
    // Style 0 shows the flow view and hides the table, style 1 does the opposite. Both must show
    // the same current row and selection after the change.
    m_view->SetListStyle(0);
    EXPECT_EQ(m_view->GetListStyle(), 0);
    QListView* flow = m_view->GetListCtrl()->GetFlowView();
    EXPECT_TRUE(flow->isVisible());
    EXPECT_FALSE(Table()->isVisible());
    EXPECT_EQ(flow->selectionModel()->currentIndex().row(), 1);
    EXPECT_EQ(m_selection.GetSelectedCount(), 1);
    QSignalSpy commands(m_view.get(), &CFileListView::commandRequested);
    // The keys go to the flow view itself, so its key handling is tested apart from the table's.
    QTest::keyClick(flow, Qt::Key_Tab);
    QTest::keyClick(flow, Qt::Key_Delete);
    ASSERT_EQ(commands.count(), 2);
    EXPECT_EQ(commands.at(0).at(0).toInt(), kLastDivide);
    EXPECT_EQ(commands.at(1).at(0).toInt(), kCmdDelete);
    // In list style a header click cannot happen and the size sort is by text.
    m_view->SetListStyle(1);
    EXPECT_TRUE(Table()->isVisible());
    EXPECT_EQ(m_selection.GetSelectedCount(), 1);
}

TEST_F(FileListViewTest, HundredThousandRows)
{
    constexpr int kRows = 100000;
    char name[16];
    // The names f0 to f99999 have at most six characters, which fits the buffer with its final
    // zero. The sizes repeat after every 1000 files, so the size sort meets many equal values.
    for (int i = 0; i < kRows; ++i) {
        std::snprintf(name, sizeof name, "f%d", i);
        ASSERT_TRUE(m_folder.AddFile(name, static_cast<uint64_t>(i % 1000)));
    }
    ASSERT_TRUE(m_list.Build(m_folder.GetPath(), {"*"}, false, 1, {}));
    m_view->Fill(m_settings);
    // The three files of SetUp are still in the folder.
    ASSERT_EQ(m_view->GetModel().rowCount(), kRows + 3);
    m_view->SelectAll();
    EXPECT_EQ(m_selection.GetSelectedCount(), kRows + 3);
    // The control's signal is sent directly, which sorts by size without having to hit the header
    // with the mouse. The selection must come through the sort complete, in the bytes and in the
    // table.
    emit m_view->GetListCtrl()->headerClicked(1);
    EXPECT_EQ(m_selection.GetSelectedCount(), kRows + 3);
    EXPECT_EQ(Table()->selectionModel()->selectedRows().size(), kRows + 3);
    QApplication::processEvents();
    // A new folder while the workers are busy: the old results never show.
    m_list.Clear();
    // The view is filled from an empty list without waiting for the jobs of the old one. Drain
    // then delivers what they still post, and no row may come of it.
    m_view->Fill(m_settings);
    Drain();
    EXPECT_EQ(m_view->GetModel().rowCount(), 0);
}
