// The plug-in command: the dialog on the main frame; OK stores its values in the application.
#include "app/ui/plugintarget.h"

#include "app/ui/helpcommands.h"
#include "app/ui/mainframe.h"
#include "app/ui/plugindlg.h"
#include "app/ui/viewerapp.h"
#include "resources/commandids.h"

namespace {

constexpr const char* kPluginHelpTopic = "plugins";

}  // namespace

bool CPluginTarget::OnUpdateCommand(int id, tagCOMMANDSTATE& state)
{
    if (id != kCmdPlugins)
        return false;
    state.bEnabled = true;
    return true;
}

bool CPluginTarget::OnCommand(int id)
{
    if (id != kCmdPlugins)
        return false;
    const tagVIEWERSETTINGS& v = m_app.GetValues();
    CPluginDlg dialog(m_app.GetDecoders(), {v.spiPath, v.dwgView, v.dwgCom, v.dwfCom}, m_app.HasDwgLibrary(),
                      m_app.GetMainFrame());
    // F1 anywhere in the dialog and its help button open the manual's page on plug-ins.
    SetHelpTopic(&dialog, kPluginHelpTopic);
    if (CHelpCommands* help = m_app.GetHelp())
        dialog.SetHelp([help] { help->ShowTopic(kPluginHelpTopic); });
    // キャンセル keeps the settings; plug-ins the folder button loaded stay loaded.
    if (dialog.exec() == QDialog::Accepted) {
        const tagPLUGINVALUES values = dialog.GetValues();
        m_app.SetPluginValues(values.spiPath, values.dwgView, values.dwgCom, values.dwfCom);
    }
    return true;
}
