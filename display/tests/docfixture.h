// What the document tests share: a picture source that records its calls, a temporary folder,
// and a context with that source.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/drawdoc.h"
#include "display/picturesource.h"

// Answers with a 1 x 1 picture, or fails, and notes every call: "thumbnail 256", "picture",
// "decode 256", "icon".
class CFakePictures : public CPictureSource {
public:
    explicit CFakePictures(bool decodes = true) : m_bDecodes(decodes) {}

    // Writes the call down before answering, so a failed attempt still shows in Calls(), and a
    // test can read the whole chain of fallbacks in order.
    bool ReadThumbnail(const std::string&, int size, tagPICTURE& picture) const override
    {
        m_vecCalls.push_back("thumbnail " + std::to_string(size));
        return Answer(picture);
    }
    bool ReadPicture(const std::string&, tagPICTURE& picture) const override
    {
        m_vecCalls.push_back("picture");
        return Answer(picture);
    }
    bool DecodePicture(std::span<const uint8_t> bytes, int size, tagPICTURE& picture) const override
    {
        m_vecCalls.push_back("decode " + std::to_string(size));
        // The span does not own its bytes, so they are copied for a look after the call. Each
        // decode replaces the bytes of the one before.
        m_vecDecoded.assign(bytes.begin(), bytes.end());
        return Answer(picture);
    }
    // Does not go through Answer, so an icon comes back even when the source was built to fail.
    // The stride is 32 pixels of 4 bytes, 128.
    tagPICTURE GetFileIcon(const std::string&) const override
    {
        m_vecCalls.push_back("icon");
        tagPICTURE icon;
        icon.width = 32;
        icon.height = 32;
        icon.stride = 128;
        icon.bits.assign(128 * 32, 0x80);
        return icon;
    }

    // The calls so far, joined by ",".
    std::string Calls() const
    {
        std::string joined;
        for (const std::string& call : m_vecCalls) {
            if (!joined.empty())
                joined += ',';
            joined += call;
        }
        return joined;
    }
    const std::vector<uint8_t>& Decoded() const { return m_vecDecoded; }

private:
    bool Answer(tagPICTURE& picture) const
    {
        // A failed answer leaves the caller's picture as it was.
        if (!m_bDecodes)
            return false;
        picture.width = 1;
        picture.height = 1;
        picture.format = EPixelFormat::Argb32;
        picture.stride = 4;
        picture.bits.assign(4, 0xFF);
        return true;
    }

    bool m_bDecodes;
    // Mutable because the interface's methods are const, yet each call has to leave its trace.
    mutable std::vector<std::string> m_vecCalls;
    mutable std::vector<uint8_t> m_vecDecoded;
};

// A folder of its own under the temporary directory, removed with its content at the end.
class CDocTestFolder {
public:
    CDocTestFolder()
    {
        // Null when no test is running; the name is then only the prefix and the process id.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "zum_drawdoc_" + std::to_string(getpid());
        if (info) {
            name += '_';
            name += info->test_suite_name();
            name += '_';
            name += info->name();
        }
        // Names of parameterised tests contain '/', which would otherwise make nested folders.
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_path = std::filesystem::temp_directory_path() / name;
        // Starts from an empty folder even if an earlier process with the same id left one. Two
        // folders alive in one test would share this path, and the second would empty the first.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~CDocTestFolder()
    {
        // The overload with an error code does not throw on a failed removal, which matters inside
        // a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }

    // Writes the file and returns its full path.
    std::string Write(const std::string& name, std::string_view bytes) const
    {
        const std::filesystem::path path = m_path / name;
        // The stream closes on return, so the bytes are written out before the caller loads the
        // path.
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    std::string PathOf(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// The context keeps only the pointer, so the source must outlive every document that uses it. Null
// stands for no picture source.
inline tagDOCCONTEXT MakeContext(const CPictureSource* pictures, int thumbSize = 256)
{
    tagDOCCONTEXT context;
    context.pictures = pictures;
    context.thumbSize = thumbSize;
    context.cellHeight = thumbSize;
    context.cellsPerPage = 4;
    context.textExtensions = {"txt"};
    return context;
}
