// The option sheet's pages, the text extension dialog and the division dialog offscreen: what
// they open with, what they hand back, their refusals, and their screenshots.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "options/ui/dividedlg.h"
#include "options/ui/optionpage.h"
#include "options/ui/optpanpage.h"
#include "options/ui/optviewpage.h"
#include "options/ui/textextdlg.h"
#include "options/ui/zupropertysheet.h"
#include "tests/dialogshots.h"

namespace {

// Closes the next message box that appears and returns its text (empty when none came).
QString CloseNextMessageBox(int waitMs = 2000)
{
    QString text;
    QElapsedTimer timer;
    timer.start();
    // This runs from a timer inside the message box's own event loop, while the code that opened
    // the box is still waiting for it. The time limit turns a missing box into an empty text
    // instead of an endless wait.
    while (timer.elapsed() < waitMs) {
        QApplication::processEvents();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            // Ends the box's event loop, so the code that opened it goes on once this callback has
            // returned.
            box->accept();
            QApplication::processEvents();
            return text;
        }
        QTest::qWait(10);
    }
    return text;
}

// The editor of the item being typed in the list; null when none is open.
QLineEdit* OpenEditor(QListWidget* list)
{
    QApplication::processEvents();
    // A closed editor can remain a child of the list until its deferred deletion, so only a
    // visible one counts.
    for (QLineEdit* editor : list->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

}  // namespace

class OptionDialogs : public testing::Test {
protected:
    void SetUp() override { UseApplicationFont(); }
};

TEST_F(OptionDialogs, SheetReadsAndWritesEveryPage)
{
    tagVIEWERSETTINGS settings;
    settings.memo = 9;
    // Look 7 must come out as family 5 with the style "Silver", and the memo value 9 as the entry
    // for nine divisions.
    tagOPTIONVALUES values = MakeOptionValues(settings, 7, true);
    CZuPropertySheet sheet(QStringLiteral("オプション"));
    // The pages are created with new and no parent because AddPage hands them over to the sheet.
    auto* option = new COptionPage;
    auto* view = new COptViewPage;
    auto* pan = new COptPanPage(2);
    sheet.AddPage(option);
    sheet.AddPage(view);
    sheet.AddPage(pan);
    sheet.ReadValues(values);
    EXPECT_EQ(sheet.GetTabs()->count(), 3);
    EXPECT_EQ(option->GetMemo()->currentText(), QStringLiteral("9分割表示以下"));
    EXPECT_EQ(view->GetFamilyGroup()->checkedId(), 5);
    EXPECT_EQ(view->GetColourStyle()->currentText(), QStringLiteral("Silver"));
    EXPECT_TRUE(view->GetColourStyle()->isEnabled());
    EXPECT_TRUE(view->GetLargeIcon()->isChecked());
    // No control was touched yet, so a page that loses or alters a field between reading and
    // writing fails here.
    EXPECT_EQ(sheet.GetValues(values), values);

    option->GetMemo()->setCurrentIndex(5);
    option->GetBackGroup()->button(1)->click();
    option->GetLayerGroup()->button(0)->click();
    pan->GetPanGroup()->button(0)->click();
    // GetValues works on a copy, so values still holds the state from before the clicks.
    const tagOPTIONVALUES changed = sheet.GetValues(values);
    EXPECT_EQ(changed.memoIndex, 5);
    EXPECT_TRUE(changed.backWhite);
    EXPECT_EQ(changed.viewLayer, 0);
    EXPECT_EQ(changed.touchPan, 0);
}

TEST_F(OptionDialogs, ViewPageAppliesLooksAsTheyAreChosen)
{
    COptViewPage view;
    tagOPTIONVALUES values;
    view.ReadValues(values);
    QSignalSpy chosen(&view, &COptViewPage::lookChosen);
    EXPECT_FALSE(view.GetColourStyle()->isEnabled());
    EXPECT_EQ(chosen.count(), 0);  // reading the values applies nothing
    // Unlike setChecked(), click() makes the group emit idClicked, so the choice takes the same
    // way as a user's.
    view.GetFamilyGroup()->button(5)->click();
    EXPECT_TRUE(view.GetColourStyle()->isEnabled());
    view.GetColourStyle()->setCurrentIndex(1);  // "Black"
    view.GetFamilyGroup()->button(2)->click();
    // Three changes give three signals: family 5 with style 0 is look 5, style 1 makes it 5 + 1 =
    // 6, and family 2 is look 2 although style 1 is still selected.
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen[0][0].toInt(), 5);
    EXPECT_EQ(chosen[1][0].toInt(), 6);
    EXPECT_EQ(chosen[2][0].toInt(), 2);
    EXPECT_FALSE(view.GetColourStyle()->isEnabled());
}

TEST_F(OptionDialogs, PanChoiceNeedsATouchScreen)
{
    // Kind 1 must leave both buttons disabled and kind 2 must enable both.
    for (const int kind : {1, 2}) {
        COptPanPage pan(kind);
        for (QAbstractButton* button : pan.GetPanGroup()->buttons())
            EXPECT_EQ(button->isEnabled(), kind == 2) << kind;
    }
}

TEST_F(OptionDialogs, TextExtensionsAddCheckAndDelete)
{
    CTextExtDlg dialog({"1 TXT", "0 CSV", "0 LOG", "0 BAT"});
    dialog.show();
    // OpenEditor looks for a visible editor, which needs the dialog on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidget* list = dialog.GetList();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    // The first entry stays.
    list->setCurrentRow(0);
    EXPECT_FALSE(dialog.GetDeleteButton()->isEnabled());
    list->setCurrentRow(3);
    EXPECT_TRUE(dialog.GetDeleteButton()->isEnabled());
    dialog.GetDeleteButton()->click();
    ASSERT_EQ(list->count(), 3);

    // Types into the open editor and ends with the given key. The events processed afterwards let
    // the delegate close the editor and OnEditClosed run before the lambda returns. A failed
    // ASSERT_NE leaves the lambda, not the whole test.
    const auto type = [&](const char* text, int key) {
        QApplication::processEvents();
        QLineEdit* editor = OpenEditor(list);
        ASSERT_NE(editor, nullptr) << text;
        // The keys then replace what the editor holds, be it the text of a new item or a refused
        // entry.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(text));
        QTest::keyClick(editor, static_cast<Qt::Key>(key));
        QApplication::processEvents();
    };
    dialog.GetAddButton()->click();
    EXPECT_FALSE(dialog.GetAddButton()->isEnabled());
    // An asterisk: typed again without a message.
    type("d*f", Qt::Key_Return);
    // EditAgain reopens the editor from a zero timer, which needs the event loop to run once more.
    QTest::qWait(20);
    EXPECT_NE(OpenEditor(list), nullptr);
    // A duplicate: the message, then typed again.
    bool announced = false;
    // Armed before the typing, since type() does not return while the message box is open.
    QTimer::singleShot(50, [&] { announced = CloseNextMessageBox() == QStringLiteral("既に定義済みの拡張子です。"); });
    type("txt", Qt::Key_Return);
    // Leaves time for the editor to open again after the box has closed.
    QTest::qWait(200);
    EXPECT_TRUE(announced);
    type("dxf", Qt::Key_Return);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("DXF"));
    EXPECT_TRUE(dialog.GetAddButton()->isEnabled());
    // A new item starts out checked, hence "1 DXF", and the deleted "BAT" is gone.
    EXPECT_EQ(dialog.GetEntries(), (std::vector<std::string>{"1 TXT", "0 CSV", "0 LOG", "1 DXF"}));

    // Escape while typing drops the new item.
    dialog.GetAddButton()->click();
    ASSERT_EQ(list->count(), 5);
    // Escape closes the editor with the hint RevertModelCache, on which OnEditClosed deletes the
    // item.
    type("", Qt::Key_Escape);
    EXPECT_EQ(list->count(), 4);
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.GetEntries(), (std::vector<std::string>{"1 TXT", "1 CSV", "0 LOG", "1 DXF"}));
}

TEST_F(OptionDialogs, DivisionRefusesStandardGridsAndStays)
{
    // 3 x 3 and 5 x 5 are refused as standard grids. 6 x 6 shows that a square grid as such is
    // allowed, and 8 x 1 uses both ends of the range.
    const struct {
        int columns;
        int rows;
        bool accepted;
    } cases[] = {{3, 3, false}, {5, 5, false}, {3, 4, true}, {6, 6, true}, {8, 1, true}};
    for (const auto& c : cases) {
        // A new dialog for each case keeps the result and the focus of one case out of the next.
        CDivideDlg dialog(6, 6);
        dialog.show();
        dialog.GetColumnsBox()->setValue(c.columns);
        dialog.GetRowsBox()->setValue(c.rows);
        QString message;
        // Queued before accept(), which blocks in the message box when the grid is refused; the
        // zero timer then fires in the box's loop.
        if (!c.accepted)
            QTimer::singleShot(0, [&] { message = CloseNextMessageBox(); });
        dialog.accept();
        QTest::qWait(c.accepted ? 0 : 100);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.columns << "x" << c.rows;
        EXPECT_EQ(dialog.isVisible(), !c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(message, QStringLiteral("標準の分割数以外を入力して下さい。"));
            // The focus may be reported on the spin box or on the line edit inside it; either
            // means that the columns can be typed again.
            const QWidget* focus = dialog.focusWidget();
            EXPECT_TRUE(focus == dialog.GetColumnsBox() || focus == dialog.GetColumnsBox()->findChild<QLineEdit*>());
        } else {
            EXPECT_EQ(dialog.GetColumns(), c.columns);
            EXPECT_EQ(dialog.GetRows(), c.rows);
        }
    }
    // An emptied box is out of range.
    CDivideDlg dialog(2, 7);
    dialog.show();
    // Clearing the inner line edit leaves the box without a number, a state that setValue() cannot
    // produce.
    dialog.GetRowsBox()->findChild<QLineEdit*>()->clear();
    QString message;
    QTimer::singleShot(0, [&] { message = CloseNextMessageBox(); });
    dialog.accept();
    QTest::qWait(100);
    EXPECT_EQ(message, QStringLiteral("1 から 8 までの整数を入力してください。"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Stored values out of range open clamped.
    CDivideDlg clamped(0, 12);
    EXPECT_EQ(clamped.GetColumnsBox()->value(), 1);
    EXPECT_EQ(clamped.GetRowsBox()->value(), 8);
}

TEST_F(OptionDialogs, Screenshots)
{
    CZuPropertySheet sheet(QStringLiteral("オプション"));
    sheet.AddPage(new COptionPage);
    sheet.AddPage(new COptViewPage);
    sheet.AddPage(new COptPanPage(2));
    tagOPTIONVALUES values;
    // Look 6 belongs to the last family, so the picture of the view page shows the colour style
    // enabled.
    SetLookControls(values, 6);
    sheet.ReadValues(values);
    for (int page = 0; page < sheet.GetPageCount(); ++page) {
        // The page has to be the current tab before the shot, as the whole sheet is taken each
        // time.
        sheet.GetTabs()->setCurrentIndex(page);
        ShootDialog(sheet, QStringLiteral("options-page%1").arg(page));
    }
    CTextExtDlg text({"1 TXT", "0 CSV", "0 LOG", "0 BAT", "1 DXF"});
    ShootDialog(text, QStringLiteral("textext"));
    CDivideDlg divide(6, 6);
    ShootDialog(divide, QStringLiteral("divide"));
}
