// The histories compare ignoring ASCII case, as the drop-downs show their entries.
#include "browse/findrules.h"

#include <algorithm>

namespace {

// Folds only ASCII letters, whatever the locale, so the bytes of multi-byte characters pass
// unchanged.
std::string ToLower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

// The newest spelling wins: pushing "plan" onto {"a", "Plan"} gives {"plan", "a"}. The text must
// not refer to an entry of history itself, as the erase would change it before the insert.
void PushFindHistory(std::vector<std::string>& history, const std::string& text)
{
    if (text.empty())
        return;
    const std::string lower = ToLower(text);
    std::erase_if(history, [&](const std::string& entry) { return ToLower(entry) == lower; });
    history.insert(history.begin(), text);
    if (history.size() > static_cast<size_t>(kMaxFindHistory))
        history.resize(kMaxFindHistory);
}

void RememberCustomExtension(std::vector<std::string>& custom, const std::vector<std::string>& kindExtensions,
                             std::string_view extension)
{
    const std::string lower = ToLower(extension);
    if (lower.empty() || lower == "*" || std::find(kindExtensions.begin(), kindExtensions.end(), lower) != kindExtensions.end())
        return;
    // Plain equality is enough because entries are stored lower-cased.
    std::erase(custom, lower);
    custom.insert(custom.begin(), lower);
    if (custom.size() > static_cast<size_t>(kMaxFindHistory))
        custom.resize(kMaxFindHistory);
}

// Blanks go first, since a trailing blank would hide the slash: " /a/b// " becomes "/a/b". The
// size test keeps "/" from becoming empty.
std::string NormaliseLookIn(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    std::string folder(text);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Built once on the first call; the returned reference stays valid until the program ends.
const std::vector<std::string>& GetDrawingExtensions()
{
    static const std::vector<std::string> extensions = {"jww", "jws", "jwc", "jwk", "dxf", "sfc", "p21"};
    return extensions;
}

// A leading dot is not removed, so the entry must come without one: "JWW" gives {"jww"}.
std::vector<std::string> ExpandDrawingExtension(std::string_view entry)
{
    if (entry == "*")
        return GetDrawingExtensions();
    return {ToLower(entry)};
}

bool MatchesExtension(std::string_view name, const std::vector<std::string>& extensions)
{
    // Comes before the dot test so that "*" also accepts names without an extension.
    if (std::find(extensions.begin(), extensions.end(), "*") != extensions.end())
        return true;
    const size_t dot = name.rfind('.');
    // ".jww" has no extension by this rule, while "a.b.JWW" has "jww".
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string extension = ToLower(name.substr(dot + 1));
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}
