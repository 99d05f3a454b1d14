// The list print without a window: the folders walked, their rows read and the text paged onto
// a PDF or written as text, through a file renamed into place.
#include "cli/printlistcommand.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "base/asciitext.h"
#include "browse/kindpatterns.h"
#include "cli/argparse.h"
#include "cli/celldocument.h"
#include "cli/exitcodes.h"
#include "cli/inputpath.h"
#include "display/printlayout.h"
#include "display/printpaper.h"
#include "tools/fileeditdoc.h"
#include "tools/ui/listprinter.h"

namespace {

constexpr int kPdfDpi = 600;
constexpr int kDefaultPaperCode = 9;  // A4

// The folder's list in its sorted order, as the window lists it, and with sub-folders theirs.
tagLISTREAD BuildListRead(const std::string& folder, bool subFolders, const tagVIEWERSETTINGS& values,
                          const CKindTable& kinds)
{
    tagLISTREAD read;
    read.patterns = BuildKindPatterns(kinds, values);
    read.bHidden = values.viewHide != 0;
    read.sort = values.sort;
    read.list.Build(folder, read.patterns, read.bHidden, read.sort, [] { return false; });
    read.order.resize(static_cast<size_t>(read.list.GetCount()));
    for (int i = 0; i < read.list.GetCount(); ++i)
        read.order[static_cast<size_t>(i)] = i;
    read.bSubFolders = subFolders;
    read.date = values.printDate != 0 ? FormatPrintDate(std::time(nullptr)) : std::string();
    read.textExtensions = values.activeTextExtensions;
    read.items = values.printListItems;
    return read;
}

bool WritePdf(QSaveFile& file, CFileEditDoc doc, const tagVIEWERSETTINGS& values)
{
    const tabPRINTPAPER* paper = FindPrintPaperByCode(values.printerPaper);
    if (!paper)
        paper = FindPrintPaperByCode(kDefaultPaperCode);
    QPdfWriter pdf(&file);
    pdf.setResolution(kPdfDpi);
    pdf.setPageLayout(QPageLayout(GetPaperPageSize(*paper),
                                  values.printerOrientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    pdf.setTitle(QString::fromUtf8(doc.GetTitle()));
    pdf.setCreator(QStringLiteral("Zumira6"));
    CListPages pages(std::move(doc), {values.printListFont != 0, values.printListFontSize});
    return PrintPages(pdf, pages, nullptr) == EPrintResult::Done;
}

}  // namespace

bool ParsePrintListOptions(int argc, char** argv, tagPRINTLISTOPTIONS& options, std::string& error)
{
    const auto onOption = [&](std::string_view arg, const char* value) {
        if (arg == "--sub") {
            options.bSubFolders = true;
            return EOptionTaken::Flag;
        }
        if (arg == "-o") {
            if (value == nullptr) {
                error = MissingValueError(arg);
                return EOptionTaken::Refused;
            }
            options.output = value;
            return EOptionTaken::Value;
        }
        error = UnknownArgumentError(arg);
        return EOptionTaken::Refused;
    };
    if (!WalkOneOperand(argc, argv, "folder", options.folder, onOption, error))
        return false;
    if (options.folder.empty() || options.output.empty()) {
        error = "a folder and -o OUT are needed";
        return false;
    }
    options.bPdf = EndsWithIgnoringCase(options.output, ".pdf");
    if (!options.bPdf && !EndsWithIgnoringCase(options.output, ".txt")) {
        error = "the output must end in .pdf or .txt";
        return false;
    }
    return true;
}

int RunPrintListCommand(int argc, char** argv, std::FILE* err)
{
    tagPRINTLISTOPTIONS options;
    std::string error;
    if (!ParsePrintListOptions(argc, argv, options, error)) {
        std::fprintf(err, "zumira6-cli print-list: %s\n", error.c_str());
        std::fputs(kPrintListUsage, err);
        return kExitUsage;
    }
    if (const std::string openError = GetOpenError(options.folder, true); !openError.empty()) {
        std::fprintf(err, "zumira6-cli print-list: %s\n", openError.c_str());
        return kExitLoadFailed;
    }
    StartGuiApplication();
    tagVIEWERSETTINGS values;
    CKindTable kinds;
    LoadUserSettings(values, kinds);
    std::error_code ignored;
    const std::string folder = std::filesystem::absolute(options.folder, ignored).lexically_normal().string();
    CFileEditDoc doc;
    const std::atomic<bool> never{false};
    ReadListSections(BuildListRead(folder, options.bSubFolders || values.printListSubFolders != 0, values, kinds), doc,
                     never);
    if (doc.IsEmpty()) {
        std::fprintf(err, "zumira6-cli print-list: no files to list in %s\n", options.folder.c_str());
        return kExitLoadFailed;
    }
    QSaveFile file(QString::fromStdString(options.output));
    bool written = file.open(QIODevice::WriteOnly);
    if (written)
        written = options.bPdf ? WritePdf(file, std::move(doc), values)
                               : file.write(QByteArray::fromStdString(doc.GetPlainText())) >= 0;
    if (!written || !file.commit()) {
        file.cancelWriting();
        std::fprintf(err, "zumira6-cli print-list: cannot write %s: %s\n", options.output.c_str(),
                     file.errorString().toLocal8Bit().constData());
        return kExitWriteFailed;
    }
    return kExitOk;
}
