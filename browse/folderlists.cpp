// Both lists compare paths byte for byte (case-sensitive), as Linux folder names are.
#include "browse/folderlists.h"

#include <algorithm>

// "/a/b//" becomes "/a/b" and "//" becomes "/". Both lists compare entries byte for byte, so each
// folder has to pass through here before it is looked up or stored.
std::string NormaliseListFolder(std::string_view folder)
{
    std::string result(folder);
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

// "//server" is bare, "//server/share" is not. "//server/" would not count either, which is why
// the callers normalise first.
bool IsBareServerName(std::string_view folder)
{
    return folder.size() > 2 && folder.starts_with("//") && folder.find('/', 2) == std::string_view::npos;
}

EAddFavorite AddFavorite(std::vector<std::string>& favorites, std::string_view folder)
{
    const std::string entry = NormaliseListFolder(folder);
    if (entry.empty() || IsBareServerName(entry))
        return EAddFavorite::Refused;
    // Tested before the size, so adding a folder that a full list already holds reports
    // AlreadyThere rather than Full.
    if (std::find(favorites.begin(), favorites.end(), entry) != favorites.end())
        return EAddFavorite::AlreadyThere;
    if (favorites.size() >= static_cast<size_t>(kMaxFolderList))
        return EAddFavorite::Full;
    favorites.push_back(entry);
    return EAddFavorite::Added;
}

bool AddHistory(std::vector<std::string>& history, std::string_view folder)
{
    const std::string entry = NormaliseListFolder(folder);
    if (entry.empty() || IsBareServerName(entry))
        return false;
    const auto found = std::find(history.rbegin(), history.rend(), entry);
    // The base of a reverse iterator points one past its element. For a match at index 1
    // found.base() is index 2, and stepping once more gives index 1, the entry to erase.
    if (found != history.rend())
        history.erase(std::next(found).base());
    history.insert(history.begin(), entry);
    // A new folder in a full list makes seventeen entries, and the oldest at the end is dropped.
    if (history.size() > static_cast<size_t>(kMaxFolderList))
        history.resize(kMaxFolderList);
    return true;
}

void ClearHistory(std::vector<std::string>& history)
{
    // The test keeps an empty history empty; resize(1) would add a blank entry to it.
    if (history.size() > 1)
        history.resize(1);
}

int RemoveFolderEntry(std::vector<std::string>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return list.empty() ? -1 : 0;
    list.erase(list.begin() + index);
    // The entry that moved up into the gap is selected, or the new last one. Removing the only
    // entry gives min(0, -1), that is -1.
    return std::min(index, static_cast<int>(list.size()) - 1);
}

int MoveFolderEntry(std::vector<std::string>& list, int index, int step)
{
    const int target = index + step;
    // At either end nothing moves and the selection stays where it was.
    if (index < 0 || index >= static_cast<int>(list.size()) || target < 0 || target >= static_cast<int>(list.size()))
        return index;
    std::swap(list[static_cast<size_t>(index)], list[static_cast<size_t>(target)]);
    return target;
}

int SortFolderEntries(std::vector<std::string>& list)
{
    std::stable_sort(list.begin(), list.end());
    return list.empty() ? -1 : 0;
}

// With three entries and the first selected, Remove, Down and Sort are enabled but not Up. Sort
// depends on the count alone.
tagFAVORITEBUTTONS GetFavoriteButtons(int count, int selected)
{
    tagFAVORITEBUTTONS buttons;
    const bool chosen = selected >= 0 && selected < count;
    buttons.bRemove = count > 0 && chosen;
    buttons.bUp = chosen && selected != 0;
    buttons.bDown = chosen && selected < count - 1;
    buttons.bSort = count >= 2;
    return buttons;
}

std::string DisplayPath(std::string_view path, const tagDISPLAYPAIRS& pairs)
{
    // The first match wins, so a folder inside another must come earlier in pairs to take effect.
    for (const auto& [folder, name] : pairs) {
        if (folder.empty() || name.empty() || !path.starts_with(folder))
            continue;
        const std::string_view rest = path.substr(folder.size());
        // Keeps "/home/a" from matching "/home/ab". The root is exempt because its own slash is
        // already cut off: "/etc" leaves "etc".
        if (!rest.empty() && rest.front() != '/' && folder != "/")
            continue;
        return name + std::string(rest);
    }
    return std::string(path);
}

std::string MenuText(const std::vector<std::string>& list, int index, const tagDISPLAYPAIRS& pairs)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return {};
    // Index 0 gets the key 1, index 9 the key 0, and index 10 the key 1 again.
    std::string text = {'&', static_cast<char>('0' + (index + 1) % 10), ' '};
    for (const char c : DisplayPath(list[static_cast<size_t>(index)], pairs)) {
        text.push_back(c);
        if (c == '&')
            text.push_back('&');
    }
    return text;
}
