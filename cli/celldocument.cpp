// The headless Gui application and the document set-up of one cell from the user's settings.
#include "cli/celldocument.h"

#include <QGuiApplication>
#include <cstdio>

#include "app/inisettingsstore.h"
#include "display/doccontext.h"

namespace {

// Qt's own warnings (a missing runtime folder of a headless session, an odd image) are not the
// command's output; its errors still reach standard error.
void DropQtWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

// Fonts and image plug-ins need a Gui application. Qt cannot be taken down safely at static
// destruction, so it is never deleted.
void StartGuiApplication(const char* forcedPlatform)
{
    if (QGuiApplication::instance() != nullptr)
        return;
    qInstallMessageHandler(DropQtWarnings);
    if (forcedPlatform != nullptr)
        qputenv("QT_QPA_PLATFORM", forcedPlatform);
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zumira6-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

CCellDocument::CCellDocument(const tagCELLOVERRIDES& overrides)
{
    // The window's start-up order: the DWG library, the settings it limits, the plug-ins.
    const CIniSettingsStore store(GetUserSettingsPath());
    tagSETTINGSENVIRONMENT environment = GetSystemEnvironment();
    environment.bDwgLibrary = m_decoders.LoadCadLibrary(store);
    LoadSettings(store, environment, m_values, m_kinds);
    m_decoders.LoadPlugins(m_values.spiPath);
    m_values.clrBack = overrides.clrBackground.value_or(m_values.clrBack);
    m_values.cellsPerPage = overrides.cellsPerPage.value_or(m_values.cellsPerPage);
    if (overrides.bFitToContent)
        m_values.viewArea = *overrides.bFitToContent ? 1 : 0;
    if (overrides.bShowAllLayers)
        m_values.viewLayer = *overrides.bShowAllLayers ? 1 : 0;
}

const CDrawDoc& CCellDocument::Load(const std::string& path, int width, int height)
{
    tagDOCCONTEXT context =
        BuildDocContext(m_values, m_kinds, m_decoders.GetCadLibrary().IsAvailable(), width, height);
    context.pictures = &m_pictures;
    m_decoders.FillContext(context);
    m_doc.emplace(std::move(context));
    m_doc->Load(path);
    return *m_doc;
}
