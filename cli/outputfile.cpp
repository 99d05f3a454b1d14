// QSaveFile writes beside the target and renames it into place on commit.
#include "cli/outputfile.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

#include "cli/exitcodes.h"
#include "display/printpaper.h"
#include "display/ui/printpages.h"

namespace {

// Writes command output through a temporary file that replaces the target on commit, and sets up
// the PDF writers that the print commands run inside that write.
constexpr int kPdfDpi = 600;
constexpr int kDefaultPaperCode = 9;  // A4

}  // namespace

int WriteOutputFile(const char* command, const std::string& output, const std::function<bool(QIODevice&)>& write,
                    FILE* err)
{
    QSaveFile file(QString::fromStdString(output));
    // The order counts: commit is reached only after write has returned true, so a failed write
    // leaves an existing target as it was.
    if (file.open(QIODevice::WriteOnly) && write(file) && file.commit())
        return kExitOk;
    file.cancelWriting();
    std::fprintf(err, "zumira6-cli %s: cannot write %s: %s\n", command, output.c_str(),
                 file.errorString().toLocal8Bit().constData());
    return kExitWriteFailed;
}

void PreparePrintPdf(QPdfWriter& pdf, int paperCode, bool landscape, const QString& title)
{
    const tabPRINTPAPER* paper = FindPrintPaperByCode(paperCode);
    // The fallback is dereferenced below without a test, so the paper table must keep a row with
    // code 9.
    if (!paper)
        paper = FindPrintPaperByCode(kDefaultPaperCode);
    pdf.setResolution(kPdfDpi);
    pdf.setPageLayout(QPageLayout(GetPaperPageSize(*paper), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Zumira6"));
}
