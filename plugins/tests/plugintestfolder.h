// A temporary folder for the plug-in tests, with files written and plug-ins copied into it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class CPluginTestFolder {
public:
    CPluginTestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zumplugXXXXXX").string();
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~CPluginTestFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(m_path + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return m_path + "/" + name;
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // A test plug-in built beside the tests, under a name of the test's choosing.
    std::string AddPlugin(const std::string& built, const std::string& name) const
    {
        const std::string target = m_path + "/" + name;
        std::filesystem::copy_file(std::string(ZUM_TEST_PLUGIN_DIR) + "/" + built + ".so", target);
        return target;
    }

private:
    std::string m_path;
};
