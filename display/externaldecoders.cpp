// Loading the plug-ins and the DWG library in the start-up order.
#include "display/externaldecoders.h"

#include "app/settingsstore.h"
#include "plugins/pluginplaces.h"

CExternalDecoders::CExternalDecoders() : m_registry(GetPluginHostPath()) {}

bool CExternalDecoders::LoadCadLibrary(const CSettingsStore& settings)
{
    return m_cadLibrary.Load(GetCadLibraryPath(settings)) == ECadLibrary::Loaded;
}

int CExternalDecoders::LoadPlugins(const std::string& userFolder)
{
    m_registry.UnloadPlugins();
    m_registry.LoadPlugins(GetBuiltinPluginFolder());
    return m_registry.LoadPlugins(userFolder);
}

void CExternalDecoders::FillContext(tagDOCCONTEXT& context) const
{
    context.pluginSet = m_registry.GetSet();
    context.cadLibrary = &m_cadLibrary;
    context.bDwgLibrary = m_cadLibrary.IsAvailable();
}

std::string GetCadLibraryPath(const CSettingsStore& settings)
{
    return settings.GetString("Settings", "CadLibrary", "");
}
