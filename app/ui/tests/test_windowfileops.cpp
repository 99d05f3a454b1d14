// The file operations in the real window on a temporary folder, with private XDG folders (their
// own trash, associations and send-to folder) and recording scripts on PATH in place of the
// mailer, xdg-open and the user's programs, so that nothing real is mailed or started.
#include <QAbstractItemView>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QTreeWidget>

#include <fstream>
#include <sys/stat.h>

#include "app/ui/fileopstarget.h"
#include "app/ui/tests/windowfixture.h"
#include "platform/desktopopen.h"
#include "platform/processrunner.h"
#include "resources/commandids.h"
#include "resources/messages.h"
#include "tests/modalanswers.h"
#include "tools/archiver.h"
#include "tools/ui/labeledit.h"
#include "tools/ui/namedlg.h"

namespace {

namespace fs = std::filesystem;

// Each test arranges its files first and calls Start() itself, so the window comes up in the
// environment that SetUp has prepared. Programs started from it inherit the same variables and
// write to one log.
class WindowFileOpsTest : public CWindowFixture {
protected:
    void SetUp() override
    {
        const std::string root = m_dir.path().toStdString();
        // The old values are kept before any of them is changed. qgetenv() gives an empty value
        // for a variable that is not set, so TearDown puts it back as empty, which the XDG rules
        // treat like unset.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "PATH"})
            m_vecSaved.emplace_back(name, qgetenv(name));
        fs::create_directories(root + "/xdg/data/applications");
        fs::create_directories(root + "/xdg/config");
        fs::create_directories(root + "/bin");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(root + "/xdg/data"));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(root + "/xdg/config"));
        // No application of this machine is ever found: the data folders hold only the MIME
        // database.
        fs::create_directories(root + "/xdg/share");
        // With XDG_DATA_DIRS redirected, the MIME database would no longer be found, and file
        // types could not be told. The link brings back just this one folder.
        fs::create_directory_symlink("/usr/share/mime", root + "/xdg/share/mime");
        qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(root + "/xdg/share"));
        // Nothing here creates this folder, so no system-wide associations are found and only
        // those a test writes under xdg/config count.
        qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString(root + "/xdg/sys"));
        // The private folder goes in front, so the scripts win over installed programs of the same
        // name. The old path stays behind it because the tests still need real tools such as sh,
        // chattr and 7z.
        qputenv("PATH", QByteArray::fromStdString(root + "/bin:") + qgetenv("PATH"));
        for (const char* program : {"xdg-email", "xdg-open", "recorder"})
            WriteRecorder(program);
    }
    void TearDown() override
    {
        // The base class cleans up while the private environment is still in force; only then do
        // the real variables return.
        CWindowFixture::TearDown();
        for (const auto& [name, value] : m_vecSaved)
            qputenv(name, value);
    }

    // A script that appends its name and each argument, one a line, to the log.
    void WriteRecorder(const std::string& name)
    {
        // A call "recorder --open /a.jww" gives three lines: the name, the option and the path.
        // The name is fixed in the script's text, so a start through a link with another name
        // still logs the original one.
        const std::string path = m_dir.path().toStdString() + "/bin/" + name;
        std::ofstream(path) << "#!/bin/sh\n{ echo '" << name << "'; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> '"
                            << Log() << "'\n";
        // A file made by ofstream has no execute permission, and without it the script could not
        // be started.
        chmod(path.c_str(), 0755);
    }
    // The scripts append, so the log grows through a test. Later checks count the lines of earlier
    // calls too and skip them with mid().
    std::string Log() const { return m_dir.path().toStdString() + "/calls.log"; }
    // The lines the recorders wrote, once they have written the count expected.
    QStringList WaitForCalls(int lines)
    {
        QStringList result;
        (void)QTest::qWaitFor([&] {
            QFile file(QString::fromStdString(Log()));
            // Before the first call there is no log, which counts as zero lines. Empty parts are
            // dropped, so the line end after the last entry does not count as a line.
            result = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
            // More lines than expected end the wait as well, and the caller's comparison then
            // shows the surplus.
            return result.size() >= lines;
        }, 10000);
        // After 10 seconds the lines found so far are returned, so the caller's comparison fails
        // and prints them.
        return result;
    }
    void WriteFile(const std::string& relative, const std::string& text)
    {
        // The path is relative to the temporary folder, and missing parent folders are made, so a
        // test can place a file in the XDG folders with one call.
        const fs::path path = fs::path(m_dir.path().toStdString()) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    void ListMode()
    {
        Run(kCmdListDetails);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(m_app->GetFileList(), nullptr);
    }
    // Selects the rows of the file list whose entries hold these paths.
    void SelectInList(const std::vector<std::string>& paths)
    {
        CFileListView* list = m_app->GetFileList();
        QItemSelectionModel* selection = list->GetListCtrl()->GetSelectionModel();
        selection->clearSelection();
        for (const std::string& path : paths) {
            // A path is first turned into its index in the drawing list, then into the row of the
            // view's model, as the two need not be the same number. A path that is not listed ends
            // up below 0.
            const int row = list->GetModel().GetRow(m_app->GetDrawingList().FindPath(path));
            ASSERT_GE(row, 0) << path;
            // Without the Clear flag each call adds its row to those before, so several paths end
            // up selected together.
            selection->select(list->GetModel().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Lets whatever the selection change has queued run before the test sends a command that
        // depends on the selection.
        QCoreApplication::processEvents();
    }
    std::string PathOf(int index) const { return m_app->GetDrawingList().GetPath(index); }
    // Runs a command whose work ends on the workers.
    void RunAndWait(int id)
    {
        // Connected before the command, since the work may already have ended when
        // ExecuteCommand() returns. The commands used with this helper must report
        // operationFinished, otherwise it fails after 20 seconds.
        QSignalSpy finished(m_app->GetFileOps(), &CFileOpsTarget::operationFinished);
        m_app->GetMainFrame()->ExecuteCommand(id);
        ASSERT_TRUE(finished.count() > 0 || finished.wait(20000));
        WaitIdle();
    }
    void WaitForList(const std::function<bool()>& done)
    {
        // The end of a file operation does not mean that the list has been read again, so the
        // caller states what the list must show. The condition counts only while no page is
        // loading.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done() && !m_app->IsLoading(); }, 10000));
        WaitIdle();
    }

    // The names are string literals from SetUp, so the bare pointers remain valid until TearDown.
    std::vector<std::pair<const char*, QByteArray>> m_vecSaved;
};

std::string Message(int id)
{
    return GetMessageText(id);
}

// Makes the answer for a name dialog: types the name and accepts. Only the pointer is kept, so the
// text must outlive the step, as the literals passed here do.
CModalAnswers::FStep TypeName(const char* name)
{
    return [name](QWidget* window) {
        auto* dialog = qobject_cast<CNameDlg*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->GetEdit()->setText(QString::fromUtf8(name));
        dialog->accept();
    };
}

}  // namespace

TEST_F(WindowFileOpsTest, RenameInTheListKeepsTheRulesAndNeverOverwrites)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    // Takes whichever drawing the folder yields first and gives it a capital extension, so that a
    // change of its case can be seen. Done before Start() so that the first list already has the
    // name.
    fs::rename(Folder() / fs::directory_iterator(Folder())->path().filename(), Folder() / "plan.JWW");
    Start();
    ListMode();
    const std::string plan = (Folder() / "plan.JWW").string();
    // With two drawings the other one is at index 1 if plan.JWW is at 0, and at 0 otherwise.
    const std::string other = PathOf(m_app->GetDrawingList().FindPath(plan) == 0 ? 1 : 0);
    // Kept to show later that the refused rename did not replace this file's contents.
    const auto otherSize = fs::file_size(other);
    const auto rename = [&](const char* typed) {
        SelectInList({plan});
        m_app->GetMainFrame()->ExecuteCommand(kCmdRename);
        // A closed edit is only marked for deletion and would still be a child of the list.
        // Without this flush findChild() could return the one from the previous rename.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last edit is gone
        auto* edit = m_app->GetFileList()->findChild<CLabelEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "plan.JWW");
        edit->setText(QString::fromUtf8(typed));
        m_app->GetFileList()->grab().save(QStringLiteral("/tmp/zum-fileops-labeledit.png"));
        QTest::keyClick(edit, Qt::Key_Return);
    };
    {
        // A forbidden character, then the name of the other file: refused, nothing changed.
        CModalAnswers answers;
        rename("a:b");
        rename(fs::path(other).filename().c_str());
        // value() gives an empty string when there is no such message, so a missing one fails the
        // comparison instead of stopping the program.
        EXPECT_EQ(answers.GetTexts().value(0).toStdString(), Message(kMsgBadFileName));
        // The message names the existing file by its full path, although only the bare name was
        // typed.
        EXPECT_EQ(answers.GetTexts().value(1).toStdString(), QString::fromUtf8(kTextNameExists).replace("%s", QString::fromStdString(other)).toStdString());
        EXPECT_TRUE(fs::exists(plan));
        EXPECT_EQ(fs::file_size(other), otherSize);
    }
    // Without an extension the old one comes back in lower case; the list shows the new name selected.
    QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
    rename("現場");
    WaitIdle(&loaded);
    // The typed name had no extension: "現場" takes over that of plan.JWW as ".jww".
    const std::string renamed = (Folder() / "現場.jww").string();
    EXPECT_TRUE(fs::exists(renamed));
    EXPECT_FALSE(fs::exists(plan));
    EXPECT_EQ(m_app->GetSelection().GetCurrentFile(), renamed);
    // Exactly one row stays selected, so the rename leaves neither the old row nor a second one
    // behind.
    EXPECT_EQ(m_app->GetFileList()->GetListCtrl()->GetSelectionModel()->selectedRows().size(), 1);
}

TEST_F(WindowFileOpsTest, RenameFromTheCellsKeepsTheExtensionsCase)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    fs::rename(Folder() / fs::directory_iterator(Folder())->path().filename(), Folder() / "plan.JWW");
    Start();
    Run(kCmdDivide4);
    const int index = m_app->GetDrawingList().FindPath((Folder() / "plan.JWW").string());
    m_app->SelectOnly(index);
    {
        // The answer is handed over before the command because the dialog is open while the
        // command runs.
        CModalAnswers answers({[](QWidget* window) {
            auto* dialog = qobject_cast<CNameDlg*>(window);
            ASSERT_NE(dialog, nullptr);
            // In the cells the dialog offers the name without its extension, unlike the edit in
            // the list, which shows "plan.JWW".
            EXPECT_EQ(dialog->GetName(), "plan");
            dialog->GetEdit()->setText(QStringLiteral("site"));
            dialog->accept();
        }});
        QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
        m_app->GetMainFrame()->ExecuteCommand(kCmdRename);
        WaitIdle(&loaded);
    }
    // The extension keeps its capitals here, "site" becoming "site.JWW", whereas the rename in the
    // list turned it to lower case.
    const std::string renamed = (Folder() / "site.JWW").string();
    EXPECT_TRUE(fs::exists(renamed));
    ASSERT_GE(m_app->GetDrawingList().FindPath(renamed), 0);
    EXPECT_EQ(m_app->GetCurrentFile(), renamed);
    // A cell's number is the drawing's index less the first index of the page: index 1 on a page
    // starting at 0 is cell 1. The new name may have moved the drawing, so its index is looked up
    // again.
    EXPECT_TRUE(m_app->GetCell(m_app->GetDrawingList().FindPath(renamed) - m_app->GetPageState().GetFirstIndex())->IsSelected());

    // A folder that may not change (immutable binds root as well): the path and the message,
    // the file as it was.
    if (system(("chattr +i '" + Folder().string() + "' 2>/dev/null").c_str()) != 0)
        return;
    CModalAnswers refused({TypeName("other")});
    m_app->GetMainFrame()->ExecuteCommand(kCmdRename);
    // The flag is taken off before the checks, so that the temporary folder can be removed
    // whatever they find.
    [[maybe_unused]] const int unlocked = system(("chattr -i '" + Folder().string() + "'").c_str());
    EXPECT_EQ(refused.GetTexts().value(0).toStdString(), renamed + Message(kMsgRenameFailed));
    EXPECT_TRUE(fs::exists(renamed));
}

TEST_F(WindowFileOpsTest, DeleteAsksAndMovesToThePrivateTrash)
{
    if (!CopyDrawings(3))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    ListMode();
    // The paths are copied now, because the indexes no longer stand for the same drawings once the
    // two are gone.
    const std::vector<std::string> doomed{PathOf(0), PathOf(1)};
    SelectInList(doomed);
    {
        // Answered with No first: the question must give the count, and both files must still be
        // there afterwards.
        CModalAnswers answers({CModalAnswers::Press(QMessageBox::No)});
        m_app->GetMainFrame()->ExecuteCommand(kCmdDelete);
        EXPECT_EQ(answers.GetTexts().value(0), "2 個の項目をごみ箱に移動しますか?");
    }
    EXPECT_TRUE(fs::exists(doomed[0]) && fs::exists(doomed[1]));
    CModalAnswers answers({CModalAnswers::Press(QMessageBox::Yes)});
    RunAndWait(kCmdDelete);
    // The worker's end and the new list are separate events, so the test waits until only the
    // third drawing is listed.
    WaitForList([&] { return m_app->GetDrawingList().GetCount() == 1; });
    // The trash lies below XDG_DATA_HOME, which SetUp redirected. As the desktop trash standard
    // lays down, the file goes to "files" and its origin to a ".trashinfo" of the same name in
    // "info".
    const fs::path trash = fs::path(m_dir.path().toStdString()) / "xdg/data/Trash";
    for (const std::string& path : doomed) {
        const std::string name = fs::path(path).filename().string();
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(fs::exists(trash / "files" / name)) << name;
        std::ifstream info(trash / "info" / (name + ".trashinfo"));
        const std::string text((std::istreambuf_iterator<char>(info)), {});
        EXPECT_NE(text.find("Path=" + path), std::string::npos) << text;
    }
    EXPECT_EQ(m_app->GetFileList()->GetModel().rowCount(), 1);
}

TEST_F(WindowFileOpsTest, NewFolderRefusesBadNamesAndShowsInTheTree)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    {
        CModalAnswers answers({[](QWidget* window) {
            auto* dialog = qobject_cast<CNameDlg*>(window);
            ASSERT_NE(dialog, nullptr);
            // Both names are typed into the same dialog. The message box that the first accept()
            // brings up is answered by the same object while this step is still running, and its
            // text becomes the first entry.
            dialog->GetEdit()->setText(QStringLiteral("a?b"));
            dialog->accept();  // refused: the message, and the dialog stays
            EXPECT_TRUE(dialog->isVisible());
            dialog->GetEdit()->setText(QStringLiteral("新規フォルダ"));
            dialog->accept();
        }});
        m_app->GetMainFrame()->ExecuteCommand(kCmdMakeFolder);
        EXPECT_EQ(answers.GetTexts().value(0).toStdString(), Message(kMsgBadFolderName));
    }
    EXPECT_TRUE(fs::is_directory(Folder() / "新規フォルダ"));
    EXPECT_FALSE(fs::exists(Folder() / "a?b"));
    QTreeWidget* tree = m_app->GetFolderView()->GetTree();
    // The tree takes up the new folder some time after the command, so it is polled. The search is
    // recursive because the folder lies below the top level.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tree->findItems(QStringLiteral("新規フォルダ"), Qt::MatchRecursive).isEmpty(); }, 10000));
    // The same name again: it exists, nothing is made.
    CModalAnswers again({TypeName("新規フォルダ")});
    m_app->GetMainFrame()->ExecuteCommand(kCmdMakeFolder);
    EXPECT_TRUE(again.GetTexts().value(0).contains("は既に存在します"));
}

TEST_F(WindowFileOpsTest, CopyNamesPutsPathsAndFilesOnTheClipboard)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    ListMode();
    SelectInList({PathOf(0), PathOf(1)});
    m_app->GetMainFrame()->ExecuteCommand(kCmdCopyNames);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // One path a line with no line end after the last, in the order of the list.
    EXPECT_EQ(data->text().toStdString(), PathOf(0) + "\n" + PathOf(1));
    EXPECT_EQ(data->urls().size(), 2);
    EXPECT_EQ(data->urls().value(0).toLocalFile().toStdString(), PathOf(0));
    // File managers of the GNOME family read this format when pasting: the first line says whether
    // to copy or move, and the file URLs follow.
    EXPECT_TRUE(data->data(QStringLiteral("x-special/gnome-copied-files")).startsWith("copy\nfile:///"));
}

TEST_F(WindowFileOpsTest, OpenWithStartsTheAssociatedProgramWithTheFile)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    ListMode();
    // The type is asked from the same database and not written out, so the association fits
    // whatever type this machine gives the drawing.
    const std::string type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(PathOf(0))).name().toStdString();
    WriteFile("xdg/data/applications/zum-recorder.desktop",
              "[Desktop Entry]\nType=Application\nName=Recorder\nExec=recorder --open %F\n");
    // The entry above only makes the program known; this line makes it the default for the type.
    // The %F in its Exec line is replaced by the file.
    WriteFile("xdg/config/mimeapps.list", "[Default Applications]\n" + type + "=zum-recorder.desktop\n");
    SelectInList({PathOf(0)});
    RunAndWait(kCmdOpenWithApp);
    EXPECT_EQ(WaitForCalls(3), (QStringList{"recorder", "--open", QString::fromStdString(PathOf(0))}));
    // Without an association the desktop's xdg-open decides.
    fs::remove(fs::path(m_dir.path().toStdString()) / "xdg/config/mimeapps.list");
    RunAndWait(kCmdOpenWithApp);
    // The log already holds three lines from the first start. The fourth and fifth are the name of
    // xdg-open and its argument.
    EXPECT_EQ(WaitForCalls(5).mid(3), (QStringList{"xdg-open", QString::fromStdString(DesktopOpenArgument(PathOf(0)))}));
}

TEST_F(WindowFileOpsTest, MailAttachesEachFileOrSaysThatNoMailerIsSetUp)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    ListMode();
    SelectInList({PathOf(0), PathOf(1)});
    {
        CModalAnswers answers;
        // At this point no program is associated with mailto, so the command must show its message
        // and stop.
        m_app->GetMainFrame()->ExecuteCommand(kCmdMail);
        EXPECT_EQ(answers.GetTexts(), QStringList{QString::fromUtf8(kTextMailMissing)});
    }
    // The entry's own program does not exist and is not started. The association only shows that a
    // mailer is set up, and the sending goes through xdg-email.
    WriteFile("xdg/data/applications/mailer.desktop", "[Desktop Entry]\nType=Application\nName=Mail\nExec=mailer %u\n");
    WriteFile("xdg/config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mailto=mailer.desktop\n");
    m_app->GetMainFrame()->ExecuteCommand(kCmdMail);
    // One name and two pairs of "--attach" and path make five lines, so both drawings go into a
    // single mail.
    EXPECT_EQ(WaitForCalls(5), (QStringList{"xdg-email", "--attach", QString::fromStdString(PathOf(0)), "--attach",
                                            QString::fromStdString(PathOf(1))}));
}

TEST_F(WindowFileOpsTest, AnArchiveIsMadeInTheChosenFileAndFreshenedWhenChosenAlone)
{
    if (!CopyDrawings(2) || FindProgram("7z").empty())
        GTEST_SKIP() << "no corpus drawings or no 7z";
    Start();
    ListMode();
    SelectInList({PathOf(0), PathOf(1)});
    // The space and the kanji in the name show that it reaches the archiver as a single, unchanged
    // argument.
    const std::string archive = (Folder() / "納品 1.zip").string();
    CModalAnswers answers({[archive](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        // Typed as a user would: the dialog's own name edit, then its accept.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(archive));
        dialog->grab().save(QStringLiteral("/tmp/zum-fileops-archivesave.png"));
        // QFileDialog declares accept() as protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    }});
    RunAndWait(kCmdArchive);
    std::vector<std::string> members = ListArchive(EArchiveType::Zip, archive);
    // Both lists are sorted because the order of members in an archive is not part of the check.
    // The expected names have no folder, so the files must be stored without their path.
    std::sort(members.begin(), members.end());
    std::vector<std::string> expected{fs::path(PathOf(0)).filename().string(), fs::path(PathOf(1)).filename().string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(members, expected);
    EXPECT_TRUE(answers.GetTexts().isEmpty()) << answers.GetTexts().join(u'\n').toStdString();
    // The new archive is a row of the list; chosen alone it is freshened, without a dialog, from
    // the newer files of the folder.
    WaitForList([&] { return m_app->GetDrawingList().FindPath(archive) >= 0; });
    const auto before = fs::last_write_time(archive);
    // Makes one drawing an hour newer than the archive, which gives the freshening something to
    // replace. The index picks a row that is not the archive itself.
    fs::last_write_time(PathOf(m_app->GetDrawingList().FindPath(archive) == 0 ? 1 : 0), before + std::chrono::hours(1));
    SelectInList({archive});
    CModalAnswers none;
    RunAndWait(kCmdArchive);
    EXPECT_TRUE(none.GetTexts().isEmpty()) << none.GetTexts().join(u'\n').toStdString();
    // No step was answered and no text shown, so no file dialog came up this time.
    EXPECT_EQ(none.GetAnswered(), 0u);
    EXPECT_GT(fs::last_write_time(archive), before);
    // Still two members: freshening replaces what is in the archive and adds neither other files
    // nor the archive itself.
    EXPECT_EQ(ListArchive(EArchiveType::Zip, archive).size(), 2u);
}

TEST_F(WindowFileOpsTest, SendToCopiesToFoldersStartsProgramsAndEntriesAndFindsBrokenLinks)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    const fs::path sendTo = fs::path(m_dir.path().toStdString()) / "xdg/data/Zumira6/SendTo";
    const fs::path target = fs::path(m_dir.path().toStdString()) / "納品先";
    fs::create_directories(sendTo);
    fs::create_directories(target);
    fs::create_directory_symlink(target, sendTo / "納品先");
    // The link's target does not exist. It stays in the menu as an entry and is used at the end
    // for the message about broken links.
    fs::create_symlink(fs::path(m_dir.path().toStdString()) / "gone", sendTo / "壊れた");
    Start();
    ListMode();
    SelectInList({PathOf(0)});
    // The file list's menu gets the submenu after the first two items, between separators.
    m_app->GetMainFrame()->ShowPopupMenu(163, QPoint(10, 10));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    const QList<QAction*> items = popup->actions();
    // An ASSERT, as items up to index 4 are read below.
    ASSERT_GT(items.size(), 4);
    EXPECT_TRUE(items[2]->isSeparator());
    QMenu* submenu = items[3]->menu();
    ASSERT_NE(submenu, nullptr);
    EXPECT_TRUE(items[4]->isSeparator());
    EXPECT_EQ(submenu->title(), QString::fromUtf8(kTextSendToMenu));
    // The folder and the broken link are both listed. By name the broken one comes first, so the
    // folder has index 1 and is sent to with kCmdFirstSendTo + 1.
    ASSERT_EQ(submenu->actions().size(), 2);
    EXPECT_EQ(submenu->actions()[1]->text(), "納品先");
    EXPECT_TRUE(submenu->actions()[1]->isEnabled());
    popup->grab().save(QStringLiteral("/tmp/zum-fileops-sendtomenu.png"));
    popup->close();

    RunAndWait(kCmdFirstSendTo + 1);
    EXPECT_TRUE(fs::exists(target / fs::path(PathOf(0)).filename()));
    // A desktop entry starts by its Exec line with the files.
    WriteFile("xdg/data/Zumira6/SendTo/zz.desktop", "[Desktop Entry]\nName=Zz\nExec=recorder --sent %F\n");
    fs::create_symlink(fs::path(m_dir.path().toStdString()) / "bin/recorder", sendTo / "run.sh");
    // The entries were added while the window was running, so the menu is opened once more before
    // they are counted: two old and two new make four.
    m_app->GetMainFrame()->ShowPopupMenu(163, QPoint(10, 10));
    qobject_cast<QMenu*>(QApplication::activePopupWidget())->close();
    ASSERT_EQ(m_app->GetFileOps()->GetSendToEntries().size(), 4u);
    // The name shown comes from the Name line, "Zz", not from the file name. The order is then Zz,
    // run.sh, the broken link and the folder, which the command numbers below follow.
    EXPECT_EQ(m_app->GetFileOps()->GetSendToEntries()[0].name, "Zz");  // by name: Latin before kana and kanji
    m_app->GetMainFrame()->ExecuteCommand(kCmdFirstSendTo);
    EXPECT_EQ(WaitForCalls(3), (QStringList{"recorder", "--sent", QString::fromStdString(PathOf(0))}));
    // A linked program gets the files as its arguments.
    m_app->GetMainFrame()->ExecuteCommand(kCmdFirstSendTo + 1);
    // Started through the link run.sh, the script still logs "recorder". The first three lines
    // belong to the desktop entry.
    EXPECT_EQ(WaitForCalls(5).mid(3), (QStringList{"recorder", QString::fromStdString(PathOf(0))}));
    CModalAnswers answers;
    // Index 2 is the broken link: the message carries its name in place of the %s.
    m_app->GetMainFrame()->ExecuteCommand(kCmdFirstSendTo + 2);
    EXPECT_EQ(answers.GetTexts(), QStringList{QString::fromUtf8(kTextSendToBroken).replace("%s", "壊れた")});
}

TEST_F(WindowFileOpsTest, UserCommandsStartTheProgramOfTheExtension)
{
    if (!CopyDrawings(2))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    ListMode();
    SelectInList({PathOf(0), PathOf(1)});
    {
        // Two files without an entry: the message once.
        CModalAnswers answers;
        m_app->GetMainFrame()->ExecuteCommand(kCmdStartApp);
        EXPECT_EQ(answers.GetTexts().size(), 1);
        EXPECT_EQ(answers.GetTexts().value(0).toStdString(), Message(kMsgNoUserCommand));
    }
    // The extension is entered in capitals and still has to match the drawings, whose program is
    // then started once for each file.
    m_app->SetUserCommands({{"JWW", 1, m_dir.path().toStdString() + "/bin/recorder"}});
    m_app->GetMainFrame()->ExecuteCommand(kCmdStartApp);
    QStringList calls = WaitForCalls(4);
    // The two programs run side by side, so their lines may come in either order. Both lists are
    // sorted before they are compared.
    calls.sort();
    QStringList expected{"recorder", "recorder", QString::fromStdString(PathOf(0)), QString::fromStdString(PathOf(1))};
    expected.sort();
    EXPECT_EQ(calls, expected);
    // The file is read while the application is still running, so the commands must have been
    // saved when they were set and not at the exit.
    std::ifstream settings(SettingsPath());
    const std::string text((std::istreambuf_iterator<char>(settings)), {});
    EXPECT_NE(text.find("JWW 1"), std::string::npos) << text;
}

TEST_F(WindowFileOpsTest, TheFileManagerOpensTheCurrentFolder)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    m_app->GetMainFrame()->ExecuteCommand(kCmdExplorer);
    // The expected argument is built by the same function as the one for files, so this checks
    // which folder is opened, not how its address is written.
    EXPECT_EQ(WaitForCalls(2), (QStringList{"xdg-open", QString::fromStdString(DesktopOpenArgument(m_app->GetValues().folder))}));
}
