// The settings and file dialogs in the started window: each opened by its command, changed and
// closed, then the application, the cells and the settings file checked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "app/memorysettingsstore.h"
#include "app/ui/dialogcommands.h"
#include "app/ui/fileextdlg.h"
#include "app/ui/tests/windowfixture.h"
#include "info/ui/csvdlg.h"
#include "info/ui/informationdlg.h"
#include "options/ui/dividedlg.h"
#include "options/ui/optionpage.h"
#include "options/ui/optviewpage.h"
#include "options/ui/textextdlg.h"
#include "options/ui/zupropertysheet.h"
#include "resources/commandids.h"
#include "tests/dialogshots.h"

namespace {

// Runs fn on the modal dialog of type T once it is open (it must close it).
template <class T>
void OnModal(std::function<void(T*)> fn)
{
    // The function sits behind a shared_ptr because it has to name itself when it re-arms the
    // timer. This call only schedules the first look and returns, so tests call it before the
    // command that opens the dialog.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [fn, poll] {
        // A modal widget of another type, or none yet, counts as not found, and the search goes on
        // every 10 ms. That lets two searches for different types run side by side, each taking
        // its own dialog.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            fn(dialog);
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    // The first look also goes through the event loop, so fn runs inside whatever loop is turning
    // then, such as that of the open dialog. Locals captured by reference must still exist at that
    // time.
    QTimer::singleShot(0, *poll);
}

class WindowDialogs : public CWindowFixture {
protected:
    // Ends the application before reading, so the text is what is on disk after the exit. Tests
    // call it once their checks on the running application are done.
    std::string Settings()
    {
        m_app->ExitInstance();
        return ReadWholeFile(SettingsPath());
    }
};

TEST_F(WindowDialogs, OptionSheetReachesTheCellsAndTheSettings)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    int pages = 0;
    // No look has this number, so the check below fails if the callback did not run or did not get
    // this far.
    int lookWhileOpen = -1;
    OnModal<CZuPropertySheet>([&](CZuPropertySheet* sheet) {
        pages = sheet->GetPageCount();
        auto* option = static_cast<COptionPage*>(sheet->GetPage(0));
        auto* view = static_cast<COptViewPage*>(sheet->GetPage(1));
        EXPECT_EQ(option->GetMemo()->currentIndex(), 2);  // "Memo" 4
        // The box's index is not the stored number: index 5 comes back as 25 in the values and as
        // "Memo=25" in the file.
        option->GetMemo()->setCurrentIndex(5);
        option->GetBackGroup()->button(1)->click();
        option->GetAreaGroup()->button(1)->click();
        view->GetFamilyGroup()->button(3)->click();
        // Read before accept(), so the 3 expected below shows that a click on the view page takes
        // effect while the sheet is still open.
        lookWhileOpen = m_app->GetLook();
        sheet->accept();
    });
    // The spy has to exist before the command runs, or a page load reported during the command
    // would be missed.
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    ASSERT_TRUE(m_app->GetMainFrame()->ExecuteCommand(kCmdOptions));
    WaitIdle(&loaded);
    EXPECT_EQ(pages, 2);  // no touch screen: no pan page
    EXPECT_EQ(lookWhileOpen, 3);
    EXPECT_EQ(m_app->GetValues().memo, 25);
    EXPECT_EQ(m_app->GetValues().clrBack, 0xFFFFFFu);
    ASSERT_NE(m_app->GetCell(0), nullptr);
    ASSERT_NE(m_app->GetCell(0)->GetDocument(), nullptr);
    // Goes past the application's values to the document's own store, which proves that the colour
    // reached a drawing already shown in a cell.
    EXPECT_EQ(m_app->GetCell(0)->GetDocument()->GetStore().m_options.clrBackground, 0xFFFFFFu);
    const std::string text = Settings();
    // These are the stored forms: the colour as six lower-case hex digits without a prefix, the
    // look as the plain number 3 seen while the sheet was open.
    for (const char* line : {"Back_Color=ffffff", "Memo=25", "View_Area=1", "ApplicationLook=3"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(WindowDialogs, CancelUndoesTheLooksTriedOnTheViewPage)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    OnModal<CZuPropertySheet>([&](CZuPropertySheet* sheet) {
        auto* view = static_cast<COptViewPage*>(sheet->GetPage(1));
        view->GetFamilyGroup()->button(5)->click();
        // Family button 5 with colour index 1 gives look 6, while button 3 alone gave 3 in the
        // test above. The colour box therefore counts towards the look number too.
        view->GetColourStyle()->setCurrentIndex(1);
        EXPECT_EQ(m_app->GetLook(), 6);  // "Office 2007" "Black" at once
        auto* option = static_cast<COptionPage*>(sheet->GetPage(0));
        option->GetBackGroup()->button(1)->click();
        sheet->reject();
    });
    // The checks follow without a wait, so they rely on the command returning after the sheet has
    // been closed.
    m_app->GetMainFrame()->ExecuteCommand(kCmdOptions);
    EXPECT_EQ(m_app->GetLook(), 0);
    // The background button was clicked as well but is not tried out like the look: after the
    // cancel the value is still 0.
    EXPECT_EQ(m_app->GetValues().clrBack, 0u);
    EXPECT_NE(Settings().find("ApplicationLook=0"), std::string::npos);
}

TEST_F(WindowDialogs, TextExtensionsAreStoredAndActive)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    OnModal<CTextExtDlg>([](CTextExtDlg* dialog) {
        dialog->GetList()->item(1)->setCheckState(Qt::Checked);  // CSV
        dialog->accept();
    });
    m_app->GetMainFrame()->ExecuteCommand(kCmdTextDisplay);
    // Only CSV was ticked in the dialog, so "txt" was active beforehand and must stay, in front of
    // the new one.
    EXPECT_EQ(m_app->GetValues().activeTextExtensions, (std::vector<std::string>{"txt", "csv"}));
    // The '#' of the key is written as %23, so "%232" is key "#2". List row 1 is stored under
    // number 2, as the keys count from one.
    EXPECT_NE(Settings().find("%232=1 CSV"), std::string::npos);  // "#2"
}

TEST_F(WindowDialogs, CustomDivisionShowsItsGrid)
{
    if (!CopyDrawings(3))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    OnModal<CDivideDlg>([](CDivideDlg* dialog) {
        dialog->GetColumnsBox()->setValue(3);
        dialog->GetRowsBox()->setValue(4);
        dialog->accept();
    });
    Run(kCmdDivideSettings);
    // The mode kept is the custom one and not the id of the command that opened the dialog. The
    // cells per page follow from the grid: 3 columns by 4 rows are 12.
    EXPECT_EQ(m_app->GetValues().divideMode, kCmdDivideCustom);
    EXPECT_EQ(m_app->GetValues().columns, 3);
    EXPECT_EQ(m_app->GetValues().rows, 4);
    EXPECT_EQ(m_app->GetValues().cellsPerPage, 12);
    // Chosen while a page loads (ignored by page commands then): the grid follows once the
    // page is there.
    OnModal<CDivideDlg>([](CDivideDlg* dialog) {
        // Only the columns are changed, so the rows must come up as the 4 chosen before. The
        // result is 2 by 4, or 8 cells.
        dialog->GetColumnsBox()->setValue(2);
        dialog->accept();
    });
    m_app->LoadPage();
    // Without a load in progress the rest would only repeat the first case, so the test stops here
    // if the page is already there.
    ASSERT_TRUE(m_app->IsLoading());
    m_app->GetMainFrame()->ExecuteCommand(kCmdDivideSettings);
    // Waits at most 500 times 10 ms, about 5 seconds, for the new grid to be taken over. If it
    // does not come, the loop just ends and the check on the columns reports it.
    for (int i = 0; i < 500 && m_app->GetValues().columns != 2; ++i)
        QTest::qWait(10);
    WaitIdle();
    EXPECT_EQ(m_app->GetValues().columns, 2);
    EXPECT_EQ(m_app->GetValues().cellsPerPage, 8);
    const std::string text = Settings();
    EXPECT_NE(text.find("Divide_X=2"), std::string::npos);
    EXPECT_NE(text.find("Divide_Y=4"), std::string::npos);
}

TEST_F(WindowDialogs, KindDialogFromTheKindBoxSelectsTheMultipleKinds)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    // The entry for several kinds comes after the single ones in the box, and the same number is
    // the selection the kind table reports for it.
    const int multiple = m_app->GetKinds().GetKindCount() + 1;
    const int before = m_app->GetKinds().GetSelection();
    // Cancel returns the box to the kind in force.
    OnModal<CFileExtDlg>([](CFileExtDlg* dialog) { dialog->reject(); });
    QComboBox* box = m_app->GetMainFrame()->GetToolBar()->GetKindBox();
    box->setCurrentIndex(multiple);
    // Setting the index in code does not emit activated(), which Qt keeps for a choice by the
    // user, so the test emits it itself.
    emit box->activated(multiple);
    QTest::qWait(100);
    EXPECT_EQ(m_app->GetKinds().GetSelection(), before);
    EXPECT_EQ(box->currentIndex(), before);

    bool stayed = false;
    OnModal<CFileExtDlg>([&](CFileExtDlg* dialog) {
        // "任意(&O)" with an empty box: refused.
        dialog->GetCustomBox()->setChecked(true);
        dialog->GetExtensionBox()->setCurrentText(QString());
        dialog->accept();
        // Both halves are needed: a dialog closed by accept() would be hidden and have the result
        // Accepted. The value is kept and checked after the command, as the dialog is used further
        // here.
        stayed = dialog->isVisible() && dialog->result() != QDialog::Accepted;
        dialog->GetCustomBox()->setChecked(false);
        EXPECT_TRUE(dialog->GetList()->isEnabled());
        dialog->ApplyGroup(kCmdFirstKindGroup + 3);  // "JW_CAD図面": JWW and JWC
        dialog->accept();
    });
    QSignalSpy built(m_app.get(), &CViewerApp::listBuilt);
    m_app->GetMainFrame()->ExecuteCommand(kCmdKindDialog);
    // The signal may already have come while the command ran, and wait() only sees later ones.
    // Hence the count is looked at first; the other waits on a spy here do the same.
    ASSERT_TRUE(built.count() > 0 || built.wait(5000));
    WaitIdle();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(m_app->GetKinds().GetSelection(), multiple);
    EXPECT_EQ(box->currentIndex(), multiple);
    EXPECT_EQ(m_app->GetDrawingList().GetCount(), 2);  // the JWW drawings
    const std::string text = Settings();
    // Kinds that were not chosen are written too, with 0, so the file holds the state of each of
    // the two kinds checked.
    EXPECT_NE(text.find(".jww=1"), std::string::npos) << text;
    EXPECT_NE(text.find(".dxf=0"), std::string::npos);
}

TEST_F(WindowDialogs, PropertiesOfTheSelectedDrawing)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    CMainFrame* frame = m_app->GetMainFrame();
    EXPECT_FALSE(frame->GetCommandState(kCmdProperties).bEnabled);  // nothing selected
    m_app->SelectOnly(0);
    ASSERT_TRUE(frame->GetCommandState(kCmdProperties).bEnabled);
    // The texts are copied out while the dialog is open, since its list cannot be relied on after
    // accept().
    std::vector<std::pair<QString, QString>> rows;
    OnModal<CInformationDlg>([&](CInformationDlg* dialog) {
        QTreeWidget* list = dialog->GetList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.emplace_back(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
        EXPECT_EQ(list->columnWidth(0), 104);
        ShootDialog(*dialog, QStringLiteral("properties"));
        dialog->accept();
    });
    QSignalSpy ready(m_app->GetDialogCommands(), &CDialogCommands::propertiesReady);
    // Opens the dialog by its shortcut, Alt+Enter, so the key binding is tested along with the
    // command.
    QTest::keyClick(frame, Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(ready.count() > 0 || ready.wait(5000));
    // The callback comes from its own 10 ms timer and not from the signal, so the rows may be
    // filled a little later than propertiesReady.
    QTest::qWait(50);
    // An ASSERT, because row 4 is read below and a shorter list would be indexed past its end.
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0].first, QStringLiteral("保存場所"));
    EXPECT_EQ(rows[0].second.toStdString() + "/", Folder().string() + "/");
    EXPECT_TRUE(rows[1].second.endsWith(QStringLiteral(" Bytes")));
    EXPECT_EQ(rows[4].first, QStringLiteral("バージョン"));
    EXPECT_FALSE(rows[4].second.isEmpty());

    // In the file list, without a cell's document: the file's own rows.
    Run(kCmdListDetails);
    m_app->SelectOnly(1);
    ASSERT_TRUE(frame->GetCommandState(kCmdProperties).bEnabled);
    rows.clear();
    OnModal<CInformationDlg>([&](CInformationDlg* dialog) {
        for (int i = 0; i < dialog->GetList()->topLevelItemCount(); ++i)
            rows.emplace_back(dialog->GetList()->topLevelItem(i)->text(0), dialog->GetList()->topLevelItem(i)->text(1));
        dialog->accept();
    });
    // The signal of the first dialog is still counted. Left in, it would satisfy the check below
    // before the second dialog had opened.
    ready.clear();
    frame->ExecuteCommand(kCmdProperties);
    ASSERT_TRUE(ready.count() > 0 || ready.wait(5000));
    QTest::qWait(50);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_TRUE(rows[1].second.endsWith(QStringLiteral(" Bytes")));
}

TEST_F(WindowDialogs, CsvExportWritesTheChosenColumns)
{
    if (!CopyDrawings(3))
        GTEST_SKIP() << "no corpus drawings";
    // Written before Start() so that the application finds it when it starts. The UTF-8 switch is
    // what the byte order mark at the head of the export is checked against.
    WriteSettings("[Files]\nCSV_UTF8=1\n");
    Start();
    const std::string out = m_dir.path().toStdString() + "/list.csv";
    int asked = 0;
    m_app->GetDialogCommands()->SetSaveFileChooser([&](const std::string& initial) {
        EXPECT_EQ(initial, m_app->GetValues().folder + "Zumira.csv");
        // The first time cancelled: the options come again.
        return ++asked == 1 ? std::string() : out;
    });
    int shown = 0;
    // Kept under a name and captured by reference so that it can pass itself on for the second
    // showing. It has to outlive both dialogs, which it does by standing in the test body.
    const std::function<void(CCsvDlg*)> fill = [&](CCsvDlg* dialog) {
        ++shown;
        dialog->GetButton(3)->click();  // "<<"
        dialog->GetAvailableList()->setCurrentRow(4);  // "[5] ﾌｧｲﾙ名+拡張子"
        // The order of these moves is the order of the columns: the name goes first and the
        // running number second. This gives the title line below and the settings "#1" = 5 and
        // "#2" = 1.
        dialog->GetButton(0)->click();
        dialog->GetAvailableList()->setCurrentRow(0);  // "[1] 連番"
        dialog->GetButton(0)->click();
        EXPECT_FALSE(dialog->GetNameEdit()->isEnabled());
        dialog->accept();
        // Armed again only after the first showing, whose file choice is cancelled. The second is
        // given a file name, so no third dialog would come for a further search.
        if (shown == 1)
            OnModal<CCsvDlg>(fill);
    };
    OnModal<CCsvDlg>(fill);
    QSignalSpy finished(m_app->GetDialogCommands(), &CDialogCommands::exportFinished);
    m_app->GetMainFrame()->ExecuteCommand(kCmdExportCsv);
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_EQ(shown, 2);
    const std::string csv = ReadWholeFile(out);
    // The title line, then one line per drawing: its name quoted, its running number not.
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF" "ファイル名,連番\r\n", 0), 0u) << csv;
    // One title line and three drawings make four line ends, which also shows that the last line
    // is terminated.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);
    // Drawings are numbered from 1, so 3 is the last one's number. The quote before the comma and
    // none after it show which column is quoted.
    EXPECT_NE(csv.find(".jww\",3\r\n"), std::string::npos) << csv;
    const std::string text = Settings();
    EXPECT_NE(text.find("%231=5"), std::string::npos) << text;  // "#1"
    // The line end is part of the search, as "=1" alone would also match a number such as 12.
    EXPECT_NE(text.find("%232=1\n"), std::string::npos);
}

TEST_F(WindowDialogs, CsvExportThatCannotBeWrittenSaysWhyAndLeavesNothing)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    WriteSettings("[CSV]\n%231=3\n%232=0\n");
    Start();
    namespace fs = std::filesystem;
    const fs::path root = m_dir.path().toStdString();
    std::ofstream(root / "plain") << "x";
    fs::create_directories(root / "locked");
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const struct {
        fs::path target;
        bool skip;
    } cases[] = {
        {root / "plain" / "x.csv", false},       // a file where a folder should be
        {root / "locked" / "x.csv", geteuid() == 0},  // a folder without write permission; root writes anyway
    };
    for (const auto& c : cases) {
        if (c.skip)
            continue;
        m_app->GetDialogCommands()->SetSaveFileChooser([&](const std::string&) { return c.target.string(); });
        // Accepted as it opens, with the columns taken from the settings written above. Both
        // searches are armed before the command, and the message box is found once the options
        // dialog has gone.
        OnModal<CCsvDlg>([](CCsvDlg* dialog) { dialog->accept(); });
        QString reason;
        OnModal<QMessageBox>([&](QMessageBox* box) {
            reason = box->text() + box->informativeText();
            box->accept();
        });
        QSignalSpy finished(m_app->GetDialogCommands(), &CDialogCommands::exportFinished);
        m_app->GetMainFrame()->ExecuteCommand(kCmdExportCsv);
        ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
        QTest::qWait(100);
        EXPECT_FALSE(finished[0][0].toBool());
        EXPECT_TRUE(reason.contains(QStringLiteral("x.csv"))) << reason.toStdString();
        // After a failed export the command must be available again, or the next round of the loop
        // could not start one.
        EXPECT_TRUE(m_app->GetMainFrame()->GetCommandState(kCmdExportCsv).bEnabled);
    }
    fs::permissions(root / "locked", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(root / "locked"));  // nothing half-written beside the target
}

TEST(FileExtDialog, OpensWithTheKindsAndTakesAScreenshot)
{
    UseApplicationFont();
    CMemorySettingsStore store;
    store.SetInt("Ext", ".dxf", 0);
    CKindTable kinds;
    kinds.Build(store, [](std::string_view) { return false; });
    tagVIEWERSETTINGS settings;
    // Given in lower case, while the box below shows "BAK": the dialog displays the first of the
    // stored extensions in capitals.
    settings.customExtensions = {"bak", "old"};
    CFileExtDlg dialog(MakeKindDialogValues(kinds, settings), kinds);
    ASSERT_EQ(dialog.GetList()->count(), kinds.GetKindCount());
    EXPECT_EQ(dialog.GetList()->item(4)->text(), QStringLiteral("JWW"));
    EXPECT_TRUE(dialog.GetList()->item(4)->isSelected());
    EXPECT_FALSE(dialog.GetList()->item(3)->isSelected());  // DXF, switched off
    EXPECT_EQ(dialog.GetExtensionBox()->currentText(), QStringLiteral("BAK"));
    EXPECT_FALSE(dialog.GetExtensionBox()->isEnabled());
    // The custom choice and the list exclude each other: ticking the box enables the extension
    // field and disables the list.
    dialog.GetCustomBox()->setChecked(true);
    EXPECT_TRUE(dialog.GetExtensionBox()->isEnabled());
    EXPECT_FALSE(dialog.GetList()->isEnabled());
    dialog.GetCustomBox()->setChecked(false);
    dialog.ApplyGroup(kCmdFirstKindGroup + 5);  // "画像"
    // Rows outside 8 to 12 must be off as well. Row 4, JWW, was selected at the start, so this
    // shows that a group replaces the selection and does not add to it.
    for (int row = 0; row < dialog.GetList()->count(); ++row)
        EXPECT_EQ(dialog.GetList()->item(row)->isSelected(), row >= 8 && row <= 12) << row;
    ShootDialog(dialog, QStringLiteral("filekinds"));
}

}  // namespace
