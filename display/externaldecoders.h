// The outside decoders of one run: the picture plug-ins (those built with the viewer, then the
// user's folder "SpiPath") and the DWG library named by "Settings/CadLibrary". The window and
// the command-line tool load them the same way, so that a cell looks the same in both.
#pragma once

#include <string>

#include "display/drawdoc.h"
#include "plugins/cadlibrary.h"
#include "plugins/pluginregistry.h"

class CSettingsStore;

class CExternalDecoders {
public:
    CExternalDecoders();

    // The DWG library of the settings; before the settings are loaded, since its availability
    // limits "DWG_View" and "DWG_Com". True when it is available.
    bool LoadCadLibrary(const CSettingsStore& settings);
    // Unloads what was loaded, then the built-in plug-ins and those of userFolder (may be
    // empty); returns how many plug-ins the user's folder gave.
    int LoadPlugins(const std::string& userFolder);
    void UnloadPlugins() { m_registry.UnloadPlugins(); }

    const CPluginRegistry& GetRegistry() const { return m_registry; }
    const CCadLibrary& GetCadLibrary() const { return m_cadLibrary; }
    // The plug-ins and the DWG library into a document's context.
    void FillContext(tagDOCCONTEXT& context) const;

private:
    CPluginRegistry m_registry;
    CCadLibrary m_cadLibrary;
};

// "Settings/CadLibrary": the absolute path of the DWG library; empty when none is configured.
std::string GetCadLibraryPath(const CSettingsStore& settings);
