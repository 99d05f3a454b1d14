// The outside decoders of one run: the picture plug-ins (those built with the viewer, then the
// user's folder "SpiPath") and the DWG library named by "Settings/CadLibrary". The window and
// the command-line tool load them the same way, so that a cell looks the same in both.
#pragma once

#include <memory>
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
    // The same in two steps, for a worker: an unchanging set without plug-ins (on this thread),
    // the listing of the built-in plug-ins and those of userFolder on top of it (anywhere: it runs
    // the helper and touches no decoders), then the result taken in (on this thread).
    std::shared_ptr<const tagPLUGINSET> GetEmptyPluginSet() const;
    static std::shared_ptr<const tagPLUGINSET> ListPlugins(const std::shared_ptr<const tagPLUGINSET>& empty,
                                                           const std::string& userFolder, int* added = nullptr);
    void SetPlugins(std::shared_ptr<const tagPLUGINSET> set) { m_registry.SetSet(std::move(set)); }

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
