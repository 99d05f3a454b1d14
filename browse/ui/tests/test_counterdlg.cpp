// The progress counter: hidden during the delay, shown after it with its count, cancel, Stop.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "browse/ui/counterdlg.h"
#include "resources/messages.h"

namespace {

// Lets the zero-second delay and a refresh or two run.
void RunEvents()
{
    // qWait runs the event loop instead of sleeping, so timers fire and queued calls arrive
    // meanwhile.
    QTest::qWait(250);
}

// Compares the whole text and gives nullptr when no label has it, so a test can check for a shown
// text without knowing the dialog's layout.
QLabel* FindLabelWithText(const CCounterDlg& dlg, const QString& text)
{
    for (QLabel* label : dlg.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

class CounterDlgTest : public testing::Test {
protected:
    // Declared before the dialog, which is given its address: members are destroyed in reverse
    // order, so the window outlives the dialog.
    QWidget m_window;
    CCounterDlg m_dlg{&m_window};
};

TEST_F(CounterDlgTest, StaysHiddenDuringTheDelay)
{
    // A delay of 60 seconds cannot end within the 250 ms of RunEvents, so the dialog is still
    // waiting at the checks.
    m_dlg.Start(60, &m_window);
    RunEvents();
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_FALSE(m_dlg.WasShown());
    // Work done within the delay never disabled the window.
    EXPECT_TRUE(m_window.isEnabled());
    m_dlg.Stop();
    EXPECT_TRUE(m_window.isEnabled());
}

TEST_F(CounterDlgTest, AppearsAfterTheDelayWithTitleLabelAndCount)
{
    // The counter is handed over by address and read again at each refresh, so it must live until
    // Stop.
    int counted = 7;
    m_dlg.Start(0, &m_window);
    m_dlg.SetTitle(QString::fromUtf8(kTextListingTitle));
    m_dlg.SetCounter(QString::fromUtf8(kTextListingLabel), &counted);
    // Even a delay of zero needs the event loop: Start itself shows nothing.
    EXPECT_FALSE(m_dlg.isVisible());
    RunEvents();
    ASSERT_TRUE(m_dlg.isVisible());
    EXPECT_TRUE(m_dlg.WasShown());
    EXPECT_EQ(m_dlg.windowTitle(), QString::fromUtf8(kTextListingTitle));
    EXPECT_NE(FindLabelWithText(m_dlg, QString::fromUtf8(kTextListingLabel)), nullptr);
    EXPECT_NE(FindLabelWithText(m_dlg, "7"), nullptr);
    // Only the variable changes here. The label must go from 7 to 1234 by the dialog's own
    // refresh, without another SetCounter.
    counted = 1234;
    RunEvents();
    EXPECT_NE(FindLabelWithText(m_dlg, "1234"), nullptr);
    // The main window is disabled, the counter's own button is not.
    EXPECT_FALSE(m_window.isEnabled());
    QPushButton* cancel = m_dlg.findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QString::fromUtf8(kTextCounterCancel));
    EXPECT_TRUE(cancel->isEnabled());
    m_dlg.Stop();
}

TEST_F(CounterDlgTest, DefaultTitleIsTheSearchTitle)
{
    // Checked without Start or SetTitle, so the title has to be there from construction.
    EXPECT_EQ(m_dlg.windowTitle(), QString::fromUtf8(kTextCounterTitle));
}

TEST_F(CounterDlgTest, CancelButtonSetsTheFlagAndSignals)
{
    QSignalSpy spy(&m_dlg, &CCounterDlg::cancelled);
    m_dlg.Start(0, &m_window);
    RunEvents();
    EXPECT_FALSE(m_dlg.IsCancelled());
    QPushButton* cancel = m_dlg.findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(m_dlg.IsCancelled());
    EXPECT_EQ(spy.count(), 1);
    m_dlg.Stop();
}

TEST_F(CounterDlgTest, IsCancelledLetsAQueuedCancelThrough)
{
    m_dlg.Start(60, &m_window);
    // The call is only posted, and the test runs no events before the check. IsCancelled therefore
    // has to process pending events itself, which is how a busy loop that polls it notices the
    // button.
    QMetaObject::invokeMethod(&m_dlg, &CCounterDlg::Cancel, Qt::QueuedConnection);
    EXPECT_TRUE(m_dlg.IsCancelled());
    m_dlg.Stop();
}

TEST_F(CounterDlgTest, EscapeCancelsWithoutClosing)
{
    m_dlg.Start(0, &m_window);
    RunEvents();
    ASSERT_TRUE(m_dlg.isVisible());
    // Escape hides an ordinary QDialog. Here it may only set the flag: the dialog stays up until
    // the running work sees the cancel and calls Stop.
    QTest::keyClick(&m_dlg, Qt::Key_Escape);
    EXPECT_TRUE(m_dlg.IsCancelled());
    EXPECT_TRUE(m_dlg.isVisible());
    m_dlg.Stop();
}

TEST_F(CounterDlgTest, StopHidesAndEnablesAgain)
{
    m_dlg.Start(0, &m_window);
    RunEvents();
    ASSERT_TRUE(m_dlg.isVisible());
    ASSERT_FALSE(m_window.isEnabled());
    m_dlg.Stop();
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_TRUE(m_window.isEnabled());
    EXPECT_FALSE(m_dlg.IsRunning());
}

TEST_F(CounterDlgTest, StartClearsTheCancelOfTheLastRun)
{
    // The window argument may be left out. The cancel is set in a first run, and the second run
    // must not begin as already cancelled.
    m_dlg.Start(0);
    m_dlg.Cancel();
    m_dlg.Stop();
    m_dlg.Start(60);
    EXPECT_FALSE(m_dlg.IsCancelled());
    m_dlg.Stop();
}

TEST_F(CounterDlgTest, DelayEndingAfterStopShowsNothing)
{
    // Stop comes before the event loop has run, so the delay is still pending. RunEvents then
    // gives a leftover timer its chance to show the dialog or disable the window.
    m_dlg.Start(0, &m_window);
    m_dlg.Stop();
    RunEvents();
    EXPECT_FALSE(m_dlg.isVisible());
    EXPECT_TRUE(m_window.isEnabled());
}

TEST_F(CounterDlgTest, WithoutACountedValueTheCountIsEmpty)
{
    m_dlg.Start(0);
    m_dlg.SetCounter("a.jww", nullptr);
    RunEvents();
    ASSERT_TRUE(m_dlg.isVisible());
    EXPECT_NE(FindLabelWithText(m_dlg, "a.jww"), nullptr);
    // The label holding a picture and the one with the file name are passed over; what remains,
    // the count among it, must be empty and not show a 0.
    for (QLabel* label : m_dlg.findChildren<QLabel*>())
        if (label->pixmap().isNull() && label->text() != "a.jww") {
            EXPECT_TRUE(label->text().isEmpty()) << label->text().toStdString();
        }
    m_dlg.Stop();
}

}  // namespace
