// The send-to folder.
#include "tools/sendto.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "platform/keyfile.h"

namespace {

constexpr const char* kEntryGroup = "Desktop Entry";

// A "." at position 0 belongs to the name, so ".abc" stays whole.
std::string StemOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A desktop entry's name in Japanese when it has one.
std::string DesktopName(const CKeyFile& file)
{
    // The first key with a non-empty value wins; an empty value falls through to the next key.
    for (const char* key : {"Name[ja_JP]", "Name[ja]", "Name"})
        if (const std::string* name = file.GetValue(kEntryGroup, key); name && !name->empty())
            return *name;
    return {};
}

// False leaves the file out of the menu. The entry is changed only after the checks have passed.
bool ReadDesktopEntry(const std::string& path, tagSENDTOENTRY& entry)
{
    CKeyFile file;
    if (!file.Load(path))
        return false;
    const std::string* exec = file.GetValue(kEntryGroup, "Exec");
    const std::string* hidden = file.GetValue(kEntryGroup, "Hidden");
    if (!exec || exec->empty() || (hidden && *hidden == "true"))
        return false;
    entry.kind = ESendToKind::DesktopEntry;
    entry.exec = *exec;
    if (const std::string* icon = file.GetValue(kEntryGroup, "Icon"))
        entry.icon = *icon;
    // Without a usable name the entry keeps the file name stem that ListSendToEntries gave it.
    if (std::string name = DesktopName(file); !name.empty())
        entry.name = std::move(name);
    return true;
}

// Fills the entry from what the path leads to; false when it is left out of the menu.
bool ClassifyEntry(const QFileInfo& info, tagSENDTOENTRY& entry)
{
    // exists() follows the link, so this holds for a link whose target is gone. It is tested first
    // because such a link has no canonical path; target stays empty.
    if (info.isSymLink() && !info.exists()) {
        entry.kind = ESendToKind::Broken;
        return true;
    }
    entry.target = info.canonicalFilePath().toStdString();
    // Tested before the suffix, so a folder named "x.desktop" counts as a folder.
    if (info.isDir()) {
        entry.kind = ESendToKind::Folder;
        return true;
    }
    // Both names are looked at, since a link without the suffix may lead to a .desktop file. This
    // stands before the program test so that an executable desktop file is read, not started
    // itself; if reading it fails, it is left out.
    if (info.suffix() == QLatin1String("desktop") || QFileInfo(info.canonicalFilePath()).suffix() == QLatin1String("desktop"))
        return ReadDesktopEntry(entry.target, entry);
    if (info.isFile() && info.isExecutable()) {
        entry.kind = ESendToKind::Program;
        return true;
    }
    return false;
}

}  // namespace

std::string GetSendToFolder(bool create)
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable gives an empty string and takes the same way as a relative path, which the
    // XDG rules say to ignore.
    if (!base.startsWith(u'/'))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = base + QStringLiteral("/Zumira6/SendTo");
    if (create)
        QDir().mkpath(folder);
    return folder.toStdString() + "/";
}

std::vector<tagSENDTOENTRY> ListSendToEntries(const std::string& folder)
{
    const QDir dir(QString::fromStdString(folder));
    // QDir::System is needed for broken links, which Qt otherwise leaves out of the listing.
    // Hidden files stay out because QDir::Hidden is not given.
    const QFileInfoList infos = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    std::vector<tagSENDTOENTRY> entries;
    for (const QFileInfo& info : infos) {
        tagSENDTOENTRY entry;
        entry.path = info.absoluteFilePath().toStdString();
        entry.name = StemOf(info.fileName().toStdString());
        if (ClassifyEntry(info, entry))
            entries.push_back(std::move(entry));
    }
    // Sorted again because a desktop entry may have replaced its file name by its own. Entries
    // with equal names keep the order of their file names.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const tagSENDTOENTRY& a, const tagSENDTOENTRY& b) { return a.name < b.name; });
    // Cut after sorting, so the entries kept are the first ones by name.
    if (entries.size() > static_cast<size_t>(kMaxSendToEntries))
        entries.resize(kMaxSendToEntries);
    return entries;
}
