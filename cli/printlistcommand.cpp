// The list print without a window: the folders walked, their rows read and the text paged onto
// a PDF or written as text, through a file renamed into place.
#include "cli/printlistcommand.h"

#include <QIODevice>
#include <QPdfWriter>
#include <filesystem>
#include <string_view>

#include "base/asciitext.h"
#include "cli/argparse.h"
#include "cli/celldocument.h"
#include "cli/exitcodes.h"
#include "cli/inputpath.h"
#include "cli/outputfile.h"
#include "tools/fileeditdoc.h"
#include "tools/ui/listprinter.h"

namespace {

// The folder's list in its sorted order, as the window lists it, and with sub-folders theirs.
tagLISTREAD BuildListRead(const std::string& folder, bool subFolders, const tagVIEWERSETTINGS& values,
                          const CKindTable& kinds)
{
    // The settings supply the patterns, the hidden-file choice and the sort, which have to be in
    // place before Build uses them.
    tagLISTREAD read = MakeListRead(values, kinds);
    read.bSubFolders = subFolders;
    read.list.Build(folder, read.patterns, read.bHidden, read.sort, [] { return false; });
    // Build has already sorted the list, so the order is simply 0, 1, 2 and so on, one index per
    // entry.
    read.order.resize(static_cast<size_t>(read.list.GetCount()));
    for (int i = 0; i < read.list.GetCount(); ++i)
        read.order[static_cast<size_t>(i)] = i;
    return read;
}

// Takes the document by value because the pages take it over; the caller's copy is moved in.
bool WritePdf(QIODevice& file, CFileEditDoc doc, const tagVIEWERSETTINGS& values)
{
    QPdfWriter pdf(&file);
    // The title has to be read before doc is moved into the pages on the next statement.
    PreparePrintPdf(pdf, values.printerPaper, values.printerOrientation == 1, QString::fromUtf8(doc.GetTitle()));
    CListPages pages(std::move(doc), {values.printListFont != 0, values.printListFontSize});
    return PrintPages(pdf, pages, nullptr) == EPrintResult::Done;
}

}  // namespace

bool ParsePrintListOptions(int argc, char** argv, tagPRINTLISTOPTIONS& options, std::string& error)
{
    // The return value tells the walker what was used up: Flag for the option alone, Value for the
    // option and the argument after it, Refused to stop with error set.
    const auto onOption = [&](std::string_view arg, const char* value) {
        if (arg == "--sub") {
            // Returned before value is looked at, so --sub leaves the argument after it to be read
            // on its own.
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
    // Testing for empty strings covers both a missing argument and one given as "".
    if (options.folder.empty() || options.output.empty()) {
        error = "a folder and -o OUT are needed";
        return false;
    }
    // The ending alone chooses the format; there is no separate option for it.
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
    // Comes after the argument and folder checks, so those errors need no GUI application.
    StartGuiApplication();
    tagVIEWERSETTINGS values;
    CKindTable kinds;
    LoadUserSettings(values, kinds);
    std::error_code ignored;
    const std::string folder = std::filesystem::absolute(options.folder, ignored).lexically_normal().string();
    CFileEditDoc doc;
    // ReadListSections takes a cancel flag; nothing sets this one, so the reading runs to its end.
    const std::atomic<bool> never{false};
    // --sub can only switch sub-folders on. If the setting already has them on, leaving out --sub
    // does not switch them off.
    ReadListSections(BuildListRead(folder, options.bSubFolders || values.printListSubFolders != 0, values, kinds), doc,
                     never);
    // Checked before the output is opened, so a folder without files leaves an existing output
    // file untouched.
    if (doc.IsEmpty()) {
        std::fprintf(err, "zumira6-cli print-list: no files to list in %s\n", options.folder.c_str());
        return kExitLoadFailed;
    }
    // For a PDF the callback moves doc away, so it may run only once and doc must not be used
    // afterwards.
    return WriteOutputFile("print-list", options.output, [&](QIODevice& file) {
        // QIODevice::write returns -1 on an error, hence the comparison with 0. An empty text
        // would count as written.
        return options.bPdf ? WritePdf(file, std::move(doc), values)
                            : file.write(QByteArray::fromStdString(doc.GetPlainText())) >= 0;
    }, err);
}
