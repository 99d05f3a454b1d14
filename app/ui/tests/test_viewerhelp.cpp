// The help commands with the desktop's opener replaced by a recording script on PATH: the table
// of contents, the page of the widget with the focus in the window and in a dialog, the About
// dialog, and the web page command that only an http or https setting enables.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "app/ui/aboutdlg.h"
#include "app/ui/helpcommands.h"
#include "app/ui/tests/windowfixture.h"
#include "base/buildinfo.h"
#include "resources/commandids.h"

namespace {

// Each test runs a help command and then asks LastOpened which target reached the recording
// script. The script is a separate process that shares only the log file with the test, so the
// answer has to be waited for. Reading the log also deletes it, which ties every answer to the
// command just before it; two commands in a row without a read between them would yield only the
// later target.
class ViewerHelpTest : public CWindowFixture {
protected:
    void SetUp() override
    {
        // The directory comes first in PATH, so its xdg-open is found before the system's one.
        // Child processes inherit the changed variable.
        const std::string bin = m_dir.path().toStdString() + "/bin";
        std::filesystem::create_directories(bin);
        m_strLog = m_dir.path().toStdString() + "/opened.log";
        // The script appends every argument on a line of its own. The doubled backslash leaves the
        // \n for the shell's printf to interpret, and the log path is written into the script in
        // single quotes.
        std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << m_strLog << "'\n";
        // A new file has no execute permission, and without it the script could not be started by
        // name.
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        m_strOldPath = qEnvironmentVariable("PATH").toStdString();
        qputenv("PATH", QByteArray::fromStdString(bin + ":" + m_strOldPath));
    }

    void TearDown() override
    {
        // The environment belongs to the whole process, so a PATH left changed would reach the
        // tests that follow.
        qputenv("PATH", QByteArray::fromStdString(m_strOldPath));
        CWindowFixture::TearDown();
    }

    // The last target handed to the desktop, once the detached opener has written it; empty when
    // nothing came within 5 s.
    std::string LastOpened()
    {
        std::string last;
        const bool opened = QTest::qWaitFor([&] {
            // Until the script has run there is no log; the stream then yields no lines, last
            // stays empty and the wait polls again.
            std::ifstream log(m_strLog);
            for (std::string line; std::getline(log, line);)
                last = line;
            return !last.empty();
        }, 5000);
        std::filesystem::remove(m_strLog);
        return opened ? last : std::string();
    }

    std::string m_strLog;
    std::string m_strOldPath;
};

TEST_F(ViewerHelpTest, TheContentsAndThePageOfTheFocusedPartOpenInTheBrowser)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    CMainFrame* frame = m_app->GetMainFrame();
    ASSERT_TRUE(frame->GetCommandState(kCmdHelpContents).bEnabled);
    ASSERT_TRUE(frame->ExecuteCommand(kCmdHelpContents));
    EXPECT_TRUE(LastOpened().ends_with("/docs/manual/index.html"));
    ASSERT_TRUE(frame->ExecuteCommand(kCmdHelpUsage));
    EXPECT_TRUE(LastOpened().ends_with("/help.html"));

    m_app->GetFolderView()->setFocus();
    ASSERT_TRUE(frame->ExecuteCommand(kCmdContextHelp));
    EXPECT_TRUE(LastOpened().ends_with("/window.html#folders"));
    // The same command now has to give another page, because the focus moves from the folder pane
    // to the file list.
    Run(kCmdListDetails);
    m_app->GetFileList()->setFocus();
    ASSERT_TRUE(frame->ExecuteCommand(kCmdContextHelp));
    EXPECT_TRUE(LastOpened().ends_with("/filelist.html"));
    // The key is sent straight to the folder pane although the file list was given the focus last.
    // The page expected is that of the widget that receives F1.
    QTest::keyClick(m_app->GetFolderView(), Qt::Key_F1);
    EXPECT_TRUE(LastOpened().ends_with("/window.html#folders"));
}

TEST_F(ViewerHelpTest, F1InADialogOpensTheDialogsPage)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    QDialog dialog(m_app->GetMainFrame());
    // The topic is set on the dialog while the key goes to the line edit inside it, so the lookup
    // has to climb from the field to its parent. The topic "settings" becomes settings.html.
    SetHelpTopic(&dialog, "settings");
    auto* field = new QLineEdit(&dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_TRUE(LastOpened().ends_with("/settings.html"));
}

TEST_F(ViewerHelpTest, TheAboutDialogShowsThisBuild)
{
    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    Start();
    QStringList texts;
    // The command does not return while the modal dialog is open, so the reading is queued
    // beforehand and runs in the dialog's own event loop. Closing the dialog there lets
    // ExecuteCommand return.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        for (const QLabel* label : about->findChildren<QLabel*>())
            texts << label->text();
        if (const char* shot = std::getenv("ZUM_SCREENSHOT_DIR"))
            about->grab().save(QString::fromLocal8Bit(shot) + "/about.png");
        about->close();
    });
    ASSERT_TRUE(m_app->GetMainFrame()->ExecuteCommand(kCmdAbout));
    const QString all = texts.join('\n');
    EXPECT_TRUE(all.contains(QString::fromUtf8(std::string(GetBuildVersion()).c_str()))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("GNU"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("about.html"))) << all.toStdString();
}

TEST_F(ViewerHelpTest, OnlyAWebAddressEnablesTheWebPage)
{
    const struct {
        const char* address;
        bool web;
    } kRows[] = {
        {"https://www.example.jp/zumira6/", true}, {"http://example.jp", true}, {"", false},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"https://", false},
        {"/usr/bin/xterm", false}, {"ftp://example.jp/", false},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(IsWebAddress(row.address), row.web) << row.address;

    if (!CopyDrawings(1))
        GTEST_SKIP() << "no corpus drawings";
    WriteSettings("[Settings]\nWebPage=https://www.example.jp/zumira6/\n");
    Start();
    ASSERT_TRUE(m_app->GetMainFrame()->ExecuteCommand(kCmdMakerSite));
    // The whole string is compared, since the address must reach the opener exactly as it stands
    // in the settings.
    EXPECT_EQ(LastOpened(), "https://www.example.jp/zumira6/");
}

}  // namespace
