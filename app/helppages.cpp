/*
 * Looks up manual pages by topic and turns a page into a URL for a local file. Control runs in two
 * strands that meet at the end: GetHelpPage gives a page for a topic, while
 * GetManualFolderCandidates and FindManualFolder settle on a folder. GetManualPageUrl then joins
 * the two. An empty folder from FindManualFolder means no manual was found, so check for it before
 * building a URL. The topic table is constant and nothing else is shared between calls.
 */
#include "app/helppages.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <iterator>

namespace {

// The contents row must stay first, because GetHelpPage falls back to row 0. Topic names must be
// unique, since the first match wins.
constexpr tabHELPTOPIC kTopics[] = {
    {kHelpContents, "index.html"},
    {kHelpUsage, "help.html"},
    {"start", "start.html"},
    {"window", "window.html"},
    {"folders", "window.html#folders"},
    {"cells", "window.html#cells"},
    {"pages", "window.html#pages"},
    {"network", "window.html#network"},
    {"filelist", "filelist.html"},
    {"settings", "settings.html"},
    {"cli", "cli.html"},
    {"thumbnails", "thumbnails.html"},
    {"formats", "formats.html"},
    {"plugins", "formats.html#plugins"},
    {"navigation", "navigation.html"},
    {"options", "options.html"},
    {"textext", "options.html#textext"},
    {"division", "options.html#division"},
    {"kinds", "options.html#kinds"},
    {"properties", "filelist.html#properties"},
    {"csv", "csv.html"},
    {"print", "print.html"},
    {"printlist", "print.html#list"},
    {"find", "find.html"},
    {"findfolder", "find.html#folders"},
    {"favorites", "find.html#favorites"},
    {"fileops", "fileops.html"},
    {"rename", "fileops.html#rename"},
    {"archive", "fileops.html#archives"},
    {"mail", "fileops.html#mail"},
    {"sendto", "fileops.html#sendto"},
    {"usercommands", "fileops.html#usercommands"},
    {"folderprops", "fileops.html#folderprops"},
    {"about", "about.html"},
};

}  // namespace

std::span<const tabHELPTOPIC> GetHelpTopics()
{
    return kTopics;
}

const char* GetHelpPage(std::string_view topic)
{
    // The view on the left makes this compare characters, not pointers; the match is exact and
    // case sensitive.
    const auto* row = std::find_if(std::begin(kTopics), std::end(kTopics),
                                   [topic](const tabHELPTOPIC& t) { return topic == t.topic; });
    return row != std::end(kTopics) ? row->page : kTopics[0].page;
}

std::vector<std::string> GetManualFolderCandidates(const std::string& programFolder)
{
    std::vector<std::string> candidates;
    // An empty program folder would give a path relative to the working directory. The ".." is
    // resolved in the text alone, without touching the disk: "/opt/app/bin" gives
    // "/opt/app/share/zumira6/manual".
    if (!programFolder.empty())
        candidates.push_back((std::filesystem::path(programFolder) / "../share/zumira6/manual").lexically_normal().string());
#ifdef ZUM_MANUAL_SOURCE_DIR
    candidates.emplace_back(ZUM_MANUAL_SOURCE_DIR);
#endif
    return candidates;
}

std::string FindManualFolder(const std::vector<std::string>& candidates)
{
    // With an error code the check does not throw; a folder that cannot be examined simply counts
    // as having no manual.
    std::error_code error;
    for (const std::string& folder : candidates)
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / "index.html", error))
            return folder;
    return {};
}

std::string GetManualPageUrl(const std::string& folder, std::string_view page)
{
    // The section is split off first because fromLocalFile would take "#" as part of the file name
    // and escape it. For "window.html#cells" hash is 11, the file is "window.html" and the
    // fragment "cells".
    const size_t hash = page.find('#');
    const std::string file{page.substr(0, hash)};
    QUrl url = QUrl::fromLocalFile(QString::fromStdString((std::filesystem::path(folder) / file).string()));
    if (hash != std::string_view::npos)
        url.setFragment(QString::fromUtf8(page.substr(hash + 1).data(), static_cast<qsizetype>(page.size() - hash - 1)));
    return url.toString(QUrl::FullyEncoded).toStdString();
}
