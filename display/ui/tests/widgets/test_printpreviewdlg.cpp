// The print preview over a job that takes its time: the window answers while the job is made
// ready, a job of thousands of pages paints only the pages shown, a zoom paints the page again
// at the new resolution, the print button is what says print, and a window closed while the
// job is still made ready lets it go.
#include "display/ui/printpreviewdlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <condition_variable>
#include <mutex>
#include <set>

#include "resources/messages.h"

namespace {

// Pages that wait in Prepare until released and record what was painted, at what resolution.
class CSlowPages final : public CPrintPages {
public:
    explicit CSlowPages(int pages) : m_nPages(pages) {}

    int Prepare(const tagPAGEDEVICE& device, const std::atomic<bool>& cancel) override
    {
        std::unique_lock hold(m_lock);
        m_prepared = device;
        // A cancel is a flag, not a wake-up: polled, as a real job polls it between rows.
        while (!m_bReleased && !cancel.load())
            m_changed.wait_for(hold, std::chrono::milliseconds(5));
        m_bPrepareEnded = true;
        m_changed.notify_all();
        return cancel.load() ? -1 : m_nPages;
    }

    void PaintPage(QPainter& painter, const tagPAGEDEVICE& target, int page) override
    {
        painter.fillRect(QRect(QPoint(0, 0), target.size), Qt::black);
        const std::lock_guard hold(m_lock);
        m_painted.push_back({page, target.dpi});
    }

    void Release()
    {
        const std::lock_guard hold(m_lock);
        m_bReleased = true;
        m_changed.notify_all();
    }

    bool WaitForPrepareEnd()
    {
        std::unique_lock hold(m_lock);
        return m_changed.wait_for(hold, std::chrono::seconds(30), [&] { return m_bPrepareEnded; });
    }

    std::vector<std::pair<int, double>> Painted()
    {
        const std::lock_guard hold(m_lock);
        return m_painted;
    }

    tagPAGEDEVICE Prepared()
    {
        const std::lock_guard hold(m_lock);
        return m_prepared;
    }

private:
    const int m_nPages;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_bReleased = false;
    bool m_bPrepareEnded = false;
    tagPAGEDEVICE m_prepared;
    std::vector<std::pair<int, double>> m_painted;
};

class PrintPreview : public testing::Test {
protected:
    PrintPreview() : m_printer(QPrinter::HighResolution)
    {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setPageSize(QPageSize(QPageSize::A4));
    }

    QPrinter m_printer;
};

TEST_F(PrintPreview, AnswersWhileTheJobIsMadeReadyAndPaintsOnlyThePagesShown)
{
    auto pages = std::make_shared<CSlowPages>(5000);
    CPrintPreviewDlg dialog(m_printer, pages);
    QSignalSpy prepared(&dialog, &CPrintPreviewDlg::prepared);
    QSignalSpy painted(&dialog, &CPrintPreviewDlg::pagePainted);
    dialog.show();
    QTest::qWait(50);
    EXPECT_EQ(dialog.GetPageCount(), -1);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("pageCount"))->text(), QString::fromUtf8(kTextPreviewPreparing));
    EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("pageBox"))->isEnabled());
    // Made ready for the printer's own paper and resolution.
    EXPECT_EQ(pages->Prepared(), GetPageDevice(m_printer));

    pages->Release();
    ASSERT_TRUE(prepared.wait(30000));
    EXPECT_EQ(dialog.GetPageCount(), 5000);
    ASSERT_TRUE(painted.count() > 0 || painted.wait(30000));
    EXPECT_TRUE(dialog.IsPagePainted());
    dialog.ShowPage(4999);
    ASSERT_TRUE(painted.wait(30000));
    EXPECT_EQ(dialog.GetPage(), 4999);
    EXPECT_TRUE(dialog.IsPagePainted());
    dialog.ShowPage(9000);  // past the end: the last page
    EXPECT_EQ(dialog.GetPage(), 4999);
    std::set<int> shown;
    for (const auto& [page, dpi] : pages->Painted())
        shown.insert(page);
    EXPECT_EQ(shown, (std::set<int>{0, 4999}));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("pageCount"))->text(),
              QString::fromUtf8(kTextPreviewPageOf).arg(5000));
}

TEST_F(PrintPreview, AZoomPaintsThePageAgainAtTheNewResolution)
{
    auto pages = std::make_shared<CSlowPages>(3);
    pages->Release();
    CPrintPreviewDlg dialog(m_printer, pages);
    QSignalSpy painted(&dialog, &CPrintPreviewDlg::pagePainted);
    dialog.resize(800, 700);
    dialog.show();
    ASSERT_TRUE(painted.wait(30000));
    const double fitted = pages->Painted().back().second;
    dialog.SetZoom(StepPreviewZoom(fitted / 25.4 / dialog.devicePixelRatioF(), 2));
    EXPECT_FALSE(dialog.IsPagePainted());
    ASSERT_TRUE(painted.wait(30000));
    EXPECT_TRUE(dialog.IsPagePainted());
    EXPECT_NEAR(pages->Painted().back().second, fitted * 1.25 * 1.25, 1e-6);
    dialog.grab().save(QStringLiteral("/tmp/zum-preview-zoomed.png"));
}

TEST_F(PrintPreview, OnlyThePrintButtonChoosesToPrint)
{
    auto pages = std::make_shared<CSlowPages>(1);
    pages->Release();
    {
        CPrintPreviewDlg dialog(m_printer, pages);
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("close"))->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.IsPrintChosen());
    }
    CPrintPreviewDlg dialog(m_printer, pages);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);  // Enter does not print or close
    EXPECT_TRUE(dialog.isVisible());
    dialog.findChild<QPushButton*>(QStringLiteral("print"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.IsPrintChosen());
}

TEST_F(PrintPreview, TheTextButtonShowsTheTextViewInPlaceOfThePages)
{
    auto pages = std::make_shared<CSlowPages>(2);
    pages->Release();
    CPrintPreviewDlg dialog(m_printer, pages);
    auto* text = new QPlainTextEdit(QStringLiteral("a.jww"));
    dialog.SetTextView(text);
    dialog.show();
    auto* stack = dialog.findChild<QStackedWidget*>();
    ASSERT_NE(stack, nullptr);
    QAction* button = nullptr;
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == QString::fromUtf8(kTextPreviewText))
            button = action;
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    button->trigger();
    EXPECT_EQ(stack->currentWidget(), text);
    button->trigger();
    EXPECT_NE(stack->currentWidget(), text);
}

TEST_F(PrintPreview, ClosingWhileTheJobIsMadeReadyCancelsIt)
{
    auto pages = std::make_shared<CSlowPages>(10);
    {
        CPrintPreviewDlg dialog(m_printer, pages);
        dialog.show();
        QTest::qWait(20);
    }
    EXPECT_TRUE(pages->WaitForPrepareEnd());
    QTest::qWait(20);  // the finished preparation's hand-over finds no window
    EXPECT_TRUE(pages->Painted().empty());
}

}  // namespace
