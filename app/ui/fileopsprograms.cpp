// Starting programs on the selected files and folders: the associated application, the user's
// own program per extension, the file manager; the user command table and the folder
// properties dialogs.
#include <QApplication>

#include "app/ui/fileopstarget.h"
#include "app/ui/helpcommands.h"
#include "app/ui/mainframe.h"
#include "app/ui/viewerapp.h"
#include "browse/ui/folderitem.h"
#include "display/workerpool.h"
#include "platform/associations.h"
#include "platform/desktopopen.h"
#include "platform/keyfile.h"
#include "platform/processrunner.h"
#include "resources/messages.h"
#include "tools/execfields.h"
#include "tools/selectionpaths.h"
#include "tools/ui/comdlistdlg.h"
#include "tools/ui/folderpropdlg.h"
#include "tools/usercommands.h"

namespace {

constexpr const char* kEntryGroup = "Desktop Entry";

QString Format(const char* text, const std::string& value)
{
    return QString::fromUtf8(text).replace(QStringLiteral("%s"), FromBytes(value));
}

// The starts that open one file: its application's Exec line, or xdg-open when it has none.
std::vector<std::vector<std::string>> OpenCalls(const CMimeAssociations& associations, const std::string& path)
{
    const std::string desktopFile = associations.FindAppForFile(path);
    CKeyFile desktop;
    if (!desktopFile.empty() && desktop.Load(desktopFile)) {
        const std::string* exec = desktop.GetValue(kEntryGroup, "Exec");
        const std::string* name = desktop.GetValue(kEntryGroup, "Name");
        const std::string* icon = desktop.GetValue(kEntryGroup, "Icon");
        tagDESKTOPFIELDS fields{name ? *name : std::string(), icon ? *icon : std::string(), desktopFile};
        if (exec) {
            auto calls = ExpandExecLine(*exec, {path}, fields);
            if (!calls.empty())
                return calls;
        }
    }
    return {{"xdg-open", DesktopOpenArgument(path)}};
}

}  // namespace

// The MIME types are found on a worker (a file whose name says nothing is read); the programs
// start here.
void CFileOpsTarget::OpenWithApp()
{
    std::vector<std::string> paths = SelectedPaths();
    if (paths.empty())
        return;
    QPointer<QObject> self(this);
    StartOnWorkers([self, paths = std::move(paths)] {
        const CMimeAssociations associations;
        std::vector<std::vector<std::vector<std::string>>> perFile;
        for (const std::string& path : paths)
            perFile.push_back(OpenCalls(associations, path));
        PostToUiThread(self, [self, perFile = std::move(perFile)] {
            auto* target = static_cast<CFileOpsTarget*>(self.data());
            for (const auto& calls : perFile) {
                bool started = true;
                for (const auto& call : calls)
                    started = StartProgram(call.front(), {call.begin() + 1, call.end()}, target->CurrentFolder()) && started;
                if (!started)
                    target->ShowMessage(QString::fromUtf8(GetMessageText(kMsgOpenFailed)));
            }
            target->Finished();
        });
    });
}

void CFileOpsTarget::StartCalls(std::vector<std::vector<std::string>> calls, const std::string& folder)
{
    if (calls.empty())
        ShowMessage(Format(kTextStartFailed, std::string()));
    for (const auto& call : calls)
        if (!StartProgram(call.front(), {call.begin() + 1, call.end()}, folder))
            ShowMessage(Format(kTextStartFailed, call.front()));
}

// Each file goes to the program of its extension as one argument, its full path (Linux has no
// short names, and an argument list needs no quotes); a file without one is told once.
void CFileOpsTarget::StartUserCommand()
{
    const std::vector<tagUSERCOMMAND>& commands = m_app.GetValues().userCommands;
    bool missing = false;
    for (const std::string& path : SelectedPaths()) {
        const tagUSERCOMMAND* command = FindCommand(commands, ExtensionOf(path));
        if (!command) {
            missing = true;
            continue;
        }
        if (!StartProgram(command->program, {path}))
            ShowMessage(Format(kTextStartFailed, command->program));
    }
    if (missing)
        ShowMessage(QString::fromUtf8(GetMessageText(kMsgNoUserCommand)));
}

void CFileOpsTarget::EditUserCommands()
{
    std::vector<std::string> kinds;
    for (const tabEXTKIND& row : m_app.GetKinds().GetRows()) {
        std::string extension = row.extension;
        if (extension.size() > 1 && extension.front() == '.')
            kinds.push_back(QString::fromStdString(extension.substr(1)).toUpper().toStdString());
    }
    CComdlistDlg dialog(m_app.GetValues().userCommands, std::move(kinds), Window());
    SetHelpTopic(&dialog, "usercommands");
    dialog.exec();
    m_app.SetUserCommands(dialog.GetCommands());
}

void CFileOpsTarget::OpenFileManager(const std::string& folder)
{
    if (folder.empty())
        return;
    const tagSTARTCALL call = FileManagerCall(m_app.GetValues().fileManager, folder);
    if (!StartProgram(call.program, call.args))
        ShowMessage(Format(kTextStartFailed, call.program));
}

void CFileOpsTarget::ShowFolderProperties(const std::string& folder)
{
    if (folder.empty())
        return;
    auto* dialog = new CFolderPropertiesDlg(folder, Window());
    SetHelpTopic(dialog, "folderprops");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
