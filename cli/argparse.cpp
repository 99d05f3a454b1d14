// Whole-number option values and the usage-error texts of the command-line parsers.
#include "cli/argparse.h"

#include <charconv>

bool ParseIntArgument(std::string_view text, int low, int high, int& value)
{
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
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
