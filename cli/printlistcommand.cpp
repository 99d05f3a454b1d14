// The list print without a window: the folders walked, their rows read and the text paged onto
// a PDF or written as text, through a file renamed into place.
#include "cli/printlistcommand.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/asciitext.h"
#include "base/textcodec.h"
#include "browse/drawinglist.h"
#include "browse/kindpatterns.h"
#include "cli/argparse.h"
#include "cli/celldocument.h"
#include "cli/exitcodes.h"
#include "cli/inputpath.h"
#include "display/printlayout.h"
#include "display/printpaper.h"
#include "tools/listrows.h"
#include "tools/ui/listprinter.h"

namespace {

constexpr int kPdfDpi = 600;
constexpr int kDefaultPaperCode = 9;  // A4

std::vector<tagLISTSECTION> ReadSections(const std::string& folder, bool subFolders, const tagVIEWERSETTINGS& values,
                                         const CKindTable& kinds)
{
    const std::vector<std::string> patterns = BuildKindPatterns(kinds, values);
    const std::string date = values.printDate != 0 ? FormatPrintDate(std::time(nullptr)) : std::string();
    std::vector<tagLISTSECTION> sections;
    const std::vector<std::string> folders = subFolders ? ListPrintFolders(folder) : std::vector<std::string>{folder};
    for (const std::string& path : folders) {
        CDrawingList list;
        list.Build(path, patterns, values.viewHide != 0, values.sort, [] { return false; });
        if (list.GetCount() == 0)
            continue;
        sections.push_back({RepairUtf8(GetPrintFolderTitle(list.GetFolder())), date,
                            FillListText(ReadListRows(list, values.activeTextExtensions), values.printListItems)});
    }
    return sections;
}

QByteArray FormatText(const std::vector<tagLISTSECTION>& sections)
{
    std::string text;
    for (const tagLISTSECTION& section : sections) {
        if (!text.empty())
            text += "\n";
        text += section.title;
        if (!section.date.empty())
            text += "  " + section.date;
        text += "\n\n" + section.text;
    }
    return QByteArray::fromStdString(text);
}

bool WritePdf(QSaveFile& file, const std::vector<tagLISTSECTION>& sections, const tagVIEWERSETTINGS& values)
{
    const tabPRINTPAPER* paper = FindPrintPaperByCode(values.printerPaper);
    if (!paper)
        paper = FindPrintPaperByCode(kDefaultPaperCode);
    QPdfWriter pdf(&file);
    pdf.setResolution(kPdfDpi);
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(paper->width, paper->height), QPageSize::Millimeter,
                                            QString::fromLatin1(paper->name), QPageSize::FuzzyMatch),
                                  values.printerOrientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    pdf.setTitle(QString::fromUtf8("ファイル一覧"));
    pdf.setCreator(QStringLiteral("Zumira6"));
    const tagLISTFONT font{values.printListFont != 0, values.printListFontSize};
    return PrintListText(pdf, sections, font, nullptr) == EPrintResult::Done;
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
    const std::vector<tagLISTSECTION> sections =
        ReadSections(folder, options.bSubFolders || values.printListSubFolders != 0, values, kinds);
    if (sections.empty()) {
        std::fprintf(err, "zumira6-cli print-list: no files to list in %s\n", options.folder.c_str());
        return kExitLoadFailed;
    }
    QSaveFile file(QString::fromStdString(options.output));
    bool written = file.open(QIODevice::WriteOnly);
    if (written)
        written = options.bPdf ? WritePdf(file, sections, values) : file.write(FormatText(sections)) >= 0;
    if (!written || !file.commit()) {
        file.cancelWriting();
        std::fprintf(err, "zumira6-cli print-list: cannot write %s: %s\n", options.output.c_str(),
                     file.errorString().toLocal8Bit().constData());
        return kExitWriteFailed;
    }
    return kExitOk;
}
