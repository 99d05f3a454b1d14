// CFileA over memory and over a file: exact reads, skips, seeks, lines, integers, sticky failure.
#include "base/filea.h"

#include <gtest/gtest.h>

#include "base/tests/nonregularfiles.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// A temporary file holding the given bytes, removed with the object.
class CTempFile {
public:
    explicit CTempFile(const std::string& bytes)
    {
        // mkstemp replaces the six X's in place, so the name must be a writable array and is
        // copied only after the call.
        char name[] = "/tmp/zum_filea_XXXXXX";
        const int fd = mkstemp(name);
        m_strPath = name;
        if (fd >= 0) {
            // EXPECT, because a fatal gtest assertion returns from the function, which a
            // constructor does not allow.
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
        // OpenMemory copies nothing, so the fixture keeps its own bytes; the tests may then pass a
        // temporary string.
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
    // Declared last and so destroyed first, while the bytes or the temporary file it reads still
    // exist.
    CFileA m_file;
};

TEST_P(FileModeTest, ReadsAcrossBufferBoundariesAndFailsStickyAtTheEnd)
{
    constexpr size_t kBlock = CFileA::kBufferSize;
    const size_t size = 2 * kBlock + 1000;
    std::string bytes;
    // Neighbouring bytes differ, so a read that is off by one place shows up in the comparisons.
    for (size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(i * 7);
    OpenBytes(bytes);
    std::string head(kBlock - 1, '\0');
    ASSERT_EQ(m_file.Read(head.data(), head.size()), head.size());
    // A word that straddles the refill.
    EXPECT_EQ(m_file.ReadU16(), uint16_t(uint8_t(bytes[kBlock - 1]) | uint8_t(bytes[kBlock]) << 8));
    std::string big(kBlock + 10, '\0');  // larger than the buffer: read past it
    ASSERT_EQ(m_file.Read(big.data(), big.size()), big.size());
    EXPECT_EQ(big, bytes.substr(kBlock + 1, kBlock + 10));
    EXPECT_FALSE(m_file.IsFailed());
    // 65,535 + 2 + 65,546 bytes put the position at 131,083, which leaves 989 of 132,072.
    const size_t left = size - (2 * kBlock + 11);
    EXPECT_EQ(m_file.GetRemaining(), left);

    std::string tail(left + 100, '\0');
    // Asking for 1,089 bytes delivers the 989 that exist and sets the failure flag that the reads
    // below rely on.
    EXPECT_EQ(m_file.Read(tail.data(), tail.size()), left);
    EXPECT_EQ(tail.substr(0, left), bytes.substr(size - left));
    EXPECT_TRUE(m_file.IsFailed());
    EXPECT_EQ(m_file.ReadU32(), 0xFFFFFFFFu);
    // All bits set would be a NaN, which equals nothing; ReadDouble looks at the failure flag and
    // gives 0.0 instead.
    EXPECT_EQ(m_file.ReadDouble(), 0.0);
    EXPECT_EQ(m_file.ReadInt16(false), -1);
    EXPECT_EQ(m_file.ReadInt32(true), -1);
}

TEST_P(FileModeTest, TakesContiguousPiecesAcrossRefills)
{
    constexpr size_t kBlock = CFileA::kBufferSize;
    std::string bytes;
    for (size_t i = 0; i < kBlock + 100; ++i)
        bytes += static_cast<char>(i * 13);
    OpenBytes(bytes);
    ASSERT_TRUE(m_file.Skip(kBlock - 10));
    const unsigned char* p = m_file.Take(40);  // straddles the end of the first window
    ASSERT_NE(p, nullptr);
    // Ten of these bytes lie before the 65,536 boundary and thirty after it. They are compared at
    // once, because the next call on the reader may invalidate p.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), 40), bytes.substr(kBlock - 10, 40));
    EXPECT_EQ(m_file.GetPosition(), kBlock + 30);
    EXPECT_EQ(m_file.ReadU8(), static_cast<uint8_t>(bytes[kBlock + 30]));
    EXPECT_EQ(m_file.Take(70), nullptr);  // 69 bytes left
    EXPECT_TRUE(m_file.IsFailed());
    // The refused Take does not leave the 69 bytes for a smaller read: it moves to the end.
    EXPECT_EQ(m_file.GetRemaining(), 0u);
}

TEST_P(FileModeTest, SeeksAndSkipsWithinAndBeyondTheFile)
{
    const size_t far = CFileA::kBufferSize + 3000;  // in a later buffer window
    const size_t size = far + 1000;
    std::string bytes(size, 'a');
    bytes[far] = 'Z';
    bytes[10] = 'Q';
    OpenBytes(bytes);
    EXPECT_TRUE(m_file.Seek(far));
    EXPECT_EQ(m_file.ReadU8(), 'Z');
    EXPECT_TRUE(m_file.Seek(10));  // back into an earlier window
    EXPECT_EQ(m_file.ReadU8(), 'Q');
    // Reading the byte at 10 left the position at 11, so skipping far - 11 lands exactly on the
    // 'Z'.
    EXPECT_TRUE(m_file.Skip(far - 11));
    EXPECT_EQ(m_file.ReadU8(), 'Z');
    EXPECT_FALSE(m_file.IsFailed());
    // Only 999 bytes follow the 'Z', so the skip fails and stops at the end instead of staying
    // put.
    EXPECT_FALSE(m_file.Skip(5000));
    EXPECT_TRUE(m_file.IsFailed());
    EXPECT_EQ(m_file.GetPosition(), size);
    EXPECT_FALSE(m_file.Seek(size + 1));
    EXPECT_EQ(m_file.GetPosition(), size);
}

TEST_P(FileModeTest, IntegersInBothByteOrders)
{
    OpenBytes(std::string("\x12\x34\x12\x34\x56\x78\xFF\xFF\xFF\xFF", 10));
    EXPECT_EQ(m_file.ReadInt16(true), 0x1234);
    EXPECT_EQ(m_file.ReadInt32(false), 0x78563412);
    // The int64_t result keeps 4,294,967,295 apart from -1, which an int32_t could not.
    EXPECT_EQ(m_file.ReadInt32(false), 0xFFFFFFFFLL);  // a real all-ones value is not the end marker
    // The reads of 2, 4 and 4 bytes have used up all ten, so this -1 does mean the end.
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
    // Consumed counts include the line ending: "one" and CR LF make 5. The last line takes 12 + 2
    // = 14 bytes, but the 8-byte buffer holds only 7 characters and the zero byte.
    constexpr tabLINE kLines[] = {{5, "one"}, {4, "two"}, {6, "three"}, {1, ""}, {14, "four-is"}};
    for (const tabLINE& line : kLines) {
        EXPECT_EQ(m_file.ReadLine(buf, sizeof buf), line.consumed) << line.text;
        EXPECT_STREQ(buf, line.text);
    }
    // The empty line above still consumed 1 byte, so 0 is unambiguous as the end of the file.
    EXPECT_EQ(m_file.ReadLine(buf, sizeof buf), 0u);
}

TEST_P(FileModeTest, DxfLinesKeepALineFeed)
{
    OpenBytes("  0\r\nSECTION\nEOF");
    char buf[16];
    EXPECT_EQ(m_file.ReadDxfLine(buf, sizeof buf), 5u);
    // The CR LF pair counts as two consumed bytes but is stored as a single line feed.
    EXPECT_STREQ(buf, "  0\n");
    EXPECT_EQ(m_file.ReadDxfLine(buf, sizeof buf), 8u);
    EXPECT_STREQ(buf, "SECTION\n");
    // The last line has no ending in the file: 3 bytes are consumed, yet the stored text still
    // gets its line feed.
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
    // On Linux, fopen can open a folder for reading and fail only at the first read, so Open has
    // to refuse it explicitly.
    EXPECT_FALSE(file.Open("/tmp"));
    EXPECT_FALSE(file.IsOpen());
}

// A pipe would block the opener until a writer comes; a device may never end.
TEST(FileA, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    const CNonRegularFiles nonRegular("jww");
    for (const tagNONREGULARFILE& row : nonRegular.Files()) {
        // Both results start at values that fail the checks below, so the test cannot pass unless
        // the work really sets them.
        bool opened = true;
        int fd = 0;
        // Capturing by reference works even for a stuck reader, since FinishesWithin waits for the
        // work to end before it returns false.
        EXPECT_TRUE(nonRegular.FinishesWithin([&] {
            CFileA file;
            opened = file.Open(row.path);
            fd = OpenRegularFile(row.path);
        })) << row.kind;
        EXPECT_FALSE(opened) << row.kind;
        EXPECT_EQ(fd, -1) << row.kind;
        EXPECT_FALSE(IsRegularFile(row.path)) << row.kind;
    }
}

TEST(FileA, RegularFilesOpenBlockingAndCloseOnExec)
{
    const CTempFile temp("abc");
    EXPECT_TRUE(IsRegularFile(temp.Path()));
    const int fd = OpenRegularFile(temp.Path());
    ASSERT_GE(fd, 0);
    // O_NONBLOCK is a file status flag, read with F_GETFL; close-on-exec belongs to the descriptor
    // and needs F_GETFD.
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    close(fd);
    CFileA file;
    ASSERT_TRUE(file.Open(temp.Path()));
    // The fourth byte stays zero and ends the string for the comparison, as Read adds no
    // terminator.
    char buf[4] = {};
    EXPECT_EQ(file.Read(buf, 3), 3u);
    EXPECT_STREQ(buf, "abc");
}

}  // namespace
