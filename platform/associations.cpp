// Association lookup through the freedesktop MIME associations: the extension's MIME type from the
// shared MIME database, the application from mimeapps.list and mimeinfo.cache, the program from
// the application's .desktop file.
#include "platform/associations.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>

#include <set>
#include <vector>

namespace {

constexpr size_t kMaxDesktopNames = 8;
constexpr size_t kMaxAncestors = 16;
constexpr size_t kMaxDesktopIdLength = 255;
constexpr int kMaxDesktopIdDepth = 8;  // subfolders an id's dashes may stand for

using FStrings = std::vector<std::string>;

FStrings SplitPathList(std::string_view text)
{
    FStrings parts;
    while (!text.empty()) {
        const size_t end = text.find(':');
        const std::string_view part = text.substr(0, end);
        // Relative entries are invalid in XDG variables and are ignored.
        if (!part.empty() && part.front() == '/')
            parts.emplace_back(part);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return parts;
}

std::string HomeDir(const char* variable, const char* underHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (value.startsWith(u'/'))
        return value.toStdString();
    return QDir::homePath().toStdString() + underHome;
}

FStrings DirList(const char* variable, const char* fallback)
{
    FStrings dirs = SplitPathList(qEnvironmentVariable(variable).toStdString());
    return dirs.empty() ? SplitPathList(fallback) : dirs;
}

// $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS/applications.
FStrings ApplicationDirs()
{
    FStrings dirs{HomeDir("XDG_DATA_HOME", "/.local/share") + "/applications"};
    for (const std::string& dir : DirList("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        dirs.push_back(dir + "/applications");
    return dirs;
}

// The lower-cased names of $XDG_CURRENT_DESKTOP that can form a file name.
FStrings DesktopNames()
{
    FStrings names;
    for (const QString& name : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts)) {
        if (names.size() == kMaxDesktopNames)
            break;
        if (!name.contains(u'/') && !name.startsWith(u'.'))
            names.push_back(name.toLower().toStdString());
    }
    return names;
}

// The mimeapps.list files from the most to the least important.
FStrings MimeAppsFiles()
{
    FStrings dirs{HomeDir("XDG_CONFIG_HOME", "/.config")};
    for (const std::string& dir : DirList("XDG_CONFIG_DIRS", "/etc/xdg"))
        dirs.push_back(dir);
    for (const std::string& dir : ApplicationDirs())
        dirs.push_back(dir);
    const FStrings desktops = DesktopNames();
    FStrings files;
    for (const std::string& dir : dirs) {
        for (const std::string& desktop : desktops)
            files.push_back(dir + "/" + desktop + "-mimeapps.list");
        files.push_back(dir + "/mimeapps.list");
    }
    return files;
}

bool IsFile(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).isFile();
}

// The file of a desktop file id under one applications folder: each "-" of the id may stand for a
// subfolder ("vendor-app.desktop" may be "vendor/app.desktop").
std::string FindDesktopFileIn(const std::string& dir, std::string_view rest, int depth)
{
    const std::string direct = dir + "/" + std::string(rest);
    if (IsFile(direct))
        return direct;
    if (depth == kMaxDesktopIdDepth)
        return {};
    for (size_t dash = rest.find('-'); dash != std::string_view::npos; dash = rest.find('-', dash + 1)) {
        const std::string_view folder = rest.substr(0, dash);
        const std::string sub = dir + "/" + std::string(folder);
        // No empty, hidden, "." or ".." folder: the id stays below its applications folder.
        if (folder.empty() || folder.front() == '.' || !QFileInfo(QString::fromStdString(sub)).isDir())
            continue;
        std::string found = FindDesktopFileIn(sub, rest.substr(dash + 1), depth + 1);
        if (!found.empty())
            return found;
    }
    return {};
}

FStrings ListOf(const CKeyFile& file, std::string_view group, const FStrings& names)
{
    FStrings ids;
    for (const std::string& name : names) {
        FStrings more = file.GetList(group, name);
        ids.insert(ids.end(), more.begin(), more.end());
    }
    return ids;
}

FStrings NamesOf(const QString& name, const QMimeDatabase& database)
{
    FStrings names{name.toStdString()};
    for (const QString& alias : database.mimeTypeForName(name).aliases())
        names.push_back(alias.toStdString());
    return names;
}

// Field codes that stand for the file: "%%" is a literal percent sign and is stepped over.
size_t FindFileFieldCode(std::string_view command)
{
    for (size_t i = 0; i + 1 < command.size(); ++i) {
        if (command[i] != '%')
            continue;
        const char code = command[i + 1];
        if (code == 'f' || code == 'F' || code == 'u' || code == 'U')
            return i;
        ++i;
    }
    return std::string_view::npos;
}

// Without a file field code the program is the first word of the line, unquoted.
std::string FirstWord(std::string_view command)
{
    const size_t start = command.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    command.remove_prefix(start);
    if (command.front() == '"') {
        const size_t close = command.find('"', 1);
        return close == std::string_view::npos ? std::string() : std::string(command.substr(1, close - 1));
    }
    return std::string(command.substr(0, command.find_first_of(" \t")));
}

}  // namespace

std::string ProgramOfCommand(std::string_view command)
{
    const size_t code = FindFileFieldCode(command);
    if (code == std::string_view::npos)
        return FirstWord(command);
    std::string_view rest = command.substr(0, code);
    const size_t space = rest.rfind(' ');
    if (space == std::string_view::npos)
        return {};
    rest = rest.substr(0, space);
    const size_t first = rest.find('"');
    if (first != std::string_view::npos) {
        const size_t last = rest.rfind('"');
        return last > first ? std::string(rest.substr(first + 1, last - first - 1)) : std::string();
    }
    return std::string(rest);
}

CMimeAssociations::CMimeAssociations() : m_vecAppDirs(ApplicationDirs())
{
    for (const std::string& path : MimeAppsFiles()) {
        CKeyFile list;
        if (list.Load(path))
            m_vecLists.push_back(std::move(list));
    }
    for (const std::string& dir : m_vecAppDirs) {
        CKeyFile cache;
        if (cache.Load(dir + "/mimeinfo.cache"))
            m_vecCaches.push_back(std::move(cache));
    }
}

// The desktop file of the id when the application is installed, not hidden, and its Exec line
// names a program; "" otherwise. The first applications folder holding the id decides: it hides
// the same id in later folders.
const std::string& CMimeAssociations::FindUsableApp(const std::string& id) const
{
    static const std::string none;
    if (id.empty() || id.size() > kMaxDesktopIdLength || id.find('/') != std::string::npos || id.front() == '.')
        return none;
    if (const auto known = m_mapUsable.find(id); known != m_mapUsable.end())
        return known->second;
    std::string usable;
    for (const std::string& dir : m_vecAppDirs) {
        const std::string path = FindDesktopFileIn(dir, id, 0);
        if (path.empty())
            continue;
        CKeyFile desktop;
        if (desktop.Load(path)) {
            const std::string* hidden = desktop.GetValue("Desktop Entry", "Hidden");
            const std::string* exec = desktop.GetValue("Desktop Entry", "Exec");
            if ((hidden == nullptr || *hidden != "true") && exec != nullptr && !ProgramOfCommand(*exec).empty())
                usable = path;
        }
        break;
    }
    return m_mapUsable.emplace(id, std::move(usable)).first->second;
}

std::string CMimeAssociations::FirstUsable(const std::vector<std::string>& ids, const std::set<std::string>& removed) const
{
    for (const std::string& id : ids) {
        if (removed.contains(id))
            continue;
        if (const std::string& path = FindUsableApp(id); !path.empty())
            return path;
    }
    return {};
}

// names: one MIME type with its aliases. Each mimeapps.list gives its defaults, then its added
// associations; its removals hide entries of the files after it and of mimeinfo.cache.
std::string CMimeAssociations::FindAppForType(const std::vector<std::string>& names) const
{
    std::set<std::string> removed;
    for (const CKeyFile& list : m_vecLists) {
        for (const char* group : {"Default Applications", "Added Associations"})
            if (std::string path = FirstUsable(ListOf(list, group, names), removed); !path.empty())
                return path;
        for (std::string& id : ListOf(list, "Removed Associations", names))
            removed.insert(std::move(id));
    }
    for (const CKeyFile& cache : m_vecCaches)
        if (std::string path = FirstUsable(ListOf(cache, "MIME Cache", names), removed); !path.empty())
            return path;
    return {};
}

// The application for a MIME type, or for one of its ancestors: an application for a parent
// type opens its subtypes too (text/plain opens text/csv); every file is
// application/octet-stream, which says nothing about its kind.
std::string CMimeAssociations::FindAppForMimeType(const QMimeType& type) const
{
    const QMimeDatabase database;
    if (!type.isValid())
        return {};
    if (std::string path = FindAppForType(NamesOf(type.name(), database)); !path.empty())
        return path;
    size_t count = 0;
    for (const QString& ancestor : type.allAncestors()) {
        if (++count > kMaxAncestors)
            break;
        if (ancestor == QLatin1String("application/octet-stream"))
            continue;
        if (std::string path = FindAppForType(NamesOf(ancestor, database)); !path.empty())
            return path;
    }
    return {};
}

bool CMimeAssociations::HasAssociatedApp(std::string_view extension) const
{
    const QMimeDatabase database;
    const QString name = QStringLiteral("x") + QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
    const QList<QMimeType> types = database.mimeTypesForFileName(name);
    return !types.isEmpty() && !FindAppForMimeType(types.front()).empty();
}

std::string CMimeAssociations::FindAppForFile(const std::string& path) const
{
    const QMimeDatabase database;
    return FindAppForMimeType(database.mimeTypeForFile(QString::fromStdString(path)));
}

std::string CMimeAssociations::FindAppForTypeName(const std::string& mimeType) const
{
    const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForName(QString::fromStdString(mimeType));
    return type.isValid() ? FindAppForMimeType(type) : FindAppForType({mimeType});
}

bool HasAssociatedApp(std::string_view extension)
{
    return CMimeAssociations().HasAssociatedApp(extension);
}
