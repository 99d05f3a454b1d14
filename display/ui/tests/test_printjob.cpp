// The page loop of a drawing print on a real PDF device: the sheets it asks progress for and a
// cancel between two of them, a printer gone after a sheet, the picture size in the caption of
// a wide cell only, a cell whose file vanished printed empty, a picture drawn at the page's
// resolution, and the file icon of a cell that shows no drawing.
#include "display/ui/printjob.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "display/ui/qtpicturesource.h"

namespace {

class PrintJob : public testing::Test {
protected:
    void SetUp() override
    {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(200, 150, 0xFF000000);
        ASSERT_TRUE(picture.save(m_dir.filePath(QStringLiteral("scan.png"))));
        m_job.context.pictures = &m_pictures;
        m_job.look.date = "2026/01/02";
    }

    // count entries, all the picture but the missing one at index missing.
    void AddEntries(int count, int missing = -1)
    {
        for (int i = 0; i < count; ++i) {
            const QString name = i == missing ? QStringLiteral("gone.png") : QStringLiteral("scan.png");
            m_job.entries.push_back({m_dir.filePath(name).toStdString(), "cell" + std::to_string(i) + ".png", 0});
        }
        m_job.paging = {kPrintRangeAll, m_job.look.columns * m_job.look.rows, count, 0};
    }

    EPrintResult Print(const FPrintProgress& progress = nullptr)
    {
        QPdfWriter pdf(m_dir.filePath(QStringLiteral("job.pdf")));
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        return PrintDrawings(pdf, m_job, progress);
    }

    QString PdfText() const
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {m_dir.filePath(QStringLiteral("job.pdf")), QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir m_dir;
    CQtPictureSource m_pictures;
    tagPRINTJOB m_job;
};

TEST_F(PrintJob, ProgressSeesEverySheetAndACancelStopsBetweenTwo)
{
    m_job.look.columns = m_job.look.rows = 2;
    AddEntries(10);
    std::vector<std::pair<int, int>> seen;
    EXPECT_EQ(Print([&](int sheet, int sheets) {
                  seen.push_back({sheet, sheets});
                  return true;
              }),
              EPrintResult::Done);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    seen.clear();
    EXPECT_EQ(Print([&](int sheet, int sheets) {
                  seen.push_back({sheet, sheets});
                  return sheet < 1;
              }),
              EPrintResult::Cancelled);
    EXPECT_EQ(seen.size(), 2u);
}

// A printer that goes away after its first sheet: it takes no new page.
class CVanishingPrinter final : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override
    {
        ++m_nAsked;
        return false;
    }
    int m_nAsked = 0;
};

TEST_F(PrintJob, APrinterThatTakesNoMorePagesFailsTheJobAtOnce)
{
    AddEntries(3);
    CVanishingPrinter printer(m_dir.filePath(QStringLiteral("gone.pdf")));
    printer.setResolution(150);
    int sheets = 0;
    EXPECT_EQ(PrintDrawings(printer, m_job,
                            [&](int, int) {
                                ++sheets;
                                return true;
                            }),
              EPrintResult::Failed);
    EXPECT_EQ(printer.m_nAsked, 1);
    EXPECT_EQ(sheets, 2);  // the second sheet was never painted
}

TEST_F(PrintJob, CaptionsNameTheFileAndTheSizeOfAPictureInAWideCell)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const struct {
        int side;
        bool sizeShown;
    } kCases[] = {
        {1, true},   // 2700 units wide
        {6, false},  // (2930 - 150) / 6 = 463 units, below 500
        {5, true},   // 556 units
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.side);
        m_job.entries.clear();
        m_job.look.columns = m_job.look.rows = test.side;
        AddEntries(2, 1);
        ASSERT_EQ(Print(), EPrintResult::Done);
        const QString text = PdfText();
        EXPECT_TRUE(text.contains(QStringLiteral("cell0.png"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("400x300")), test.sizeShown) << text.toStdString();
        // The vanished file's cell is empty: no caption.
        EXPECT_FALSE(text.contains(QStringLiteral("cell1.png")));
        EXPECT_TRUE(text.contains(QStringLiteral("2026/01/02")));
    }
}

TEST_F(PrintJob, APictureIsEmbeddedAtThePagesResolutionNotAScreensCopy)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    QImage scan(3000, 2000, QImage::Format_RGB32);
    scan.fill(Qt::white);
    ASSERT_TRUE(scan.save(m_dir.filePath(QStringLiteral("big.png"))));
    m_job.entries.push_back({m_dir.filePath(QStringLiteral("big.png")).toStdString(), "big.png", 0});
    m_job.paging = {kPrintRangeAll, 1, 1, 0};
    m_job.context.thumbSize = 256;  // the screen's cell: the job must not keep it
    ASSERT_EQ(Print(), EPrintResult::Done);
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), m_dir.filePath(QStringLiteral("job.pdf"))});
    ASSERT_TRUE(process.waitForFinished(30000));
    // "page num type width height ...": the one image, about the area's height in 300 dpi dots
    // (the whole scan fits: 2000 pixels are fewer than the area's 2800 or so).
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    const QStringList fields = lines[2].simplified().split(QLatin1Char(' '));
    ASSERT_GE(fields.size(), 5) << lines[2].toStdString();
    EXPECT_GE(fields[3].toInt(), 2000) << lines[2].toStdString();
}

int PdfImageCount(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    process.waitForFinished(30000);
    // Two heading lines, then one line per image or mask.
    return static_cast<int>(QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
}

TEST_F(PrintJob, ACellThatShowsNoDrawingPrintsItsFileIconFromAWorker)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    QFile broken(m_dir.filePath(QStringLiteral("broken.jww")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a drawing");
    broken.close();
    m_job.entries.push_back({broken.fileName().toStdString(), "broken.jww", 0});
    m_job.paging = {kPrintRangeAll, 1, 1, 0};
    ASSERT_EQ(Print(), EPrintResult::Done);
    EXPECT_EQ(PdfImageCount(m_dir.filePath(QStringLiteral("job.pdf"))), 0);

    // A job runs on a worker: the icon is rendered on this thread while the job waits for it.
    m_job.icons = std::make_shared<CSharedIcons>();
    std::atomic<bool> done{false};
    EPrintResult result = EPrintResult::Failed;
    std::thread job([&] {
        result = Print();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    job.join();
    ASSERT_EQ(result, EPrintResult::Done);
    EXPECT_GT(PdfImageCount(m_dir.filePath(QStringLiteral("job.pdf"))), 0);  // the icon (and its mask)
}

}  // namespace
