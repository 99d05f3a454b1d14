// Table codes: predefined names and widths, file-order codes, refused declarations that take
// no code, and full tables.
#include "readers/sxf/sxftables.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/casename.h"

namespace {

// Checks the codes that the SXF tables hand out for layers, colours, line types, widths and text
// fonts. The lookup functions map a predefined name or width to its fixed code, and the Add
// functions enter a declaration into a tagSXFTABLES and return the code it got. A result of 0
// means no match or a refusal, which is possible because valid codes start at 1. Later codes
// depend on what was accepted before, so the order of calls within a test matters. The notes
// pointer may be null, and the tests pass it where they count refusals.
TEST(SxfTables, PredefinedNames)
{
    EXPECT_EQ(SxfPredefinedColourCode("black"), 1);
    EXPECT_EQ(SxfPredefinedColourCode("deeppink"), 9);
    EXPECT_EQ(SxfPredefinedColourCode("darkgray"), 16);
    // Case counts: "red" is a known colour, as the colour test below shows, but "Red" is not
    // found.
    EXPECT_EQ(SxfPredefinedColourCode("Red"), 0);
    EXPECT_EQ(SxfPredefinedColourCode(""), 0);
    EXPECT_EQ(SxfPredefinedFontCode("continuous"), 1);
    EXPECT_EQ(SxfPredefinedFontCode("chain"), 8);
    EXPECT_EQ(SxfPredefinedFontCode("double-dashed triplicate-dotted"), 15);
    EXPECT_EQ(SxfPredefinedFontCode("dashed  spaced"), 0);
}

// Widths match within a tolerance of about 0.001. 0.1291 is 0.0009 from 0.13 and still gives code
// 1, and 0.1809 gives code 2 where 0.1815 no longer does.
struct tabWIDTHCASE {
    const char* name;
    double width;
    int code;
};

constexpr tabWIDTHCASE kWidthCases[] = {
    {"first", 0.13, 1},     {"nearbelow", 0.1291, 1}, {"nearabove", 0.1809, 2}, {"beyond", 0.1815, 0},
    {"mid", 0.35, 4},       {"one", 1.0, 7},          {"last", 2.0, 9},         {"between", 0.6, 0},
    {"zero", 0.0, 0},       {"negative", -0.13, 0},
};

class SxfWidthCodeTest : public ::testing::TestWithParam<tabWIDTHCASE> {};

TEST_P(SxfWidthCodeTest, Matches)
{
    EXPECT_EQ(SxfPredefinedWidthCode(GetParam().width), GetParam().code);
}

// The names that FCaseName() returns become part of the test names, so gtest needs them unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SxfWidthCodeTest, ::testing::ValuesIn(kWidthCases), FCaseName());

TEST(SxfTables, LayersRefusedTakeNoCode)
{
    tagSXFTABLES tables;
    tagLOADNOTES notes;
    EXPECT_EQ(AddSxfLayer(tables, "A", 1, &notes), 1);
    EXPECT_EQ(AddSxfLayer(tables, "", 1, &notes), 0);
    EXPECT_EQ(AddSxfLayer(tables, "A", 0, &notes), 0);
    // The display flag 2 is refused, and the name "B" is not kept either, since the next call can
    // still declare it. It then gets code 2, directly after "A", so the three refusals leave no
    // gap.
    EXPECT_EQ(AddSxfLayer(tables, "B", 2, &notes), 0);
    EXPECT_EQ(AddSxfLayer(tables, "B", 0, &notes), 2);
    ASSERT_EQ(tables.layers.size(), 2u);
    // A layer of code n is stored at index n - 1.
    EXPECT_EQ(tables.layers[1].name, "B");
    EXPECT_EQ(tables.layers[1].display, 0);
    EXPECT_EQ(notes.Count("sxf: layer refused"), 3);
}

TEST(SxfTables, LayerTableFull)
{
    tagSXFTABLES tables;
    for (int i = 1; i <= kSxfMaxLayers; ++i)
        ASSERT_EQ(AddSxfLayer(tables, std::to_string(i), 1, nullptr), i);
    EXPECT_EQ(AddSxfLayer(tables, "more", 1, nullptr), 0);
}

TEST(SxfTables, PredefinedColoursAscending)
{
    tagSXFTABLES tables;
    tagLOADNOTES notes;
    // The code belongs to the name and not to the order of declaration. The table is kept in
    // ascending order, so white, red, yellow ends as 2, 5, 8. A second "red" and the unknown
    // "purple" are both refused.
    EXPECT_EQ(AddSxfPredefinedColour(tables, "white", &notes), 8);
    EXPECT_EQ(AddSxfPredefinedColour(tables, "red", &notes), 2);
    EXPECT_EQ(AddSxfPredefinedColour(tables, "red", &notes), 0);
    EXPECT_EQ(AddSxfPredefinedColour(tables, "purple", &notes), 0);
    EXPECT_EQ(AddSxfPredefinedColour(tables, "yellow", &notes), 5);
    EXPECT_EQ(tables.preColours, (std::vector<int>{2, 5, 8}));
    EXPECT_EQ(notes.Count("sxf: colour refused"), 2);
}

TEST(SxfTables, UserColours)
{
    tagSXFTABLES tables;
    // User colours are numbered from 17, above the predefined codes. Components must lie in 0 to
    // 255, so 256 and -1 are refused and the next good colour still gets 18.
    EXPECT_EQ(AddSxfUserColour(tables, 0, 128, 255, nullptr), 17);
    EXPECT_EQ(AddSxfUserColour(tables, 256, 0, 0, nullptr), 0);
    EXPECT_EQ(AddSxfUserColour(tables, 0, -1, 0, nullptr), 0);
    EXPECT_EQ(AddSxfUserColour(tables, 1, 2, 3, nullptr), 18);
    // Equal colours are not merged: each repeat of (1, 1, 1) takes a new code until the table is
    // full. The 240 entries therefore cover codes 17 to 256.
    for (int code = 19; code <= kSxfMaxColourCode; ++code)
        ASSERT_EQ(AddSxfUserColour(tables, 1, 1, 1, nullptr), code);
    EXPECT_EQ(AddSxfUserColour(tables, 1, 1, 1, nullptr), 0);
    EXPECT_EQ(tables.userColours.size(), 240u);
    EXPECT_EQ(tables.userColours[1].blue, 3);
}

TEST(SxfTables, PredefinedFonts)
{
    tagSXFTABLES tables;
    EXPECT_EQ(AddSxfPredefinedFont(tables, "chain", nullptr), 8);
    EXPECT_EQ(AddSxfPredefinedFont(tables, "continuous", nullptr), 1);
    // A predefined line type can be declared once; the repeat returns 0 and not the existing code
    // 8.
    EXPECT_EQ(AddSxfPredefinedFont(tables, "chain", nullptr), 0);
    EXPECT_EQ(AddSxfPredefinedFont(tables, "solid", nullptr), 0);
    EXPECT_EQ(tables.preFonts, (std::vector<int>{1, 8}));
}

// The rows accept 2 and 8 segments and refuse 0, 3 and 10. They also refuse a pitch list that is
// shorter or longer than the segment count.
struct tabUSERFONTCASE {
    const char* name;
    int segment;
    std::vector<double> pitch;
    int code;
};

class SxfUserFontTest : public ::testing::TestWithParam<tabUSERFONTCASE> {};

TEST_P(SxfUserFontTest, FirstCodeOrRefused)
{
    const tabUSERFONTCASE& row = GetParam();
    tagSXFTABLES tables;
    tagLOADNOTES notes;
    // The tables are new for each row, so an accepted line type always gets the first user code,
    // 17.
    EXPECT_EQ(AddSxfUserFont(tables, "u", row.segment, row.pitch, &notes), row.code);
    EXPECT_EQ(tables.userFonts.size(), row.code ? 1u : 0u);
    EXPECT_EQ(notes.Count("sxf: line type refused"), row.code ? 0 : 1);
    if (row.code) {
        EXPECT_EQ(tables.userFonts[0].segment, row.segment);
        EXPECT_EQ(tables.userFonts[0].pitch, row.pitch);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SxfUserFontTest,
                         ::testing::Values(tabUSERFONTCASE{"two", 2, {3, 1}, 17},
                                           tabUSERFONTCASE{"eight", 8, {1, 1, 1, 1, 1, 1, 1, 1}, 17},
                                           tabUSERFONTCASE{"odd", 3, {1, 1, 1}, 0},
                                           tabUSERFONTCASE{"zero", 0, {}, 0},
                                           tabUSERFONTCASE{"ten", 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
                                           tabUSERFONTCASE{"short", 4, {1, 1}, 0},
                                           tabUSERFONTCASE{"long", 2, {1, 1, 1, 1}, 0}),
                         FCaseName());

TEST(SxfTables, UserFontTableFull)
{
    tagSXFTABLES tables;
    const double pitch[] = {1, 2};
    // The same name and pitches are accepted again and again, so user line types are not checked
    // for duplicates.
    for (int code = 17; code <= kSxfMaxFontCode; ++code)
        ASSERT_EQ(AddSxfUserFont(tables, "u", 2, pitch, nullptr), code);
    EXPECT_EQ(AddSxfUserFont(tables, "u", 2, pitch, nullptr), 0);
}

TEST(SxfTables, WidthsInCodeOrder)
{
    tagSXFTABLES tables;
    tagLOADNOTES notes;
    EXPECT_EQ(AddSxfWidth(tables, 0.5, &notes), 5);
    // 0.3 matches no predefined width and takes the first user code, 11.
    EXPECT_EQ(AddSxfWidth(tables, 0.3, &notes), 11);
    EXPECT_EQ(AddSxfWidth(tables, 0.13, &notes), 1);
    // 0.5004 is within the tolerance of 0.5, so it resolves to code 5, which is already taken, and
    // is refused as a repeat.
    EXPECT_EQ(AddSxfWidth(tables, 0.5004, &notes), 0);
    EXPECT_EQ(AddSxfWidth(tables, 0.0, &notes), 0);
    EXPECT_EQ(AddSxfWidth(tables, std::numeric_limits<double>::infinity(), &notes), 0);
    // A user width may repeat: the second 0.3 gets a code of its own.
    EXPECT_EQ(AddSxfWidth(tables, 0.3, &notes), 12);
    EXPECT_EQ(notes.Count("sxf: width refused"), 3);
    std::vector<int> codes;
    for (const tagSXFWIDTHREC& w : tables.widths)
        codes.push_back(w.code);
    // The entries are ordered by code, not by declaration: 0.13 came third but stands first.
    EXPECT_EQ(codes, (std::vector<int>{1, 5, 11, 12}));
    // The widths run from 16 upwards, far from the predefined ones, so that each takes a user
    // code.
    for (int code = 13; code <= kSxfMaxWidthCode; ++code)
        ASSERT_EQ(AddSxfWidth(tables, 3.0 + code, nullptr), code);
    EXPECT_EQ(AddSxfWidth(tables, 40.0, nullptr), 0);
    // A full range of user codes does not block a predefined width, because 2.0 has its own code
    // 9.
    EXPECT_EQ(AddSxfWidth(tables, 2.0, nullptr), 9);
}

TEST(SxfTables, TextFonts)
{
    tagSXFTABLES tables;
    EXPECT_EQ(AddSxfTextFont(tables, "ＭＳ ゴシック", nullptr), 1);
    EXPECT_EQ(AddSxfTextFont(tables, "", nullptr), 0);
    // A repeated font name gets a new code, and the refused empty name in between has used none.
    EXPECT_EQ(AddSxfTextFont(tables, "ＭＳ ゴシック", nullptr), 2);
    for (int code = 3; code <= kSxfMaxTextFonts; ++code)
        ASSERT_EQ(AddSxfTextFont(tables, "f", nullptr), code);
    EXPECT_EQ(AddSxfTextFont(tables, "f", nullptr), 0);
}

}  // namespace
