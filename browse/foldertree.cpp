// The folder tree's rules over the file system: readdir with the entry types, so that a large
// folder costs one pass and only links and unknown entries are looked up.
#include "browse/foldertree.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "browse/filenameorder.h"

namespace {

// An empty path becomes "/". Paths in this form can be compared by prefix without "/home" matching
// "/homework".
std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path;
}

std::string WithoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Empty when the path cannot be resolved. realpath allocates the buffer here, so it has to be
// freed; free accepts the null of a failure.
std::string RealPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    std::string result = resolved ? resolved : "";
    free(resolved);
    return result;
}

// The canonical paths of folder and of every folder above it.
std::vector<std::string> CanonicalAncestors(const std::string& folder)
{
    std::vector<std::string> result;
    std::string path = WithoutSlash(folder);
    for (;;) {
        // "/a/b" is resolved as "/a/b", "/a" and finally "", which stands for the root. Each step
        // resolves the path as written, so an ancestor that is itself a link is listed by its
        // target.
        const std::string real = RealPath(path.empty() ? "/" : path);
        if (!real.empty())
            result.push_back(real);
        const size_t slash = path.rfind('/');
        if (path.empty() || slash == std::string::npos)
            break;
        path.resize(slash);
    }
    return result;
}

// The folder must end with "/", as the name is appended directly. link means something only when
// the result is true.
bool IsFolderEntry(const std::string& folder, const dirent& entry, bool& link)
{
    link = entry.d_type == DT_LNK;
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat st {};
    const std::string path = folder + entry.d_name;
    // stat follows links and would hide that the entry is one, so an unknown type needs lstat
    // first. The stat below then decides by the target, and a dangling link fails there.
    if (entry.d_type == DT_UNKNOWN && lstat(path.c_str(), &st) == 0)
        link = S_ISLNK(st.st_mode);
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// {"/", "home", "a"} gives "/home/a/"; no pieces at all give "/".
std::string JoinItemPath(const std::vector<std::string>& pieces)
{
    std::string path;
    for (const std::string& piece : pieces) {
        if (piece.empty())
            continue;
        path = path.empty() ? piece : WithSlash(path) + piece;
    }
    return WithSlash(path);
}

tagFOLDERSPLIT SplitFolderPath(const std::vector<std::string>& roots, std::string_view folder)
{
    tagFOLDERSPLIT split;
    if (folder.empty() || folder.front() != '/')
        return split;
    const std::string path = WithSlash(std::string(folder));
    size_t best = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
        const std::string root = WithSlash(roots[i]);
        // The longest root wins, and the first among equals. For roots "/" and "/home/u", the
        // folder "/home/u/a//b" gives root 1 with the parts "a" and "b".
        if (path.compare(0, root.size(), root) == 0 && root.size() > best) {
            best = root.size();
            split.root = static_cast<int>(i);
        }
    }
    if (split.root < 0)
        return split;
    for (size_t pos = best; pos < path.size();) {
        // Always finds a slash, because path ends with one; the last step sets pos to the size and
        // ends the loop.
        const size_t end = path.find('/', pos);
        const std::string part = path.substr(pos, end - pos);
        if (!part.empty() && part != ".")
            split.parts.push_back(part);
        pos = end + 1;
    }
    return split;
}

bool IsVisibleFolderName(std::string_view name, bool showHidden)
{
    // These two are refused even when hidden names are shown, or the tree would lead back to the
    // folder itself and its parent.
    if (name.empty() || name == "." || name == "..")
        return false;
    return showHidden || name.front() != '.';
}

// Reads the folder once, sorts the result, then probes for children. The directory handle is a raw
// pointer, so a return added inside the read loop would have to close it.
std::vector<tagSUBFOLDER> ListSubFolders(const std::string& folder, bool showHidden, bool* readable,
                                         size_t probeLimit)
{
    std::vector<tagSUBFOLDER> result;
    const std::string base = WithSlash(folder);
    DIR* dir = opendir(base.c_str());
    if (readable)
        *readable = dir != nullptr;
    if (!dir)
        return result;
    std::vector<std::string> ancestors;
    bool ancestorsRead = false;
    while (const dirent* entry = readdir(dir)) {
        bool link = false;
        if (!IsVisibleFolderName(entry->d_name, showHidden) || !IsFolderEntry(base, *entry, link))
            continue;
        // Children are assumed until a probe says otherwise, so a folder beyond probeLimit keeps
        // true even if it turns out to be empty.
        tagSUBFOLDER sub{entry->d_name, true, false};
        if (link) {
            // Resolving the ancestors costs a realpath for each level, so it waits for the first
            // link and is done once.
            if (!ancestorsRead)
                ancestors = CanonicalAncestors(base), ancestorsRead = true;
            const std::string real = RealPath(base + sub.name);
            // A link back to this folder or one above it would let the tree expand without end, so
            // it gets no children. An unresolved link gives "", which is never among the
            // ancestors.
            sub.loop = std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end();
            sub.hasChildren = !sub.loop;
        }
        result.push_back(std::move(sub));
    }
    closedir(dir);
    std::sort(result.begin(), result.end(),
              [](const tagSUBFOLDER& a, const tagSUBFOLDER& b) { return CompareFileNames(a.name, b.name) < 0; });
    // Runs after the sort so that the limit is spent on the first names in order: with 300 folders
    // and a limit of 200, the last 100 are not probed.
    for (size_t i = 0; i < result.size() && i < probeLimit; ++i)
        if (!result[i].loop)
            result[i].hasChildren = HasVisibleSubFolder(base + result[i].name, showHidden);
    return result;
}

// Stops at the first hit, which keeps the probe cheap in a large folder. A folder that cannot be
// opened counts as having none.
bool HasVisibleSubFolder(const std::string& folder, bool showHidden)
{
    const std::string base = WithSlash(folder);
    DIR* dir = opendir(base.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        bool link = false;
        if (IsVisibleFolderName(entry->d_name, showHidden) && IsFolderEntry(base, *entry, link)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

void SortFolderNames(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return CompareFileNames(a, b) < 0; });
}

// For current {"b", "a", "c"} and listed {"c", "d"}, inserted is {"d"} and removed is {"b", "a"}.
// Names differing only in case are different entries here, so renaming "A" to "a" gives one of
// each.
tagCHILDDIFF DiffChildren(const std::vector<std::string>& current, const std::vector<std::string>& listed)
{
    std::vector<std::string> have = current, now = listed;
    SortFolderNames(have);
    SortFolderNames(now);
    // Must be the order SortFolderNames uses, as set_difference and binary_search rely on it.
    const auto less = [](const std::string& a, const std::string& b) { return CompareFileNames(a, b) < 0; };
    tagCHILDDIFF diff;
    std::set_difference(now.begin(), now.end(), have.begin(), have.end(), std::back_inserter(diff.inserted), less);
    std::vector<std::string> gone;
    std::set_difference(have.begin(), have.end(), now.begin(), now.end(), std::back_inserter(gone), less);
    // Goes through current rather than taking gone, so that removed keeps the order of the
    // existing children.
    for (const std::string& name : current)
        if (std::binary_search(gone.begin(), gone.end(), name, less))
            diff.removed.push_back(name);
    return diff;
}

int FindAutoTypeKind(std::string_view folderName, const CKindTable& kinds)
{
    const int count = kinds.GetKindCount();
    if (kinds.GetSelection() == count)
        return -1;  // all files: the folder's name does not narrow anything
    std::string lower(folderName);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const std::vector<tabEXTKIND>& rows = kinds.GetRows();
    for (int row = 0; row < count && row < static_cast<int>(rows.size()); ++row) {
        std::string_view extension = rows[row].extension ? rows[row].extension : "";
        if (!extension.empty() && extension.front() == '.')
            extension.remove_prefix(1);
        // The extension only has to begin the name: ".jww" matches a folder "JWW_old". An empty
        // extension would match every folder.
        if (extension.empty() || lower.compare(0, extension.size(), extension) != 0)
            continue;
        // The first matching row decides. -1 also means no change when that kind is already
        // selected.
        return row == kinds.GetSelection() ? -1 : row;
    }
    return -1;
}

// On the same device only ctrl counts, across devices only shift; the other key is ignored.
EDropEffect DecideDropEffect(bool sameDevice, bool ctrl, bool shift)
{
    if (sameDevice)
        return ctrl ? EDropEffect::Copy : EDropEffect::Move;
    return shift ? EDropEffect::Move : EDropEffect::Copy;
}

// One source already lying in the target refuses the whole drop: "/a/b/" has the parent "/a/",
// which equals the target "/a" with its slash. Paths are compared as text, without resolving
// links.
bool IsDropRefused(const std::vector<std::string>& sources, std::string_view target)
{
    if (sources.empty())
        return true;
    const std::string folder = WithSlash(std::string(target));
    for (const std::string& source : sources) {
        const std::string path = WithoutSlash(source);
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos || path.substr(0, slash + 1) == folder)
            return true;
    }
    return false;
}

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string DecodePercent(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An incomplete or invalid escape such as "%4" or "%zz" stays as it is. Decoded bytes are
        // not decoded again, so "%2541" gives "%41".
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> ParseFileUriList(std::string_view list)
{
    std::vector<std::string> paths;
    size_t pos = 0;
    while (pos < list.size()) {
        // The last line may lack a newline; find then gives npos, and the minimum makes the line
        // end with the list.
        const size_t end = std::min(list.find('\n', pos), list.size());
        std::string_view line = list.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        // Passes over blank lines, comments and other schemes.
        if (line.substr(0, 5) != "file:" || line.empty())
            continue;
        line.remove_prefix(5);
        if (line.substr(0, 2) == "//") {
            line.remove_prefix(2);
            const size_t slash = line.find('/');
            const std::string_view host = line.substr(0, slash);
            if (slash == std::string_view::npos || !(host.empty() || host == "localhost"))
                continue;
            line.remove_prefix(slash);
        }
        // Decoded only after the host is cut off, so an escaped slash cannot shift where the path
        // begins.
        std::string path = DecodePercent(line);
        // A "%00" decodes to a null byte, at which C file functions would cut the path short and
        // so reach a different file.
        if (!path.empty() && path.front() == '/' && path.find('\0') == std::string::npos)
            paths.push_back(std::move(path));
    }
    return paths;
}
