// The whole reader: encodings, palette and scale, the section order, what is not a DXF file.
#include <gtest/gtest.h>

#include "readers/dxf/tests/dxfbinwriter.h"
#include "readers/dxf/tests/dxftextfile.h"
#include "tests/casename.h"

namespace {

// Gives whole DXF files, built in memory as text or binary, to the reader and checks the load
// status, the store's contents and the notes. DxfText turns the code=value strings into text files
// and CDxfBinWriter builds binary ones; ReadDxfBytes then fills a tagDXFREAD with status, store,
// result and notes. The table covers the walk over sections, the tests after it line ends,
// palette, binary framing, paper space and failures. A file without any section is refused as
// BadSignature, and a group code in no known range ends the load with BadValue and no records.
constexpr const char* kHeader = "0=SECTION|2=HEADER|9=$ACADVER|1=AC1009|0=ENDSEC|";
constexpr const char* kEntities = "0=SECTION|2=ENTITIES|0=LINE|8=0|10=0|20=0|11=10|21=5|0=ENDSEC|";
// Its line ends at 99 instead of 10, so the end point tells which of two ENTITIES sections was
// read.
constexpr const char* kEntitiesAgain = "0=SECTION|2=ENTITIES|0=LINE|8=0|10=0|20=0|11=99|21=99|0=ENDSEC|";

// The groups are a std::string because most rows are put together from the constants above.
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
    // Rows that expect no line have no first record to look at.
    if (row.lines > 0) {
        EXPECT_EQ(read.store.Lines()[0].x2, 10);
    }
}

// The first HEADER and the first ENTITIES win, and a HEADER after the entities is not read, so its
// version stays empty. OBJECTS ends the walk: the entities behind it are ignored, yet the status
// is Ok because a section was found. A section without a name is skipped together with the LINE
// inside it. In cut_inside_entities the finished line stays and the one cut off after 10=3 is
// dropped. In code_in_no_range the code 80 discards the finished line as well, while the version
// remains.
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
        tabWALK{"not_dxf_lines", "hello|world", ELoadStatus::BadSignature, 0, ""},
        tabWALK{"code_in_no_range", std::string(kHeader) + "0=SECTION|2=ENTITIES|0=LINE|8=0|10=0|20=0|11=10|21=5|"
                                                          "0=LINE|8=0|80=1|10=0|20=0|11=1|21=1|0=ENDSEC|0=EOF",
                ELoadStatus::BadValue, 0, "AC1009"}),
    FCaseName());

TEST(DxfReader, CrLfFileReadsLikeLf)
{
    tagDXFREAD read;
    // A carriage return left at the end of a value would make the version differ from "AC1009".
    ReadDxfBytes(read, DxfText(std::string(kHeader) + kEntities + "0=EOF", "\r\n"));
    ASSERT_EQ(read.status, ELoadStatus::Ok);
    EXPECT_EQ(read.store.m_strVersion, "AC1009");
    EXPECT_EQ(read.store.Lines().size(), 1u);
}

TEST(DxfReader, PaletteScaleAndColours)
{
    tagDXFREAD read;
    // Set before the load, because the palette is adapted to the background while reading.
    read.store.m_options.clrBackground = 0x000000;
    ReadDxfBytes(read, DxfText("0=SECTION|2=ENTITIES|0=LINE|8=0|62=1|10=0|20=0|11=1|21=1|"
                               "0=LINE|8=0|62=252|10=0|20=0|11=1|21=1|0=ENDSEC|0=EOF"));
    ASSERT_EQ(read.status, ELoadStatus::Ok);
    EXPECT_EQ(read.store.m_nPaletteCount, 256);
    EXPECT_EQ(read.store.m_dScale, 1);
    EXPECT_EQ(read.store.m_clrPalette[16], 0xFFFFFFu);  // black, the background, turned white
    ASSERT_EQ(read.store.Lines().size(), 2u);
    // The record holds an index into the store's palette, not the DXF colour number: 62=1 becomes
    // entry 4 and 62=252 becomes entry 10.
    EXPECT_EQ(read.store.Lines()[0].colour, 4);
    // Palette values keep red in the low byte, so 0x0000FF is red.
    EXPECT_EQ(read.store.m_clrPalette[read.store.Lines()[0].colour], 0x0000FFu);
    EXPECT_EQ(read.store.Lines()[1].colour, 10);
    EXPECT_EQ(read.store.m_clrPalette[read.store.Lines()[1].colour], 0x999999u);
    EXPECT_EQ(read.store.Lines()[0].layer, -1);
    EXPECT_FALSE(read.result.bBinary);
}

TEST(DxfReader, BinaryFilesBothCodeSizes)
{
    // Group codes take two bytes in one form and one byte in the other. The reader gets just the
    // bytes and has to find out the size by itself.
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
        // The line's first and last coordinates are checked, so a value lost or shifted between
        // them would show.
        EXPECT_EQ(read.store.Lines()[0].x1, 1);
        EXPECT_EQ(read.store.Lines()[0].y2, 40);
    }
}

// Newer writers put groups of every range into entities; each must be framed by its size.
TEST(DxfReader, BinaryGroupsOfEveryRangeKeepTheFraming)
{
    // A binary group does not store how long its value is; the reader derives that from the code's
    // range. One wrong size shifts everything behind it.
    CDxfBinWriter dxf(true);
    dxf.Text(0, "SECTION").Text(2, "ENTITIES").Text(0, "LINE").Text(5, "2A").Text(100, "AcDbEntity").Text(8, "0");
    dxf.Int64(160, 1234);
    dxf.Byte(290, 1).Int16(370, -1).Int16(400, 3).Text(410, "Model").Int32(420, 0xFF8000).Text(430, "name");
    dxf.Int32(440, 7).Int32(450, 9).Real(460, 0.5).Text(470, "s").Text(480, "1F").Text(1001, "APP");
    dxf.Real(1010, 1).Real(1020, 2).Real(1030, 3).Int16(1070, 5).Int32(1071, 6).Chunk(1004, "ab");
    // The line's coordinates stand after the unusual groups on purpose. If one of those were
    // framed wrongly, 30 and 40 would not be found here.
    dxf.Real(10, 1).Real(20, 2).Real(11, 30).Real(21, 40);
    dxf.Text(0, "ENDSEC").Text(0, "EOF");
    tagDXFREAD read;
    ReadDxfBytes(read, dxf.Bytes());
    ASSERT_EQ(read.status, ELoadStatus::Ok);
    ASSERT_EQ(read.store.Lines().size(), 1u);
    EXPECT_EQ(read.store.Lines()[0].x2, 30);
    EXPECT_EQ(read.store.Lines()[0].y2, 40);
}

TEST(DxfReader, CodeInNoRangeFailsWithANote)
{
    for (bool binary : {true, false}) {
        std::string bytes;
        if (binary) {
            CDxfBinWriter dxf(true);
            dxf.Text(0, "SECTION").Text(2, "ENTITIES").Text(0, "LINE").Text(8, "0").Real(10, 0).Real(20, 0);
            // The code is written without a value, since a code in no range has no value type. The
            // reader cannot know where the next group starts and so has to give up.
            dxf.Real(11, 1).Real(21, 1).Text(0, "LINE").Text(8, "0").Code(150).Text(0, "ENDSEC").Text(0, "EOF");
            bytes = dxf.Bytes();
        } else {
            // In text the next group could still be found, two lines further on, but the load
            // fails in the same way.
            bytes = DxfText("0=SECTION|2=ENTITIES|0=LINE|8=0|10=0|20=0|11=1|21=1|0=LINE|8=0|1100=x|0=ENDSEC|0=EOF");
        }
        tagDXFREAD read;
        ReadDxfBytes(read, bytes);
        EXPECT_EQ(read.status, ELoadStatus::BadValue) << binary;
        // The first LINE was complete before the bad code; a failed load drops it too.
        EXPECT_EQ(read.store.GetRecordCount(), 0u) << binary;
        EXPECT_EQ(read.notes.Count("dxf.unknown-group-code"), 1) << binary;
    }
}

TEST(DxfReader, PaperSpaceEntitiesSetTheFlag)
{
    tagDXFREAD read;
    // 67=1 puts the first line into paper space. It is left out and the result's flag says so,
    // while the second line is read as usual.
    ReadDxfBytes(read, DxfText("0=SECTION|2=ENTITIES|0=LINE|8=0|67=1|10=0|20=0|11=1|21=1|"
                               "0=LINE|8=0|10=0|20=0|11=2|21=2|0=ENDSEC|0=EOF"));
    ASSERT_EQ(read.status, ELoadStatus::Ok);
    EXPECT_TRUE(read.result.bPaperSkipped);
    EXPECT_EQ(read.store.Lines().size(), 1u);
}

TEST(DxfReader, ClosedFileCannotBeRead)
{
    // The file is never opened, which must come back as a status of its own and not as an empty or
    // unreadable drawing.
    CFileA file;
    CDrawStore store;
    tagDXFRESULT result;
    EXPECT_EQ(ReadDxf(file, store, result, nullptr), ELoadStatus::OpenFailed);
}

TEST(DxfReader, FailedLoadKeepsNoRecords)
{
    tagDXFREAD read;
    // The entity stands outside any section, so the walk finds nothing to read.
    ReadDxfBytes(read, DxfText("0=LINE|10=0|20=0|11=10|21=5"));
    EXPECT_EQ(read.status, ELoadStatus::BadSignature);
    EXPECT_EQ(read.store.GetRecordCount(), 0u);
}

}  // namespace
