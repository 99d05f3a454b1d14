// The archive's object lists: every class's fields by version, the load map across both lists
// (new classes, class tags in both forms, back-references), nesting, and the archive errors.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "base/filea.h"
#include "readers/jww/jwwarchive.h"
#include "readers/jww/jwwheader.h"
#include "readers/jww/tests/jwwwriter.h"
#include "tests/corpusfiles.h"
#include "tests/casename.h"

namespace {

// Keeps the status, document and notes of one read together. The tests check the status first and
// look into the tables after an Ok; for failing input they compare the status alone.
struct tagREADRESULT {
    ELoadStatus status = ELoadStatus::Ok;
    tagJWWDOCUMENT doc;
    tagLOADNOTES notes;
};

// Runs the real reader over bytes held in memory, so a test needs no file on disk. A failure comes
// back in the result instead of being asserted here, because the fault tests expect one.
tagREADRESULT ReadDocument(const std::string& bytes)
{
    tagREADRESULT result;
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    result.status = ReadJwwDocument(file, result.doc, &result.notes);
    return result;
}

// The writer comes back with its header done, so the caller's next write must be the count of the
// entity list. After that list comes the count of the block definition list, which has to be there
// even when it is 0.
CJwwWriter DrawingWriter(uint32_t version = 700)
{
    CJwwWriter writer;
    writer.Header(CJwwWriter::MakeDrawingHeader(version));
    return writer;
}

// Gives the values of the common fields distinct numbers, so two fields read in the wrong order do
// not compare equal. The layer packs the group above the layer within it: 0x23 is group 2, layer
// 3, or 2 * 16 + 3 = 35.
tagJWWDATA SampleData(int16_t layer = 0x23)
{
    tagJWWDATA d;
    d.curveGroup = 7;
    d.lineType = 3;
    d.colour = 5;
    d.penWidth = 11;
    d.layer = layer;
    d.flags = 0x40;
    return d;
}

// Only x1 and x2 depend on the argument, so a test can tell which line landed in which slot:
// SampleSen(1) runs from (1, 2) to (4, 4), SampleSen(7) from (7, 2) to (10, 4).
tagJWWSEN SampleSen(double x)
{
    return {SampleData(), x, 2, x + 3, 4};
}

// Sets code, rotation and scale whatever the line type is. For a line type other than 100 they
// must read back as 0, so values that are not 0 here show whether the condition is kept.
tagJWWTEN SampleTen(uint8_t lineType)
{
    tagJWWTEN t;
    t.data = SampleData();
    t.data.lineType = lineType;
    t.x = 1.5;
    t.y = -2.5;
    t.temporary = 1;
    t.code = 12;
    t.rotation = 0.5;
    t.scale = 2;
    return t;
}

// Both strings hold characters outside ASCII, and the text mixes them with plain digits, so the
// comparison also covers the conversion of the strings and not just their lengths. Layer 0xF5 is
// group 15, layer 5, the highest group there is.
tagJWWMOJI SampleMoji()
{
    tagJWWMOJI m;
    m.data = SampleData(0xF5);
    m.x1 = 1;
    m.y1 = 2;
    m.x2 = 30;
    m.y2 = 2;
    m.textType = 2;
    m.width = 3;
    m.height = 3.5;
    m.spacing = 0.25;
    m.angle = 30;
    m.font = "ＭＳ ゴシック";
    m.text = "寸法 12.5ｍｍ";
    return m;
}

// Compares the fields shared by the classes. The pen width is in the file from version 351 on; for
// an older version the reader must leave 0 even though the sample holds 11.
void ExpectData(const tagJWWDATA& read, const tagJWWDATA& written, uint32_t version)
{
    EXPECT_EQ(read.curveGroup, written.curveGroup);
    EXPECT_EQ(read.lineType, written.lineType);
    EXPECT_EQ(read.colour, written.colour);
    EXPECT_EQ(read.penWidth, version >= 351 ? written.penWidth : 0);
    EXPECT_EQ(read.layer, written.layer);
    EXPECT_EQ(read.flags, written.flags);
}

void ExpectSen(const tagJWWSEN& read, const tagJWWSEN& written, uint32_t version)
{
    // The version matters to a line through its common fields alone; the four coordinates are the
    // same in all versions. They are compared exactly, since a stored double comes back bit for
    // bit.
    ExpectData(read.data, written.data, version);
    EXPECT_EQ(read.x1, written.x1);
    EXPECT_EQ(read.y1, written.y1);
    EXPECT_EQ(read.x2, written.x2);
    EXPECT_EQ(read.y2, written.y2);
}

void ExpectMoji(const tagJWWMOJI& read, const tagJWWMOJI& written, uint32_t version)
{
    ExpectData(read.data, written.data, version);
    EXPECT_EQ(read.x1, written.x1);
    EXPECT_EQ(read.y2, written.y2);
    EXPECT_EQ(read.textType, written.textType);
    EXPECT_EQ(read.width, written.width);
    EXPECT_EQ(read.height, written.height);
    EXPECT_EQ(read.spacing, written.spacing);
    EXPECT_EQ(read.angle, written.angle);
    EXPECT_EQ(read.font, written.font);
    EXPECT_EQ(read.text, written.text);
}

// What the version and the conditional fields leave of a point.
void ExpectTen(const tagJWWTEN& read, const tagJWWTEN& written, uint32_t version)
{
    ExpectData(read.data, written.data, version);
    EXPECT_EQ(read.x, written.x);
    EXPECT_EQ(read.y, written.y);
    EXPECT_EQ(read.temporary, written.temporary);
    // The condition is taken from the written point, not the one read, so a wrongly read line type
    // cannot also switch off the checks on the three conditional fields.
    const bool coded = written.data.lineType == 100;
    EXPECT_EQ(read.code, coded ? written.code : 0);
    EXPECT_EQ(read.rotation, coded ? written.rotation : 0);
    EXPECT_EQ(read.scale, coded ? written.scale : 0);
}

// One object of every class, written as the version lays it out, and read back.
struct tagONEOFEACH {
    // The values are given by position, so they depend on the order of the fields in tagJWWENKO:
    // centre (10, 20), radius 5, start 0.25, arc 1.5, tilt 0.125, flatness 0.5 and the full circle
    // word 0x80.
    tagJWWENKO enko{SampleData(), 10, 20, 5, 0.25, 1.5, 0.125, 0.5, 0x80};
    tagJWWTEN plainTen = SampleTen(1);
    tagJWWTEN codedTen = SampleTen(100);  // line type 100: with code, rotation and scale
    tagJWWSUNPOU sunpou;
    tagJWWSOLID rgbSolid{SampleData(), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, 0x00123456};
    tagJWWSOLID penSolid;
    // By position: reference point (5, 6), scales 2 and 3, rotation 0.75 and block number 9. Every
    // value differs, so swapped axes would show.
    tagJWWBLOCK block{SampleData(), 5, 6, 2, 3, 0.75, 9};
    // The number 9 is the one the block insert above refers to. The entities stay empty here
    // because the references exist after reading only; the nested line is written separately in
    // Write.
    tagJWWLIST list{SampleData(), 9, 1, "ブロック", {}};

    tagONEOFEACH()
    {
        sunpou.data = SampleData(0x11);
        sunpou.line = SampleSen(100);
        sunpou.text = SampleMoji();
        sunpou.sxfMode = 2;
        sunpou.ext1 = SampleSen(200);
        sunpou.ext2 = SampleSen(300);
        // Coded and plain points alternate because the coded ones take more bytes. A reader that
        // gave all four points the same length would lose its place in the middle of the
        // dimension.
        sunpou.points = {codedTen, plainTen, codedTen, plainTen};
        rgbSolid.data.colour = 10;  // colour 10: with its own RGB
        // The copy is made after the colour is set and keeps the RGB value 0x00123456 in memory.
        // With colour 3 that value is not stored, so the pen solid must read back with rgb 0.
        penSolid = rgbSolid;
        penSolid.data.colour = 3;
    }

    std::string Write(uint32_t version) const
    {
        CJwwWriter writer = DrawingWriter(version);
        // The count must match the calls up to the next BeginList, here ten objects. One too few
        // and the reader would take the tenth object's tag for the start of the block definition
        // list.
        writer.BeginList(10);
        writer.Data(SampleData());
        writer.Sen(SampleSen(1));
        writer.Enko(enko);
        writer.Ten(plainTen);
        writer.Ten(codedTen);
        writer.Moji(SampleMoji());
        writer.Sunpou(sunpou);
        writer.Solid(rgbSolid);
        writer.Solid(penSolid);
        writer.Block(block);
        writer.BeginList(1);
        // The second argument is the number of entries inside the definition. The line written
        // next is therefore that definition's entry and not another one in the outer list.
        writer.BeginBlockDef(list, 1);
        writer.Sen(SampleSen(7));
        return writer.Bytes();
    }
};

// Writes one object of each class in the version given by the parameter and reads it back before
// each test, so the tests just compare parts of m_written with m_result.
class JwwClassesTest : public testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override
    {
        m_result = ReadDocument(m_written.Write(GetParam()));
        // A fatal failure in SetUp keeps the test body from running, so the tests may index into
        // the tables of a document that was read successfully. The notes must be empty too, since
        // the samples hold nothing out of range.
        ASSERT_EQ(m_result.status, ELoadStatus::Ok);
        ASSERT_TRUE(m_result.notes.notes.empty());
    }

    const tagJWWDOCUMENT& Doc() const { return m_result.doc; }
    uint32_t Version() const { return GetParam(); }

    tagONEOFEACH m_written;
    tagREADRESULT m_result;
};

TEST_P(JwwClassesTest, EachObjectLandsInItsClassTable)
{
    const tagJWWDOCUMENT& doc = Doc();
    EXPECT_EQ(doc.entities.size(), 10u);
    EXPECT_EQ(doc.datas.size(), 1u);
    // One line is from the entity list and one from the block definition. The lines, text and
    // points of the dimension stay inside its own record and add nothing to the tables, which is
    // why there are two points and one text as well.
    EXPECT_EQ(doc.sens.size(), 2u);
    EXPECT_EQ(doc.enkos.size(), 1u);
    EXPECT_EQ(doc.tens.size(), 2u);
    EXPECT_EQ(doc.mojis.size(), 1u);
    EXPECT_EQ(doc.sunpous.size(), 1u);
    EXPECT_EQ(doc.solids.size(), 2u);
    EXPECT_EQ(doc.blocks.size(), 1u);
    EXPECT_EQ(doc.lists.size(), 1u);
    // Entry 4 is the coded point: after the data, line, arc and plain point it is the second of
    // its class, so its index in the table of points is 1.
    EXPECT_EQ(doc.entities[4], (tagJWWOBJREF{EJwwClass::Ten, 1}));
}

TEST_P(JwwClassesTest, DataLineArcAndPoints)
{
    const tagJWWDOCUMENT& doc = Doc();
    // The size is asserted because tens is indexed with [] further down, which does not check its
    // range; the tables read with at() would throw instead.
    ASSERT_EQ(doc.tens.size(), 2u);
    ExpectData(doc.datas.at(0), SampleData(), Version());
    ExpectSen(doc.sens.at(0), SampleSen(1), Version());
    const tagJWWENKO& e = doc.enkos.at(0);
    ExpectData(e.data, m_written.enko.data, Version());
    EXPECT_EQ(e.cx, 10);
    EXPECT_EQ(e.cy, 20);
    EXPECT_EQ(e.radius, 5);
    EXPECT_EQ(e.start, 0.25);
    EXPECT_EQ(e.arc, 1.5);
    EXPECT_EQ(e.tilt, 0.125);
    EXPECT_EQ(e.flatness, 0.5);
    EXPECT_EQ(e.fullCircle, 0x80u);
    ExpectTen(doc.tens[0], m_written.plainTen, Version());
    ExpectTen(doc.tens[1], m_written.codedTen, Version());
}

TEST_P(JwwClassesTest, TextWithItsStrings)
{
    ExpectMoji(Doc().mojis.at(0), SampleMoji(), Version());
}

// From 420 on a dimension also carries its SXF mode, two extension lines and four points.
TEST_P(JwwClassesTest, DimensionByVersion)
{
    const tagJWWSUNPOU& s = Doc().sunpous.at(0);
    const tagJWWSUNPOU& w = m_written.sunpou;
    ExpectData(s.data, w.data, Version());
    ExpectSen(s.line, w.line, Version());
    ExpectMoji(s.text, w.text, Version());
    if (Version() >= 420) {
        EXPECT_EQ(s.sxfMode, 2);
        ExpectSen(s.ext1, w.ext1, Version());
        ExpectSen(s.ext2, w.ext2, Version());
        for (int i = 0; i < 4; ++i)
            ExpectTen(s.points[i], w.points[i], Version());
    } else {
        // Below 420 the extra parts are not in the file, so they must keep their zeros although
        // the sample has mode 2, extension lines at 200 and 300 and four filled points.
        EXPECT_EQ(s.sxfMode, 0);
        EXPECT_EQ(s.ext1.x1, 0);
        EXPECT_EQ(s.points[3].x, 0);
    }
}

TEST_P(JwwClassesTest, SolidsAndBlockInsert)
{
    const tagJWWDOCUMENT& doc = Doc();
    ASSERT_EQ(doc.solids.size(), 2u);
    // Corner 2 is (1, 1) and corner 3 is (0, 1), so these two checks reach into the last two pairs
    // of the eight stored coordinates.
    EXPECT_EQ(doc.solids[0].corners[2].x, 1);
    EXPECT_EQ(doc.solids[0].corners[3].y, 1);
    EXPECT_EQ(doc.solids[0].rgb, 0x00123456u);
    EXPECT_EQ(doc.solids[1].rgb, 0u);  // not stored for other colours
    const tagJWWBLOCK& b = doc.blocks.at(0);
    ExpectData(b.data, m_written.block.data, Version());
    EXPECT_EQ(b.refX, 5);
    EXPECT_EQ(b.refY, 6);
    EXPECT_EQ(b.scaleX, 2);
    EXPECT_EQ(b.scaleY, 3);
    EXPECT_EQ(b.rotation, 0.75);
    EXPECT_EQ(b.number, 9u);
}

TEST_P(JwwClassesTest, BlockDefinitionWithItsList)
{
    const tagJWWDOCUMENT& doc = Doc();
    const tagJWWLIST& l = doc.lists.at(0);
    ExpectData(l.data, m_written.list.data, Version());
    EXPECT_EQ(l.number, 9u);
    EXPECT_EQ(l.referenced, 1u);
    EXPECT_EQ(l.name, "ブロック");
    // The line has index 1 because lines share one table across both lists, and index 0 went to
    // the one in the entity list.
    EXPECT_EQ(l.entities, (std::vector<tagJWWOBJREF>{{EJwwClass::Sen, 1}}));
    ExpectSen(doc.sens.at(1), SampleSen(7), Version());
    EXPECT_EQ(doc.blockDefs, (std::vector<tagJWWOBJREF>{{EJwwClass::List, 0}}));
}

// The values lie on both sides of the two layout changes: 230 and 300 have no pen width, 351 has
// it but the short dimension, and 420 and later have both.
INSTANTIATE_TEST_SUITE_P(Versions, JwwClassesTest, testing::Values(230u, 300u, 351u, 420u, 600u, 700u));

// The pen width word, from hand-written bytes: present from version 351 on, absent before.
TEST(JwwArchive, PenWidthWordDependsOnTheVersion)
{
    for (const uint32_t version : {300u, 351u}) {
        CJwwWriter writer = DrawingWriter(version);
        writer.BeginList(1).NewClassTag("CDataSen");
        // The fields go out one by one, without the writer's own line method, so the test does not
        // rest on the writer's idea of the layout. Curve group, line type and colour come first,
        // then the pen width if the version has it.
        writer.U32(1).U8(2).U16(3);
        if (version >= 351)
            writer.U16(4);
        writer.U16(5).U16(6).U16(7).Double(10).Double(20).Double(30).Double(40);
        writer.BeginList(0);
        const tagREADRESULT r = ReadDocument(writer.Bytes());
        ASSERT_EQ(r.status, ELoadStatus::Ok) << version;
        ASSERT_EQ(r.doc.sens.size(), 1u);
        const tagJWWSEN& s = r.doc.sens[0];
        EXPECT_EQ(s.data.penWidth, version >= 351 ? 4 : 0) << version;
        // The layer word 5 comes before the group word 6, giving 6 * 16 + 5 = 101. Reading a pen
        // width in version 300 would shift the words by one and give 7 * 16 + 6 = 118.
        EXPECT_EQ(s.data.layer, 6 * 16 + 5) << version;
        EXPECT_EQ(s.data.flags, 7) << version;
        EXPECT_EQ(s.x1, 10) << version;
        EXPECT_EQ(s.y2, 40) << version;
    }
}

// The parameter chooses how class tags are written, false for the WORD form and true for the DWORD
// form. The expected indices and references are the same for both.
class JwwLoadMapTest : public testing::TestWithParam<bool> {};

// Indices: 1 CDataSen class, 2 and 3 lines, 4 CDataEnko class, 5 arc, 6 CDataList class,
// 7 the definition, 8 its line. The same line is listed twice, the definition refers to a line
// of the entity list, and the definition list to the arc.
TEST_P(JwwLoadMapTest, OneLoadMapSpansBothLists)
{
    CJwwWriter writer = DrawingWriter();
    writer.SetBigTags(GetParam());
    writer.BeginList(4);
    // The writer returns the index it gave the object. The first line gets 2 because its class,
    // new in the archive, took 1; the second line reuses the class and takes just one more index.
    EXPECT_EQ(writer.Sen(SampleSen(1)), 2u);
    EXPECT_EQ(writer.Sen(SampleSen(2)), 3u);
    EXPECT_EQ(writer.Enko({}), 5u);
    writer.BackRef(2);
    writer.BeginList(2);
    // The definition counts two entries, the line and the reference to object 3. The reference to
    // object 5 comes after them and is therefore the second entry of the outer list.
    EXPECT_EQ(writer.BeginBlockDef({}, 2), 7u);
    EXPECT_EQ(writer.Sen(SampleSen(3)), 8u);
    writer.BackRef(3);
    writer.BackRef(5);

    const tagREADRESULT r = ReadDocument(writer.Bytes());
    ASSERT_EQ(r.status, ELoadStatus::Ok);
    const tagJWWOBJREF sen0{EJwwClass::Sen, 0}, sen1{EJwwClass::Sen, 1}, sen2{EJwwClass::Sen, 2};
    const tagJWWOBJREF enko0{EJwwClass::Enko, 0}, list0{EJwwClass::List, 0};
    EXPECT_EQ(r.doc.entities, (std::vector<tagJWWOBJREF>{sen0, sen1, enko0, sen0}));
    // The second entry is an arc. The reader keeps whatever class the definition list refers to,
    // so code that walks blockDefs must check cls before using the index on the table of lists.
    EXPECT_EQ(r.doc.blockDefs, (std::vector<tagJWWOBJREF>{list0, enko0}));
    ASSERT_EQ(r.doc.lists.size(), 1u);
    EXPECT_EQ(r.doc.lists[0].entities, (std::vector<tagJWWOBJREF>{sen2, sen1}));
    // Each object is stored once, however often it is listed.
    ASSERT_EQ(r.doc.sens.size(), 3u);
    EXPECT_EQ(r.doc.sens[1].x1, 2);
    EXPECT_EQ(r.doc.enkos.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(TagForms, JwwLoadMapTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DwordTags" : "WordTags"; });

TEST(JwwArchive, DefinitionMayReferToItselfAndNest)
{
    CJwwWriter writer = DrawingWriter();
    writer.BeginList(0);
    writer.BeginList(1);
    // The count of 2 covers the reference to itself and the inner definition; the line belongs to
    // the inner one.
    const uint32_t outer = writer.BeginBlockDef({SampleData(), 1, 0, "outer", {}}, 2);
    writer.BackRef(outer);  // the definition has its index before its fields
    writer.BeginBlockDef({SampleData(), 2, 0, "inner", {}}, 1);
    writer.Sen(SampleSen(1));

    const tagREADRESULT r = ReadDocument(writer.Bytes());
    ASSERT_EQ(r.status, ELoadStatus::Ok);
    ASSERT_EQ(r.doc.lists.size(), 2u);
    EXPECT_EQ(r.doc.lists[0].name, "outer");
    // The outer definition is stored before its entries are read, so it has index 0 and the inner
    // one 1. Storing it afterwards would leave the reference to itself without a target.
    EXPECT_EQ(r.doc.lists[0].entities,
              (std::vector<tagJWWOBJREF>{{EJwwClass::List, 0}, {EJwwClass::List, 1}}));
    EXPECT_EQ(r.doc.lists[1].name, "inner");
    EXPECT_EQ(r.doc.lists[1].entities, (std::vector<tagJWWOBJREF>{{EJwwClass::Sen, 0}}));
    // The nested definition is reached through the outer one and does not appear in the top list.
    EXPECT_EQ(r.doc.blockDefs, (std::vector<tagJWWOBJREF>{{EJwwClass::List, 0}}));
}

// Definitions nested n deep, each holding the next.
std::string NestedDefinitions(int n)
{
    CJwwWriter writer = DrawingWriter();
    writer.BeginList(0);
    writer.BeginList(1);
    // All but the last definition count one entry, the next definition, and the last counts none.
    // For n = 3 the counts are 1, 1, 0.
    for (int i = 0; i < n; ++i)
        writer.BeginBlockDef({}, i + 1 < n ? 1 : 0);
    return writer.Bytes();
}

TEST(JwwArchive, NestingIsBoundedAt32Definitions)
{
    // 32 is the deepest nesting accepted and 33 the first refused. The 5000 levels must end with
    // the same status, so the depth is limited before the recursion can use up the stack.
    EXPECT_EQ(ReadDocument(NestedDefinitions(32)).status, ELoadStatus::Ok);
    EXPECT_EQ(ReadDocument(NestedDefinitions(33)).status, ELoadStatus::TooDeep);
    EXPECT_EQ(ReadDocument(NestedDefinitions(5000)).status, ELoadStatus::TooDeep);
}

// Each text keeps its own font, whether it repeats the previous one's or not.
TEST(JwwArchive, TextsKeepTheirFonts)
{
    // Covers a change of font, a repeat, an empty name and the return to an earlier one. The empty
    // name must stay empty and not take over the font before it.
    const char* fonts[] = {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ 明朝", "", "ＭＳ ゴシック"};
    CJwwWriter writer = DrawingWriter();
    writer.BeginList(static_cast<uint32_t>(std::size(fonts)));
    for (const char* font : fonts) {
        tagJWWMOJI moji = SampleMoji();
        moji.font = font;
        // The font is part of the text, so a text paired with another entry's font is noticed as
        // well.
        moji.text = std::string("文字") + font;
        writer.Moji(moji);
    }
    writer.BeginList(0);
    const tagREADRESULT r = ReadDocument(writer.Bytes());
    ASSERT_EQ(r.status, ELoadStatus::Ok);
    ASSERT_EQ(r.doc.mojis.size(), std::size(fonts));
    for (size_t i = 0; i < std::size(fonts); ++i) {
        EXPECT_EQ(r.doc.mojis[i].font, fonts[i]) << i;
        EXPECT_EQ(r.doc.mojis[i].text, std::string("文字") + fonts[i]) << i;
    }
}

TEST(JwwArchive, NullEntriesAreSkippedAndNoted)
{
    CJwwWriter writer = DrawingWriter();
    // Null entries count towards the 3 entries announced, yet leave no reference behind: the one
    // line is the whole result.
    writer.BeginList(3).Null();
    writer.Sen(SampleSen(1));
    writer.U16(0x7FFF).U32(0);  // the DWORD form of null
    writer.BeginList(0);
    const tagREADRESULT r = ReadDocument(writer.Bytes());
    ASSERT_EQ(r.status, ELoadStatus::Ok);
    EXPECT_EQ(r.doc.entities, (std::vector<tagJWWOBJREF>{{EJwwClass::Sen, 0}}));
    EXPECT_EQ(r.notes.Count("jww.null-object"), 2);
}

TEST(JwwArchive, LayerAndGroupAboveFifteenAreMaskedAndNoted)
{
    const struct {
        uint16_t layerWord, groupWord;
        int16_t layer;
        // Each word keeps its low four bits. Layer 3 with group 20 gives 20 & 15 = 4, so 4 * 16 +
        // 3 = 67. In the last case both words are out of range, but the object is noted once.
        long notes;
    } cases[] = {{5, 15, 245, 0}, {3, 20, 4 * 16 + 3, 1}, {0x13, 1, 16 + 3, 1}, {0xFFFF, 0xFFFF, 255, 1}};
    for (const auto& c : cases) {
        CJwwWriter writer = DrawingWriter();
        // The tag and the fields are written separately so that the raw layer and group words can
        // be chosen; the four doubles complete the line.
        writer.BeginList(1).ObjectTag(EJwwClass::Sen);
        writer.DataFields(SampleData(), c.layerWord, c.groupWord).Double(0).Double(0).Double(1).Double(1);
        writer.BeginList(0);
        const tagREADRESULT r = ReadDocument(writer.Bytes());
        ASSERT_EQ(r.status, ELoadStatus::Ok);
        EXPECT_EQ(r.doc.sens[0].data.layer, c.layer) << c.layerWord << "/" << c.groupWord;
        EXPECT_EQ(r.notes.Count("jww.layer-out-of-range"), c.notes) << c.layerWord << "/" << c.groupWord;
    }
}

// One malformed archive and the status it must give. The function adds to a writer that already
// holds a valid drawing header.
struct tabARCHIVEFAULT {
    const char* name;
    std::function<void(CJwwWriter&)> write;  // everything after the header
    ELoadStatus status;
};

const std::vector<tabARCHIVEFAULT>& ArchiveFaults()
{
    // Most cases with a bad tag are followed by filler bytes, so that the expected status comes
    // from the tag itself and not from the end of the data. The records are built once and stay
    // valid for the whole run.
    static const std::vector<tabARCHIVEFAULT> faults = {
        {"unknown class", [](CJwwWriter& w) { w.BeginList(1).NewClassTag("CDataFoo").Fill(64, 0); },
         ELoadStatus::BadClass},
        {"class name of 64 characters",
         [](CJwwWriter& w) { w.BeginList(1).NewClassTag(std::string(64, 'C')).Fill(64, 0); }, ELoadStatus::BadClass},
        {"class name cut", [](CJwwWriter& w) { w.BeginList(1).U16(0xFFFF).U16(600).U16(8).Raw("CDa"); },
         ELoadStatus::Truncated},
        {"back-reference to an index never read",
         [](CJwwWriter& w) {
             w.BeginList(2).Sen(SampleSen(1));
             w.BackRef(3);
         },
         ELoadStatus::BadIndex},
        {"back-reference to a class",
         [](CJwwWriter& w) {
             w.BeginList(2).Sen(SampleSen(1));
             w.BackRef(1);
         },
         ELoadStatus::BadIndex},
        {"back-reference in the first entry", [](CJwwWriter& w) { w.BeginList(1).BackRef(1); },
         ELoadStatus::BadIndex},
        {"class tag naming an object",
         [](CJwwWriter& w) {
             // 0x8002 is a class tag for index 2, which holds the line and not a class. The bytes
             // after it make up a complete line, leaving the tag as the one thing wrong.
             w.BeginList(2).Sen(SampleSen(1));
             w.U16(0x8002).DataFields(SampleData()).Fill(32, 0);
         },
         ELoadStatus::BadIndex},
        {"class tag zero", [](CJwwWriter& w) { w.BeginList(1).U16(0x8000).Fill(64, 0); }, ELoadStatus::BadIndex},
        {"dword class tag never read", [](CJwwWriter& w) { w.BeginList(1).U16(0x7FFF).U32(0x80000009).Fill(64, 0); },
         ELoadStatus::BadIndex},
        {"dword tag cut", [](CJwwWriter& w) { w.BeginList(1).U16(0x7FFF).U16(0); }, ELoadStatus::Truncated},
        {"object cut",
         [](CJwwWriter& w) { w.BeginList(1).ObjectTag(EJwwClass::Sen); w.DataFields(SampleData()).Double(1); },
         ELoadStatus::Truncated},
        {"fewer entries than counted",
         [](CJwwWriter& w) {
             w.BeginList(2).Sen(SampleSen(1));
         },
         ELoadStatus::Truncated},
        {"no block definition list", [](CJwwWriter& w) { w.BeginList(0); }, ELoadStatus::Truncated},
        {"word count beyond the file", [](CJwwWriter& w) { w.BeginList(1000).Fill(100, 0); },
         ELoadStatus::Truncated},
        {"dword count beyond the file", [](CJwwWriter& w) { w.BeginList(0xFFFFFFFF).Fill(100, 0); },
         ELoadStatus::Truncated},
        {"nested count beyond the file",
         [](CJwwWriter& w) {
             w.BeginList(0).BeginList(1);
             // The huge count sits inside a definition, so the nested list has to cope with it
             // just like the two outer lists.
             w.BeginBlockDef({}, 0x7FFFFFFF);
             w.Fill(100, 0);
         },
         ELoadStatus::Truncated},
        {"definition name beyond the file",
         [](CJwwWriter& w) {
             w.BeginList(1).ObjectTag(EJwwClass::List);
             // The name's length goes through its longer forms: the byte 0xFF announces a WORD,
             // and 0xFFFF there announces a DWORD, here 0xFFFFFF00, far more than the file holds.
             w.DataFields(SampleData()).U32(1).U32(0).U32(0).U8(0xFF).U16(0xFFFF).U32(0xFFFFFF00);
         },
         ELoadStatus::Truncated},
        {"text beyond the file",
         [](CJwwWriter& w) {
             w.BeginList(1).ObjectTag(EJwwClass::Moji);
             // The filler stands for the fields before the strings: four coordinates of 8 bytes,
             // the 4 bytes of the text type and four more doubles, 68 bytes in all. The font is
             // valid, and the text then claims 40000 bytes.
             w.DataFields(SampleData()).Fill(4 * 8 + 4 + 4 * 8, 0).String("font").U8(0xFF).U16(40000);
         },
         ELoadStatus::Truncated},
    };
    return faults;
}

// Test names show the case, not the bytes of the record.
void PrintTo(const tabARCHIVEFAULT& c, std::ostream* os)
{
    *os << c.name;
}

class JwwArchiveFaultTest : public testing::TestWithParam<tabARCHIVEFAULT> {};

TEST_P(JwwArchiveFaultTest, FailsWithItsStatus)
{
    CJwwWriter writer = DrawingWriter();
    GetParam().write(writer);
    // Compares the names of the statuses, so a failing case prints readable words instead of
    // numbers.
    EXPECT_EQ(LoadStatusName(ReadDocument(writer.Bytes()).status), LoadStatusName(GetParam().status));
}

INSTANTIATE_TEST_SUITE_P(Faults, JwwArchiveFaultTest, testing::ValuesIn(ArchiveFaults()), FCaseName());

// Every copy cut inside the object lists ends inside a structure.
TEST(JwwArchive, EveryCutInsideTheListsIsTruncated)
{
    // Version 420 brings in the long form of the dimension, with its extension lines and points,
    // so the cuts fall inside those as well.
    CJwwWriter writer = DrawingWriter(420);
    const size_t headerSize = writer.Bytes().size();
    writer.BeginList(4);
    writer.Moji(SampleMoji());
    writer.Ten(SampleTen(100));
    tagJWWSUNPOU sunpou;
    sunpou.text = SampleMoji();
    writer.Sunpou(sunpou);
    // Object 2 is the text, index 1 being its class. The reference lets a cut fall inside a plain
    // back-reference too.
    writer.BackRef(2);
    writer.BeginList(1);
    writer.BeginBlockDef({SampleData(), 1, 0, "def", {}}, 2);
    writer.Solid({});
    writer.Block({});
    const std::string& bytes = writer.Bytes();
    // The whole archive must read well first; otherwise the failures below could have another
    // cause than the cut.
    ASSERT_EQ(ReadDocument(bytes).status, ELoadStatus::Ok);
    // Starts at the end of the header, where even the first count is missing, and goes on to one
    // byte short of the full length.
    for (size_t n = headerSize; n < bytes.size(); ++n)
        EXPECT_EQ(ReadDocument(bytes.substr(0, n)).status, ELoadStatus::Truncated) << "cut at " << n;
}

TEST(JwwArchive, SymbolFileListsFollowTheShortHeader)
{
    CJwwWriter writer;
    writer.Header(CJwwWriter::MakeSymbolHeader(600));
    // The lists have the same form as in a drawing. A reader that expected the drawing header
    // would take these bytes for header fields and miss the line.
    writer.BeginList(1);
    writer.Sen(SampleSen(1));
    writer.BeginList(0);
    const tagREADRESULT r = ReadDocument(writer.Bytes());
    ASSERT_EQ(r.status, ELoadStatus::Ok);
    EXPECT_TRUE(r.doc.header.bSymbol);
    EXPECT_EQ(r.doc.entities.size(), 1u);
}

TEST(JwwArchive, EveryCorpusFileDecodes)
{
    const auto files = CorpusFiles("jww", {".jww", ".jws"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    for (const auto& path : files) {
        const tagREADRESULT r = ReadDocument(ReadWholeFile(path));
        // A failed read ends the test at that file, because the checks below need a document. The
        // other checks let the loop go on to the next file.
        ASSERT_EQ(r.status, ELoadStatus::Ok) << path.filename();
        EXPECT_TRUE(IsAcceptedJwwVersion(r.doc.header.version)) << path.filename();
        EXPECT_FALSE(r.doc.entities.empty()) << path.filename();
        // The reader itself accepts other classes in this list, so this checks a property of the
        // real files and not a rule of the format code.
        for (const tagJWWOBJREF& def : r.doc.blockDefs)
            EXPECT_EQ(def.cls, EJwwClass::List) << path.filename();
    }
}

}  // namespace
