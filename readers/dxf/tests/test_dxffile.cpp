// Group framing over memory files: line ends, overlong and unended lines, the binary sentinel
// with 1-byte and 2-byte codes, value forms by code range.
#include <gtest/gtest.h>

#include <vector>

#include "readers/dxf/dxffile.h"
#include "readers/dxf/tests/dxfbinwriter.h"
#include "tests/casename.h"

namespace {

// Turns byte strings into memory files and checks the groups that come out of CDxfFileReader.
// ReadAll is the common path: it opens the bytes, lets DetectDxfEncoding choose the framing,
// builds the reader with that choice and collects groups until the end marker, code 0 with an
// empty value, which it keeps. Expected sizes are therefore one more than the groups written. Text
// cases are literal strings, most of them rows of a parameterised suite, while binary cases are
// composed with CDxfBinWriter and sometimes cut short by hand.
struct tagREAD {
    EDxfEncoding encoding;
    std::vector<tagDXFGROUP> groups;  // up to and including the first end of input
};

// The limit keeps a reader that fails to signal the end from looping for ever; the size checks in
// the callers then fail instead.
tagREAD ReadAll(const std::string& bytes, size_t limit = 20)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    tagREAD out;
    // Has to come before the reader is built, and must leave the file at its start, as the reader
    // goes on with the same file.
    out.encoding = DetectDxfEncoding(file);
    CDxfFileReader reader(file, out.encoding);
    for (size_t i = 0; i < limit; ++i) {
        tagDXFGROUP group;
        reader.Read(group);
        out.groups.push_back(group);
        // Both conditions are needed: an empty value under another code is an ordinary group, as
        // in the row empty_value.
        if (group.code == 0 && group.value.empty())
            break;
    }
    return out;
}

struct tabTEXTFRAME {
    const char* name;
    std::string bytes;
    std::vector<std::pair<int, std::string>> groups;  // before the end
};

class DxfTextFrame : public testing::TestWithParam<tabTEXTFRAME> {};

TEST_P(DxfTextFrame, GroupsUpToTheEnd)
{
    const tabTEXTFRAME& row = GetParam();
    const tagREAD read = ReadAll(row.bytes);
    EXPECT_EQ(read.encoding, EDxfEncoding::Text);
    ASSERT_EQ(read.groups.size(), row.groups.size() + 1);
    for (size_t i = 0; i < row.groups.size(); ++i) {
        EXPECT_EQ(read.groups[i].code, row.groups[i].first) << i;
        EXPECT_EQ(read.groups[i].value, row.groups[i].second) << i;
    }
    EXPECT_EQ(read.groups.back().code, 0);
    EXPECT_EQ(read.groups.back().value, "");
}

// A code line is read up to its first character that is not a digit, so "8abc" is 8 and " x" is 0.
// Values keep their blanks, and 999 comments are returned like other groups. A last line without a
// line end does not count: in unended_last_line the EOF value is lost and the end marker comes in
// its place.
INSTANTIATE_TEST_SUITE_P(
    Rows, DxfTextFrame,
    testing::Values(
        tabTEXTFRAME{"lf", "0\nSECTION\n2\nHEADER\n", {{0, "SECTION"}, {2, "HEADER"}}},
        tabTEXTFRAME{"crlf", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n", {{0, "SECTION"}, {2, "HEADER"}}},
        tabTEXTFRAME{"cr", "0\rSECTION\r999\r a b \r", {{0, "SECTION"}, {999, " a b "}}},
        tabTEXTFRAME{"code_text_ignored", "8abc\nL\n x\ny\n", {{8, "L"}, {0, "y"}}},
        tabTEXTFRAME{"unended_last_line", "0\nSECTION\n0\nEOF", {{0, "SECTION"}}},
        tabTEXTFRAME{"code_without_value", "0\nSECTION\n2\n", {{0, "SECTION"}}},
        tabTEXTFRAME{"empty", "", {}},
        tabTEXTFRAME{"empty_value", "1\n\n0\nEOF\n", {{1, ""}, {0, "EOF"}}}),
    FCaseName());

TEST(DxfTextFrame, OverlongValueIsCutAndTheNextGroupFollows)
{
    // The 1500 characters exceed kDxfValueMax. The rest of the line must still be consumed, or the
    // leftover x's would be taken for the next code line and LAYER would be lost.
    const std::string bytes = "1\n" + std::string(1500, 'x') + "\n8\nLAYER\n";
    const tagREAD read = ReadAll(bytes);
    ASSERT_GE(read.groups.size(), 2u);
    EXPECT_EQ(read.groups[0].code, 1);
    EXPECT_EQ(read.groups[0].value, std::string(kDxfValueMax, 'x'));
    EXPECT_EQ(read.groups[1].code, 8);
    EXPECT_EQ(read.groups[1].value, "LAYER");
}

TEST(DxfTextFrame, NumbersAreDecoded)
{
    const tagREAD read = ReadAll("10\n 12.5\n62\n  -3\n290\n1\n1\n7\n");
    ASSERT_EQ(read.groups.size(), 5u);
    EXPECT_DOUBLE_EQ(read.groups[0].number, 12.5);
    EXPECT_EQ(read.groups[1].integer, -3);
    EXPECT_EQ(read.groups[2].integer, 1);
    EXPECT_EQ(read.groups[3].integer, 0);  // a string code keeps its text only
}

TEST(DxfBinaryFrame, SentinelChoosesTheCodeSize)
{
    CDxfBinWriter two(true);
    two.Text(0, "SECTION").Text(2, "ENTITIES");
    CDxfBinWriter one(false);
    one.Text(0, "SECTION").Text(2, "ENTITIES");
    // No EOF group is written, so the third group is the marker produced when the bytes run out.
    for (const CDxfBinWriter* writer : {&two, &one}) {
        const tagREAD read = ReadAll(writer->Bytes());
        EXPECT_EQ(read.encoding, writer == &two ? EDxfEncoding::Binary2 : EDxfEncoding::Binary1);
        ASSERT_EQ(read.groups.size(), 3u);
        EXPECT_EQ(read.groups[0].value, "SECTION");
        EXPECT_EQ(read.groups[1].code, 2);
        EXPECT_EQ(read.groups[1].value, "ENTITIES");
    }
}

TEST(DxfBinaryFrame, ValueFormsByCodeRange)
{
    CDxfBinWriter dxf(true);
    // Values are chosen to expose a wrong width: 70000 does not fit in 16 bits, 300 does not fit
    // in a byte, and the negative numbers need their sign.
    dxf.Text(0, "LINE").Real(10, -1.25).Int16(62, -5).Int32(90, 70000).Byte(290, 1).Real(1040, 2.5).Int16(1070, 300);
    // The explicit length 3 is needed because the chunk starts with a zero byte, at which a plain
    // literal would end.
    dxf.Text(1000, "xdata").Int32(1071, -2).Chunk(310, std::string("\x00\xAB\x0F", 3)).Text(0, "EOF");
    tagREAD read = ReadAll(dxf.Bytes());
    ASSERT_EQ(read.groups.size(), 12u);
    // Drops the LINE group, so index 0 below is the Real of code 10.
    read.groups.erase(read.groups.begin());
    EXPECT_DOUBLE_EQ(read.groups[0].number, -1.25);
    EXPECT_EQ(read.groups[0].value, "-1.25");  // the text form block storage writes
    EXPECT_EQ(read.groups[1].integer, -5);
    EXPECT_EQ(read.groups[1].value, "-5");
    EXPECT_EQ(read.groups[2].integer, 70000);
    EXPECT_EQ(read.groups[3].integer, 1);
    EXPECT_DOUBLE_EQ(read.groups[4].number, 2.5);
    EXPECT_EQ(read.groups[5].integer, 300);
    EXPECT_EQ(read.groups[6].value, "xdata");
    EXPECT_EQ(read.groups[7].integer, -2);
    EXPECT_EQ(read.groups[8].value, "00AB0F");  // a chunk in the text form's hexadecimal digits
    EXPECT_EQ(read.groups[9].value, "EOF");
}

TEST(DxfBinaryFrame, BadCodesAndShortValuesEndTheInput)
{
    const struct {
        const char* name;
        std::string bytes;
        size_t before;  // groups read before the end
    } rows[] = {
        {"code_80", CDxfBinWriter(true).Text(0, "SECTION").Int16(80, 1).Text(0, "EOF").Bytes(), 1},
        {"code_1100", CDxfBinWriter(true).Text(0, "SECTION").Code(1100).Text(0, "EOF").Bytes(), 1},
        {"short_double", CDxfBinWriter(true).Text(0, "SECTION").Bytes() + std::string("\x0a\x00\x01\x02", 4), 1},
        {"unended_string", CDxfBinWriter(false).Text(0, "SECTION").Bytes() + std::string("\x01" "abc", 4), 1},
        {"half_code", CDxfBinWriter(true).Text(0, "SECTION").Bytes() + std::string("\x01", 1), 1},
        {"short_chunk", CDxfBinWriter(true).Text(0, "SECTION").Bytes() + std::string("\x36\x01\x05" "ab", 5), 1},
    };
    for (const auto& row : rows) {
        const tagREAD read = ReadAll(row.bytes);
        ASSERT_EQ(read.groups.size(), row.before + 1) << row.name;
        EXPECT_EQ(read.groups.back().code, 0) << row.name;
        EXPECT_EQ(read.groups.back().value, "") << row.name;
    }
}

TEST(DxfBinaryFrame, LongStringKeepsItsFirstBytes)
{
    CDxfBinWriter dxf(true);
    dxf.Text(0, "TEXT").Text(1, std::string(1500, 'y')).Text(0, "EOF");
    const tagREAD read = ReadAll(dxf.Bytes());
    ASSERT_EQ(read.groups.size(), 4u);
    EXPECT_EQ(read.groups[1].value, std::string(kDxfValueMax, 'y'));
    // Shows that the cut string is skipped up to its terminating zero, so the next code is read
    // from the right place.
    EXPECT_EQ(read.groups[2].value, "EOF");
}

TEST(DxfBinaryFrame, SentinelAloneOrCutIsText)
{
    CDxfBinWriter dxf(true);
    // 22 bytes are the whole sentinel with no group after it, which leaves nothing to tell 1-byte
    // from 2-byte codes.
    for (size_t size : {size_t(0), size_t(10), size_t(22)}) {
        CFileA file;
        file.OpenMemory(dxf.Bytes().data(), size);
        EXPECT_EQ(DetectDxfEncoding(file), EDxfEncoding::Text) << size;
        // Probing must leave no trace: the position is back at 0 and the short read has not marked
        // the file as failed, so a text reader can start on it.
        EXPECT_EQ(file.GetPosition(), 0u);
        EXPECT_FALSE(file.IsFailed());
    }
}

}  // namespace
