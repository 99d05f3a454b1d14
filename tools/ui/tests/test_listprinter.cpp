// The pages of a list print: lines a page for a paper and a font, every folder on a new page, a
// long line broken over rows and over a page break, and a page painted alone at a preview's
// resolution matching the same page of the printed PDF.
#include "tools/ui/listprinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <thread>

#include "browse/tests/tempfolder.h"
#include "tests/imagecompare.h"

namespace {

// The cancel flag for calls that must run to the end; being constant, it can be shared by two
// threads at once.
const std::atomic<bool> kNever{false};

// The leading number counts from 1 and the one in the name from 0: Lines(2) is "1 配置図0.jww" and "2
// 配置図1.jww". Each line ends in a newline, so Lines(n).size() is also the byte offset at which line
// n, counted from 0, begins.
std::string Lines(int count, const std::string& name = "配置図")
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(i + 1) + " " + name + std::to_string(i) + ".jww\n";
    return text;
}

// One section per text, with the index as folder name. An empty text still adds its section, which
// the page tests depend on.
CFileEditDoc Document(const std::vector<std::string>& texts)
{
    CFileEditDoc doc;
    for (size_t i = 0; i < texts.size(); ++i)
        doc.AddSection({"/図面/" + std::to_string(i), "2026/12/18", texts[i]});
    return doc;
}

tagPAGEDEVICE Paper(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, double dpi)
{
    return GetPageDevice(QPageLayout(QPageSize(size), orientation, QMarginsF()), dpi);
}

TEST(ListPages, LinesAPageForAPaperAndAFont)
{
    const struct {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        double dpi;
        tagLISTFONT font;
        int lines;
    } kCases[] = {
        {QPageSize::A4, QPageLayout::Portrait, 600, {true, 12}, 83},
        {QPageSize::A4, QPageLayout::Landscape, 600, {true, 12}, 57},
        {QPageSize::A4, QPageLayout::Portrait, 300, {false, 28}, 32},
        {QPageSize::A5, QPageLayout::Portrait, 1200, {true, 8}, 88},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.paper << " " << test.orientation << " " << test.dpi << " dpi, "
                                        << test.font.size << " px");
        CListPages pages(Document({Lines(10000)}), test.font);
        const int count = pages.Prepare(Paper(test.paper, test.orientation, test.dpi), kNever);
        // Rounded up: at 83 lines a page, 120 pages hold 9960 lines and the remaining 40 need page
        // 121.
        EXPECT_EQ(count, (10000 + test.lines - 1) / test.lines);
        for (int page = 0; page < count; ++page)
            ASSERT_EQ(pages.GetPageStart(page).line, page * test.lines) << page;
        // An index one past the last page gives a mark with section -1 instead of a position.
        EXPECT_EQ(pages.GetPageStart(count).section, -1);
    }
}

TEST(ListPages, EveryFolderStartsAPage)
{
    CListPages pages(Document({Lines(3), Lines(1), "", Lines(90)}), {true, 12});
    ASSERT_EQ(pages.Prepare(Paper(QPageSize::A4, QPageLayout::Portrait, 600), kNever), 5);
    // A mark holds section, line, row within the line and byte offset in the section's text, all
    // from 0. The 90 lines of section 3 fill one page with 83 and leave 7 for the fifth; the empty
    // section 2 still takes a page of its own.
    const std::vector<tagLISTMARK> expected = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0},
                                               {3, 83, 0, Lines(83).size()}};
    for (int page = 0; page < 5; ++page)
        EXPECT_EQ(pages.GetPageStart(page), expected[static_cast<size_t>(page)]) << page;
    // A document without sections is one empty page.
    CListPages empty(CFileEditDoc{}, {true, 12});
    EXPECT_EQ(empty.Prepare(Paper(QPageSize::A4, QPageLayout::Portrait, 600), kNever), 1);
}

TEST(ListPages, ALongLineIsBrokenOverRowsAndOverAPageBreak)
{
    // 82 short lines, then 1 000 full-width characters of 75 dots on a row of about 4 500 dots:
    // the first row ends page 1, the other 16 or so rows start page 2 with the 2 lines after.
    std::string names;
    for (int i = 0; i < 200; ++i)
        names += "平面詳細図";
    const std::string text = Lines(82) + "83 " + names + "\n" + Lines(2);
    CListPages pages(Document({text}), {true, 12});
    EXPECT_EQ(pages.Prepare(Paper(QPageSize::A4, QPageLayout::Portrait, 600), kNever), 2);
    EXPECT_EQ(pages.GetPageStart(1), (tagLISTMARK{0, 82, 1, Lines(82).size()}));
    // A line longer than a page: its rows go on over two breaks, 83 rows a page.
    std::string longer;
    for (int i = 0; i < 10; ++i)
        longer += names;
    CListPages overPages(Document({Lines(82) + "83 " + longer + "\n"}), {true, 12});
    // 10 000 characters of 75 dots on rows of about 4 500 need some 167 rows: 1 on the first page,
    // 83 on the second and about 83 more. That is close to a full third page, so a fourth is
    // allowed.
    EXPECT_GE(overPages.Prepare(Paper(QPageSize::A4, QPageLayout::Portrait, 600), kNever), 3);
    EXPECT_EQ(overPages.GetPageStart(1), (tagLISTMARK{0, 82, 1, Lines(82).size()}));
    // Page 2 began at row 1 and held 83 rows, so page 3 goes on at row 84 of the same line.
    EXPECT_EQ(overPages.GetPageStart(2), (tagLISTMARK{0, 82, 84, Lines(82).size()}));
}

TEST(ListPages, TheFolderIsReadInTheFirstPrepareThatIsNotCancelled)
{
    CBrowseTestFolder folder;
    ASSERT_TRUE(folder.AddFolder("下位"));
    for (const char* name : {"配置図.txt", "下位/詳細図.txt"})
        ASSERT_TRUE(folder.AddFile(name, 5));
    tagLISTREAD read;
    read.patterns = {".txt"};
    read.list.Build(folder.GetPath(), read.patterns, false, 0, [] { return false; });
    read.order = {0};
    read.bSubFolders = true;
    read.items = tagVIEWERSETTINGS{}.printListItems;
    CListPages pages(std::move(read), {true, 12});
    const tagPAGEDEVICE paper = Paper(QPageSize::A4, QPageLayout::Portrait, 300);
    const std::atomic<bool> cancelled{true};
    // A cancelled Prepare answers -1 and leaves no document, but must keep the read request,
    // because the calls below still have to carry it out.
    EXPECT_EQ(pages.Prepare(paper, cancelled), -1);
    EXPECT_EQ(pages.GetDocument(), nullptr);
    // Two workers at once: one reads, both get the pages of the same document.
    int counts[2] = {0, 0};
    // Each thread writes its own element of counts, and the join comes before either is checked,
    // so the array needs no lock.
    std::thread other([&] { counts[1] = pages.Prepare(paper, kNever); });
    counts[0] = pages.Prepare(paper, kNever);
    other.join();
    // One page for each folder: the top one and "下位", whose file is looked for in section 1 below.
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 2);
    const std::shared_ptr<const CFileEditDoc> doc = pages.GetDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetSections().size(), 2u);
    EXPECT_NE(doc->GetSections()[1].text.find("詳細図.txt"), std::string::npos);
    EXPECT_EQ(pages.GetPageStart(1).section, 1);
}

// Page k rendered from the PDF of the whole job at dpi, grey as RGB32.
QImage RenderPdfPage(const QString& pdf, int page, int dpi)
{
    const QString prefix = QFileInfo(pdf).dir().filePath(QStringLiteral("page%1").arg(page));
    QProcess process;
    // pdftoppm counts pages from 1, hence page + 1 for both first and last. With -singlefile the
    // output is the bare prefix plus ".pgm", without a page number.
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                               QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                                               QString::number(page + 1), QStringLiteral("-singlefile"), pdf, prefix});
    // A timeout, like an output file that cannot be loaded, ends in a null image, which the
    // caller's isNull check reports.
    if (!process.waitForFinished(30000))
        return {};
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_RGB32);
}

TEST(ListPages, APagePaintedAloneAtAPreviewResolutionIsThePrintedPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.pdf"));
    const CFileEditDoc doc = Document({Lines(50, "平面図"), Lines(5, "立面図")});
    const tagLISTFONT font{false, 12};
    tagPAGEDEVICE printed;
    {
        // The writer lives in its own block: its destructor finishes the PDF, which has to be
        // complete before pdftoppm reads it.
        QPdfWriter pdf(file);
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF()));
        printed = GetPageDevice(pdf);
        CListPages whole(doc, font);
        ASSERT_EQ(PrintPages(pdf, whole, nullptr), EPrintResult::Done);
    }
    constexpr int kPreviewDpi = 100;
    const tagPAGEDEVICE preview = GetPageDevice(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF()),
                                                kPreviewDpi);
    CListPages alone(doc, font);
    // Prepared with the 300 dpi device of the print, not the preview's, so that the page breaks
    // are those of the PDF; the 100 dpi device is used only for painting.
    ASSERT_EQ(alone.Prepare(printed, kNever), 3);
    std::vector<QImage> rendered;
    for (int page = 0; page < 3; ++page)
        rendered.push_back(RenderPdfPage(file, page, kPreviewDpi));
    for (const int page : {2, 0, 1}) {  // any order
        QImage image(preview.size, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so the paper has to be filled in before painting.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        alone.PaintPage(painter, preview, page);
        painter.end();
        image.save(QStringLiteral("/tmp/zum-list-preview-page%1.png").arg(page + 1));
        for (int other = 0; other < 3; ++other) {
            const QImage& pdfPage = rendered[static_cast<size_t>(other)];
            ASSERT_FALSE(pdfPage.isNull());
            // The two images may differ slightly in size, so just the part they share from the top
            // left corner is compared.
            const QSize common = image.size().boundedTo(pdfPage.size());
            const double share = DifferingShare(image.copy(QRect(QPoint(), common)), pdfPage.copy(QRect(QPoint(), common)));
            // Rasterizers apart, the same page differs in about 0.1 % of its pixels, another in 2 % or more.
            if (other == page)
                EXPECT_LT(share, 0.004) << page;
            else
                EXPECT_GT(share, 0.01) << page << " against " << other;
        }
    }
}

}  // namespace
