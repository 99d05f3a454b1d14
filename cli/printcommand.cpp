// The drawing list of a folder with the user's settings, printed through the same sheets as the
// window into a PDF that is written beside the target and renamed into place.
#include "cli/printcommand.h"

#include <QPdfWriter>
#include <ctime>
#include <filesystem>

#include "base/textcodec.h"
#include "browse/drawinglist.h"
#include "browse/kindpatterns.h"
#include "cli/celldocument.h"
#include "cli/exitcodes.h"
#include "cli/inputpath.h"
#include "cli/outputfile.h"
#include "display/doccontext.h"
#include "display/ui/printjob.h"
#include "display/ui/qtpicturesource.h"

namespace {


// Prints a folder's drawings into a PDF. The options are parsed and the folder is tried first,
// then the stored settings are loaded to fill in what the options leave open. From both come the
// grid of cells per sheet, the sorted drawing list and the print job, which is checked for having
// drawings and sheets before the output file is opened. The grid's cell count must equal columns
// times rows, since paging uses the count and the sheet layout uses the other two.
struct tagGRID {
    int cells = 1;
    int columns = 1;
    int rows = 1;
};

bool ChooseGrid(const tagPRINTOPTIONS& options, const tagVIEWERSETTINGS& values, tagGRID& grid)
{
    // An explicit --cells wins over the settings. On failure grid.cells keeps the refused number
    // for the caller's message.
    if (options.cellsPerPage) {
        grid.cells = *options.cellsPerPage;
        return GetPrintGrid(grid.cells, values.columns, values.rows, grid.columns, grid.rows);
    }
    // The stored cellsPerPage only tells whether the sheet is divided; the count itself is columns
    // times rows, so 3 columns and 2 rows give 6 cells. Below 2 the grid stays at its default of
    // one cell.
    if (values.cellsPerPage >= 2) {
        grid = {values.columns * values.rows, values.columns, values.rows};
        return grid.cells > 0;
    }
    return true;
}

tagPRINTJOB BuildJob(const CDrawingList& list, const tagPRINTOPTIONS& options, const tagVIEWERSETTINGS& values,
                     const tagGRID& grid)
{
    tagPRINTJOB job;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CFileInfo& entry = list.GetEntry(i);
        // The path is kept as the list gives it, for opening the file; only the name shown on the
        // sheet goes through RepairUtf8.
        job.entries.push_back({list.GetPath(i), RepairUtf8(entry.m_strName), entry.m_timeModified});
    }
    job.paging.cellsPerPage = grid.cells;
    job.paging.count = list.GetCount();
    job.paging.range = options.page > 0 ? kPrintRangeCurrent : kPrintRangeAll;
    // Pages count from 1 and entries from 0: page 3 with 6 cells per sheet starts at entry 12.
    job.paging.firstIndex = options.page > 0 ? (options.page - 1) * grid.cells : 0;
    // value_or lets an explicit 0 on the command line override a stored 1, because an option not
    // given is empty, not false.
    job.look.bColour = options.bColour.value_or(values.printColor != 0);
    job.look.bPrintDate = options.bPrintDate.value_or(values.printDate != 0);
    job.look.bFileDate = values.printFileDate != 0;
    job.look.folder = RepairUtf8(GetPrintFolderTitle(list.GetFolder()));
    job.look.date = FormatPrintDate(std::time(nullptr));
    job.look.columns = grid.columns;
    job.look.rows = grid.rows;
    return job;
}

}  // namespace

int RunPrintCommand(int argc, char** argv, std::FILE* err)
{
    tagPRINTOPTIONS options;
    std::string error;
    if (!ParsePrintOptions(argc, argv, options, error)) {
        std::fprintf(err, "zumira6-cli print: %s\n", error.c_str());
        std::fputs(kPrintUsage, err);
        return kExitUsage;
    }
    if (const std::string openError = GetOpenError(options.folder, true); !openError.empty()) {
        std::fprintf(err, "zumira6-cli print: %s\n", openError.c_str());
        return kExitLoadFailed;
    }
    // Comes after the argument and folder checks, so those errors are reported without starting
    // the GUI application.
    StartGuiApplication();
    tagVIEWERSETTINGS values;
    CKindTable kinds;
    const bool dwgLibrary = LoadUserSettings(values, kinds).bDwgLibrary;
    tagGRID grid;
    // Has to follow LoadUserSettings, as the stored columns and rows decide which counts are
    // accepted.
    if (!ChooseGrid(options, values, grid)) {
        std::fprintf(err, "zumira6-cli print: bad value for --cells: %d\n", grid.cells);
        return kExitUsage;
    }
    // The header names the folder as the window's tree does: absolute.
    std::error_code ignored;
    const std::string folder = std::filesystem::absolute(options.folder, ignored).lexically_normal().string();
    CDrawingList list;
    // The callback always answers false, so the listing is never cancelled.
    list.Build(folder, BuildKindPatterns(kinds, values), values.viewHide != 0, values.sort, [] { return false; });
    tagPRINTJOB job = BuildJob(list, options, values, grid);
    const int sheets = CountPrintSheets(job.paging);
    // Tested before the sheet count, because an empty folder would otherwise be reported as a bad
    // --range.
    if (list.GetCount() == 0) {
        std::fprintf(err, "zumira6-cli print: no drawings to print in %s\n", options.folder.c_str());
        return kExitLoadFailed;
    }
    // There are drawings but the requested page lies past the last one. The message counts the
    // sheets again with the full range: 13 drawings at 6 cells are 3 pages.
    if (sheets == 0) {
        std::fprintf(err, "zumira6-cli print: bad value for --range: %d (the folder has %d pages)\n", options.page,
                     CountPrintSheets({kPrintRangeAll, grid.cells, list.GetCount(), 0}));
        return kExitUsage;
    }
    CQtPictureSource pictures;
    job.context = BuildDocContext(values, kinds, dwgLibrary, 512, 512);
    // The job holds a bare pointer to this local object, which therefore has to outlive
    // PrintDrawings.
    job.context.pictures = &pictures;
    job.icons = std::make_shared<CSharedIcons>();

    return WriteOutputFile("print", options.output, [&](QIODevice& file) {
        // The writer is local to the callback, so it is destroyed, and the PDF finished, before
        // WriteOutputFile commits the file.
        QPdfWriter pdf(&file);
        PreparePrintPdf(pdf, options.paperCode.value_or(values.printerPaper),
                        options.bLandscape.value_or(values.printerOrientation == 1),
                        QString::fromStdString(job.look.folder));
        return PrintDrawings(pdf, job, nullptr) == EPrintResult::Done;
    }, err);
}
