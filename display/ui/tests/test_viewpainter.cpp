// The paints of a zoomed view on the workers: each comes back on this thread, a request made
// while one runs replaces the one waiting, a cancelled paint is dropped, and none comes back to a
// receiver that is gone.
#include "display/ui/viewpainter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <memory>
#include <vector>

#include "display/workerpool.h"

namespace {

std::shared_ptr<const CDrawDoc> MakeDrawing()
{
    auto doc = std::make_shared<CDrawDoc>(tagDOCCONTEXT{});
    CDrawStore& store = doc->GetStore();
    store.m_nPaletteCount = 2;
    store.m_clrPalette[1] = 0xFFFFFF;
    for (int i = 0; i <= 100; i += 5)
        store.AddLine({0, 0, 1, static_cast<double>(i), 0, 100 - static_cast<double>(i), 100});
    store.m_rcExtents = {0, 0, 100, 100};
    store.m_rcView = store.m_rcExtents;
    return doc;
}

tagVIEWPAINT Paint(double width)
{
    tagVIEWPAINT paint;
    paint.view = {0, 0, width, width};
    paint.width = 200;
    paint.height = 150;
    return paint;
}

struct tagRESULT {
    tagVIEWPAINT paint;
    QImage image;
    bool onThisThread = false;
};

// Runs the event loop until count results came and the workers are idle.
void WaitFor(const std::vector<tagRESULT>& results, size_t count)
{
    QElapsedTimer timer;
    timer.start();
    while ((results.size() < count || GetWorkerPool().activeThreadCount() > 0) && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

TEST(ViewPainter, TheNewestRequestReplacesTheWaitingOne)
{
    QObject receiver;
    std::vector<tagRESULT> results;
    CViewPainter painter(&receiver, [&](const tagVIEWPAINT& paint, const QImage& image) {
        results.push_back({paint, image, QThread::currentThread() == receiver.thread()});
    });
    const auto doc = MakeDrawing();
    for (const double width : {100.0, 90.0, 80.0, 70.0})
        painter.Request(doc, Paint(width));
    ASSERT_TRUE(painter.GetRequested().has_value());
    EXPECT_EQ(*painter.GetRequested(), Paint(70));
    WaitFor(results, 2);
    // The first one was running; of those waiting only the newest was painted.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].paint, Paint(100));
    EXPECT_EQ(results[1].paint, Paint(70));
    for (const tagRESULT& result : results) {
        EXPECT_TRUE(result.onThisThread);
        EXPECT_EQ(result.image.size(), QSize(200, 150));
    }
    EXPECT_NE(results[0].image, results[1].image);
}

TEST(ViewPainter, CancelledAndOrphanedPaintsAreDropped)
{
    std::vector<tagRESULT> results;
    const auto doc = MakeDrawing();
    {
        QObject receiver;
        CViewPainter painter(&receiver, [&](const tagVIEWPAINT& paint, const QImage& image) {
            results.push_back({paint, image, true});
        });
        painter.Request(doc, Paint(100));
        painter.Request(doc, Paint(50));
        painter.Cancel();
        EXPECT_FALSE(painter.GetRequested().has_value());
        WaitFor(results, 0);
        EXPECT_TRUE(results.empty());

        // After a cancel the next request paints again.
        painter.Request(doc, Paint(60));
        WaitFor(results, 1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].paint, Paint(60));

        // A receiver gone before the paint came back hears nothing.
        painter.Request(doc, Paint(40));
    }
    WaitFor(results, 1);
    EXPECT_EQ(results.size(), 1u);
}

TEST(ViewPainter, NothingToPaintForAnEmptyArea)
{
    tagVIEWPAINT paint = Paint(100);
    paint.width = 0;
    EXPECT_TRUE(PaintViewImage(*MakeDrawing(), paint).isNull());
    paint = Paint(100);
    paint.ratio = 2;
    const QImage sharp = PaintViewImage(*MakeDrawing(), paint);
    EXPECT_EQ(sharp.size(), QSize(400, 300));
    EXPECT_EQ(sharp.devicePixelRatio(), 2);
}

}  // namespace
