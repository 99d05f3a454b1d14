// The installed places are relative to the running program, so that a staged or moved
// installation finds its own helper and plug-ins.
#include "plugins/pluginplaces.h"

#include <filesystem>

namespace {

std::filesystem::path ProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::string Installed(const char* relative, const char* built)
{
    const std::filesystem::path folder = ProgramFolder();
    if (!folder.empty()) {
        std::error_code ec;
        const std::filesystem::path candidate = (folder / relative).lexically_normal();
        if (std::filesystem::exists(candidate, ec))
            return candidate.string();
    }
    return built;
}

}  // namespace

std::string GetPluginHostPath()
{
    return Installed(ZUM_INSTALLED_HOST, ZUM_BUILT_HOST);
}

std::string GetBuiltinPluginFolder()
{
    return Installed(ZUM_INSTALLED_PLUGINS, ZUM_BUILT_PLUGINS);
}
