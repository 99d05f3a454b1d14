// The file kind dialog, a file's properties and the CSV export. The property rows and the export
// read files, so they run on the workers; the dialogs wait on this thread.
#include <QApplication>
#include <QFileDialog>
#include <QIcon>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QStyle>

#include "browse/kinddialogvalues.h"
#include "app/ui/dialogcommands.h"
#include "app/ui/fileextdlg.h"
#include "app/ui/helpcommands.h"
#include "app/ui/mainframe.h"
#include "app/ui/viewerapp.h"
#include "browse/csvfilter.h"
#include "display/workerpool.h"
#include "info/csvexport.h"
#include "info/fileinformation.h"
#include "info/ui/csvdlg.h"
#include "info/ui/informationdlg.h"
#include "resources/commandids.h"
#include "resources/messages.h"

namespace {

// The type's icon by the name alone: the file itself is not touched on this thread.
QIcon FileIcon(const std::string& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path), QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    // Themes often lack an icon for the exact type, so the generic one follows, such as
    // image-x-generic for image/png, and at last the style's plain file icon.
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_FileIcon) : icon;
}

std::string FileNameOf(const std::string& path)
{
    // A path without a slash is returned whole; one that ends in a slash gives an empty name.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

tagCSVDLGVALUES CsvDialogValues(const tagVIEWERSETTINGS& settings)
{
    tagCSVDLGVALUES values;
    values.title = settings.csvTitle != 0;
    values.year4 = settings.csvYear4 != 0;
    values.sub = settings.csvSub;
    values.name = settings.csvName;
    // The stored array has a fixed size and a zero ends the list: 3, 1, 0, 0 gives the columns 3
    // and 1.
    for (const int column : settings.csvColumns) {
        if (column == 0)
            break;
        values.columns.push_back(column);
    }
    return values;
}

void StoreCsvDialogValues(const tagCSVDLGVALUES& values, tagVIEWERSETTINGS& settings)
{
    settings.csvTitle = values.title ? 1 : 0;
    settings.csvYear4 = values.year4 ? 1 : 0;
    settings.csvSub = values.sub;
    settings.csvName = values.name;
    // Cleared first, so that a shorter list leaves a zero behind it for CsvDialogValues to stop
    // at. Storing 2 over 3, 1, 5 must not leave 1 and 5 in use. Columns beyond the array's size
    // are dropped.
    settings.csvColumns = {};
    for (size_t i = 0; i < values.columns.size() && i < settings.csvColumns.size(); ++i)
        settings.csvColumns[i] = values.columns[i];
}

}  // namespace

void CDialogCommands::ShowKindDialog()
{
    CKindTable& kinds = m_app.EditKinds();
    tagVIEWERSETTINGS& settings = m_app.EditValues();
    CZuToolBar* bar = Frame().GetToolBar();
    CFileExtDlg dialog(MakeKindDialogValues(kinds, settings), kinds, &Frame());
    SetHelpTopic(&dialog, "kinds");
    // Just below the kind box.
    if (const QWidget* box = bar->GetKindBox(); box && box->isVisible())
        dialog.move(box->mapToGlobal(QPoint(0, box->height() + 2)));
    if (dialog.exec() != QDialog::Accepted) {
        // After a cancel the box is set to the entry the table still has selected, so that the two
        // agree.
        bar->SelectKindEntry(kinds.GetSelection());
        return;
    }
    ApplyKindDialog(dialog.GetValues(), kinds, settings);
    // The multiple-kinds entry becomes current, and the folder is listed again even when it
    // already was.
    const int multiple = kinds.GetKindCount() + 1;
    // The number was taken after ApplyKindDialog, so it counts the kinds as they are now; with
    // five kinds the entry is 6. The table and the box are both set before the update command
    // runs.
    kinds.SelectKind(multiple);
    bar->SelectKindEntry(multiple);
    Frame().ExecuteCommand(kCmdWindowUpdate);
}

// The current file, with the values its cell's document read when a cell shows it; in the file
// list the file alone, whose rows come from its probes.
bool CDialogCommands::FindPropertyValues(tagPROPERTYVALUES& values) const
{
    // Also called by OnUpdateCommand to decide whether the command is enabled, so it only looks up
    // values and leaves the reading of rows to ShowProperties. On false the values may be partly
    // filled and are not to be used.
    const std::string& path = m_app.GetCurrentFile();
    if (path.empty())
        return false;
    values.path = path;
    values.kind = GetInformationKind(GetFileExtension(path), true);
    for (int slot = 0; slot < kMaxCells; ++slot) {
        const CDrawView* cell = m_app.GetCell(slot);
        const CDrawDoc* doc = cell ? cell->GetDocument().get() : nullptr;
        // Empty cells and cells that show another file are passed over; the first match replaces
        // the values set above.
        if (!doc || doc->GetPathName() != path)
            continue;
        values = MakePropertyValues(path, doc->GetStore());
        return true;
    }
    // No cell shows the file. That is accepted only with zero cells per page, the file list;
    // otherwise there is nothing to show.
    return m_app.GetValues().cellsPerPage == 0;
}

void CDialogCommands::ShowProperties()
{
    tagPROPERTYVALUES values;
    if (m_bReadingProperties || !FindPropertyValues(values))
        return;
    // Set until the rows are back, so a second request in the meantime returns at once and the
    // command shows as disabled.
    m_bReadingProperties = true;
    QPointer<QObject> receiver(this);
    // The worker uses its own copy of the values and touches no member; the flag and the dialog
    // are left to the function posted back to the UI thread.
    StartOnWorkers([this, receiver, values] {
        std::vector<tagPROPERTYROW> rows = BuildPropertyRows(values);
        PostToUiThread(receiver, [this, path = values.path, rows = std::move(rows)] {
            // Cleared before the dialog opens, as it covers only the reading; the call below
            // returns only when the dialog is closed.
            m_bReadingProperties = false;
            ShowPropertyDialog(path, rows);
        });
    });
}

void CDialogCommands::ShowPropertyDialog(const std::string& path, const std::vector<tagPROPERTYROW>& rows)
{
    CInformationDlg dialog(QString::fromStdString(FileNameOf(path)), FileIcon(path), rows, &Frame());
    SetHelpTopic(&dialog, "properties");
    // Has to come before exec, which blocks until the dialog is closed.
    emit propertiesReady();
    dialog.exec();
}

std::string CDialogCommands::ChooseSaveFileWithDialog(const std::string& initialPath) const
{
    QFileDialog dialog(&Frame(), QString::fromUtf8(kTextCsvTitle), QString::fromStdString(initialPath),
                       QString::fromUtf8(kTextCsvFilter));
    SetHelpTopic(&dialog, "csv");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the typed name has no suffix: "parts" becomes "parts.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(QString::fromStdString(initialPath));
    // The empty path tells ExportCsv that the user cancelled, and it shows the options again.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first().toStdString();
}

void CDialogCommands::ExportCsv()
{
    if (m_bExporting)
        return;
    tagVIEWERSETTINGS& settings = m_app.EditValues();
    // Copied, so the export keeps this folder even if the settings move to another one while it
    // runs.
    const std::string folder = settings.folder;
    std::string output;
    // The options, then the file; cancelling the file goes back to the options.
    for (;;) {
        // Built anew on each round from the settings, which already hold the last accepted
        // choices, so coming back from the file dialog loses nothing. They stay stored even if the
        // user then gives up.
        CCsvDlg dialog(CsvDialogValues(settings), &Frame());
        SetHelpTopic(&dialog, "csv");
        if (dialog.exec() != QDialog::Accepted)
            return;
        StoreCsvDialogValues(dialog.GetValues(), settings);
        // This mode asks for no single file, so the output path stays empty.
        if (settings.csvSub == kCsvSubPerFolder)
            break;
        const std::string initial = folder + kDefaultCsvName;
        output = m_chooseSaveFile ? m_chooseSaveFile(initial) : ChooseSaveFileWithDialog(initial);
        if (!output.empty())
            break;
    }
    // Set only once the dialogs are done, so cancelling never leaves it set. OnUpdateCommand reads
    // it, hence the refresh that follows.
    m_bExporting = true;
    Frame().UpdateCommandStates();
    QPointer<QObject> receiver(this);
    // The options are built in the capture, on this thread, so the worker does not read the
    // settings or the kind table.
    StartOnWorkers([this, receiver, options = BuildCsvOptions(settings, m_app.GetKinds()), folder, output] {
        const tagCSVRESULT result = CCsvExport(options).Export(folder, output);
        PostToUiThread(receiver, [this, result] { OnExportFinished(result); });
    });
}

void CDialogCommands::OnExportFinished(const tagCSVRESULT& result)
{
    // Cleared on success and failure alike, before the refresh, or the command would stay
    // disabled.
    m_bExporting = false;
    Frame().UpdateCommandStates();
    if (!result.ok) {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kTextCsvTitle), QString::fromUtf8(kTextCsvFailed),
                        QMessageBox::Ok, &Frame());
        box.setInformativeText(QString::fromStdString(result.error));
        // Sent before the box is shown, since exec would hold the signal back until the user
        // closes it.
        emit exportFinished(false);
        box.exec();
        return;
    }
    emit exportFinished(true);
}
