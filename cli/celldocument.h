// What the render and thumbnail commands share: the Gui application of a process that never
// shows a window, and one cell's document loaded with the user's settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/kindtable.h"
#include "app/viewersettings.h"
#include "display/drawdoc.h"
#include "display/externaldecoders.h"
#include "display/ui/qtpicturesource.h"

// Settings a command line replaces; unset ones keep the user's value.
struct tagCELLOVERRIDES {
    std::optional<uint32_t> clrBackground;  // "Back_Color"
    std::optional<int> cellsPerPage;        // the stored division
    std::optional<bool> bFitToContent;      // "View_Area"
    std::optional<bool> bShowAllLayers;     // "View_Layer"
};

// Creates the process's QGuiApplication once; it lives until the process ends. Without a forced
// platform the one QT_QPA_PLATFORM names, else the offscreen one.
void StartGuiApplication(const char* forcedPlatform = nullptr);

class CCellDocument {
public:
    // Reads the user's settings (never writes them) and applies the overrides that are set.
    explicit CCellDocument(const tagCELLOVERRIDES& overrides);

    // Loads path as a cell of width x height pixels shows it. Call once; needs StartGuiApplication.
    const CDrawDoc& Load(const std::string& path, int width, int height);

    const tagVIEWERSETTINGS& GetSettings() const { return m_values; }

private:
    tagVIEWERSETTINGS m_values;
    CKindTable m_kinds;
    CExternalDecoders m_decoders;
    CQtPictureSource m_pictures;  // outlives the document that points at it
    std::optional<CDrawDoc> m_doc;
};
