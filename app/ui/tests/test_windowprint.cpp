// The print commands in the real window, offscreen and without a printer: the print dialog with
// the stored settings applied, a print of every page into a PDF file (the message that no printer
// is set, the file renamed into place, the page on screen kept, the settings stored), a job that
// cannot be put in place, a cancel, the preview page by page and its print button, a cancel of a
// running job, the printer set-up, and the list print with its font size check and its preview
// with the list's text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <fstream>
#include <sstream>

#include "app/ui/printtarget.h"
#include "app/ui/tests/windowfixture.h"
#include "browse/ui/counterdlg.h"
#include "display/ui/printoptdlg.h"
#include "display/ui/printpreviewdlg.h"
#include "resources/commandids.h"
#include "resources/messages.h"
#include "tools/ui/fileeditview.h"
#include "tools/ui/printlistdlg.h"

namespace {

// Sends print commands through the main frame of a started window and answers their dialogs from
// callbacks, so no dialog needs a user. A test first calls StartWith, then PrintWith, which
// installs the callback, runs the command and waits for the job's printFinished signal. Results
// are then checked from outside: the PDF in the test's folder, the settings file read back from
// disk, the values held by the application and the recorded message ids. Tests that count pages or
// read text from the PDF do so with external tools and leave out those checks where the tools are
// missing.
class WindowPrint : public CWindowFixture {
protected:
    // Starts on count drawings with the printer's PDF going into the test's folder; every
    // message the target shows is recorded.
    bool StartWith(size_t count, const std::string& settings = "")
    {
        if (!CopyDrawings(count))
            return false;
        // The settings must be on disk before Start so that the window comes up with them. The
        // print target is reached through the started application, so its folder and sink can only
        // be set afterwards.
        WriteSettings(settings);
        Start();
        Target().SetFileFolder(m_dir.path());
        Target().SetMessageSink([this](int id) { m_vecMessages.push_back(id); });
        return true;
    }

    // Valid only after Start: the pointer is dereferenced unchecked.
    CPrintTarget& Target() const { return *m_app->GetPrintTarget(); }

    // Runs a print command whose dialog run handles; waits for the job when one starts.
    EPrintResult PrintWith(int id, CPrintTarget::FRunDialog run)
    {
        // The runner's return value decides whether the command goes on: true carries it out,
        // false drops it. The runner stays installed afterwards, so lambdas that capture locals by
        // reference must not be run by a later command.
        Target().SetDialogRunner(std::move(run));
        // The spy has to exist before the command runs, or an early printFinished would be missed.
        QSignalSpy finished(&Target(), &CPrintTarget::printFinished);
        m_app->GetMainFrame()->ExecuteCommand(id);
        // No job after the command counts as a cancel. The printer set-up starts no job either, so
        // it gives Cancelled even when its dialog was accepted.
        if (!Target().IsPrinting())
            return EPrintResult::Cancelled;
        EXPECT_TRUE(finished.wait(60000));
        // After a timeout the spy is empty and the job is reported as Failed, besides the failed
        // expectation above. Otherwise the signal's first argument is the result.
        return finished.isEmpty() ? EPrintResult::Failed : finished.takeFirst().at(0).value<EPrintResult>();
    }

    // The name the target gives its output file. While the job runs the data is in
    // .drawings.pdf.part beside it, which several tests check is gone at the end.
    QString PdfPath() const { return m_dir.filePath(QStringLiteral("drawings.pdf")); }

    // Reads the file anew on each call, so it shows what was really stored and not what the
    // application holds in memory. A file that cannot be opened gives an empty string.
    std::string SettingsText() const
    {
        std::ifstream in(SettingsPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Message ids in the order shown. Tests compare the whole vector, so a repeated or additional
    // message fails them too.
    std::vector<int> m_vecMessages;
};

// Asks pdfinfo for the page count, or gives -1 when it does not start, does not end in 30 seconds
// or prints no "Pages:" line.
int PdfPages(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(30000))
        return -1;
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
    // Skips the six characters of "Pages:" and takes the rest of that line: "Pages:   5" gives "
    // 5", trimmed to 5.
    return at < 0 ? -1 : info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

// Both tools are required together, so a machine with only one of them skips the page counts as
// well as the text check.
bool HasPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

TEST_F(WindowPrint, TheDialogShowsTheStoredSettings)
{
    // Each value differs in its effect on the dialog: Date=0 clears one box, FileDate=1 ticks the
    // other, and Paper=8 0 must come back as A3 in portrait.
    if (!StartWith(5, "[Prints]\nDate=0\nFileDate=1\nColor=1\n[Printer]\nPaper=8 0\n"))
        GTEST_SKIP() << "no corpus drawings";
    bool shown = false;
    PrintWith(kCmdPrint, [&](QDialog& dialog) {
        shown = true;
        auto* options = dynamic_cast<CPrintOptDlg*>(&dialog);
        // EXPECT and not ASSERT inside the runners: ASSERT returns without a value, which a lambda
        // returning bool cannot do.
        EXPECT_NE(options, nullptr);
        EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("printDate"))->isChecked());
        EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("fileDate"))->isChecked());
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("colour"))->isChecked());
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("portrait"))->isChecked());
        // Nothing is selected: the selected drawings cannot be chosen, the page on screen is.
        EXPECT_FALSE(dialog.findChild<QRadioButton*>(QStringLiteral("range2"))->isEnabled());
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("range1"))->isChecked());
        EXPECT_EQ(options->GetPrinter().pageLayout().pageSize().id(), QPageSize::A3);
        dialog.show();
        // The dialog is shown without a loop of its own, so pending events are handled here to get
        // it laid out before the picture is taken.
        QCoreApplication::processEvents();
        dialog.grab().save(QStringLiteral("/tmp/zum-print-dialog.png"));
        return false;
    });
    EXPECT_TRUE(shown);
    // No printer on this machine: said once, and the job would go into a PDF file.
    EXPECT_EQ(m_vecMessages, std::vector<int>{kMsgNoDefaultPrinter});
}

TEST_F(WindowPrint, AllPagesIntoAPdfKeepThePageOnScreenAndStoreTheSettings)
{
    if (!StartWith(20))
        GTEST_SKIP() << "no corpus drawings";
    Run(kCmdDivide4);
    // Moves off the first page, to index 4 with four drawings a page. A job that left the window
    // on another page would then show in the check after printing.
    Run(kCmdNextPage);
    const int first = m_app->GetPageState().GetFirstIndex();
    ASSERT_EQ(first, 4);
    const EPrintResult result = PrintWith(kCmdPrint, [](QDialog& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("range0"))->setChecked(true);
        dialog.findChild<QRadioButton*>(QStringLiteral("colour"))->setChecked(true);
        // click() also emits clicked, which setChecked() does not, so this acts as a user's press
        // would.
        dialog.findChild<QRadioButton*>(QStringLiteral("landscape"))->click();
        dialog.accept();
        return true;
    });
    ASSERT_EQ(result, EPrintResult::Done);
    EXPECT_TRUE(QFileInfo::exists(PdfPath()));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral(".drawings.pdf.part"))));
    if (HasPoppler()) {
        // Rounds up to whole sheets: 20 drawings give (20 + 3) / 4 = 5, and 18 give 21 / 4 = 5 as
        // well.
        EXPECT_EQ(PdfPages(PdfPath()), (m_app->GetDrawingList().GetCount() + 3) / 4);
    }
    EXPECT_EQ(m_app->GetPageState().GetFirstIndex(), first);
    EXPECT_EQ(m_app->GetValues().printColor, 1);
    EXPECT_EQ(m_app->GetValues().printRange, 0);
    const std::string settings = SettingsText();
    EXPECT_NE(settings.find("Color=1"), std::string::npos) << settings;
    // The second number is the orientation, 1 for the landscape chosen in the dialog; portrait is
    // stored as 0.
    EXPECT_NE(settings.find("Paper=9 1"), std::string::npos) << settings;
}

TEST_F(WindowPrint, ACancelInTheCounterEndsTheJobAndLeavesNoFile)
{
    if (!StartWith(20))
        GTEST_SKIP() << "no corpus drawings";
    // One drawing a page makes more sheets than a divided page would, so there is a running job
    // left to cancel.
    Run(kCmdDivide1);
    Target().SetDialogRunner([](QDialog& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("range0"))->setChecked(true);
        return true;
    });
    // PrintWith is not used here because it returns only when the job has ended, and this test has
    // to act while it runs.
    QSignalSpy finished(&Target(), &CPrintTarget::printFinished);
    m_app->GetMainFrame()->ExecuteCommand(kCmdPrint);
    ASSERT_TRUE(Target().IsPrinting());
    // A second print waits for this one.
    EXPECT_FALSE(m_app->GetMainFrame()->GetCommandState(kCmdPrint).bEnabled);
    // The frame may own more than one counter dialog; the one that is running belongs to this job.
    CCounterDlg* counter = nullptr;
    for (CCounterDlg* each : m_app->GetMainFrame()->findChildren<CCounterDlg*>())
        if (each->IsRunning())
            counter = each;
    ASSERT_NE(counter, nullptr);
    counter->Cancel();
    // Cancel only asks the job to stop. The files and the command state are checked after
    // printFinished, when the job has cleaned up.
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(finished.takeFirst().at(0).value<EPrintResult>(), EPrintResult::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(PdfPath()));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral(".drawings.pdf.part"))));
    EXPECT_TRUE(m_app->GetMainFrame()->GetCommandState(kCmdPrint).bEnabled);
    // The cancel shows no message of its own; only the one about the missing printer is there.
    EXPECT_TRUE(m_vecMessages == std::vector<int>{kMsgNoDefaultPrinter});
}

TEST_F(WindowPrint, AJobThatCannotBePutInPlaceSaysSoAndLeavesNoPart)
{
    if (!StartWith(3))
        GTEST_SKIP() << "no corpus drawings";
    // A folder of the PDF's name, with something in it, stands where the file would go.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("drawings.pdf/keep")));
    const EPrintResult result = PrintWith(kCmdPrint, [](QDialog&) { return true; });
    EXPECT_EQ(result, EPrintResult::Failed);
    EXPECT_TRUE(QFileInfo(PdfPath()).isDir());
    EXPECT_TRUE(QFileInfo::exists(PdfPath() + QStringLiteral("/keep")));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral(".drawings.pdf.part"))));
    // The order matters: the missing printer is reported first, the failure only once the finished
    // file cannot be moved into place.
    EXPECT_EQ(m_vecMessages, (std::vector<int>{kMsgNoDefaultPrinter, kPrintFailedMessage}));
    EXPECT_TRUE(m_app->GetMainFrame()->GetCommandState(kCmdPrint).bEnabled);
}

TEST_F(WindowPrint, TheSetUpStoresPaperAndOrientation)
{
    if (!StartWith(2))
        GTEST_SKIP() << "no corpus drawings";
    bool shown = false;
    // The result is ignored, as no job starts; the captured flag proves that the right dialog came
    // up.
    PrintWith(kCmdPrintSetup, [&](QDialog& dialog) {
        auto* setup = dynamic_cast<QPageSetupDialog*>(&dialog);
        EXPECT_NE(setup, nullptr);
        shown = setup != nullptr;
        if (!setup)
            return false;
        // Set straight on the dialog's printer, without touching its widgets. JIS B4 is stored as
        // 12 and portrait as 0, hence "Paper=12 0" below.
        setup->printer()->setPageSize(QPageSize(QPageSize::JisB4));
        setup->printer()->setPageOrientation(QPageLayout::Portrait);
        return true;
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(m_app->GetValues().printerPaper, 12);
    EXPECT_EQ(m_app->GetValues().printerOrientation, 0);
    EXPECT_NE(SettingsText().find("Paper=12 0"), std::string::npos) << SettingsText();
}

TEST_F(WindowPrint, CancelInTheDialogPrintsNothingAndKeepsTheSettings)
{
    if (!StartWith(3))
        GTEST_SKIP() << "no corpus drawings";
    // Taken after Start, so that anything written while starting is already in it and only the
    // cancelled dialog could make a difference.
    const std::string before = SettingsText();
    EXPECT_EQ(PrintWith(kCmdPrint,
                        [](QDialog& dialog) {
                            dialog.findChild<QRadioButton*>(QStringLiteral("colour"))->setChecked(true);
                            return false;
                        }),
              EPrintResult::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(PdfPath()));
    EXPECT_EQ(SettingsText(), before);
    EXPECT_EQ(m_app->GetValues().printColor, 0);
}

TEST_F(WindowPrint, ThePreviewShowsTheSheetsPageByPageAndItsPrintButtonPrintsThem)
{
    if (!StartWith(10))
        GTEST_SKIP() << "no corpus drawings";
    Run(kCmdDivide4);
    int pages = -1;
    bool lastPainted = false;
    const EPrintResult result = PrintWith(kCmdPrintPreview, [&](QDialog& dialog) {
        // The runner is called twice for one command, first with the options and then with the
        // preview, and tells them apart by type.
        if (dynamic_cast<CPrintOptDlg*>(&dialog)) {
            dialog.findChild<QRadioButton*>(QStringLiteral("range0"))->setChecked(true);
            return true;
        }
        auto* preview = dynamic_cast<CPrintPreviewDlg*>(&dialog);
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return false;
        // The spy is set before show(), since pages are painted later from the event loop and the
        // first signal must not be lost.
        QSignalSpy painted(preview, &CPrintPreviewDlg::pagePainted);
        dialog.resize(900, 760);
        dialog.show();
        EXPECT_TRUE(painted.wait(60000));
        pages = preview->GetPageCount();
        // Page numbers start at 0, so the last of 3 pages is 2. The wait needs a new signal, not
        // the one from the first page.
        preview->ShowPage(pages - 1);
        lastPainted = painted.wait(60000) && preview->IsPagePainted();
        dialog.grab().save(QStringLiteral("/tmp/zum-print-preview.png"));
        // Nothing is written while only looking.
        EXPECT_FALSE(QFileInfo::exists(PdfPath()));
        // The print button closes the preview as accepted; that result is passed on and starts the
        // job.
        dialog.findChild<QPushButton*>(QStringLiteral("print"))->click();
        return dialog.result() == QDialog::Accepted;
    });
    EXPECT_EQ(pages, 3);  // 10 drawings, 4 a sheet
    EXPECT_TRUE(lastPainted);
    ASSERT_EQ(result, EPrintResult::Done);
    if (HasPoppler()) {
        EXPECT_EQ(PdfPages(PdfPath()), 3);
    }
}

TEST_F(WindowPrint, ClosingThePreviewPrintsNothing)
{
    if (!StartWith(3))
        GTEST_SKIP() << "no corpus drawings";
    const EPrintResult result = PrintWith(kCmdPrintPreview, [&](QDialog& dialog) {
        // Accepts the options so that the preview opens at all.
        if (dynamic_cast<CPrintOptDlg*>(&dialog))
            return true;
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("close"))->click();
        return false;
    });
    EXPECT_EQ(result, EPrintResult::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(PdfPath()));
}

TEST_F(WindowPrint, TheListPrintRefusesAFontSizeOutOfRangeAndPrintsTheList)
{
    if (!StartWith(3))
        GTEST_SKIP() << "no corpus drawings";
    // With the list on screen the same print command brings up the list dialog in place of the
    // drawing options.
    Run(kCmdListDetails);
    ASSERT_TRUE(m_app->GetMainFrame()->GetCommandState(kCmdPrint).bEnabled);
    const EPrintResult result = PrintWith(kCmdPrint, [](QDialog& dialog) {
        auto* list = dynamic_cast<CPrintListDlg*>(&dialog);
        EXPECT_NE(list, nullptr);
        if (!list)
            return false;
        auto* size = dialog.findChild<QComboBox*>(QStringLiteral("fontSize"));
        EXPECT_EQ(size->currentText(), QStringLiteral("12"));
        dialog.show();
        QCoreApplication::processEvents();
        dialog.grab().save(QStringLiteral("/tmp/zum-print-list-dialog.png"));
        size->setCurrentText(QStringLiteral("30"));
        dialog.accept();
        // Rejected is also the result of a dialog that was never closed, so the visibility check
        // is what proves it stayed open. It needs the show() above.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);  // still open
        EXPECT_TRUE(dialog.isVisible());
        size->setCurrentText(QStringLiteral("14"));
        // item1 in the dialog is entry 0 of printListItems, and its cleared flag is the leading 0
        // in "Option=0 1 14"; the 14 is the font size.
        dialog.findChild<QCheckBox*>(QStringLiteral("item1"))->setChecked(false);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        return dialog.result() == QDialog::Accepted;
    });
    ASSERT_EQ(result, EPrintResult::Done);
    EXPECT_EQ(m_app->GetValues().printListFontSize, 14);
    EXPECT_EQ(m_app->GetValues().printListItems[0].flag, 0);
    EXPECT_NE(SettingsText().find("Option=0 1 14"), std::string::npos) << SettingsText();
    if (!HasPoppler())
        return;
    QProcess process;
    // The "-" sends the text to standard output instead of a file. The first drawing's name must
    // be in it even with item1 switched off.
    process.start(QStringLiteral("pdftotext"), {PdfPath(), QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QString::fromStdString(m_app->GetDrawingList().GetEntry(0).m_strName))) << text.toStdString();
}

TEST_F(WindowPrint, TheListPreviewShowsThePagesAndTheTextAndItsPrintButtonPrintsTheList)
{
    if (!StartWith(5))
        GTEST_SKIP() << "no corpus drawings";
    Run(kCmdListDetails);
    QString shownText;
    bool painted = false;
    const EPrintResult result = PrintWith(kCmdPrintPreview, [&](QDialog& dialog) {
        // The list dialog comes first here and is accepted unchanged, then the same runner gets
        // the preview.
        if (dynamic_cast<CPrintListDlg*>(&dialog))
            return true;
        auto* preview = dynamic_cast<CPrintPreviewDlg*>(&dialog);
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return false;
        QSignalSpy paintedSpy(preview, &CPrintPreviewDlg::pagePainted);
        dialog.resize(900, 760);
        dialog.show();
        painted = paintedSpy.wait(60000) && preview->IsPagePainted();
        EXPECT_EQ(preview->GetPageCount(), 1);
        dialog.grab().save(QStringLiteral("/tmp/zum-print-list-preview.png"));
        auto* view = dialog.findChild<CFileEditView*>(QStringLiteral("fileEditView"));
        EXPECT_NE(view, nullptr);
        if (!view)
            return false;
        // The text view exists from the start but stays hidden until its action is triggered.
        EXPECT_FALSE(view->isVisible());
        QAction* text = nullptr;
        // The action is found by its label, so the shared constant must be the text the preview
        // really uses.
        for (QAction* action : dialog.findChildren<QAction*>())
            if (action->text() == QString::fromUtf8(kTextPreviewText))
                text = action;
        EXPECT_NE(text, nullptr);
        if (!text)
            return false;
        text->trigger();
        EXPECT_TRUE(view->isVisible());
        // Copied while the preview is open; the names are compared after the command has returned.
        shownText = view->toPlainText();
        QCoreApplication::processEvents();
        dialog.grab().save(QStringLiteral("/tmp/zum-print-list-text.png"));
        EXPECT_FALSE(QFileInfo::exists(PdfPath()));
        dialog.findChild<QPushButton*>(QStringLiteral("print"))->click();
        return dialog.result() == QDialog::Accepted;
    });
    EXPECT_TRUE(painted);
    for (int i = 0; i < m_app->GetDrawingList().GetCount(); ++i)
        EXPECT_TRUE(shownText.contains(QString::fromStdString(m_app->GetDrawingList().GetEntry(i).m_strName)))
            << shownText.toStdString();
    ASSERT_EQ(result, EPrintResult::Done);
    if (HasPoppler()) {
        EXPECT_EQ(PdfPages(PdfPath()), 1);
    }
}

}  // namespace
