// A temporary folder for the info tests, removed with everything in it at the end of the test.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class CInfoTestFolder {
public:
    CInfoTestFolder()
    {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("zuminfo" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~CInfoTestFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    CInfoTestFolder(const CInfoTestFolder&) = delete;
    CInfoTestFolder& operator=(const CInfoTestFolder&) = delete;

    // Writes bytes to name in the folder and returns the file's path.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = m_path / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    const std::filesystem::path& GetPath() const { return m_path; }

private:
    std::filesystem::path m_path;
};
