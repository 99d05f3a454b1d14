// Selection strings to paths, and path parts.
#include "tools/selectionpaths.h"

// The closing "||" yields an empty part, which is skipped: "a|b||" gives "a" and "b".
std::vector<std::string> PathsFromSelection(std::string_view selection)
{
    std::vector<std::string> paths;
    while (!selection.empty()) {
        const size_t bar = selection.find('|');
        const std::string_view part = selection.substr(0, bar);
        if (!part.empty())
            paths.emplace_back(part);
        // The last part has no bar after it; npos + 1 would wrap to 0 and the loop would not end.
        selection.remove_prefix(bar == std::string_view::npos ? selection.size() : bar + 1);
    }
    return paths;
}

std::string JoinPathsForClipboard(const std::vector<std::string>& paths)
{
    std::string text;
    for (const std::string& path : paths) {
        if (!text.empty())
            text += '\n';
        text += path;
    }
    return text;
}

// A path ending in "/" gives an empty name.
std::string FileNameOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// FolderOf and FileNameOf cut at the same "/", so their results joined give the path back.
std::string FolderOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// Looks at the file name alone, so a "." in a folder name does not count: "/d.x/a" has no
// extension.
std::string ExtensionOf(std::string_view path)
{
    const std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}
