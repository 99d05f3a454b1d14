// Finding the real sample files of the corpus folder for the tests that read them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::filesystem::path CorpusDir()
{
    return ZUM_CORPUS_DIR;
}

// The files of a corpus sub-folder whose lower-case extension is one of exts, sorted.
inline std::vector<std::filesystem::path> CorpusFiles(const std::string& folder, const std::vector<std::string>& exts)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusDir() / folder, ec)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find(exts.begin(), exts.end(), ext) != exts.end())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Why a test that needs the corpus file or folder at path skips.
inline std::string CorpusMissing(const std::filesystem::path& path)
{
    return "no corpus at " + path.string() + " (set the CMake cache variable ZUM_CORPUS_DIR to the sample corpus)";
}

#define ZUM_SKIP_WITHOUT_CORPUS(files, folder) \
    if ((files).empty())                       \
    GTEST_SKIP() << CorpusMissing(CorpusDir() / (folder))
