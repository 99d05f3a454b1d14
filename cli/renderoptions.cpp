// Argument parsing of `zumira6-cli render`, apart from the painting so tests can drive it.
#include "cli/renderoptions.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "base/asciitext.h"
#include "cli/argparse.h"
namespace {

// Turns the arguments of the render command into a tagRENDEROPTIONS. WalkOneOperand walks them and
// hands options to the onOption lambda, which fills the matching field or sets the error, with
// ParseSize and ParseChoice checking the values. Once the walk is done, the path and output are
// required and the output's extension selects the format. ParseSize splits at the first x:
// "800x600" gives 800 and 600, while "1x2x3" passes "2x3" on as the height.
bool ParseSize(std::string_view text, int& width, int& height)
{
    const size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    return ParseIntArgument(text.substr(0, x), 1, kMaxRenderSide, width) &&
           ParseIntArgument(text.substr(x + 1), 1, kMaxRenderSide, height);
}

// A choice between two words: true for the first.
bool ParseChoice(std::string_view text, std::string_view first, std::string_view second, bool& value)
{
    // The comparison is exact, case included, and value stays untouched when neither word matches.
    if (text == first)
        value = true;
    else if (text == second)
        value = false;
    else
        return false;
    return true;
}

}  // namespace

bool ParseRenderOptions(int argc, char** argv, tagRENDEROPTIONS& options, std::string& error)
{
    const auto onOption = [&](std::string_view arg, const char* value) {
        bool ok = true;
        bool flag = false;
        // Has to come before the branches below: building a string or string_view from a null
        // pointer is undefined.
        if (value == nullptr) {
            error = UnknownArgumentError(arg);
            return EOptionTaken::Refused;
        }
        if (arg == "-o") {
            options.output = value;
        } else if (arg == "--size") {
            ok = ParseSize(value, options.width, options.height);
        } else if (arg == "--background") {
            ok = ParseChoice(value, "black", "white", flag);
            // An unknown word leaves flag false and so stores white, but ok is then false and
            // carries the failure to TakeValue.
            options.clrBackground = flag ? 0x000000u : 0xFFFFFFu;
        } else if (arg == "--cells") {
            // Parsed into a plain int first, because the field is an optional.
            int cells = 0;
            ok = ParseIntArgument(value, 1, 64, cells);
            options.cellsPerPage = cells;
        } else if (arg == "--fit") {
            ok = ParseChoice(value, "content", "paper", flag);
            options.bFitToContent = flag;
        } else if (arg == "--layers") {
            ok = ParseChoice(value, "all", "visible", flag);
            options.bShowAllLayers = flag;
        } else {
            error = UnknownArgumentError(arg);
            return EOptionTaken::Refused;
        }
        return TakeValue(ok, arg, value, error);
    };
    if (!WalkOneOperand(argc, argv, "path", options.path, onOption, error))
        return false;
    // Tests for empty text, so -o "" is refused like a missing -o.
    if (options.path.empty() || options.output.empty()) {
        error = "a path and -o OUT are needed";
        return false;
    }
    // Case is ignored: OUT.PDF also selects the PDF writer.
    options.bPdf = EndsWithIgnoringCase(options.output, ".pdf");
    if (!options.bPdf && !EndsWithIgnoringCase(options.output, ".png")) {
        error = "the output must end in .png or .pdf";
        return false;
    }
    return true;
}
