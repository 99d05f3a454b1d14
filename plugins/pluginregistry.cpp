// Loading a folder of plug-ins: one helper run lists them all; when a plug-in takes the helper
// down, the lines before it stand and a new run goes on after it.
#include "plugins/pluginregistry.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/childprocess.h"
#include "plugins/hostprotocol.h"

namespace {

constexpr size_t kMaxListOutput = 1 << 20;

// The comparison is case-sensitive, so "x.SPI" is not taken.
bool HasPluginSuffix(std::string_view name)
{
    return name.ends_with(".spi") || name.ends_with(".so");
}

// The lines of a listing run, each parsed; stops at the first incomplete line.
std::vector<std::string> SplitLines(const std::vector<uint8_t>& output)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < output.size(); ++i) {
        if (output[i] == '\n') {
            lines.emplace_back(output.begin() + static_cast<std::ptrdiff_t>(start), output.begin() + static_cast<std::ptrdiff_t>(i));
            start = i + 1;
        }
    }
    // Text after the last line end is dropped: it belongs to a plug-in that stopped the helper in
    // the middle of its line.
    return lines;
}

// Splits at the first tab. The "-" of a refused plug-in has no tab and is turned down here, as is
// an empty name; an empty list of letters is accepted.
bool ParseLine(const std::string& line, const std::string& path, tagPLUGINRECORD& record)
{
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab + 1 >= line.size())
        return false;
    const std::string_view entries(line.data(), tab);
    record = {};
    record.strPath = path;
    record.strName = line.substr(tab + 1);
    record.bIsSupported = entries.find('S') != std::string_view::npos;
    record.bGetPicture = entries.find('P') != std::string_view::npos;
    record.bGetPreview = entries.find('V') != std::string_view::npos;
    record.bGetPictureInfo = entries.find('I') != std::string_view::npos;
    return true;
}

}  // namespace

std::vector<std::string> ListPluginFiles(const std::string& folder)
{
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    std::vector<std::string> files;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list through ec, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code statError;
        if (HasPluginSuffix(name) && entry.is_regular_file(statError))
            files.push_back(entry.path().string());
    }
    // Directory order is unspecified. Sorting makes it repeatable which of two plug-ins with the
    // same name is kept and in what order they are asked.
    std::sort(files.begin(), files.end());
    return files;
}

CPluginRegistry::CPluginRegistry(std::string hostPath, std::chrono::milliseconds limit)
{
    auto set = std::make_shared<tagPLUGINSET>();
    set->strHostPath = std::move(hostPath);
    set->limit = limit;
    m_pSet = std::move(set);
}

// Works on a copy, so whoever holds base keeps an unchanged set. An empty folder name returns base
// itself; otherwise base must not be null.
std::shared_ptr<const tagPLUGINSET> ListPluginSet(const std::shared_ptr<const tagPLUGINSET>& base,
                                                  const std::string& folder, int* added)
{
    if (added)
        *added = 0;
    if (folder.empty())
        return base;
    const std::vector<std::string> files = ListPluginFiles(folder);
    auto set = std::make_shared<tagPLUGINSET>(*base);
    int count = 0;
    size_t next = 0;
    while (next < files.size()) {
        std::vector<std::string> argv{set->strHostPath, std::string(kHostList)};
        argv.insert(argv.end(), files.begin() + static_cast<std::ptrdiff_t>(next), files.end());
        const tagCHILDRESULT run = RunChildProcess(argv, set->limit, kMaxListOutput);
        const std::vector<std::string> lines = SplitLines(run.output);
        // Line i describes file next + i, which is why refused plug-ins have a line as well. Lines
        // beyond the number of files are ignored.
        for (size_t i = 0; i < lines.size() && next + i < files.size(); ++i) {
            tagPLUGINRECORD record;
            if (!ParseLine(lines[i], files[next + i], record))
                continue;
            // The first plug-in loaded under a name stays; a later one, from this folder or
            // another, is skipped and not counted.
            const bool known = std::any_of(set->plugins.begin(), set->plugins.end(),
                                           [&](const tagPLUGINRECORD& r) { return r.strName == record.strName; });
            if (!known) {
                set->plugins.push_back(std::move(record));
                ++count;
            }
        }
        // A run that ended early (a crash, a hang, a plug-in that called exit) left out the
        // plug-in it was at: go on after that one.
        if (run.status == EChildStatus::StartFailed || next + lines.size() >= files.size())
            break;
        // With five files and a crash in the third, two lines came back, so next becomes 3 and the
        // new run lists the last two. The + 1 moves past at least one file in each round, so the
        // loop ends even when a run returns no line.
        next += lines.size() + 1;
    }
    if (added)
        *added = count;
    return set;
}

// Replaces the pointer and leaves the old set as it was, so a decode still holding that set is not
// disturbed.
int CPluginRegistry::LoadPlugins(const std::string& folder)
{
    int added = 0;
    m_pSet = ListPluginSet(m_pSet, folder, &added);
    return added;
}

void CPluginRegistry::UnloadPlugins()
{
    // The copy keeps the helper path and time limit for a later LoadPlugins. With no plug-ins in
    // the set, DecodePluginPicture answers NotSupported without starting the helper.
    auto set = std::make_shared<tagPLUGINSET>(*m_pSet);
    set->plugins.clear();
    m_pSet = std::move(set);
}
