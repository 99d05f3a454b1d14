// The CSV options dialog and the property dialog offscreen: the sub-folder mode and its file
// name, the column buttons, the property list's columns, and their screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "info/ui/csvdlg.h"
#include "info/ui/informationdlg.h"
#include "tests/dialogshots.h"

// Drives both dialogs through their widgets and compares the state they show with the values the
// CSV dialog hands back after OK. Each test builds its own dialogs from a filled value struct or a
// list of rows. OK is pressed by calling accept() directly, so where a refusal is expected a timer
// has to be queued first to close the message box. The last test takes the screenshots and checks
// the property list's layout.
class InfoDialogs : public testing::Test {
protected:
    void SetUp() override { UseApplicationFont(); }
};

TEST_F(InfoDialogs, CsvFileNameBelongsToThePerFolderMode)
{
    const struct {
        int sub;
        const char* typed;
        bool accepted;
        const char* name;
    } cases[] = {
        {0, "", true, ""},                  // the name is not used outside mode 2
        {2, "", true, "Zumira.csv"},        // an emptied name comes back as the default
        {2, " list.csv ", true, "list.csv"},
        {2, "../list.csv", false, ""},      // joined to every folder, a path would write elsewhere
        {2, "..", false, ""},
    };
    for (const auto& c : cases) {
        tagCSVDLGVALUES values;
        // Starting in mode 0 means the name box is first seen disabled, so its later state comes
        // from the index change.
        values.sub = 0;
        // One chosen column keeps the refusal for an empty column list out of these cases.
        values.columns = {3};
        CCsvDlg dialog(values);
        dialog.show();
        EXPECT_FALSE(dialog.GetNameEdit()->isEnabled());
        dialog.GetSubBox()->setCurrentIndex(c.sub);
        EXPECT_EQ(dialog.GetNameEdit()->isEnabled(), c.sub == 2);
        dialog.GetNameEdit()->setText(QString::fromUtf8(c.typed));
        bool refused = false;
        // Queued before accept(), because the modal box runs its own event loop and accept() does
        // not return until it is closed. The timer fires inside that loop.
        if (!c.accepted)
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    refused = true;
                    box->accept();
                }
            });
        dialog.accept();
        // If no box opened, the timer fires here, while the local it captures by reference still
        // exists; refused then stays false and the check below fails.
        QApplication::processEvents();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(dialog.GetValues().sub, c.sub);
            EXPECT_EQ(dialog.GetValues().name, c.name) << c.typed;
        } else {
            EXPECT_TRUE(refused) << c.typed;
        }
    }
}

TEST_F(InfoDialogs, CsvColumnButtonsFollowTheLists)
{
    tagCSVDLGVALUES values;
    // Deliberately not ascending: row 0 must show column 7, so the list keeps the output order.
    values.columns = {7, 3};
    values.title = false;
    values.year4 = true;
    CCsvDlg dialog(values);
    EXPECT_FALSE(dialog.GetTitleBox()->isChecked());
    EXPECT_TRUE(dialog.GetYearBox()->isChecked());
    ASSERT_EQ(dialog.GetChosenList()->count(), 2);
    EXPECT_EQ(dialog.GetChosenList()->item(0)->text(), QStringLiteral("[7] ﾊﾟｽ名+ﾌｧｲﾙ名+拡張子"));
    EXPECT_EQ(dialog.GetChosenList()->currentRow(), 0);
    // There are 14 columns, and the 2 chosen ones are missing from this list.
    EXPECT_EQ(dialog.GetAvailableList()->count(), 12);
    // Moves the remaining 12 across, which leaves both buttons that take from the available list
    // with nothing to move.
    dialog.GetButton(1)->click();  // ">>"
    EXPECT_FALSE(dialog.GetButton(0)->isEnabled());
    EXPECT_FALSE(dialog.GetButton(1)->isEnabled());
    EXPECT_TRUE(dialog.GetButton(2)->isEnabled());
    dialog.GetButton(3)->click();  // "<<"
    EXPECT_EQ(dialog.GetAvailableList()->count(), 14);
    EXPECT_FALSE(dialog.GetButton(2)->isEnabled());
    EXPECT_FALSE(dialog.GetButton(3)->isEnabled());
    // A double click moves a column across as ">" does.
    dialog.GetAvailableList()->setCurrentRow(11);
    // The signal is emitted by hand in place of a mouse double click. After "<<" the 14 columns
    // stand in ascending order from 1, so row 11 is column 12, the only one OK returns.
    emit dialog.GetAvailableList()->itemDoubleClicked(dialog.GetAvailableList()->item(11));
    dialog.accept();
    EXPECT_EQ(dialog.GetValues().columns, (std::vector<int>{12}));
}

// Without a column every file would give an empty line: OK asks for one and the dialog stays.
TEST_F(InfoDialogs, CsvWithoutColumnsIsRefused)
{
    // Default values have an empty column list.
    CCsvDlg dialog(tagCSVDLGVALUES{});
    dialog.show();
    bool refused = false;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            refused = true;
            box->accept();
        }
    });
    dialog.accept();
    QApplication::processEvents();
    EXPECT_TRUE(refused);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Means something only because show() was called above; a dialog never shown would be
    // invisible either way.
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(InfoDialogs, CsvTabOrderFollowsTheLayout)
{
    tagCSVDLGVALUES values;
    // One column chosen and the others available leaves neither list empty, so all four buttons
    // are enabled. Mode 2 does the same for the name box; a disabled widget takes no focus and
    // would drop out of the order.
    values.columns = {1};
    values.sub = 2;
    CCsvDlg dialog(values);
    dialog.show();
    const std::vector<QWidget*> order = FocusOrder(dialog);
    const std::vector<QWidget*> expected = {dialog.GetTitleBox(),      dialog.GetYearBox(),   dialog.GetSubBox(),
                                            dialog.GetNameEdit(),      dialog.GetAvailableList(), dialog.GetButton(0),
                                            dialog.GetButton(1),       dialog.GetButton(2),   dialog.GetButton(3),
                                            dialog.GetChosenList()};
    // Must stop the test on failure: std::equal reads as many elements from order as expected
    // holds, 10 here, and would run past the end of a shorter one.
    ASSERT_GE(order.size(), expected.size() + 2);  // then OK and キャンセル
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), order.begin()));
}

TEST_F(InfoDialogs, Screenshots)
{
    tagCSVDLGVALUES values;
    values.columns = {1, 5, 8, 12, 13};
    values.sub = 2;
    CCsvDlg csv(values);
    ShootDialog(csv, QStringLiteral("csv"));
    const std::vector<tagPROPERTYROW> rows = {
        {"保存場所", "/home/user/図面/2024年度/第3工区/設計変更/最終版"},
        {"サイズ", "1,234,567 Bytes"},
        {"作成日時", "2024/05/01 09:12:33"},
        {"更新日時", "2024/06/11 17:45:02"},
        {"バージョン", "7.00"},
        {"用紙", "A1"},
        {"尺度", "1:100"},
        {"メモ1", "一階平面図"},
        {"メモ2", "変更箇所を赤で示す"},
    };
    CInformationDlg properties(QStringLiteral("一階平面図.jww"), QIcon(), rows);
    ShootDialog(properties, QStringLiteral("properties-rows"));
    // Checked after the shot, since the constructor leaves the column widths to the show and
    // resize events.
    EXPECT_EQ(properties.GetList()->columnWidth(0), 104);
    EXPECT_EQ(properties.GetList()->topLevelItemCount(), 9);
}
