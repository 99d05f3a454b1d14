// The Part 21 envelope: string escapes, FILE_DESCRIPTION and FILE_NAME, where DATA starts.
#include "readers/sxf/sxfheader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/casename.h"

namespace {

// raw is what stands between the quotes of a Part 21 string, and expected is its UTF-8 form.
struct tabDECODECASE {
    const char* name;
    const char* raw;
    const char* expected;
};

constexpr tabDECODECASE kDecodeCases[] = {
    {"plain", "ABC-CAD 2008", "ABC-CAD 2008"},
    {"apostrophe", "it''s", "it's"},
    {"backslash", "C:\\\\dir", "C:\\dir"},
    {"x2", "\\X2\\62C55F53\\X0\\", "担当"},
    {"x2mid", "TriangleList \\X2\\571F6728\\X0\\ 10", "TriangleList 土木 10"},
    {"x2pair", "\\X2\\D83DDE00\\X0\\", "\xF0\x9F\x98\x80"},
    {"x2lone", "\\X2\\D83D\\X0\\", "\xEF\xBF\xBD"},
    {"x4", "\\X4\\0001F600\\X0\\", "\xF0\x9F\x98\x80"},
    {"x", "caf\\X\\E9", "café"},
    {"s", "\\S\\i", "é"},
    {"alphabet", "\\PA\\\\S\\i", "é"},
    {"x2open", "\\X2\\62C5", "\\X2\\62C5"},
    {"x2odd", "\\X2\\62C\\X0\\", "\\X2\\62C\\X0\\"},
    {"xshort", "\\X\\E", "\\X\\E"},
    {"lone", "a\\b", "a\\b"},
    {"cp932", "\x8C\x9A\x90\xDD", "建設"},
    {"cp932trail5c", "\x95\x5C\\\\", "表\\"},
    {"kana", "\xCD\xDE\xB0\xBD", "ﾍﾞｰｽ"},
    {"cp932cut", "\x8C", "\xEF\xBF\xBD"},
};

class DecodePart21StringTest : public ::testing::TestWithParam<tabDECODECASE> {};

TEST_P(DecodePart21StringTest, Decodes)
{
    EXPECT_EQ(DecodePart21String(GetParam().raw), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodePart21StringTest, ::testing::ValuesIn(kDecodeCases), FCaseName());

// fileName is the whole FILE_NAME entity with its semicolon, or empty to leave it out. The comment
// holds an open bracket and a lone quote, so a parser that did not skip comments first would run
// past the end of the header.
std::string Envelope(const std::string& fileName, const std::string& afterHeader = "DATA;\n")
{
    std::string text = "ISO-10303-21;\r\nHEADER;\r\n/* comment ( ' */\r\n";
    text += "FILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n        '2;1');\r\n";
    text += fileName;
    text += "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\n";
    text += afterHeader;
    return text;
}

TEST(SxfHeader, FileNameItems)
{
    const std::string file =
        Envelope("FILE_NAME('D0LS004Z.SFC',\r\n '2009-2-25T20:50:53',\r\n ('\\X2\\62C55F53\\X0\\'),\r\n"
                 " ('BIG''VAN'),\r\n 'SCADEC_API_Ver3.10$$3.0',\r\n 'ABC-CAD 2008',\r\n '');\r\n");
    tagSXFHEADER header;
    const size_t data = ParseSxfHeader(file, header);
    ASSERT_NE(data, std::string_view::npos);
    // The returned offset is the first byte after "DATA;", hence the step back of five characters.
    EXPECT_EQ(file.substr(data - 5, 5), "DATA;");
    EXPECT_EQ(header.description, "SCADEC level2 feature_mode");
    EXPECT_EQ(header.fileName, "D0LS004Z.SFC");
    EXPECT_EQ(header.timeStamp, "2009-2-25T20:50:53");
    EXPECT_EQ(header.author, "担当");
    EXPECT_EQ(header.organisation, "BIG'VAN");
    // The fifth item is split at $$ into these two values, and the comment comes from the sixth.
    EXPECT_EQ(header.version, "SCADEC_API_Ver3.10");
    EXPECT_EQ(header.fileVersion, "3.0");
    EXPECT_EQ(header.comment, "ABC-CAD 2008");
    EXPECT_EQ(header.schemas, std::vector<std::string>{"ASSOCIATIVE_DRAUGHTING"});
}

struct tabVERSIONCASE {
    const char* name;
    const char* fileName;
    const char* version;
    const char* fileVersion;
    const char* comment;
};

// Only the first $$ splits, so 'V$$3.1$$x' gives "V" and "3.1$$x". The items are used only when
// there are exactly seven; with six or eight all three values stay empty. An unset $ or * still
// counts as an item.
constexpr tabVERSIONCASE kVersionCases[] = {
    {"nodollars", "FILE_NAME('a','t',(''),(''),'SCADEC_API_Ver3.30','sys','');", "SCADEC_API_Ver3.30", "", "sys"},
    {"twosplits", "FILE_NAME('a','t',(''),(''),'V$$3.1$$x','sys','');", "V", "3.1$$x", "sys"},
    {"sixitems", "FILE_NAME('a','t',(''),(''),'V$$3.0','sys');", "", "", ""},
    {"eightitems", "FILE_NAME('a','t',(''),(''),'V$$3.0','sys','','');", "", "", ""},
    {"missing", "", "", "", ""},
    {"unset", "FILE_NAME('a','t',$,*,'V','sys','');", "V", "", "sys"},
};

class SxfHeaderVersionTest : public ::testing::TestWithParam<tabVERSIONCASE> {};

TEST_P(SxfHeaderVersionTest, Splits)
{
    const tabVERSIONCASE& row = GetParam();
    tagSXFHEADER header;
    // A missing or unusable FILE_NAME costs only its values: the DATA section is still found.
    ASSERT_NE(ParseSxfHeader(Envelope(row.fileName), header), std::string_view::npos);
    EXPECT_EQ(header.version, row.version);
    EXPECT_EQ(header.fileVersion, row.fileVersion);
    EXPECT_EQ(header.comment, row.comment);
}

INSTANTIATE_TEST_SUITE_P(Cases, SxfHeaderVersionTest, ::testing::ValuesIn(kVersionCases), FCaseName());

struct tabENVELOPECASE {
    const char* name;
    const char* text;
    bool part21;
    bool data;
};

// The signature decides part21 alone, so a file can pass that check and still have no usable
// header. An unclosed quote, comment or list swallows the "DATA;" behind it, and DATA with no
// HEADER before it is not accepted either.
constexpr tabENVELOPECASE kEnvelopeCases[] = {
    {"minimal", "ISO-10303-21;HEADER;ENDSEC;DATA;", true, true},
    {"leadingspace", " \r\n\tISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n", true, true},
    {"nosignature", "ISO-10303-22;HEADER;ENDSEC;DATA;", false, false},
    {"empty", "", false, false},
    {"nodata", "ISO-10303-21;HEADER;ENDSEC;", true, false},
    {"noendsec", "ISO-10303-21;HEADER;FILE_NAME('a','b',(''),(''),'v','c','');", true, false},
    {"openstring", "ISO-10303-21;HEADER;FILE_NAME('a);ENDSEC;DATA;", true, false},
    {"opencomment", "ISO-10303-21;HEADER;/* ENDSEC;DATA;", true, false},
    {"openlist", "ISO-10303-21;HEADER;FILE_NAME(('a',ENDSEC;DATA;", true, false},
    {"nosemicolon", "ISO-10303-21;HEADER;FILE_NAME('a') ENDSEC;DATA;", true, false},
    {"otherfirst", "ISO-10303-21;DATA;", true, false},
};

class SxfEnvelopeTest : public ::testing::TestWithParam<tabENVELOPECASE> {};

TEST_P(SxfEnvelopeTest, FindsData)
{
    const tabENVELOPECASE& row = GetParam();
    tagSXFHEADER header;
    // Unlike ParseSfc, which leaves the model alone on failure, ParseSxfHeader clears the header
    // whatever the outcome, and no row has an author to put back.
    header.author = "stale";
    EXPECT_EQ(IsPart21File(row.text), row.part21);
    const size_t data = ParseSxfHeader(row.text, header);
    EXPECT_EQ(data != std::string_view::npos, row.data);
    // Without this guard npos - 5 would lie far past the end and substr would throw.
    if (row.data) {
        EXPECT_EQ(std::string_view(row.text).substr(data - 5, 5), "DATA;");
    }
    EXPECT_EQ(header.author, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SxfEnvelopeTest, ::testing::ValuesIn(kEnvelopeCases), FCaseName());

}  // namespace
