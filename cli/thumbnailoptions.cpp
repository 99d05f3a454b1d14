// Argument parsing of `zumira6-cli thumbnail` and the file: URIs of its input.
#include "cli/thumbnailoptions.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <vector>

#include "base/asciitext.h"
#include "cli/argparse.h"

namespace {

// The length of a URI scheme with its ':' at the start of text (a letter, then letters, digits,
// '+', '-' or '.'), or 0 when text does not start with one.
size_t SchemeLength(std::string_view text)
{
    // The cast matters: a byte above 0x7F may be negative as a plain char, and isalpha is
    // undefined for negative values other than EOF.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ':')
            return i + 1;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return 0;
    }
    // No ':' before the end of text, so "drawing" is not a scheme.
    return 0;
}

bool IsLocalHost(std::string_view host)
{
    if (host.empty() || EqualsIgnoringCase(host, "localhost"))
        return true;
    // One byte less than the buffer is offered, so the zero from the initialiser still ends a host
    // name that fills it.
    char name[HOST_NAME_MAX + 1] = {};
    return gethostname(name, sizeof name - 1) == 0 && EqualsIgnoringCase(host, name);
}

// On failure out keeps what was decoded up to the bad escape, so callers must use it only after
// true.
bool PercentDecode(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside text: a trailing "%" or "%4" gives -1 here and is refused.
        // For "%41" the digits 4 and 1 make 4 * 16 + 1 = 65, an "A".
        const int high = i + 2 < text.size() ? HexDigitValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigitValue(text[i + 2]) : -1;
        const int byte = high < 0 || low < 0 ? -1 : high * 16 + low;
        // A NUL would end the path early in C calls, and an escaped '/' would add a separator that
        // the URI did not have as one.
        if (byte <= 0 || byte == '/')
            return false;
        out.push_back(static_cast<char>(byte));
        i += 2;
    }
    return true;
}

}  // namespace

bool GetInputPath(std::string_view input, std::string& path)
{
    // A relative name with a colon in its first part, such as "a:b.dxf", reads as scheme "a:" and
    // is refused below; "./a:b.dxf" is taken as a path.
    const size_t scheme = input.empty() || input[0] == '/' ? 0 : SchemeLength(input);
    if (scheme == 0) {
        path = input;
        return !path.empty();
    }
    if (!EqualsIgnoringCase(input.substr(0, scheme), "file:") || input.find('#') != std::string_view::npos)
        return false;
    std::string_view rest = input.substr(scheme);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos || !IsLocalHost(rest.substr(0, slash)))
            return false;
        // The slash stays, because it is the first character of the absolute path.
        rest.remove_prefix(slash);
    }
    return rest.starts_with("/") && PercentDecode(rest, path);
}

bool ParseThumbnailOptions(int argc, char** argv, tagTHUMBNAILOPTIONS& options, std::string& error)
{
    int positional = 0;
    std::vector<std::string_view> seen;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Only the first "--" is the marker; after it, arguments starting with "-" are taken as
        // input or output.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        const bool option = !optionsEnded && arg.starts_with("-");
        if (option && IsRepeatedOption(seen, arg)) {
            error = RepeatedOptionError(arg);
            return false;
        }
        // An option that comes last has no value, matches no branch below and is reported as an
        // unknown argument.
        const bool hasValue = i + 1 < argc;
        const std::string_view value = hasValue ? std::string_view(argv[i + 1]) : std::string_view();
        bool ok = true;
        if (option && arg == "-s" && hasValue) {
            ok = ParseIntArgument(value, 1, kMaxThumbnailSize, options.size);
        } else if (option && arg == "--timeout" && hasValue) {
            ok = ParseIntArgument(value, 1, kMaxThumbnailTimeout, options.timeoutSeconds);
        } else if (!option && positional < 2) {
            (positional++ == 0 ? options.input : options.output) = arg;
            // A positional argument stands alone, so it must not reach the step that skips a
            // value.
            continue;
        } else {
            error = UnknownArgumentError(arg);
            return false;
        }
        if (!ok) {
            error = BadValueError(arg, value);
            return false;
        }
        // Steps over the value just parsed, which would otherwise be read as an argument of its
        // own.
        ++i;
    }
    // The parser accepts no size below 1, so the default 0 still standing here means that -s was
    // not given.
    if (options.size == 0 || positional != 2 || options.input.empty() || options.output.empty()) {
        error = "-s SIZE, an input and an output are needed";
        return false;
    }
    return true;
}
