// The user's own folders from the XDG user directories, each shown by its own folder name.
#include "browse/displaypairs.h"

#include "platform/userfolders.h"

tagDISPLAYPAIRS GetUserDisplayPairs()
{
    tagDISPLAYPAIRS pairs;
    for (const EUserFolder folder : {EUserFolder::Documents, EUserFolder::Desktop, EUserFolder::Home}) {
        const std::string path = NormaliseListFolder(GetUserFolder(folder));
        const size_t slash = path.rfind('/');
        if (path.size() <= 1 || slash == std::string::npos)
            continue;
        pairs.emplace_back(path, path.substr(slash + 1));
    }
    return pairs;
}
