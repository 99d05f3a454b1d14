// The plug-in dialog offscreen: which choices it enables, the plug-ins it lists, the folder it
// loads them from on a worker, and the question of OK.
#include "app/ui/plugindlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <filesystem>

#include "display/externaldecoders.h"

namespace {

// Inspects the dialog from outside, by finding its child widgets and reading GetValues. Radios
// depends on the order of the group boxes, DWG at 0 and DWF at 1, and gives an empty vector when
// the group does not exist. Plug-ins are listed on a worker, so a test that chooses a folder or
// accepts the dialog makes its spy on pluginsListed first and waits for it before checking the
// outcome. The decoders are declared before the dialog that is given them and so are destroyed
// after it.
std::vector<QRadioButton*> Radios(const CPluginDlg& dialog, int group)
{
    const QList<QGroupBox*> boxes = dialog.findChildren<QGroupBox*>();
    if (boxes.size() <= group)
        return {};
    const QList<QRadioButton*> radios = boxes[group]->findChildren<QRadioButton*>();
    return std::vector<QRadioButton*>(radios.begin(), radios.end());
}

// Keeps the rows in display order, because the callers check the order as well as the names.
QStringList Listed(const CPluginDlg& dialog)
{
    QStringList names;
    const QListWidget* list = dialog.findChild<QListWidget*>();
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

TEST(PluginDlg, ChoicesNeedTheirViewer)
{
    CExternalDecoders decoders;
    for (const bool library : {false, true}) {
        SCOPED_TRACE(library);
        // The values stand in the order folder, dwgView, dwgCom, dwfCom. With the library they are
        // 2, 1 and 0, and GetValues must return them unchanged.
        CPluginDlg dialog(decoders, {"", library ? 2 : 0, library ? 1 : 0, 0}, library);
        EXPECT_EQ(dialog.findChild<QComboBox*>()->isEnabled(), library);
        const std::vector<QRadioButton*> dwg = Radios(dialog, 0);
        const std::vector<QRadioButton*> dwf = Radios(dialog, 1);
        ASSERT_EQ(dwg.size(), 5u);
        ASSERT_EQ(dwf.size(), 3u);
        // Only the second DWG choice depends on the library; the last three stay disabled in both
        // rounds. The checked button follows dwgCom, so it is number 1 with the library and number
        // 0 without.
        const bool dwgEnabled[] = {true, library, false, false, false};
        for (size_t i = 0; i < dwg.size(); ++i)
            EXPECT_EQ(dwg[i]->isEnabled(), dwgEnabled[i]) << i;
        EXPECT_TRUE(dwf[0]->isEnabled() && !dwf[1]->isEnabled() && !dwf[2]->isEnabled());
        EXPECT_TRUE(dwg[library ? 1 : 0]->isChecked());
        const tagPLUGINVALUES values = dialog.GetValues();
        EXPECT_EQ(values.dwgView, library ? 2 : 0);
        EXPECT_EQ(values.dwgCom, library ? 1 : 0);
        EXPECT_EQ(values.dwfCom, 0);
    }
}

TEST(PluginDlg, ListsThePluginsLastLoadedFirstAndLoadsTheChosenFolder)
{
    CExternalDecoders decoders;
    decoders.LoadPlugins("");
    CPluginDlg dialog(decoders, {}, false);
    EXPECT_EQ(Listed(dialog), (QStringList{"WMF (libwmf)", "PDF (poppler)"}));
    QTemporaryDir folder;
    std::filesystem::copy_file(ZUM_TEST_PLUGIN_DIR "/good.so", folder.filePath("good.so").toStdString());
    // Connected before the folder is chosen, so the signal cannot be missed. The checks up to the
    // wait see the dialog while the listing is still under way.
    QSignalSpy listed(&dialog, &CPluginDlg::pluginsListed);
    dialog.ChooseFolder(folder.path());
    // The listing runs on a worker; the folder and OK wait for it.
    EXPECT_TRUE(dialog.IsListing());
    EXPECT_FALSE(dialog.findChild<QLineEdit*>()->isEnabled());
    ASSERT_TRUE(listed.wait(30000));
    EXPECT_TRUE(dialog.findChild<QLineEdit*>()->isEnabled());
    EXPECT_EQ(dialog.findChild<QLineEdit*>()->text(), folder.path());
    // The plug-in loaded last goes to the top, and the two listed before keep their order beneath
    // it.
    EXPECT_EQ(Listed(dialog), (QStringList{"good", "WMF (libwmf)", "PDF (poppler)"}));
    EXPECT_EQ(dialog.GetValues().spiPath, folder.path().toStdString());
}

TEST(PluginDlg, OkAsksOnlyWhenANamedFolderGaveNoPlugins)
{
    QTemporaryDir withPlugin;
    std::filesystem::copy_file(ZUM_TEST_PLUGIN_DIR "/good.so", withPlugin.filePath("good.so").toStdString());
    QTemporaryDir empty;
    // answer is what the question returns, asked whether it should be put at all, and closed
    // whether the dialog should end accepted.
    struct tabOKCASE {
        QString folder;
        bool answer;
        bool asked;
        bool closed;
    };
    // No folder, or one with a plug-in, closes without a question. An empty folder and a missing
    // one are treated alike: the question comes, and only a yes closes the dialog.
    const tabOKCASE cases[] = {
        {"", false, false, true},
        {withPlugin.path(), false, false, true},
        {empty.path(), false, true, false},
        {empty.path(), true, true, true},
        {empty.filePath("missing"), false, true, false},
    };
    for (const tabOKCASE& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        CExternalDecoders decoders;
        CPluginDlg dialog(decoders, {c.folder.toStdString(), 0, 0, 0}, false);
        bool asked = false;
        // Answers in place of a message box, which would block the test, and records that it was
        // called.
        dialog.SetQuestion([&] {
            asked = true;
            return c.answer;
        });
        dialog.show();
        QSignalSpy listed(&dialog, &CPluginDlg::pluginsListed);
        // accept does not close the dialog at once. It lists the folder first, even when none is
        // named, and decides afterwards, so the result is read only after the signal.
        dialog.accept();
        ASSERT_TRUE(listed.wait(30000));
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closed);
        EXPECT_EQ(dialog.isVisible(), !c.closed);
    }
}

TEST(PluginDlg, HelpButtonNeedsItsHandler)
{
    CExternalDecoders decoders;
    CPluginDlg dialog(decoders, {}, false);
    QPushButton* help = nullptr;
    // The button is found by its label, with the access key as part of the text. It stays disabled
    // until SetHelp supplies something to call.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QString::fromUtf8("ヘルプ(&H)"))
            help = button;
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isEnabled());
    int shown = 0;
    dialog.SetHelp([&] { ++shown; });
    EXPECT_TRUE(help->isEnabled());
    help->click();
    EXPECT_EQ(shown, 1);
}

TEST(PluginDlg, Screenshot)
{
    CExternalDecoders decoders;
    decoders.LoadPlugins("");
    CPluginDlg dialog(decoders, {"/home/user/プラグイン", 0, 0, 0}, true);
    dialog.show();
    dialog.adjustSize();
    const QImage image = dialog.grab().toImage();
    EXPECT_FALSE(image.isNull());
    // The scale factor is part of the file name, so runs at different scales do not overwrite each
    // other's picture.
    image.save(QString("/tmp/zumira6-plugindlg-%1.png").arg(qEnvironmentVariable("QT_SCALE_FACTOR", "1")));
}

}  // namespace
