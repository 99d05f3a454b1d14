// Loading the plug-ins and the DWG library in the start-up order.
#include "display/externaldecoders.h"

#include "app/settingsstore.h"
#include "plugins/pluginplaces.h"

// Builds a plug-in set from an emptied copy of the registry's current one, lists the folders onto
// it and hands it back to the registry; FillContext passes the result and the DWG library to
// documents.
CExternalDecoders::CExternalDecoders() : m_registry(GetPluginHostPath()) {}

bool CExternalDecoders::LoadCadLibrary(const CSettingsStore& settings)
{
    return m_cadLibrary.Load(GetCadLibraryPath(settings)) == ECadLibrary::Loaded;
}

int CExternalDecoders::LoadPlugins(const std::string& userFolder)
{
    int added = 0;
    SetPlugins(ListPlugins(GetEmptyPluginSet(), userFolder, &added));
    return added;
}

std::shared_ptr<const tagPLUGINSET> CExternalDecoders::GetEmptyPluginSet() const
{
    // Copied first, so that clearing the plug-ins leaves the registry's current set as it is.
    auto empty = std::make_shared<tagPLUGINSET>(*m_registry.GetSet());
    empty->plugins.clear();
    return empty;
}

std::shared_ptr<const tagPLUGINSET> CExternalDecoders::ListPlugins(const std::shared_ptr<const tagPLUGINSET>& empty,
                                                                  const std::string& userFolder, int* added)
{
    // Only the outer call gets added, which keeps the built-in plug-ins out of the count.
    return ListPluginSet(ListPluginSet(empty, GetBuiltinPluginFolder()), userFolder, added);
}

void CExternalDecoders::FillContext(tagDOCCONTEXT& context) const
{
    context.pluginSet = m_registry.GetSet();
    // Points into this object, which must therefore outlive the contexts it fills.
    context.cadLibrary = &m_cadLibrary;
    context.bDwgLibrary = m_cadLibrary.IsAvailable();
}

std::string GetCadLibraryPath(const CSettingsStore& settings)
{
    return settings.GetString("Settings", "CadLibrary", "");
}
