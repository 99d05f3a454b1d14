// The information probes and the property rows on the command line, with the user's settings.
#include "cli/infocommand.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/kindtable.h"
#include "app/viewersettings.h"
#include "cli/argparse.h"
#include "cli/exitcodes.h"
#include "cli/inputpath.h"
#include "display/doccontext.h"
#include "display/drawdoc.h"
#include "info/fileinformation.h"
#include "info/propertyrows.h"

namespace {

// Tabs and line breaks would break the columns.
std::string OneField(std::string text)
{
    // Each such byte becomes one space, so the length stays the same. Going byte by byte cannot
    // damage UTF-8 text, because these ASCII values do not occur inside a multi-byte character.
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// The values the property dialog takes from the cell's document.
tagPROPERTYVALUES LoadPropertyValues(const std::string& path, const tagVIEWERSETTINGS& values,
                                     const CKindTable& kinds)
{
    // The third argument is the place where RunPrintCommand passes its bDwgLibrary setting; here
    // it is false whatever the user has stored.
    CDrawDoc doc(BuildDocContext(values, kinds, false, 512, 512));
    doc.Load(path);
    return MakePropertyValues(path, doc.GetStore());
}

}  // namespace

int RunInfoCommand(int argc, char** argv, std::FILE* out, std::FILE* err)
{
    bool properties = false;
    std::vector<std::string> paths;
    bool optionsEnded = false;
    // Counting starts at 0, so argv must begin after the command's name.
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // From here on every argument is a path, even one that starts with a dash or a second
        // "--".
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--properties" && !properties) {
            // A second --properties fails the !properties test and falls through to the next
            // branch, which reports it as repeated.
            properties = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // The size test above lets a lone "-" through as a path.
            const std::string error = arg == "--properties" ? RepeatedOptionError(arg) : UnknownArgumentError(arg);
            std::fprintf(err, "zumira6-cli info: %s\n", error.c_str());
            std::fputs(kInfoUsage, err);
            return kExitUsage;
        } else {
            paths.emplace_back(arg);
        }
    }
    // Also reached by "info --" and by --properties without a path.
    if (paths.empty()) {
        std::fputs(kInfoUsage, err);
        return kExitUsage;
    }
    tagVIEWERSETTINGS values;
    CKindTable kinds;
    LoadUserSettings(values, kinds);

    // One path that cannot be opened does not stop the others; it only changes the exit status at
    // the end.
    bool allFound = true;
    for (const std::string& path : paths) {
        // Blank fields for a file that cannot be read would look like a file without information.
        if (const std::string error = GetOpenError(path); !error.empty()) {
            std::fprintf(err, "zumira6-cli info: %s\n", error.c_str());
            allFound = false;
            continue;
        }
        if (properties) {
            for (const tagPROPERTYROW& row : BuildPropertyRows(LoadPropertyValues(path, values, kinds)))
                std::fprintf(out, "%s\t%s\n", OneField(row.item).c_str(), OneField(row.content).c_str());
            // The blank line marks where the rows of one file end.
            std::fputc('\n', out);
            continue;
        }
        const tagFILEINFORMATION info = GetFileInformation(path, values.activeTextExtensions);
        // Only the last path component is printed: plans/a.jww gives a.jww.
        const std::string name = std::filesystem::path(path).filename().string();
        std::fprintf(out, "%s\t%s\t%s\t%s\n", OneField(name).c_str(), OneField(info.version).c_str(),
                     OneField(info.info1).c_str(), OneField(info.info2).c_str());
    }
    return allFound ? kExitOk : kExitLoadFailed;
}
