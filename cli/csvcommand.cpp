// The CSV export on the command line: options over the user's settings, the kind filter from the
// kind table's rows.
#include "cli/csvcommand.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/kindtable.h"
#include "app/viewersettings.h"
#include "base/asciitext.h"
#include "cli/argparse.h"
#include "cli/exitcodes.h"
#include "info/csvexport.h"

namespace {

// "1,5,8": column numbers 1 to 14, at most as many as the settings hold; "" chooses none.
bool ParseColumns(std::string_view text, std::vector<int>& columns)
{
    columns.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        int column = 0;
        if (!ParseIntArgument(text.substr(0, comma), 1, 14, column) ||
            columns.size() == static_cast<size_t>(kCsvColumnCount))
            return false;
        columns.push_back(column);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
        if (text.empty())
            return false;
    }
    return true;
}

std::string ExtensionOfRow(const tabEXTKIND& row)
{
    return ToLowerAscii(row.extension[0] == '.' ? row.extension + 1 : row.extension);
}

// A single kind row filters by its extension, the row after all files by the enabled kinds.
tagCSVFILTER BuildFilter(const CKindTable& kinds, int row)
{
    tagCSVFILTER filter;
    const int count = kinds.GetKindCount();
    const std::vector<tabEXTKIND>& rows = kinds.GetRows();
    if (row >= 0 && row < count) {
        filter.mode = ECsvFilter::SingleKind;
        filter.extensions.push_back(ExtensionOfRow(rows[row]));
    } else if (row == count + 1) {
        filter.mode = ECsvFilter::DrawingKinds;
        for (int i = 0; i < count; ++i)
            if (rows[i].enabled != 0)
                filter.extensions.push_back(ExtensionOfRow(rows[i]));
    }
    return filter;
}

int UsageError(std::FILE* err, const char* message, const char* argument)
{
    std::fprintf(err, "zumira6-cli csv: %s %s\n", message, argument);
    std::fputs(kCsvUsage, err);
    return kExitUsage;
}

std::vector<int> ChosenColumns(const tagVIEWERSETTINGS& values)
{
    std::vector<int> columns;
    for (int column : values.csvColumns) {
        if (column == 0)
            break;
        columns.push_back(column);
    }
    return columns;
}

}  // namespace

int RunCsvCommand(int argc, char** argv, std::FILE* err)
{
    tagVIEWERSETTINGS values;
    CKindTable kinds;
    LoadUserSettings(values, kinds);

    tagCSVOPTIONS options;
    options.columns = ChosenColumns(values);
    options.title = values.csvTitle != 0;
    options.year4 = values.csvYear4 != 0;
    options.sub = values.csvSub;
    options.name = values.csvName;
    options.utf8 = values.csvUtf8 != 0;
    options.textExtensions = values.activeTextExtensions;
    int kind = kinds.GetSelection();
    std::string folder;
    std::string output;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        int number = 0;
        if (arg == "-o" || arg == "--columns" || arg == "--sub" || arg == "--title" || arg == "--year4" ||
            arg == "--kind") {
            if (!hasValue)
                return UsageError(err, "missing value of", argv[i]);
            const char* value = argv[++i];
            bool valid = true;
            if (arg == "-o") {
                output = value;
                valid = !output.empty();
            } else if (arg == "--columns") {
                valid = ParseColumns(value, options.columns);
            } else if (arg == "--sub") {
                valid = ParseIntArgument(value, 0, 2, options.sub);
            } else if (arg == "--kind") {
                valid = ParseIntArgument(value, 0, kinds.GetKindCount() + 1, kind);
            } else if ((valid = ParseIntArgument(value, 0, 1, number))) {
                (arg == "--title" ? options.title : options.year4) = number != 0;
            }
            if (!valid)
                return UsageError(err, "bad value", value);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError(err, "unknown option", argv[i]);
        } else if (folder.empty()) {
            folder = arg;
        } else {
            return UsageError(err, "more than one folder:", argv[i]);
        }
    }
    if (folder.empty()) {
        std::fputs(kCsvUsage, err);
        return kExitUsage;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(err, "zumira6-cli csv: no such folder: %s\n", folder.c_str());
        return kExitUsage;
    }
    if (output.empty())
        output = (std::filesystem::path(folder) / "Zumira.csv").string();
    options.filter = BuildFilter(kinds, kind);

    const tagCSVRESULT result = CCsvExport(options).Export(folder, output);
    if (result.unconvertible > 0)
        std::fprintf(err, "zumira6-cli csv: warning: %zu characters written as \"?\" in code page 932\n",
                     result.unconvertible);
    if (!result.ok) {
        std::fprintf(err, "zumira6-cli csv: cannot write %s\n", result.error.c_str());
        return kExitWriteFailed;
    }
    return kExitOk;
}
