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
#include "browse/csvfilter.h"
#include "cli/argparse.h"
#include "cli/exitcodes.h"
#include "cli/inputpath.h"
#include "info/csvexport.h"

namespace {

// "1,5,8": column numbers 1 to 14, at most as many as the settings hold; "" chooses none.
bool ParseColumns(std::string_view text, std::vector<int>& columns)
{
    // The list is replaced, not extended, so the columns preset from the settings do not mix with
    // those of the option.
    columns.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        int column = 0;
        // The size is compared before the push, so a list that is already full refuses one more
        // column. An empty item, as in "1,,5", fails in ParseIntArgument.
        if (!ParseIntArgument(text.substr(0, comma), 1, 14, column) ||
            columns.size() == static_cast<size_t>(kCsvColumnCount))
            return false;
        columns.push_back(column);
        if (comma == std::string_view::npos)
            break;
        // Text that runs out right after a comma is an error: "1,5," stores 1 and 5 and then fails
        // here. Without this test the loop condition would accept it.
        text.remove_prefix(comma + 1);
        if (text.empty())
            return false;
    }
    return true;
}

int UsageError(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "zumira6-cli csv: %s\n", message.c_str());
    std::fputs(kCsvUsage, err);
    return kExitUsage;
}

// Filled with the user's settings first and then overwritten by the options given. An empty output
// means that -o was absent.
struct tagCSVARGUMENTS {
    tagCSVOPTIONS options;
    int kind = 0;
    std::string folder;
    std::string output;
};

// Every option of this command takes a value, so this list alone decides which arguments consume
// the next one. A name added here needs its own branch in ParseValue.
bool IsValueOption(std::string_view arg)
{
    return arg == "-o" || arg == "--columns" || arg == "--sub" || arg == "--title" || arg == "--year4" ||
           arg == "--kind";
}

// Expects an arg that IsValueOption accepts and a value that is not null. False means a bad value;
// the caller forms the message.
bool ParseValue(std::string_view arg, const char* value, const CKindTable& kinds, tagCSVARGUMENTS& parsed)
{
    int number = 0;
    if (arg == "-o") {
        parsed.output = value;
        return !parsed.output.empty();
    }
    if (arg == "--columns")
        return ParseColumns(value, parsed.options.columns);
    if (arg == "--sub")
        return ParseIntArgument(value, 0, 2, parsed.options.sub);
    // The upper bound lies one above the kind count: with 10 kinds, 0 to 11 pass.
    if (arg == "--kind")
        return ParseIntArgument(value, 0, kinds.GetKindCount() + 1, parsed.kind);
    // Only --title and --year4 get this far, so the choice below tests for one of them and takes
    // the other for granted.
    if (!ParseIntArgument(value, 0, 1, number))
        return false;
    (arg == "--title" ? parsed.options.title : parsed.options.year4) = number != 0;
    return true;
}

// False with the usage error in error.
bool ParseArguments(int argc, char** argv, const CKindTable& kinds, tagCSVARGUMENTS& parsed, std::string& error)
{
    std::vector<std::string_view> seen;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsValueOption(arg)) {
            // The comma operator stores the message and then yields false, which keeps each
            // refusal in one statement.
            if (IsRepeatedOption(seen, arg))
                return (error = RepeatedOptionError(arg), false);
            if (i + 1 >= argc)
                return (error = MissingValueError(arg), false);
            // The next argument is the value whatever it looks like, so a "--" in this place does
            // not end the options.
            const char* value = argv[++i];
            if (!ParseValue(arg, value, kinds, parsed))
                return (error = BadValueError(arg, value), false);
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // The size test lets a lone "-" through as a folder name.
            return (error = UnknownArgumentError(arg), false);
        } else if (parsed.folder.empty()) {
            parsed.folder = arg;
        } else {
            return (error = "more than one folder: " + std::string(arg), false);
        }
    }
    if (parsed.folder.empty())
        return (error = "a FOLDER is needed", false);
    return true;
}

std::vector<int> ChosenColumns(const tagVIEWERSETTINGS& values)
{
    std::vector<int> columns;
    // A 0 ends the stored list: 1, 5, 0, 8 gives the columns 1 and 5.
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

    tagCSVARGUMENTS parsed;
    tagCSVOPTIONS& options = parsed.options;
    // The settings have to be in place before ParseArguments runs, since it writes only what the
    // command line names. In the reverse order they would overwrite the options.
    options.columns = ChosenColumns(values);
    options.title = values.csvTitle != 0;
    options.year4 = values.csvYear4 != 0;
    options.sub = values.csvSub;
    options.name = values.csvName;
    options.utf8 = values.csvUtf8 != 0;
    options.textExtensions = values.activeTextExtensions;
    parsed.kind = kinds.GetSelection();
    std::string error;
    if (!ParseArguments(argc, argv, kinds, parsed, error))
        return UsageError(err, error);
    // Without columns every line would be empty: a list nobody asked for.
    if (options.columns.empty())
        return UsageError(err, "no columns chosen: give --columns 1,5,8 or choose the columns in the settings "
                               "(section CSV, keys #1 to #15)");
    // Checked after parsing because --sub can switch to the mode that uses the name; in the other
    // modes a bad name in the settings does no harm.
    if (options.sub == kCsvSubPerFolder && !IsPlainFileName(options.name))
        return UsageError(err, "the setting CSV_Name must be a plain file name (no \"/\", not \".\" or \"..\"): " +
                                   options.name);
    if (const std::string openError = GetOpenError(parsed.folder, true); !openError.empty()) {
        std::fprintf(err, "zumira6-cli csv: %s\n", openError.c_str());
        return kExitLoadFailed;
    }
    std::string output = parsed.output;
    if (output.empty())
        output = (std::filesystem::path(parsed.folder) / "Zumira.csv").string();
    options.filter = BuildCsvFilter(kinds, parsed.kind, std::string());

    const tagCSVRESULT result = CCsvExport(options).Export(parsed.folder, output);
    // The warning comes before the test for success, so it also appears when the export failed,
    // and it does not change the exit status.
    if (result.unconvertible > 0)
        std::fprintf(err, "zumira6-cli csv: warning: %zu characters written as \"?\" in code page 932\n",
                     result.unconvertible);
    if (!result.ok) {
        std::fprintf(err, "zumira6-cli csv: cannot write %s\n", result.error.c_str());
        return kExitWriteFailed;
    }
    return kExitOk;
}
