// Loads one file into a cell's document with the user's settings and paints its drawing area.
#include "cli/rendercommand.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

#include "cli/celldocument.h"
#include "cli/exitcodes.h"
#include "cli/inputpath.h"
#include "cli/outputfile.h"
#include "display/cellpaint.h"
#include "display/ui/cellimage.h"

namespace {

// Renders one input file to a PNG or a PDF. RunRenderCommand parses the arguments, checks that the
// input opens, starts the GUI application and loads the document with the given overrides. It then
// hands WriteOutputFile a lambda that calls WritePng or WritePdf on the device it receives.
// Background and antialiasing come from the loaded cell's settings, not directly from the options.
constexpr int kScreenDpi = 96;
// One pixel is 72 / 96 = 0.75 point, so the default 640x480 cell becomes a page of 480x360 points.
constexpr double kPointsPerPixel = 72.0 / kScreenDpi;

bool WritePng(const CDrawDoc& doc, const tagRENDEROPTIONS& options, uint32_t background, bool antialias,
              QIODevice& file)
{
    const QImage image = PaintCellImage(doc, options.width, options.height, background, antialias);
    // A device has no file name to take the format from, so it is named here.
    return image.save(&file, "PNG");
}

bool WritePdf(const CDrawDoc& doc, const tagRENDEROPTIONS& options, uint32_t background, bool antialias,
              QIODevice& file)
{
    QPdfWriter pdf(&file);
    // Must match kScreenDpi: one painter unit is then one cell pixel, and the rectangle given to
    // PaintCellOn covers the page exactly.
    pdf.setResolution(kScreenDpi);
    pdf.setPageSize(QPageSize(QSizeF(options.width * kPointsPerPixel, options.height * kPointsPerPixel),
                              QPageSize::Point));
    // With margins the painter's origin would move inwards and the cell would run off the page.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    PaintCellOn(painter, doc, {0, 0, options.width, options.height}, background, antialias);
    // Ending the painter completes the PDF, so it has to happen before the device goes back to
    // WriteOutputFile.
    return painter.end();
}

}  // namespace

int RunRenderCommand(int argc, char** argv, std::FILE* err)
{
    tagRENDEROPTIONS options;
    std::string error;
    if (!ParseRenderOptions(argc, argv, options, error)) {
        std::fprintf(err, "zumira6-cli render: %s\n", error.c_str());
        std::fputs(kRenderUsage, err);
        return kExitUsage;
    }
    // A missing input is an error; the icon is for files that open but cannot be shown.
    if (const std::string openError = GetOpenError(options.path); !openError.empty()) {
        std::fprintf(err, "zumira6-cli render: %s\n", openError.c_str());
        return kExitLoadFailed;
    }
    // Comes after the argument and input checks, so those errors are reported without starting a
    // GUI.
    StartGuiApplication();

    tagCELLOVERRIDES overrides;
    overrides.clrBackground = options.clrBackground;
    overrides.cellsPerPage = options.cellsPerPage;
    overrides.bFitToContent = options.bFitToContent;
    overrides.bShowAllLayers = options.bShowAllLayers;
    CCellDocument cell(overrides);
    const CDrawDoc& doc = cell.Load(options.path, options.width, options.height);
    const tagVIEWERSETTINGS& values = cell.GetSettings();
    if (GetCellContent(doc) == ECellContent::Icon)
        std::fputs("shown: icon\n", err);

    const bool antialias = values.antialias != 0;
    return WriteOutputFile("render", options.output, [&](QIODevice& file) {
        return options.bPdf ? WritePdf(doc, options, values.clrBack, antialias, file)
                            : WritePng(doc, options, values.clrBack, antialias, file);
    }, err);
}
