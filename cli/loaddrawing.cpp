// Extension to reader; the drawing document's load dispatch takes this over for the window.
#include "loaddrawing.h"

#include <algorithm>
#include <cctype>

#include "base/filea.h"
#include "readers/jwc/jwcreader.h"
#include "readers/jww/jwwreader.h"

namespace {

// Picks a drawing reader from the lower-cased file extension and runs it on the opened file.
std::string LowerExtension(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: plans.v2/readme has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    // The unsigned char parameter matters, as tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

ELoadStatus LoadDrawingFile(const std::string& path, CDrawStore& store, tagLOADNOTES* notes)
{
    const std::string ext = LowerExtension(path);
    const bool jww = ext == "jww" || ext == "jws";
    const bool jwc = ext == "jwc" || ext == "jwk";
    // Tested before opening, so a missing a.txt gives BadSignature, not OpenFailed.
    if (!jww && !jwc)
        return ELoadStatus::BadSignature;
    CFileA file;
    if (!file.Open(path))
        return ELoadStatus::OpenFailed;
    return jww ? ReadJww(file, store, notes) : ReadJwc(file, store, notes);
}
