// Name rules of the file operations.
#include "tools/namerules.h"

#include <algorithm>

#include "base/asciitext.h"

bool IsAcceptableName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The cast matters where char is signed: the bytes of a UTF-8 character from 0x80 up would be
    // negative there and count as control characters.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || kForbiddenNameChars.find(c) != std::string_view::npos;
    });
}

std::string ListRenameName(std::string_view oldName, std::string_view typed)
{
    std::string name(typed);
    if (typed.find('.') != std::string_view::npos)
        return name;
    // A leading "." starts a hidden name, not an extension.
    const size_t dot = oldName.rfind('.');
    // With the old name "Plan.JWW", typing "b" gives "b.jww". An old name ending in "." passes on
    // just that ".".
    if (dot != std::string_view::npos && dot != 0)
    {
        name += '.';
        name += ToLowerAscii(std::string(oldName.substr(dot + 1)));
    }
    return name;
}

// "a.b.JWW" gives "a.b" and ".JWW"; stem and extension joined give the name back unchanged.
tagNAMESPLIT SplitNameForEdit(std::string_view name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {std::string(name), {}};
    return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

// No "." is added here, because the extension from SplitNameForEdit brings its own.
std::string DialogRenameName(std::string_view typed, std::string_view keptExtension)
{
    std::string name(typed);
    if (typed.find('.') == std::string_view::npos)
        name += keptExtension;
    return name;
}
