// Whole-number option values and the usage-error texts of the command-line parsers.
#include "cli/argparse.h"

#include <algorithm>
#include <charconv>
#include <cstring>

// Turns option text into checked values and error texts, and walks the arguments of a command that
// has a single operand. Nothing is printed here: a failure comes back as a return value, with a
// string for the caller to show. WalkOneOperand handles operands, "--" and repeats itself and
// leaves the other options to a handler, which can form its answer with TakeValue.
bool ParseIntArgument(std::string_view text, int low, int high, int& value)
{
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    // An empty text or a number too big for int sets ec, "12x" leaves ptr before the end, and 15
    // fails a range of 1 to 14. All three must pass before value is touched.
    if (ec != std::errc() || ptr != end || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

std::string UnknownArgumentError(std::string_view arg)
{
    std::string error = "unknown or incomplete argument ";
    error += arg;
    return error;
}

std::string BadValueError(std::string_view arg, std::string_view value)
{
    std::string error = "bad value for ";
    error += arg;
    error += ": ";
    error += value;
    return error;
}

std::string RepeatedOptionError(std::string_view arg)
{
    std::string error(arg);
    error += " given more than once";
    return error;
}

std::string MissingValueError(std::string_view arg)
{
    std::string error = "missing value for ";
    error += arg;
    return error;
}

bool IsRepeatedOption(std::vector<std::string_view>& seen, std::string_view option)
{
    if (std::find(seen.begin(), seen.end(), option) != seen.end())
        return true;
    // Only a view is stored, so the characters of option must outlive seen; views of argv do.
    seen.push_back(option);
    return false;
}

bool IsHelpAsked(int argc, char** argv)
{
    for (int i = 0; i < argc; ++i) {
        // Behind "--" a "-h" is an operand, so the scan has to stop here.
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    }
    return false;
}

EOptionTaken TakeValue(bool ok, std::string_view option, const char* value, std::string& error)
{
    if (ok)
        return EOptionTaken::Value;
    error = BadValueError(option, value);
    return EOptionTaken::Refused;
}

bool WalkOneOperand(int argc, char** argv, std::string_view operandName, std::string& operand,
                    const std::function<EOptionTaken(std::string_view option, const char* value)>& onOption,
                    std::string& error)
{
    std::vector<std::string_view> seen;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || !arg.starts_with("-")) {
            if (!operand.empty()) {
                error = "more than one " + std::string(operandName) + ": " + std::string(arg);
                return false;
            }
            operand = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (IsRepeatedOption(seen, arg)) {
            error = RepeatedOptionError(arg);
            return false;
        }
        // The handler is shown the next argument, but only the answer Value skips it. A handler
        // that used the value and answered Flag would have it walked again as an argument of its
        // own.
        switch (onOption(arg, i + 1 < argc ? argv[i + 1] : nullptr)) {
        case EOptionTaken::Value:
            ++i;
            break;
        case EOptionTaken::Flag:
            break;
        case EOptionTaken::Refused:
            return false;
        }
    }
    return true;
}
