// User commands, file manager and mailer calls.
#include "tools/usercommands.h"

#include "base/asciitext.h"
#include "platform/desktopopen.h"

// Searching backwards lets a later duplicate win: of "dxf" and then "DXF" the second is returned.
// The pointer refers into the vector and ends with any change that moves its elements.
const tagUSERCOMMAND* FindCommand(const std::vector<tagUSERCOMMAND>& commands, std::string_view extension)
{
    const std::string wanted = ToLowerAscii(std::string(extension));
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        if (ToLowerAscii(it->extension) == wanted)
            return &*it;
    return nullptr;
}

// When editing, the extension is not looked up, as the entry would find itself. It is compared as
// given, so ".jww" does not match a stored "jww".
ECommandCheck CheckCommandEntry(const std::vector<tagUSERCOMMAND>& commands, bool adding,
                                std::string_view extension, std::string_view program)
{
    if (adding) {
        if (extension.empty())
            return ECommandCheck::NoExtension;
        if (FindCommand(commands, extension))
            return ECommandCheck::ExtensionExists;
    }
    return program.empty() ? ECommandCheck::NoProgram : ECommandCheck::Ok;
}

tagSTARTCALL FileManagerCall(const std::string& configuredProgram, const std::string& folder)
{
    if (!configuredProgram.empty())
        return {configuredProgram, {folder}};
    // Only xdg-open gets the converted argument; a configured program receives the plain path.
    return {"xdg-open", {DesktopOpenArgument(folder)}};
}

tagSTARTCALL MailCall(const std::vector<std::string>& paths)
{
    tagSTARTCALL call{"xdg-email", {}};
    for (const std::string& path : paths) {
        call.args.emplace_back("--attach");
        call.args.push_back(path);
    }
    return call;
}
