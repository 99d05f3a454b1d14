// What the commands' argument parsers share: whole-number values and the usage-error texts.
#pragma once

#include <string>
#include <string_view>

// The whole text as a decimal int from low to high (no sign, blank or trailing byte accepted
// beyond what from_chars reads); value is changed only on success.
bool ParseIntArgument(std::string_view text, int low, int high, int& value);

std::string UnknownArgumentError(std::string_view arg);            // "unknown or incomplete argument ARG"
std::string BadValueError(std::string_view arg, std::string_view value);  // "bad value for ARG: VALUE"
