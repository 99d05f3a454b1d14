// The printer part of the print dialogs: a stored queue that is gone leaves the printer as it
// was, the orientation codes of the settings, and the paper code read back from a page size.
#include "display/ui/printbasedlg.h"

#include <gtest/gtest.h>

#include <QPrinterInfo>

#include "display/printpaper.h"
#include "display/ui/printpages.h"

namespace {

TEST(PrinterPart, AQueueThatIsGoneLeavesThePrinterAsItWas)
{
    const QString name = QStringLiteral("zumira6-no-such-queue");
    ASSERT_TRUE(QPrinterInfo::printerInfo(name).isNull());
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    const QString before = printer.printerName();
    EXPECT_FALSE(SelectPrinter(printer, name, FindPrintPaper("A3")->code, 2));
    EXPECT_EQ(printer.printerName(), before);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST(PrinterPart, OrientationCodesOfTheSettings)
{
    struct tabCASE {
        QPageLayout::Orientation before;
        int code;
        QPageLayout::Orientation after;
    };
    const tabCASE cases[] = {
        {QPageLayout::Portrait, 2, QPageLayout::Landscape},
        {QPageLayout::Landscape, 1, QPageLayout::Portrait},
        {QPageLayout::Landscape, 0, QPageLayout::Landscape},  // no orientation stored
        {QPageLayout::Portrait, 3, QPageLayout::Portrait},
    };
    for (const tabCASE& c : cases) {
        SCOPED_TRACE(c.code);
        QPrinter printer;
        printer.setPageOrientation(c.before);
        SetDefaultOrientation(printer, c.code);
        EXPECT_EQ(printer.pageLayout().orientation(), c.after);
    }
}

TEST(PrinterPart, EveryPaperOfTheTableReadsBackAsItsCode)
{
    for (const tabPRINTPAPER& paper : GetPrintPapers()) {
        SCOPED_TRACE(paper.name);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(GetPaperPageSize(paper));
        printer.setPageOrientation(QPageLayout::Landscape);
        EXPECT_EQ(GetPrinterPaperCode(printer), paper.code);
    }
}

}  // namespace
