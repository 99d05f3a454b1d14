// Argument parsing of `zumira6-cli print`, apart from the printing so tests can drive it.
#include "cli/printoptions.h"

#include <string_view>
#include <vector>

#include "base/asciitext.h"
#include "cli/argparse.h"
#include "display/printpaper.h"

namespace {

// Turns the arguments of print into options and decides which cell counts form a grid.
// ParsePrintOptions lets the shared walker find the folder and hand over each option with its
// value; small parsers check the values, and the required arguments are tested once the walk is
// done. Options not given stay empty so that the caller can fill them from the settings.
// GetPrintGrid is separate because it needs the stored grid, which parsing does not know.
constexpr int kMaxPage = 1 << 24;

// Only used to word the error when a value is missing. A new option has to be added here and to
// the chain in ParsePrintOptions.
bool IsKnownOption(std::string_view arg)
{
    for (const std::string_view option : {"-o", "--cells", "--range", "--color", "--date", "--paper", "--orientation"})
        if (arg == option)
            return true;
    return false;
}

bool ParseFlag(std::string_view text, std::optional<bool>& value)
{
    if (text != "0" && text != "1")
        return false;
    value = text == "1";
    return true;
}

bool ParseRange(std::string_view text, int& page)
{
    if (text == "all") {
        // 0 is free to mean all pages because the numeric form starts at 1.
        page = 0;
        return true;
    }
    // The limit keeps the later index calculation in range: 2^24 pages times the 64 cells allowed
    // by --cells is 2^30, which fits an int.
    return ParseIntArgument(text, 1, kMaxPage, page);
}

bool ParseOrientation(std::string_view text, std::optional<bool>& landscape)
{
    if (text == "portrait")
        landscape = false;
    else if (text == "landscape")
        landscape = true;
    else
        return false;
    return true;
}

bool ParsePaper(std::string_view text, std::optional<int>& code)
{
    const tabPRINTPAPER* paper = FindPrintPaper(text);
    if (!paper)
        return false;
    code = paper->code;
    return true;
}

}  // namespace

bool GetPrintGrid(int cells, int storedColumns, int storedRows, int& columns, int& rows)
{
    // The stored grid goes before the squares, so 16 with a stored 8 x 2 gives 8 columns and 2
    // rows, not 4 x 4. A single cell is left to the loop.
    if (cells > 1 && cells == storedColumns * storedRows) {
        columns = storedColumns;
        rows = storedRows;
        return true;
    }
    // Only squares up to 5 x 5 are built in: 9 gives 3 x 3, while 12 or 36 is refused unless it
    // matches the stored grid. On refusal columns and rows are left unchanged.
    for (int side = 1; side <= 5; ++side)
        if (side * side == cells) {
            columns = rows = side;
            return true;
        }
    return false;
}

bool ParsePrintOptions(int argc, char** argv, tagPRINTOPTIONS& options, std::string& error)
{
    const auto onOption = [&](std::string_view arg, const char* value) {
        // Every option of this command takes a value, so a missing one can be refused before
        // looking at which option it is.
        if (value == nullptr) {
            error = IsKnownOption(arg) ? MissingValueError(arg) : UnknownArgumentError(arg);
            return EOptionTaken::Refused;
        }
        bool ok = true;
        if (arg == "-o") {
            options.output = value;
        } else if (arg == "--cells") {
            int cells = 0;
            // Only the range is checked here; whether the count forms a grid is decided later by
            // GetPrintGrid, so 7 passes at this point.
            ok = ParseIntArgument(value, 1, 64, cells);
            options.cellsPerPage = cells;
        } else if (arg == "--range") {
            ok = ParseRange(value, options.page);
        } else if (arg == "--color") {
            ok = ParseFlag(value, options.bColour);
        } else if (arg == "--date") {
            ok = ParseFlag(value, options.bPrintDate);
        } else if (arg == "--paper") {
            ok = ParsePaper(value, options.paperCode);
        } else if (arg == "--orientation") {
            ok = ParseOrientation(value, options.bLandscape);
        } else {
            error = UnknownArgumentError(arg);
            return EOptionTaken::Refused;
        }
        return TakeValue(ok, arg, value, error);
    };
    if (!WalkOneOperand(argc, argv, "folder", options.folder, onOption, error))
        return false;
    // Runs after the walk because the folder and -o may come in either order.
    if (options.folder.empty() || options.output.empty()) {
        error = "a folder and -o OUT.pdf are needed";
        return false;
    }
    if (!EndsWithIgnoringCase(options.output, ".pdf")) {
        error = "the output must end in .pdf";
        return false;
    }
    return true;
}
