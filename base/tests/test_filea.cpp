// CFileA over memory and over a file: exact reads, skips, seeks, lines, integers, sticky failure.
#include "base/filea.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// A temporary file holding the given bytes, removed with the object.
class CTempFile {
public:
    explicit CTempFile(const std::string& bytes)
    {
        char name[] = "/tmp/zum_filea_XXXXXX";
        const int fd = mkstemp(name);
        m_strPath = name;
        if (fd >= 0) {
            EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
            close(fd);
        }
    }
    ~CTempFile() { std::remove(m_strPath.c_str()); }
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

// Every test runs over memory and over a file, so the buffer refill paths are covered too.
class FileModeTest : public ::testing::TestWithParam<bool> {
protected:
    void OpenBytes(const std::string& bytes)
    {
        m_strBytes = bytes;
        if (GetParam()) {
            m_temp = std::make_unique<CTempFile>(bytes);
            ASSERT_TRUE(m_file.Open(m_temp->Path()));
        } else {
            m_file.OpenMemory(m_strBytes.data(), m_strBytes.size());
        }
    }
    std::string m_strBytes;
    std::unique_ptr<CTempFile> m_temp;
    CFileA m_file;
};

TEST_P(FileModeTest, ReadsAcrossBufferBoundariesAndFailsStickyAtTheEnd)
{
    std::string bytes;
    for (int i = 0; i < 10000; ++i)
        bytes += static_cast<char>(i * 7);
    OpenBytes(bytes);
    char head[4095];
    ASSERT_EQ(m_file.Read(head, sizeof head), sizeof head);
    EXPECT_EQ(m_file.ReadU16(), uint16_t(uint8_t(bytes[4095]) | uint8_t(bytes[4096]) << 8));  // straddles the refill
    std::string big(5000, '\0');
    ASSERT_EQ(m_file.Read(big.data(), big.size()), big.size());
    EXPECT_EQ(big, bytes.substr(4097, 5000));
    EXPECT_FALSE(m_file.IsFailed());
    EXPECT_EQ(m_file.GetRemaining(), 10000u - 9097u);

    char tail[1000];
    EXPECT_EQ(m_file.Read(tail, sizeof tail), 903u);
    EXPECT_TRUE(m_file.IsFailed());
    EXPECT_EQ(m_file.ReadU32(), 0xFFFFFFFFu);
    EXPECT_EQ(m_file.ReadDouble(), 0.0);
    EXPECT_EQ(m_file.ReadInt16(false), -1);
    EXPECT_EQ(m_file.ReadInt32(true), -1);
}

TEST_P(FileModeTest, SeeksAndSkipsWithinAndBeyondTheFile)
{
    std::string bytes(9000, 'a');
    bytes[8000] = 'Z';
    bytes[10] = 'Q';
    OpenBytes(bytes);
    EXPECT_TRUE(m_file.Seek(8000));
    EXPECT_EQ(m_file.ReadU8(), 'Z');
    EXPECT_TRUE(m_file.Seek(10));  // back into an earlier window
    EXPECT_EQ(m_file.ReadU8(), 'Q');
    EXPECT_TRUE(m_file.Skip(7989));
    EXPECT_EQ(m_file.ReadU8(), 'Z');
    EXPECT_FALSE(m_file.IsFailed());
    EXPECT_FALSE(m_file.Skip(5000));
    EXPECT_TRUE(m_file.IsFailed());
    EXPECT_EQ(m_file.GetPosition(), 9000u);
    EXPECT_FALSE(m_file.Seek(9001));
    EXPECT_EQ(m_file.GetPosition(), 9000u);
}

TEST_P(FileModeTest, IntegersInBothByteOrders)
{
    OpenBytes(std::string("\x12\x34\x12\x34\x56\x78\xFF\xFF\xFF\xFF", 10));
    EXPECT_EQ(m_file.ReadInt16(true), 0x1234);
    EXPECT_EQ(m_file.ReadInt32(false), 0x78563412);
    EXPECT_EQ(m_file.ReadInt32(false), 0xFFFFFFFFLL);  // a real all-ones value is not the end marker
    EXPECT_EQ(m_file.ReadInt16(false), -1);
}

TEST_P(FileModeTest, LinesEndAtCrLfOrCrLfPairs)
{
    OpenBytes("one\r\ntwo\rthree\n\nfour-is-long\r\n");
    char buf[8];
    struct tabLINE {
        size_t consumed;
        const char* text;
    };
    constexpr tabLINE kLines[] = {{5, "one"}, {4, "two"}, {6, "three"}, {1, ""}, {14, "four-is"}};
    for (const tabLINE& line : kLines) {
        EXPECT_EQ(m_file.ReadLine(buf, sizeof buf), line.consumed) << line.text;
        EXPECT_STREQ(buf, line.text);
    }
    EXPECT_EQ(m_file.ReadLine(buf, sizeof buf), 0u);
}

TEST_P(FileModeTest, DxfLinesKeepALineFeed)
{
    OpenBytes("  0\r\nSECTION\nEOF");
    char buf[16];
    EXPECT_EQ(m_file.ReadDxfLine(buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "  0\n");
    EXPECT_EQ(m_file.ReadDxfLine(buf, sizeof buf), 8u);
    EXPECT_STREQ(buf, "SECTION\n");
    EXPECT_EQ(m_file.ReadDxfLine(buf, sizeof buf), 3u);
    EXPECT_STREQ(buf, "EOF\n");
    EXPECT_EQ(m_file.ReadDxfLine(buf, sizeof buf), 0u);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, FileModeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(FileA, RefusesMissingFilesAndFolders)
{
    CFileA file;
    EXPECT_FALSE(file.Open("/nonexistent/zumira6/file.jww"));
    EXPECT_FALSE(file.Open("/tmp"));
    EXPECT_FALSE(file.IsOpen());
}

}  // namespace
