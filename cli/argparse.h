// What the commands' argument parsers share: whole-number values and the usage-error texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The whole text as a decimal int from low to high (no sign, blank or trailing byte accepted
// beyond what from_chars reads); value is changed only on success.
bool ParseIntArgument(std::string_view text, int low, int high, int& value);

std::string UnknownArgumentError(std::string_view arg);            // "unknown or incomplete argument ARG"
std::string BadValueError(std::string_view arg, std::string_view value);  // "bad value for ARG: VALUE"
std::string RepeatedOptionError(std::string_view arg);          // "ARG given more than once"
std::string MissingValueError(std::string_view arg);           // "missing value for ARG"

// Records option in seen; true when it was there already (a repeated option is a usage error, so
// that "--sub 1 ... --sub 2" never silently means the last one).
bool IsRepeatedOption(std::vector<std::string_view>& seen, std::string_view option);

// Whether the arguments before any "--" ask for the command's help ("--help" or "-h").
bool IsHelpAsked(int argc, char** argv);

// What an option handler of WalkOneOperand says: the option took its value, took none (a flag),
// or was refused (the handler has set the error).
enum class EOptionTaken { Value, Flag, Refused };

// The answer for an option whose value was parsed (ok): taken, or refused with the bad-value error.
EOptionTaken TakeValue(bool ok, std::string_view option, const char* value, std::string& error);

// The walk of a command that takes one operand (a path or a folder, also after "--") and options:
// the operand, "--" and a repeated option are dealt with here; each other option goes to
// onOption with its value (nullptr when the arguments end after it). operandName names the
// operand in the error of a second one ("more than one folder: B").
bool WalkOneOperand(int argc, char** argv, std::string_view operandName, std::string& operand,
                    const std::function<EOptionTaken(std::string_view option, const char* value)>& onOption,
                    std::string& error);
