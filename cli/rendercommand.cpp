// Loads one file into a cell's document with the user's settings and paints its drawing area.
#include "cli/rendercommand.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cstdio>

#include "app/kindtable.h"
#include "app/viewersettings.h"
#include "cli/exitcodes.h"
#include "display/cellpaint.h"
#include "display/doccontext.h"
#include "display/drawdoc.h"
#include "display/ui/cellimage.h"
#include "display/ui/qtpicturesource.h"

namespace {

constexpr int kScreenDpi = 96;
constexpr double kPointsPerPixel = 72.0 / kScreenDpi;

// Qt's own warnings (a missing runtime folder of a headless session, an odd image) are not the
// command's output; its errors still reach standard error.
void DropQtWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Fonts and image plug-ins need a Gui application; the command line never shows a window. It
// lives until the process ends: Qt cannot be taken down safely at static destruction.
void StartGuiApplication()
{
    if (QGuiApplication::instance() != nullptr)
        return;
    qInstallMessageHandler(DropQtWarnings);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zumira6-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

bool WritePng(const CDrawDoc& doc, const tagRENDEROPTIONS& options, uint32_t background, bool antialias,
              QSaveFile& file)
{
    const QImage image = PaintCellImage(doc, options.width, options.height, background, antialias);
    return image.save(&file, "PNG");
}

bool WritePdf(const CDrawDoc& doc, const tagRENDEROPTIONS& options, uint32_t background, bool antialias,
              QSaveFile& file)
{
    QPdfWriter pdf(&file);
    pdf.setResolution(kScreenDpi);
    pdf.setPageSize(QPageSize(QSizeF(options.width * kPointsPerPixel, options.height * kPointsPerPixel),
                              QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    PaintCellOn(painter, doc, {0, 0, options.width, options.height}, background, antialias);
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
    StartGuiApplication();

    tagVIEWERSETTINGS values;
    CKindTable kinds;
    const tagSETTINGSENVIRONMENT environment = LoadUserSettings(values, kinds);
    values.clrBack = options.clrBackground.value_or(values.clrBack);
    values.cellsPerPage = options.cellsPerPage.value_or(values.cellsPerPage);
    if (options.bFitToContent)
        values.viewArea = *options.bFitToContent ? 1 : 0;
    if (options.bShowAllLayers)
        values.viewLayer = *options.bShowAllLayers ? 1 : 0;

    const CQtPictureSource pictures;
    tagDOCCONTEXT context =
        BuildDocContext(values, kinds, environment.bDwgLibrary, options.width, options.height);
    context.pictures = &pictures;
    CDrawDoc doc(std::move(context));
    doc.Load(options.path);
    if (GetCellContent(doc) == ECellContent::Icon)
        std::fputs("shown: icon\n", err);

    QSaveFile file(QString::fromStdString(options.output));
    const bool antialias = values.antialias != 0;
    const bool painted = file.open(QIODevice::WriteOnly) &&
                         (options.bPdf ? WritePdf(doc, options, values.clrBack, antialias, file)
                                       : WritePng(doc, options, values.clrBack, antialias, file));
    if (!painted || !file.commit()) {
        std::fprintf(err, "zumira6-cli render: cannot write %s: %s\n", options.output.c_str(),
                     file.errorString().toLocal8Bit().constData());
        return kExitWriteFailed;
    }
    return kExitOk;
}
