// Loads the settings read-only and prints them or the kind table.
#include "settingscommand.h"

#include <cstring>

#include "app/kindtable.h"
#include "app/viewersettings.h"
#include "cli/exitcodes.h"

// Prints the viewer's settings or its file kind table as plain text. The arguments are checked to
// the end before anything is loaded, so a usage error goes to stderr and leaves out untouched. One
// LoadUserSettings call fills both objects, since ListSettings needs the kinds as well.
int RunSettingsCommand(int argc, char** argv, std::FILE* out)
{
    bool kindsOnly = false;
    for (int i = 0; i < argc; ++i) {
        // A second --kinds fails the !kindsOnly test and is refused as an unknown argument.
        if (std::strcmp(argv[i], "--kinds") == 0 && !kindsOnly) {
            kindsOnly = true;
        } else {
            std::fprintf(stderr, "zumira6-cli settings: unknown argument %s\n", argv[i]);
            std::fputs(kSettingsUsage, stderr);
            return kExitUsage;
        }
    }
    tagVIEWERSETTINGS values;
    CKindTable kinds;
    LoadUserSettings(values, kinds);
    if (kindsOnly) {
        const auto& rows = kinds.GetRows();
        for (size_t i = 0; i < rows.size(); ++i)
            std::fprintf(out, "%zu\t%s\t%d\t%d\t%s\n", i, rows[i].extension, rows[i].associated, rows[i].enabled,
                         rows[i].displayName);
        return kExitOk;
    }
    for (const auto& [key, value] : ListSettings(values, kinds))
        std::fprintf(out, "%s=%s\n", key.c_str(), value.c_str());
    return kExitOk;
}
