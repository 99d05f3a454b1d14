// The HEADER and TABLES sections: version, comment, title and originator with their encodings,
// layers, line types onto the built-in styles, vertical text styles.
#include <gtest/gtest.h>

#include "readers/dxf/dxffile.h"
#include "readers/dxf/dxfsections.h"
#include "readers/dxf/tests/dxftextfile.h"
#include "tests/casename.h"

namespace {

// Checks what the HEADER and TABLES sections leave behind. ReadTables runs the groups of one
// TABLES section through ReadDxfTables, which fills the layers, line types and vertical styles of
// the state held here. The header tests load whole files with ReadDxfBytes instead, because
// version, comment, title and originator end up in the store. The state is initialised from the
// store, so the store has to stay the earlier member.
struct tagTABLES {
    CDrawStore store;
    tagDXFSTATE state{store, nullptr};
    std::string last;  // the value of the group the section stopped at
};

// The groups after "2=TABLES" through ReadDxfTables.
void ReadTables(tagTABLES& out, std::string_view groups)
{
    const std::string bytes = DxfText(std::string("2=TABLES|") + std::string(groups));
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    CDxfFileReader reader(file, EDxfEncoding::Text);
    tagDXFGROUP group;
    // ReadDxfTables expects its section's name group to be read already, so "2=TABLES" is consumed
    // here. The same variable then holds the group at which the section stopped.
    reader.Read(group);
    ReadDxfTables(reader, group, out.state);
    out.last = group.value;
}

TEST(DxfTables, Layers)
{
    tagTABLES t;
    // The colours -5 and 256 are both replaced by 7. MINE is found in the LTYPE table in front,
    // where its ratio of 2 gives style 2; Center is a built-in name and needs no entry; Unknown
    // falls back to 0. Neither the nameless entry nor AfterNameless becomes a layer.
    ReadTables(t, "0=TABLE|2=LTYPE|0=LTYPE|2=MINE|73=2|49=12.7|49=-6.35|0=ENDTAB|"
                  "0=TABLE|2=LAYER|70=3|"
                  "0=LAYER|2=Off|62=-5|6=Center|"
                  "0=LAYER|2=Red|62=1|6=MINE|"
                  "0=LAYER|2=Wide|62=256|6=Unknown|"
                  "0=LAYER|62=3|"
                  "0=LAYER|2=AfterNameless|62=4|"
                  "0=ENDTAB|0=ENDSEC");
    EXPECT_EQ(t.last, "ENDSEC");
    ASSERT_EQ(t.state.layers.size(), 3u);
    const struct {
        const char* name;
        uint8_t colour;
        uint8_t lineStyle;
    } rows[] = {{"Off", 7, 5}, {"Red", 1, 2}, {"Wide", 7, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.state.layers[i].name, rows[i].name);
        EXPECT_EQ(t.state.layers[i].colour, rows[i].colour) << rows[i].name;
        EXPECT_EQ(t.state.layers[i].lineStyle, rows[i].lineStyle) << rows[i].name;
    }
}

TEST(DxfTables, LineTypesTakeTheNearestBuiltInStyle)
{
    tagTABLES t;
    // ByLayer, center and the nameless entry add nothing to the list, and the second Ratio2 does
    // not replace the first, so seven types remain.
    ReadTables(t, "0=TABLE|2=LTYPE|"
                  "0=LTYPE|2=ByLayer|73=2|49=1|49=-1|"
                  "0=LTYPE|2=center|73=4|49=1|49=-1|49=1|49=-1|"
                  "0=LTYPE|2=Ratio2|73=2|49=12.7|49=-6.35|"
                  "0=LTYPE|2=Ratio2|73=2|49=1|49=-1|"
                  "0=LTYPE|2=Ratio13|73=4|49=25|49=-1|49=1|49=-1|"
                  "0=LTYPE|2=Tie|73=2|49=1.5|49=-1|"
                  "0=LTYPE|2=NoGaps|73=2|49=3|49=0|"
                  "0=LTYPE|2=Three|73=3|49=1|49=-1|49=1|"
                  "0=LTYPE|2=Twelve|73=12|"
                  "0=LTYPE|2=Solid|73=0|"
                  "0=LTYPE|73=2|49=1|49=-1|"
                  "0=ENDTAB|0=ENDSEC");
    // The ratio is the sum of the dashes over the sum of the gaps: for Ratio13, (25 + 1) / (1 + 1)
    // = 13. Among the styles with as many elements, the nearest ratio wins: 10.5 is 2.5 away, 20.5
    // is 7.5 away, so style 8 is taken. NoGaps would divide by zero and gets the ratio 0, which is
    // nearest to 1. No style has three elements, so Three becomes solid.
    const struct {
        const char* name;
        double ratio;
        uint8_t style;
    } rows[] = {
        {"Ratio2", 2, 2},   // styles with 2 elements have the ratios 1, 2 and 6
        {"Ratio13", 13, 8},  // 4 elements: 20.5, 30.5, 10.5
        {"Tie", 1.5, 1},     // as near to 1 as to 2: the first
        {"NoGaps", 0, 1},   {"Three", 2, 0}, {"Twelve", 0, 14}, {"Solid", 0, 0},
    };
    ASSERT_EQ(t.state.lineTypes.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(t.state.lineTypes[i].name, rows[i].name);
        EXPECT_DOUBLE_EQ(t.state.lineTypes[i].dashRatio, rows[i].ratio) << rows[i].name;
        EXPECT_EQ(t.state.lineTypes[i].style, rows[i].style) << rows[i].name;
    }
    // A name is looked up among the file's own types and the built-in ones. CENTER was not stored
    // above and still gives 5, and the letters' case does not matter.
    EXPECT_EQ(LineTypeIndex(t.state, "Ratio13"), 8);
    EXPECT_EQ(LineTypeIndex(t.state, "CENTER"), 5);
}

TEST(DxfTables, VerticalStyles)
{
    tagTABLES t;
    // The value 4 in group 70 marks a vertical style, and so does a font name that starts with @.
    // NoFlags has such a font but no group 70 and is not listed. The second ByFont would be
    // vertical by its flags, but the first entry of a name stays.
    ReadTables(t, "0=TABLE|2=STYLE|"
                  "0=STYLE|2=ByFlags|70=4|3=txt|"
                  "0=STYLE|2=ByFont|70=0|3=@MS Gothic|"
                  "0=STYLE|2=Plain|70=0|3=romans.shx|"
                  "0=STYLE|2=NoFlags|3=@font|"
                  "0=STYLE|2=ByFont|70=4|"
                  "0=ENDTAB|0=ENDSEC");
    ASSERT_EQ(t.state.verticalStyles.size(), 2u);
    EXPECT_EQ(t.state.verticalStyles[0].name, "ByFlags");
    EXPECT_EQ(t.state.verticalStyles[0].kind, kDxfVerticalByFlags);
    EXPECT_EQ(t.state.verticalStyles[1].name, "ByFont");
    EXPECT_EQ(t.state.verticalStyles[1].kind, kDxfVerticalByFont);
}

TEST(DxfTables, UnknownAndNamelessTablesAreSkipped)
{
    tagTABLES t;
    // A LAYER entry counts only inside a table named LAYER. The one in the nameless table and the
    // stray one after ENDTAB are passed over, and reading goes on to the real table.
    ReadTables(t, "0=TABLE|2=VPORT|0=VPORT|2=*ACTIVE|0=ENDTAB|"
                  "0=TABLE|70=1|0=LAYER|2=Skipped|0=ENDTAB|"
                  "0=LAYER|2=Stray|0=ENDTAB|"
                  "0=TABLE|2=LAYER|0=LAYER|2=Read|62=2|0=ENDTAB|0=ENDSEC");
    ASSERT_EQ(t.state.layers.size(), 1u);
    EXPECT_EQ(t.state.layers[0].name, "Read");
    EXPECT_EQ(t.state.layers[0].colour, 2);
    EXPECT_EQ(t.last, "ENDSEC");
}

TEST(DxfTables, EndOfInputInsideATable)
{
    tagTABLES t;
    // The input stops after the code 62, before its value.
    ReadTables(t, "0=TABLE|2=LAYER|0=LAYER|2=A|62");
    // The entry ends with the input before its colour; what was read stays.
    ASSERT_EQ(t.state.layers.size(), 1u);
    EXPECT_EQ(t.state.layers[0].colour, 7);
    EXPECT_EQ(t.last, "");
}

// The texts that reach the store, in the encodings DXF files use.
struct tabHEADERTEXT {
    const char* name;
    // The first three strings are raw bytes as a file would hold them; the expected ones are
    // UTF-8.
    std::string version;
    std::string appId;
    std::string title;
    std::string expectVersion;
    std::string expectAppId;
    std::string expectTitle;
};

class DxfHeaderTexts : public testing::TestWithParam<tabHEADERTEXT> {};

TEST_P(DxfHeaderTexts, VersionCommentTitleOriginator)
{
    const tabHEADERTEXT& row = GetParam();
    tagDXFREAD read;
    // The title comes from the 999 comment in front of the first section. $ACADMAINTVER carries a
    // group 70 and must not be mistaken for the version. Of the two APPID entries the first is
    // used, so SECOND appears nowhere.
    ReadDxfBytes(read, DxfText("999=" + row.title + "|0=SECTION|2=HEADER|9=$ACADMAINTVER|70=6|9=$ACADVER|1=" +
                               row.version + "|9=$DWGCODEPAGE|3=ANSI_932|0=ENDSEC|0=SECTION|2=TABLES|0=TABLE|2=APPID|0=APPID|2=" +
                               row.appId + "|70=0|0=APPID|2=SECOND|0=ENDTAB|0=ENDSEC|0=EOF"));
    ASSERT_EQ(read.status, ELoadStatus::Ok);
    EXPECT_EQ(read.store.m_strVersion, row.expectVersion);
    // The comment joins version and application with a slash.
    EXPECT_EQ(read.store.m_strComment, row.expectVersion + "/" + row.expectAppId);
    EXPECT_EQ(read.store.m_strOriginator, row.expectAppId);
    EXPECT_EQ(read.store.m_strTitle, row.expectTitle);
}

// The file declares ANSI_932 in all three rows. Valid UTF-8 passes unchanged in spite of that,
// while the bytes 93 FA 96 7B are converted to the same two characters.
INSTANTIATE_TEST_SUITE_P(
    Rows, DxfHeaderTexts,
    testing::Values(tabHEADERTEXT{"ascii", "AC1015", "ACAD", "dxfrw 0.6.3", "AC1015", "ACAD", "dxfrw 0.6.3"},
                    tabHEADERTEXT{"utf8", "AC1015 \xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5", "\xE6\x9C\xAC",
                                  "AC1015 \xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5", "\xE6\x9C\xAC"},
                    tabHEADERTEXT{"cp932", "AC1009 \x93\xFA\x96\x7B", "\x93\xFA", "\x96\x7B",
                                  "AC1009 \xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5", "\xE6\x9C\xAC"}),
    FCaseName());

TEST(DxfHeader, CommentAtTheSectionStartAndAppIdWithoutVersion)
{
    tagDXFREAD read;
    // A 999 inside the HEADER section also serves as the title.
    ReadDxfBytes(read, DxfText("0=SECTION|2=HEADER|999=Written by hand|9=$ACADVER|70=1|0=ENDSEC|"
                               "0=SECTION|2=TABLES|0=TABLE|2=APPID|0=APPID|2=ACAD|0=ENDTAB|0=ENDSEC|0=EOF"));
    ASSERT_EQ(read.status, ELoadStatus::Ok);
    EXPECT_EQ(read.store.m_strTitle, "Written by hand");
    EXPECT_EQ(read.store.m_strVersion, "");  // $ACADVER without its group 1
    // Without a version the slash is left out as well.
    EXPECT_EQ(read.store.m_strComment, "ACAD");
    EXPECT_EQ(read.store.m_strOriginator, "ACAD");
}

}  // namespace
