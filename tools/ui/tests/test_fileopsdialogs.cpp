// The dialogs of the file operations offscreen: their checks, the user command table's
// buttons, the folder counts, and screenshots of each under /tmp.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <fstream>

#include "resources/messages.h"
#include "tests/modalanswers.h"
#include "tools/ui/comdlistdlg.h"
#include "tools/ui/commanddlg.h"
#include "tools/ui/folderpropdlg.h"
#include "tools/ui/makefolderdlg.h"
#include "tools/ui/renamedlg.h"

namespace {

// Shows the widget and runs the event loop for 50 ms, so that pending layout and paint events are
// handled before the grab. The widget is still visible afterwards; closing it is left to the
// caller.
void SaveShot(QWidget& widget, const char* name)
{
    widget.show();
    QTest::qWait(50);
    widget.grab().save(QStringLiteral("/tmp/zum-fileops-%1.png").arg(QString::fromLatin1(name)));
}

// The returned step keeps the two pointers, not copies of the texts, so they must live until the
// dialog opens; the callers pass literals. A failed ASSERT_NE leaves only the step, not the test
// that runs it.
CModalAnswers::FStep FillCommand(const char* extension, const char* program)
{
    return [extension, program](QWidget* window) {
        auto* dialog = qobject_cast<CCommandDlg*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->GetExtensionBox()->setEditText(QString::fromUtf8(extension));
        dialog->GetProgramEdit()->setText(QString::fromUtf8(program));
        dialog->accept();  // a refusal shows its message (closed by its default button) and stays open
        // After a refusal the dialog is still in its modal loop; without the reject the call that
        // opened it would not return.
        if (dialog->isVisible())
            dialog->reject();
    };
}

}  // namespace

// OK stays refused while the name breaks a rule; the refusal names the forbidden characters.
TEST(FileOpsDialogs, NameDialogsRefuseForbiddenNames)
{
    struct {
        const char* name;
        bool accepted;
    } const cases[] = {{"site", true}, {"図面 2", true}, {"a:b", false}, {"a?b", false}, {"..", false}, {"", false}};
    for (const auto& c : cases) {
        CMakeFolderDlg dialog(nullptr);
        CModalAnswers answers;
        dialog.SetName(c.name);
        // Queued before exec() because exec() blocks: the timer fires once the dialog's own event
        // loop runs. With the dialog as context the call is dropped if the dialog is gone.
        QTimer::singleShot(0, &dialog, [&] {
            dialog.accept();
            if (dialog.isVisible())
                dialog.reject();
        });
        EXPECT_EQ(dialog.exec() == QDialog::Accepted, c.accepted) << c.name;
        // An empty name is refused without a message, while ".." and "a:b" are refused with one.
        const bool refusedWithMessage = !c.accepted && std::string_view(c.name) != "";
        EXPECT_EQ(answers.GetTexts().size(), refusedWithMessage ? 1 : 0) << c.name;
        // value(0) gives an empty string when no message was shown, so accepted names go through
        // the same comparison.
        EXPECT_EQ(answers.GetTexts().value(0), refusedWithMessage ? QString::fromUtf8(GetMessageText(kMsgBadFolderName)) : QString())
            << c.name;
    }
    CRenameDlg rename(nullptr);
    EXPECT_EQ(rename.GetEdit()->maxLength(), 255);
    rename.SetName("plan");
    EXPECT_EQ(rename.GetName(), "plan");
    EXPECT_EQ(rename.windowTitle(), QString::fromUtf8(kTextRenameTitle));
    SaveShot(rename, "rename");
    CMakeFolderDlg folder(nullptr);
    SaveShot(folder, "makefolder");
}

TEST(FileOpsDialogs, TheCommandTableAddsEditsAndDeletes)
{
    CComdlistDlg dialog({{"dxf", 0, "/usr/bin/librecad"}}, {"JWW", "DXF"}, nullptr);
    QTreeWidget* list = dialog.GetList();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // The table shows the stored "dxf" in upper case, and of the program path just the file name.
    EXPECT_EQ(list->topLevelItem(0)->text(0), "DXF");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "librecad");
    // An empty extension, one that exists, then a new one with an empty program: each refused
    // with its message, the table unchanged.
    struct {
        const char* extension;
        const char* program;
        // Each row breaks one rule: "DXF" meets the stored "dxf" whatever the case, and ".JWW" is
        // still free, so that its empty program is what gets refused.
        int message;
    } const refused[] = {{"", "/x", kMsgNoExtension}, {"DXF", "/x", kMsgExtensionDefined}, {".JWW", "", kMsgNoProgram}};
    for (const auto& c : refused) {
        CModalAnswers answers({FillCommand(c.extension, c.program)});
        dialog.Add();
        EXPECT_EQ(answers.GetTexts().join(u'|').toStdString(), GetMessageText(c.message)) << c.extension;
    }
    EXPECT_EQ(dialog.GetCommands().size(), 1u);
    {
        // The leading "*." is taken off and the rest lowered, so "*.JWW" is stored as "jww".
        CModalAnswers answers({FillCommand("*.JWW", "/opt/jw/jwcad")});
        dialog.Add();
    }
    ASSERT_EQ(dialog.GetCommands().size(), 2u);
    EXPECT_EQ(dialog.GetCommands()[1], (tagUSERCOMMAND{"jww", 1, "/opt/jw/jwcad"}));
    EXPECT_EQ(list->currentItem()->text(0), "JWW");  // the new last row is selected
    SaveShot(dialog, "commandlist");
    {
        // Editing keeps the extension; its box is disabled.
        CModalAnswers answers({[](QWidget* window) {
            auto* edit = qobject_cast<CCommandDlg*>(window);
            ASSERT_NE(edit, nullptr);
            EXPECT_FALSE(edit->GetExtensionBox()->isEnabled());
            EXPECT_EQ(edit->GetExtensionBox()->currentText(), "JWW");
            SaveShot(*edit, "commandedit");
            edit->GetProgramEdit()->setText(QStringLiteral("/usr/bin/jw"));
            edit->accept();
        }});
        // Edit() works on the current row, which is the one just added; index 0 stays untouched.
        dialog.Edit();
    }
    EXPECT_EQ(dialog.GetCommands()[1], (tagUSERCOMMAND{"jww", 1, "/usr/bin/jw"}));
    // No row is selected between the two calls: after the first delete another row has to be
    // current for the second to empty the table.
    dialog.Delete();
    dialog.Delete();
    EXPECT_TRUE(dialog.GetCommands().empty());
    EXPECT_EQ(list->topLevelItemCount(), 0);
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        // Only the edit and delete buttons need a row; the other buttons pass whatever their
        // state.
        const bool needsRow = button->text() == QString::fromUtf8(kTextCommandEdit) || button->text() == QString::fromUtf8(kTextCommandDelete);
        EXPECT_TRUE(!needsRow || !button->isEnabled()) << button->text().toStdString();
    }
}

TEST(FileOpsDialogs, FolderPropertiesCountOnAWorker)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString() + "/図面";
    std::filesystem::create_directories(root + "/sub");
    std::ofstream(root + "/a.jww") << std::string(1500, 'a');
    std::ofstream(root + "/sub/b.jww") << std::string(500, 'b');
    // The trailing slash must not leave the title empty: the name shown is still the last folder,
    // "図面".
    CFolderPropertiesDlg dialog(root + "/", nullptr);
    EXPECT_EQ(dialog.GetContentsLabel()->text(), QString::fromUtf8(kTextFolderCounting));
    // wait() reports only a signal emitted while it waits, so the worker's result has to arrive
    // through this thread's event loop and not before.
    QSignalSpy counted(&dialog, &CFolderPropertiesDlg::counted);
    ASSERT_TRUE(counted.wait(10000));
    // The counts go down into "sub" but leave out the root itself: a.jww and b.jww are two files,
    // "sub" the one folder, and 1500 + 500 bytes make 2,000.
    EXPECT_EQ(dialog.GetContentsLabel()->text(), "2 個のファイル、1 個のフォルダ");
    EXPECT_TRUE(dialog.GetSizeLabel()->text().endsWith("(2,000 バイト)")) << dialog.GetSizeLabel()->text().toStdString();
    // The free space is polled separately, as the counted signal does not have to mean that this
    // label is filled too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.GetFreeLabel()->text().contains(QString::fromUtf8(kTextFolderCounting)); }));
    EXPECT_EQ(dialog.windowTitle(), "図面 のプロパティ");
    SaveShot(dialog, "folderproperties");
}
