// The whole reader: encodings, palette and scale, the section order, what is not a DXF file.
#include <gtest/gtest.h>

#include "readers/dxf/tests/dxfbinwriter.h"
#include "readers/dxf/tests/dxftextfile.h"
#include "tests/casename.h"

namespace {

constexpr const char* kHeader = "0=SECTION|2=HEADER|9=$ACADVER|1=AC1009|0=ENDSEC|";
constexpr const char* kEntities = "0=SECTION|2=ENTITIES|0=LINE|8=0|10=0|20=0|11=10|21=5|0=ENDSEC|";
constexpr const char* kEntitiesAgain = "0=SECTION|2=ENTITIES|0=LINE|8=0|10=0|20=0|11=99|21=99|0=ENDSEC|";

struct tabWALK {
    const char* name;
    std::string groups;
    ELoadStatus status;
    size_t lines;
    const char* version;
};

class DxfWalk : public testing::TestWithParam<tabWALK> {};

TEST_P(DxfWalk, SectionsInTheirOrder)
{
    const tabWALK& row = GetParam();
    tagDXFREAD read;
    ReadDxfBytes(read, DxfText(row.groups));
    EXPECT_EQ(read.status, row.status);
    EXPECT_EQ(read.store.Lines().size(), row.lines);
    EXPECT_EQ(read.store.m_strVersion, row.version);
    if (row.lines > 0) {
        EXPECT_EQ(read.store.Lines()[0].x2, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DxfWalk,
    testing::Values(
        tabWALK{"header_entities", std::string(kHeader) + kEntities + "0=EOF", ELoadStatus::Ok, 1, "AC1009"},
        tabWALK{"header_after_entities", std::string(kEntities) + kHeader + "0=EOF", ELoadStatus::Ok, 1, ""},
        tabWALK{"second_entities", std::string(kEntities) + kEntitiesAgain + "0=EOF", ELoadStatus::Ok, 1, ""},
        tabWALK{"second_header", std::string(kHeader) + "0=SECTION|2=HEADER|9=$ACADVER|1=AC1027|0=ENDSEC|0=EOF",
                ELoadStatus::Ok, 0, "AC1009"},
        tabWALK{"classes_do_not_count", std::string("0=SECTION|2=CLASSES|0=CLASS|1=X|0=ENDSEC|") + kHeader + "0=EOF",
                ELoadStatus::Ok, 0, "AC1009"},
        tabWALK{"unknown_section", std::string("0=SECTION|2=THUMBNAILIMAGE|90=3|310=ABC|0=ENDSEC|") + kEntities +
                                       "0=EOF", ELoadStatus::Ok, 1, ""},
        tabWALK{"objects_end_the_walk", std::string("0=SECTION|2=OBJECTS|0=DICTIONARY|0=ENDSEC|") + kEntities,
                ELoadStatus::Ok, 0, ""},
        tabWALK{"section_without_name", std::string("0=SECTION|70=1|0=LINE|10=1|0=ENDSEC|") + kEntities + "0=EOF",
                ELoadStatus::Ok, 1, ""},
        tabWALK{"junk_before_and_between", std::string("5=1F|8=x|0=JUNK|1=a|") + kHeader + "0=STRAY|" + kEntities,
                ELoadStatus::Ok, 1, "AC1009"},
        tabWALK{"no_eof", std::string(kHeader) + kEntities, ELoadStatus::Ok, 1, "AC1009"},
        tabWALK{"cut_inside_entities", "0=SECTION|2=ENTITIES|0=LINE|8=0|10=0|20=0|11=10|21=5|0=LINE|8=0|10=3",
                ELoadStatus::Ok, 1, ""},
        tabWALK{"nothing_after_eof", std::string(kHeader) + "0=EOF|" + kEntities, ELoadStatus::Ok, 0, "AC1009"},
        tabWALK{"no_section", "0=LINE|10=0|20=0|11=10|21=5|0=EOF", ELoadStatus::BadSignature, 0, ""},
        tabWALK{"only_eof", "0=EOF", ELoadStatus::BadSignature, 0, ""},
        tabWALK{"empty", "", ELoadStatus::BadSignature, 0, ""},
        tabWALK{"not_dxf_lines", "hello|world", ELoadStatus::BadSignature, 0, ""}),
    FCaseName());

TEST(DxfReader, CrLfFileReadsLikeLf)
{
    tagDXFREAD read;
    ReadDxfBytes(read, DxfText(std::string(kHeader) + kEntities + "0=EOF", "\r\n"));
    ASSERT_EQ(read.status, ELoadStatus::Ok);
    EXPECT_EQ(read.store.m_strVersion, "AC1009");
    EXPECT_EQ(read.store.Lines().size(), 1u);
}

TEST(DxfReader, PaletteScaleAndColours)
{
    tagDXFREAD read;
    read.store.m_options.clrBackground = 0x000000;
    ReadDxfBytes(read, DxfText("0=SECTION|2=ENTITIES|0=LINE|8=0|62=1|10=0|20=0|11=1|21=1|"
                               "0=LINE|8=0|62=252|10=0|20=0|11=1|21=1|0=ENDSEC|0=EOF"));
    ASSERT_EQ(read.status, ELoadStatus::Ok);
    EXPECT_EQ(read.store.m_nPaletteCount, 256);
    EXPECT_EQ(read.store.m_dScale, 1);
    EXPECT_EQ(read.store.m_clrPalette[16], 0xFFFFFFu);  // black, the background, turned white
    ASSERT_EQ(read.store.Lines().size(), 2u);
    EXPECT_EQ(read.store.Lines()[0].colour, 4);
    EXPECT_EQ(read.store.m_clrPalette[read.store.Lines()[0].colour], 0x0000FFu);
    EXPECT_EQ(read.store.Lines()[1].colour, 10);
    EXPECT_EQ(read.store.m_clrPalette[read.store.Lines()[1].colour], 0x999999u);
    EXPECT_EQ(read.store.Lines()[0].layer, -1);
    EXPECT_FALSE(read.result.bBinary);
}

TEST(DxfReader, BinaryFilesBothCodeSizes)
{
    for (bool twoByte : {true, false}) {
        CDxfBinWriter dxf(twoByte);
        dxf.Text(0, "SECTION").Text(2, "HEADER").Text(9, "$ACADVER").Text(1, "AC1015").Text(0, "ENDSEC");
        dxf.OneLine(1, 2, 30, 40);
        tagDXFREAD read;
        ReadDxfBytes(read, dxf.Bytes());
        ASSERT_EQ(read.status, ELoadStatus::Ok) << twoByte;
        EXPECT_TRUE(read.result.bBinary);
        EXPECT_EQ(read.store.m_strVersion, "AC1015");
        ASSERT_EQ(read.store.Lines().size(), 1u) << twoByte;
        EXPECT_EQ(read.store.Lines()[0].x1, 1);
        EXPECT_EQ(read.store.Lines()[0].y2, 40);
    }
}

TEST(DxfReader, PaperSpaceEntitiesSetTheFlag)
{
    tagDXFREAD read;
    ReadDxfBytes(read, DxfText("0=SECTION|2=ENTITIES|0=LINE|8=0|67=1|10=0|20=0|11=1|21=1|"
                               "0=LINE|8=0|10=0|20=0|11=2|21=2|0=ENDSEC|0=EOF"));
    ASSERT_EQ(read.status, ELoadStatus::Ok);
    EXPECT_TRUE(read.result.bPaperSkipped);
    EXPECT_EQ(read.store.Lines().size(), 1u);
}

TEST(DxfReader, ClosedFileCannotBeRead)
{
    CFileA file;
    CDrawStore store;
    tagDXFRESULT result;
    EXPECT_EQ(ReadDxf(file, store, result, nullptr), ELoadStatus::OpenFailed);
}

TEST(DxfReader, FailedLoadKeepsNoRecords)
{
    tagDXFREAD read;
    ReadDxfBytes(read, DxfText("0=LINE|10=0|20=0|11=10|21=5"));
    EXPECT_EQ(read.status, ELoadStatus::BadSignature);
    EXPECT_EQ(read.store.GetRecordCount(), 0u);
}

}  // namespace
