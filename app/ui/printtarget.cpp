// The print commands of the window. The dialogs run on the user-interface thread; the sheets
// are read and painted on a worker, which hands back only the job's outcome.
#include "app/ui/printtarget.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <ctime>
#include <filesystem>

#include "app/ui/helpcommands.h"
#include "app/ui/mainframe.h"
#include "app/ui/viewerapp.h"
#include "base/textcodec.h"
#include "browse/ui/counterdlg.h"
#include "display/printpaper.h"
#include "display/ui/printoptdlg.h"
#include "display/ui/printpreviewdlg.h"
#include "display/ui/qtpicturesource.h"
#include "display/workerpool.h"
#include "resources/commandids.h"
#include "resources/messages.h"
#include "tools/ui/fileeditview.h"
#include "tools/ui/listprinter.h"
#include "tools/ui/printlistdlg.h"

namespace {

constexpr int kCounterDelay = 1;  // seconds before the progress counter shows

// "/home/u/plan.pdf" gives "/home/u/.plan.pdf.part". Staying in the target's folder lets the
// finished file be put in place by a plain rename.
QString PartFileName(const QString& target)
{
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".%1.part").arg(info.fileName()));
}

}  // namespace

CPrintTarget::CPrintTarget(CViewerApp& app)
    : m_app(app), m_fnRunDialog([](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }),
      m_strFileFolder(QDir::homePath())
{
}

// Asks a running job to stop without waiting for it. The worker holds its own reference to the
// flag, so the flag outlives this object.
CPrintTarget::~CPrintTarget()
{
    if (m_pCancel)
        m_pCancel->store(true);
}

// A positive count means cells and 0 means list mode; IsPrintable refuses a negative count.
bool CPrintTarget::ShowsCells() const
{
    return m_app.GetValues().cellsPerPage > 0;
}

// Needs a loaded, non-empty drawing list. With 4 cells a page that is enough; with 0 the file list
// must also exist and be in style 1.
bool CPrintTarget::IsPrintable() const
{
    if (m_app.GetDrawingList().GetCount() == 0 || m_app.IsLoading())
        return false;
    if (ShowsCells())
        return true;
    return m_app.GetValues().cellsPerPage == 0 && m_app.GetFileList() && m_app.GetFileList()->GetListStyle() == 1;
}

// Returns false for an id that is not handled here. The set-up needs no drawings, so it is blocked
// by a running job alone.
bool CPrintTarget::OnUpdateCommand(int id, tagCOMMANDSTATE& state)
{
    switch (id) {
    case kCmdPrint:
    case kCmdPrintPreview:
        state.bEnabled = !m_bPrinting && IsPrintable();
        return true;
    case kCmdPrintSetup:
        state.bEnabled = !m_bPrinting;
        return true;
    default:
        return false;
    }
}

// Expects the command to be enabled: neither IsPrintable nor m_bPrinting is tested again here.
bool CPrintTarget::OnCommand(int id)
{
    switch (id) {
    case kCmdPrint:
    case kCmdPrintPreview:
        if (ShowsCells())
            OnPrintCells(id == kCmdPrintPreview);
        else
            OnPrintList(id == kCmdPrintPreview);
        return true;
    case kCmdPrintSetup:
        OnPrintSetup();
        return true;
    default:
        return false;
    }
}

// A message sink, when set, replaces the box, so no modal window opens.
void CPrintTarget::ShowMessage(int id)
{
    if (m_fnMessage) {
        m_fnMessage(id);
        return;
    }
    const QString text = QString::fromUtf8(GetMessageText(id));
    if (id == kMsgPrinterNotSwitched)
        QMessageBox::warning(m_app.GetMainFrame(), m_app.GetMainFrame()->windowTitle(), text);
    else
        QMessageBox::information(m_app.GetMainFrame(), m_app.GetMainFrame()->windowTitle(), text);
}

// Without any printer the job goes to a PDF file, which the printer dialog can still change.
std::unique_ptr<QPrinter> CPrintTarget::PreparePrinter(const QString& docName)
{
    // Each path below returns a printer, and the callers use it without a null test. In order: a
    // PDF file when the system has no printer, the stored printer, or the default printer after a
    // message when the stored one cannot be selected.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(docName);
    const tagVIEWERSETTINGS& values = m_app.GetValues();
    if (QPrinterInfo::defaultPrinter().isNull() && QPrinterInfo::availablePrinterNames().isEmpty()) {
        ShowMessage(kMsgNoDefaultPrinter);
        const QString folder = QString::fromStdString(GetPrintFolderTitle(values.folder));
        // A folder title "/data/plans" gives "plans.pdf" in m_strFileFolder. A title ending in a
        // slash has no file name, so the document name is used instead.
        QString name = QFileInfo(folder).fileName();
        if (name.isEmpty())
            name = docName;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QDir(m_strFileFolder).filePath(name + QStringLiteral(".pdf")));
    } else if (!values.printerName.empty()) {
        // The stored orientation is 0 or 1 and the helpers take it one higher: portrait 0 becomes
        // 1, landscape 1 becomes 2. StorePrinter writes the 0 or 1 form back.
        if (SelectPrinter(*printer, QString::fromStdString(values.printerName), values.printerPaper,
                          values.printerOrientation + 1))
            return printer;
        ShowMessage(kMsgPrinterNotSwitched);
    }
    // The default printer or the PDF file, with the stored paper and orientation.
    if (const tabPRINTPAPER* paper = FindPrintPaperByCode(values.printerPaper))
        printer->setPageSize(GetPaperPageSize(*paper));
    SetDefaultOrientation(*printer, values.printerOrientation + 1);
    return printer;
}

// Starts from the application's current settings and replaces the three printer fields. Callers
// must therefore store their dialog's options first, so that this copy carries them along.
void CPrintTarget::StorePrinter(const QPrinter& printer, bool forList)
{
    tagVIEWERSETTINGS values = m_app.GetValues();
    // A PDF job stores an empty name, so the next PreparePrinter does not try to select a printer
    // by name.
    values.printerName = printer.outputFormat() == QPrinter::PdfFormat ? std::string() : printer.printerName().toStdString();
    values.printerPaper = GetPrinterPaperCode(printer);
    values.printerOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    m_app.StorePrintSettings(values, forList);
}

// Collects what the worker needs into the job, so the sheets do not depend on later changes of the
// window's list or settings.
tagPRINTJOB CPrintTarget::BuildCellJob(int range, bool colour, bool printDate, bool fileDate) const
{
    const tagVIEWERSETTINGS& values = m_app.GetValues();
    const CDrawingList& list = m_app.GetDrawingList();
    tagPRINTJOB job;
    for (int i = 0; i < list.GetCount(); ++i) {
        // Just the selected range filters here; the other ranges take the whole list and leave the
        // choice of pages to the paging.
        if (range == kPrintRangeSelected && !list.IsSelected(i))
            continue;
        const CFileInfo& entry = list.GetEntry(i);
        // The path stays as it is, since it has to find the file, while the printed name is
        // repaired to valid UTF-8.
        job.entries.push_back({list.GetPath(i), RepairUtf8(entry.m_strName), entry.m_timeModified});
    }
    job.paging.range = range;
    job.paging.cellsPerPage = std::max(values.cellsPerPage, 1);
    // Counted after the filter: 10 drawings with 3 selected give 3.
    job.paging.count = static_cast<int>(job.entries.size());
    job.paging.firstIndex = m_app.GetPageState().GetFirstIndex();
    job.look.bColour = colour;
    job.look.bPrintDate = printDate;
    job.look.bFileDate = fileDate;
    job.look.folder = RepairUtf8(GetPrintFolderTitle(list.GetFolder()));
    job.look.date = FormatPrintDate(std::time(nullptr));
    // One cell a page forces a 1 by 1 grid whatever the stored columns and rows say; with 6 cells
    // the stored values, say 3 by 2, are used.
    job.look.columns = values.cellsPerPage >= 2 ? values.columns : 1;
    job.look.rows = values.cellsPerPage >= 2 ? values.rows : 1;
    job.context = m_app.BuildPrintContext();
    job.pictures = std::make_shared<CQtPictureSource>();
    job.icons = std::make_shared<CSharedIcons>();
    return job;
}

// Runs the options dialog, stores its choices, optionally previews, then starts the job.
// Cancelling the options stores nothing; cancelling the preview prints nothing but keeps what was
// stored.
void CPrintTarget::OnPrintCells(bool preview)
{
    const tagVIEWERSETTINGS& values = m_app.GetValues();
    tagPRINTOPTVALUES options;
    const CDrawingList& list = m_app.GetDrawingList();
    for (int i = 0; i < list.GetCount(); ++i)
        options.selectedCount += list.IsSelected(i) ? 1 : 0;
    options.range = values.printRange;
    options.bPrintDate = values.printDate != 0;
    options.bFileDate = values.printFileDate != 0;
    options.bColour = values.printColor != 0;
    // Indexed by the print range: 0, 1, 2.
    const char* const docNames[] = {kTextPrintDocAll, kTextPrintDocCurrent, kTextPrintDocSelected};
    // The range is not final until the dialog closes, so the name of the current page stands in
    // and is replaced below.
    std::unique_ptr<QPrinter> printer = PreparePrinter(QString::fromUtf8(docNames[1]));
    CPrintOptDlg dialog(*printer, options, m_app.GetMainFrame());
    SetHelpTopic(&dialog, "print");
    if (!m_fnRunDialog(dialog))
        return;
    options = dialog.GetValues();
    // Copied afresh after the dialog, so changes made to the settings while it ran are kept.
    tagVIEWERSETTINGS stored = m_app.GetValues();
    stored.printRange = options.range;
    stored.printDate = options.bPrintDate ? 1 : 0;
    stored.printFileDate = options.bFileDate ? 1 : 0;
    stored.printColor = options.bColour ? 1 : 0;
    m_app.StorePrintSettings(stored, false);
    StorePrinter(*printer, false);
    // The clamp keeps an out-of-range value inside docNames: 5 reads entry 2.
    printer->setDocName(QString::fromUtf8(docNames[std::clamp(options.range, 0, 2)]));

    // The same pages object serves the preview and then the job.
    auto pages = std::make_shared<CDrawingPages>(
        BuildCellJob(options.range, options.bColour, options.bPrintDate, options.bFileDate));
    if (preview) {
        // The preview refers to the printer, so it lives in this block and is gone before StartJob
        // takes the printer over.
        CPrintPreviewDlg view(*printer, pages, m_app.GetMainFrame());
        SetHelpTopic(&view, "print");
        if (!m_fnRunDialog(view) || !view.IsPrintChosen())
            return;
    }
    StartJob(std::move(printer), std::move(pages));
}

// Follows the steps of OnPrintCells, with the list's own options and with pages that read their
// rows later.
void CPrintTarget::OnPrintList(bool preview)
{
    const tagVIEWERSETTINGS& values = m_app.GetValues();
    tagPRINTLISTVALUES listValues;
    listValues.items = values.printListItems;
    listValues.bSubFolders = values.printListSubFolders != 0;
    listValues.bPrintDate = values.printDate != 0;
    listValues.bGothic = values.printListFont != 0;
    listValues.fontSize = values.printListFontSize;
    std::unique_ptr<QPrinter> printer = PreparePrinter(QString::fromUtf8(kTextPrintDocList));
    CPrintListDlg dialog(*printer, listValues, m_app.GetMainFrame());
    SetHelpTopic(&dialog, "printlist");
    if (!m_fnRunDialog(dialog))
        return;
    listValues = dialog.GetValues();
    tagVIEWERSETTINGS stored = m_app.GetValues();
    stored.printListItems = listValues.items;
    stored.printListSubFolders = listValues.bSubFolders ? 1 : 0;
    stored.printDate = listValues.bPrintDate ? 1 : 0;
    stored.printListFont = listValues.bGothic ? 1 : 0;
    stored.printListFontSize = listValues.fontSize;
    m_app.StorePrintSettings(stored, true);
    StorePrinter(*printer, true);

    tagLISTREAD job = MakeListRead(stored, m_app.GetKinds());
    // A copy, so the worker reads a list that the window cannot change under it.
    job.list = m_app.GetDrawingList();
    if (CFileListView* view = m_app.GetFileList()) {
        const CFileListModel& model = view->GetModel();
        // The rows are taken in the model's order, so the job gets them as the file list has them
        // now. Without a list view the order stays empty.
        for (int row = 0; row < model.rowCount(); ++row)
            job.order.push_back(model.GetEntry(row));
    }
    const tagLISTFONT font{listValues.bGothic, listValues.fontSize};
    // The rows are read by the pages' first Prepare, on a worker of the preview or of the job.
    auto pages = std::make_shared<CListPages>(std::move(job), font);
    if (preview) {
        CPrintPreviewDlg view(*printer, pages, m_app.GetMainFrame());
        SetHelpTopic(&view, "printlist");
        auto* text = new CFileEditView;
        text->SetListFont(font);
        view.SetTextView(text);
        // The document is fetched when the preview reports its pages prepared; a null document
        // leaves the text view as it was. With text as the context object, the connection ends
        // when that view is destroyed.
        connect(&view, &CPrintPreviewDlg::prepared, text, [pages, text](int) {
            if (const std::shared_ptr<const CFileEditDoc> doc = pages->GetDocument())
                text->SetDocument(*doc);
        });
        if (!m_fnRunDialog(view) || !view.IsPrintChosen())
            return;
    }
    StartJob(std::move(printer), std::move(pages));
}

// Starts no job: accepting the dialog just stores the printer, paper and orientation for later
// prints.
void CPrintTarget::OnPrintSetup()
{
    std::unique_ptr<QPrinter> printer = PreparePrinter(QString::fromUtf8(kTextPrintDocCurrent));
    QPageSetupDialog dialog(printer.get(), m_app.GetMainFrame());
    SetHelpTopic(&dialog, "print");
    if (m_fnRunDialog(dialog))
        StorePrinter(*printer, false);
}

// Sets up the shared state on the user-interface thread, hands printer and pages to a worker, and
// ends in OnJobFinished. One job runs at a time, because m_nSheet, m_pCancel and the counter are
// single.
void CPrintTarget::StartJob(std::unique_ptr<QPrinter> printer, std::shared_ptr<CPrintPages> pages)
{
    QString target;
    QString part;
    // The part file must be set before the worker starts to print; a job for a real printer leaves
    // both names empty, which OnJobFinished reads as nothing to rename.
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        target = printer->outputFileName();
        part = PartFileName(target);
        printer->setOutputFileName(part);
    }
    m_bPrinting = true;
    m_nSheet = 0;
    // A new flag for each job, so a cancel of an earlier one cannot stop this one.
    m_pCancel = std::make_shared<std::atomic<bool>>(false);
    // The counter is created once and reused, which keeps the cancel connection single. Its
    // handler reads m_pCancel when clicked and so reaches the job then running.
    if (!m_pCounter) {
        m_pCounter = new CCounterDlg(m_app.GetMainFrame());
        connect(m_pCounter, &CCounterDlg::cancelled, this, [this] {
            if (m_pCancel)
                m_pCancel->store(true);
        });
    }
    m_pCounter->SetTitle(QString::fromUtf8(kTextPrintingTitle));
    m_pCounter->Start(kCounterDelay, m_app.GetMainFrame());
    // The counter gets the address of m_nSheet, so later changes to that member are what it shows.
    m_pCounter->SetCounter(QString::fromUtf8(kTextPrintingLabel), &m_nSheet);
    // Comes after m_bPrinting is set, so the print commands turn disabled.
    m_app.GetMainFrame()->UpdateCommandStates();

    QPointer<QObject> self(this);
    // The worker's closure shares ownership, so the printer lives until the job lets go of it;
    // unlike a unique_ptr, this keeps the closure copyable.
    std::shared_ptr<QPrinter> shared(std::move(printer));
    StartOnWorkers([self, shared, pages = std::move(pages), cancel = m_pCancel, part, target, this] {
        // Called on the worker, so the sheet number is posted rather than written: m_nSheet
        // changes on the user-interface thread. Sheet 0 shows as 1. The result turns false once
        // the flag is set.
        const FPrintProgress progress = [self, cancel, this](int sheet, int) {
            PostToUiThread(self, [this, sheet] { m_nSheet = sheet + 1; });
            return !cancel->load();
        };
        const EPrintResult result = PrintPages(*shared, *pages, progress, cancel.get());
        PostToUiThread(self, [this, result, part, target] { OnJobFinished(result, part, target); });
    });
}

// Runs on the user-interface thread. A finished PDF is renamed onto its target; after a cancel, a
// failure or a refused rename the part file is removed. An earlier file at the target is not
// touched by a cancelled or failed print.
void CPrintTarget::OnJobFinished(EPrintResult result, const QString& part, const QString& target)
{
    if (!part.isEmpty()) {
        std::error_code error;
        // The error_code overload reports a failure instead of throwing; a job that was done then
        // counts as failed.
        if (result == EPrintResult::Done)
            std::filesystem::rename(part.toStdString(), target.toStdString(), error);
        if (result != EPrintResult::Done || error) {
            std::filesystem::remove(part.toStdString(), error);
            if (result == EPrintResult::Done)
                result = EPrintResult::Failed;
        }
    }
    // Cleared before UpdateCommandStates, which would otherwise leave the commands disabled.
    m_bPrinting = false;
    m_pCancel.reset();
    // The main frame owns the counter and may have destroyed it, in which case the QPointer is
    // null.
    if (m_pCounter)
        m_pCounter->Stop();
    m_app.GetMainFrame()->UpdateCommandStates();
    // A cancelled job ends without a message, since the user asked for it.
    if (result == EPrintResult::Failed) {
        if (m_fnMessage)
            m_fnMessage(kPrintFailedMessage);
        else
            QMessageBox::warning(m_app.GetMainFrame(), m_app.GetMainFrame()->windowTitle(),
                                 QString::fromUtf8(kTextPrintFailed));
    }
    // Emitted last, so a receiver finds IsPrinting false and the file already in place.
    emit printFinished(result);
}
