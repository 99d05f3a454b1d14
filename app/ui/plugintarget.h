// The command "プラグインの設定(&P)...": the plug-in dialog, whose values the application keeps.
#pragma once

#include "app/commandtarget.h"

class CViewerApp;

class CPluginTarget final : public CCommandTarget {
public:
    explicit CPluginTarget(CViewerApp& app) : m_app(app) {}

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, tagCOMMANDSTATE& state) override;

private:
    CViewerApp& m_app;
};
