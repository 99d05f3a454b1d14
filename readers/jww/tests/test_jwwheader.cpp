// The JWW and JWS header: accepted versions, the version-dependent drawing layout, the symbol
// layout, the memo of a refused version and files that end inside the header.
#include <gtest/gtest.h>

#include "base/filea.h"
#include "readers/jww/jwwheader.h"
#include "readers/jww/tests/jwwwriter.h"

namespace {

// Written right behind a header. Reading it back as the next byte proves that the reader stopped
// exactly at the header's end, neither short nor beyond.
constexpr uint8_t kSentinel = 0x5A;

// The file belongs to the caller so that the test can go on reading where the header ended.
ELoadStatus ReadHeaderOf(std::string_view bytes, tagJWWHEADER& header, CFileA& file)
{
    file.OpenMemory(bytes.data(), bytes.size());
    return ReadJwwHeader(file, header);
}

TEST(JwwHeader, AcceptedVersions)
{
    // The refused values lie next to or between accepted ones, such as 229, 250, 350 and 601. This
    // pins the check to a list of known versions and rules out a simple range.
    const struct {
        uint32_t version;
        bool accepted;
    } cases[] = {{230, true},  {300, true},  {351, true},  {420, true},  {600, true},       {700, true},
                 {0, false},   {229, false}, {250, false}, {350, false}, {601, false}, {800, false},
                 {0xFFFFFFFF, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptedJwwVersion(c.version), c.accepted) << c.version;
}

// A header with a value of its own in every kept field.
tagJWWHEADER DistinctDrawingHeader(uint32_t version)
{
    // Values are derived from their indices so that a swapped group or a shifted table cannot
    // compare equal by chance. Group 5, for example, gets state 2, write layer 10, scale 60 and
    // protection 1, and its layer 3 gets state (5 + 3) % 4 = 0.
    tagJWWHEADER h = CJwwWriter::MakeDrawingHeader(version);
    h.memo = "平面図\r\n縮尺 1/100";
    h.paperCode = 8;
    h.writeGroup = 5;
    for (uint32_t g = 0; g < 16; ++g) {
        tagJWWLAYERGROUP& group = h.groups[g];
        group.state = g % 3;
        group.writeLayer = 15 - g;
        group.scale = 10.0 * (g + 1);
        group.protection = g % 2;
        for (uint32_t l = 0; l < 16; ++l)
            group.layerState[l] = (g + l) % 4;
    }
    for (uint32_t i = 0; i < 10; ++i)
        h.penColours[i] = 0x00102030 + i;
    // Versions before 420 do not store the SXF tables. Filling them here for such a version would
    // make ExpectSameHeader fail, since the values could not come back from the file.
    if (version >= 420) {
        for (uint32_t i = 0; i < 257; ++i)
            h.sxfColours[i] = 0x00400000 + i * 3;
        for (uint32_t i = 0; i < 33; ++i)
            h.sxfLineTypes[i] = {i % 11, 0.5 * i};
    }
    for (uint32_t i = 0; i < 10; ++i)
        h.textSizes[i] = {1.5 + i, 2.5 + i, 0.25 * i, i};
    return h;
}

void ExpectSameHeader(const tagJWWHEADER& read, const tagJWWHEADER& written)
{
    // These are EXPECT checks, so one run lists the wrong fields together, with the index for
    // table entries. The origin and the symbol extents are not compared here; the symbol test
    // checks them itself.
    EXPECT_EQ(read.bSymbol, written.bSymbol);
    EXPECT_EQ(read.version, written.version);
    EXPECT_EQ(read.memo, written.memo);
    EXPECT_EQ(read.paperCode, written.paperCode);
    EXPECT_EQ(read.writeGroup, written.writeGroup);
    for (int g = 0; g < 16; ++g) {
        EXPECT_EQ(read.groups[g].state, written.groups[g].state) << g;
        EXPECT_EQ(read.groups[g].writeLayer, written.groups[g].writeLayer) << g;
        EXPECT_EQ(read.groups[g].scale, written.groups[g].scale) << g;
        EXPECT_EQ(read.groups[g].protection, written.groups[g].protection) << g;
        EXPECT_EQ(read.groups[g].layerState, written.groups[g].layerState) << g;
    }
    EXPECT_EQ(read.penColours, written.penColours);
    EXPECT_EQ(read.sxfColours, written.sxfColours);
    for (int i = 0; i < 33; ++i) {
        EXPECT_EQ(read.sxfLineTypes[i].segments, written.sxfLineTypes[i].segments) << i;
        EXPECT_EQ(read.sxfLineTypes[i].first, written.sxfLineTypes[i].first) << i;
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(read.textSizes[i].width, written.textSizes[i].width) << i;
        EXPECT_EQ(read.textSizes[i].height, written.textSizes[i].height) << i;
        EXPECT_EQ(read.textSizes[i].spacing, written.textSizes[i].spacing) << i;
        EXPECT_EQ(read.textSizes[i].colour, written.textSizes[i].colour) << i;
    }
}

// The parameter is the format version, and each test of this class runs once per version listed at
// the instantiation.
class JwwDrawingHeaderTest : public testing::TestWithParam<uint32_t> {};

// Every kept value comes back, and the header ends where the first object list begins.
TEST_P(JwwDrawingHeaderTest, KeptValuesReadBackAndTheHeaderEndsOnTheList)
{
    const tagJWWHEADER written = DistinctDrawingHeader(GetParam());
    CJwwWriter writer;
    writer.Header(written).U8(kSentinel);
    CFileA file;
    tagJWWHEADER read;
    ASSERT_EQ(ReadHeaderOf(writer.Bytes(), read, file), ELoadStatus::Ok);
    ExpectSameHeader(read, written);
    EXPECT_EQ(file.ReadU8(), kSentinel);
}

// Every shorter copy of the header ends inside it.
TEST_P(JwwDrawingHeaderTest, EveryCutCopyIsTruncated)
{
    CJwwWriter writer;
    writer.Header(DistinctDrawingHeader(GetParam()));
    const std::string& bytes = writer.Bytes();
    // The cut starts at 0, so an empty file counts as truncated too, and stops one byte short of
    // the full header. A new file and header per round keep one failure from carrying over to the
    // next.
    for (size_t n = 0; n < bytes.size(); ++n) {
        CFileA file;
        tagJWWHEADER read;
        ASSERT_EQ(ReadHeaderOf(std::string_view(bytes).substr(0, n), read, file), ELoadStatus::Truncated) << "cut at " << n;
    }
}

// These are the versions that AcceptedVersions expects to be accepted. A newly accepted version
// belongs in both places, or its layout goes untested.
INSTANTIATE_TEST_SUITE_P(Versions, JwwDrawingHeaderTest, testing::Values(230u, 300u, 351u, 420u, 600u, 700u));

// Version 230 lacks the 16 bytes of step 13 and has 96 instead of 280 bytes at step 15; from
// 420 the SXF tables come on top.
TEST(JwwHeader, LayoutSizesDependOnTheVersion)
{
    // The size is returned signed so that differences between versions can be compared with plain
    // integers and may turn out negative.
    auto size = [](uint32_t version) {
        CJwwWriter writer;
        writer.Header(CJwwWriter::MakeDrawingHeader(version));
        return static_cast<long>(writer.Bytes().size());
    };
    // The two steps add 16 and 184 bytes, 200 in total.
    EXPECT_EQ(size(300) - size(230), 16 + (280 - 96));
    EXPECT_EQ(size(351), size(300));
    // The two tables take 257 * 8 + 33 * 16 = 2584 bytes. This is a lower bound, not an exact
    // size: the check asks for more than that.
    EXPECT_GT(size(420), size(351) + 257 * 8 + 33 * 16);
    EXPECT_EQ(size(700), size(420));
}

TEST(JwwHeader, SymbolHeaderHasItsVersionAtOffset200AndNoMemo)
{
    tagJWWHEADER written = CJwwWriter::MakeSymbolHeader(420);
    // These numbers are exact in binary, so the comparisons below can use EXPECT_EQ without a
    // tolerance.
    written.origin = {12.5, -3.25};
    written.symbolExtents = {-10, -20, 30, 40};
    CJwwWriter writer;
    writer.Header(written).U8(kSentinel);
    // 420 is 0x1A4, stored low byte first as A4 01 00 00. The explicit length of 4 is needed
    // because the string would otherwise end at the first zero byte.
    ASSERT_EQ(writer.Bytes().substr(200, 4), std::string("\xa4\x01\x00\x00", 4));

    CFileA file;
    tagJWWHEADER read;
    ASSERT_EQ(ReadHeaderOf(writer.Bytes(), read, file), ELoadStatus::Ok);
    EXPECT_TRUE(read.bSymbol);
    EXPECT_EQ(read.version, 420u);
    EXPECT_EQ(read.memo, "");
    EXPECT_EQ(read.origin.x, 12.5);
    EXPECT_EQ(read.origin.y, -3.25);
    EXPECT_EQ(read.symbolExtents.x1, -10);
    EXPECT_EQ(read.symbolExtents.y1, -20);
    EXPECT_EQ(read.symbolExtents.x2, 30);
    EXPECT_EQ(read.symbolExtents.y2, 40);
    EXPECT_EQ(file.ReadU8(), kSentinel);
}

// A refused version still gives its number and, for a drawing, its memo; nothing after them
// is read.
TEST(JwwHeader, RefusedVersionKeepsVersionAndMemo)
{
    // 500 and 250 are not accepted versions. A drawing and a symbol are both tried because they
    // keep the version in different places.
    tagJWWHEADER drawing = CJwwWriter::MakeDrawingHeader(500);
    drawing.memo = "題名\r\n説明";
    const tagJWWHEADER symbol = CJwwWriter::MakeSymbolHeader(250);
    for (const tagJWWHEADER& written : {drawing, symbol}) {
        CJwwWriter writer;
        // Since nothing follows the intro, a reader that went on after refusing the version would
        // report Truncated instead of BadVersion.
        writer.Intro(written);  // the rest of the file is missing
        CFileA file;
        tagJWWHEADER read;
        EXPECT_EQ(ReadHeaderOf(writer.Bytes(), read, file), ELoadStatus::BadVersion);
        EXPECT_EQ(read.version, written.version);
        EXPECT_EQ(read.memo, written.memo);
        EXPECT_EQ(read.bSymbol, written.bSymbol);
    }
}

TEST(JwwHeader, MemoMayBeUtf16)
{
    CJwwWriter writer;
    // The header is put together by hand to give the memo the UTF-16 form: the drawing's mark, the
    // version, the memo, then the usual body. The text must come back as UTF-8.
    writer.Raw("JwwData.").U32(600).Utf16String(u"図面\r\nメモ").Body(CJwwWriter::MakeDrawingHeader(600));
    CFileA file;
    tagJWWHEADER read;
    ASSERT_EQ(ReadHeaderOf(writer.Bytes(), read, file), ELoadStatus::Ok);
    EXPECT_EQ(read.memo, "図面\r\nメモ");
}

TEST(JwwHeader, MemoLongerThanTheFileIsTruncated)
{
    CJwwWriter writer;
    // 0xFF says that a 16-bit length follows, and 0xFFFF there says that a 32-bit one follows.
    // That one claims almost 4 GiB while five bytes are left, so the length has to be checked
    // against the file.
    writer.Raw("JwwData.").U32(700).U8(0xFF).U16(0xFFFF).U32(0xFFFFFFF0).Raw("short");
    CFileA file;
    tagJWWHEADER read;
    EXPECT_EQ(ReadHeaderOf(writer.Bytes(), read, file), ELoadStatus::Truncated);
    // The version stands before the memo, so it is kept although the memo fails.
    EXPECT_EQ(read.version, 700u);
}

}  // namespace
