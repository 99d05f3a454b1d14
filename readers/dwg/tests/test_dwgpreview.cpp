// The DWG version tag and the preview reader on written files (entries, header checks, colour
// tables, the black-background swap, truncations) and on every corpus DWG.
#include "readers/dwg/dwgpreview.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "readers/dwg/tests/dwgwriter.h"
#include "tests/casename.h"
#include "tests/corpusfiles.h"

namespace {

// Builds small DWG files in memory, runs them through the version and preview readers and checks
// what comes back. RampDib makes a valid bitmap, a test varies or spoils part of it, DibDwg or
// WriteTestDwg wraps it as file bytes, and Read returns the reader's verdict with the preview it
// filled. Refusals supplies the rows of the parameterised refusal test, where IsEmpty checks that
// nothing is left behind. The corpus test goes a step further and converts the stored bitmap to a
// picture.
struct tagREAD {
    bool ok = false;
    tagDWGPREVIEW preview;
};

tagREAD Read(const std::string& bytes, bool blackBackground = false)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    tagREAD r;
    r.ok = ReadDwgPreview(file, blackBackground, r.preview);
    return r;
}

bool IsEmpty(const tagDWGPREVIEW& p)
{
    return p.colours.empty() && p.pixels.empty() && p.png.empty() && p.header.width == 0;
}

// An 8-bit DIB of the given size with a grey ramp table of n entries and pixels i % n.
tagTESTDIB RampDib(int32_t width, int32_t height, uint16_t bitCount = 8, uint32_t colours = 4)
{
    tagTESTDIB d;
    d.width = width;
    d.height = height;
    d.bitCount = bitCount;
    d.coloursUsed = colours;
    for (uint32_t i = 0; i < colours; ++i)
        d.colours.push_back(0x00010101u * (i * 40));
    // A negative height marks a top-down bitmap, so its magnitude gives the row count. Rows count
    // with their padding: 5 pixels at 8 bits take 8 bytes, and 3 rows make 24.
    const int64_t bytes = DibRowBytes(width, bitCount) * (height < 0 ? -height : height);
    // The bytes cycle through 0 to 3 whatever the bit count or table size, padding included.
    for (int64_t i = 0; i < bytes; ++i)
        d.pixels.push_back(static_cast<uint8_t>(i % 4));
    return d;
}

std::string DibDwg(const tagTESTDIB& dib)
{
    return WriteTestDwg({{1, std::string(80, 'h')}, {2, WriteTestDib(dib)}});
}

TEST(DwgVersion, TagAndNumber)
{
    // The text is the first six characters, so "AC1.40 r1.4" gives "AC1.40". The number needs four
    // digits after AC: a letter or dot among them gives 0 while the read still succeeds. Five
    // characters or another prefix fail.
    const struct {
        std::string bytes;
        bool ok;
        std::string text;
        int number;
    } cases[] = {
        {"AC1015\0\0\0\0", true, "AC1015", 1015},
        {"AC1032", true, "AC1032", 1032},
        {"AC1.40 r1.4", true, "AC1.40", 0},
        {"AC10a9", true, "AC10a9", 0},
        {"AB1015", false, "", 0},
        {"AC101", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cases) {
        CFileA file;
        file.OpenMemory(c.bytes.data(), c.bytes.size());
        tagDWGVERSION v;
        EXPECT_EQ(ReadDwgVersion(file, v), c.ok) << c.bytes;
        EXPECT_EQ(v.text, c.text) << c.bytes;
        EXPECT_EQ(v.number, c.number) << c.bytes;
    }
}

TEST(DwgPreview, ReadsTheDibAsStored)
{
    const tagTESTDIB dib = RampDib(5, 3);
    const tagREAD r = Read(DibDwg(dib));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.preview.header.width, 5);
    EXPECT_EQ(r.preview.header.height, 3);
    EXPECT_EQ(r.preview.header.bitCount, 8);
    EXPECT_EQ(r.preview.header.planes, 1);
    EXPECT_EQ(r.preview.colours, dib.colours);
    EXPECT_EQ(r.preview.pixels, dib.pixels);
    EXPECT_TRUE(r.preview.png.empty());
}

TEST(DwgPreview, PixelArrayHasPaddedRows)
{
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits are 15 bytes and take 16, 10
    // pixels at 1 bit are 2 bytes and take 4.
    const struct {
        uint16_t bitCount;
        int32_t width;
        size_t rowBytes;
    } cases[] = {{8, 5, 8}, {1, 10, 4}, {24, 5, 16}, {4, 5, 4}, {32, 3, 12}, {16, 3, 8}};
    for (const auto& c : cases) {
        const tagREAD r = Read(DibDwg(RampDib(c.width, 2, c.bitCount, c.bitCount <= 8 ? 2 : 0)));
        ASSERT_TRUE(r.ok) << c.bitCount;
        EXPECT_EQ(r.preview.pixels.size(), c.rowBytes * 2) << c.bitCount << " bits, width " << c.width;
    }
}

TEST(DwgPreview, BlackBackgroundSwapsPureBlackAndWhite)
{
    // The near-black and near-white entries must stay, since only exact matches are swapped. The
    // second black at the end shows that the swap does not stop at the first match.
    const std::vector<uint32_t> stored = {0x00000000, 0x00FFFFFF, 0x00FF0000, 0x00010101, 0x00FEFEFE, 0x00000000};
    const std::vector<uint32_t> swapped = {0x00FFFFFF, 0x00000000, 0x00FF0000, 0x00010101, 0x00FEFEFE, 0x00FFFFFF};
    tagTESTDIB dib = RampDib(4, 2, 8, 6);
    dib.colours = stored;
    const std::string bytes = DibDwg(dib);
    EXPECT_EQ(Read(bytes, false).preview.colours, stored);
    EXPECT_EQ(Read(bytes, true).preview.colours, swapped);
}

TEST(DwgPreview, MissingColourCountReadsTheFullTable)
{
    tagTESTDIB dib = RampDib(4, 2, 4, 16);
    dib.coloursUsed = 0;
    tagREAD r = Read(DibDwg(dib));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.preview.colours, dib.colours);
    // Only 4 of the 16 entries there: the pixels would be taken from the table.
    dib.colours.resize(4);
    dib.pixels.clear();
    EXPECT_FALSE(Read(DibDwg(dib)).ok);
}

TEST(DwgPreview, PngEntryIsHandedBackWhenThereIsNoDib)
{
    const std::string png = "\x89PNG\r\n\x1a\n-rest-of-png";
    tagREAD r = Read(WriteTestDwg({{1, std::string(80, 'h')}, {6, png}}, "AC1027"));
    ASSERT_TRUE(r.ok);
    // What follows the signature is plain text, so an equal result means the entry is passed on
    // byte for byte without being decoded.
    EXPECT_EQ(std::string(r.preview.png.begin(), r.preview.png.end()), png);
    EXPECT_TRUE(r.preview.pixels.empty());
    // With both, the DIB is read.
    r = Read(WriteTestDwg({{6, png}, {2, WriteTestDib(RampDib(2, 2))}}));
    ASSERT_TRUE(r.ok);
    // The PNG entry stands first in this file, so the choice goes by the kind of entry and not by
    // its position.
    EXPECT_TRUE(r.preview.png.empty());
    EXPECT_EQ(r.preview.header.width, 2);
}

// Of several bitmaps the one with the most pixels shows, the first of them on a tie; one whose
// header or pixels do not read gives way to the next.
TEST(DwgPreview, ShowsTheBitmapWithTheMostPixels)
{
    auto broken = [](tagTESTDIB d, void (*change)(tagTESTDIB&)) {
        change(d);
        return d;
    };
    // picture and sameSize both have 40 pixels and blank has 24; their widths and table sizes
    // differ, so the result shows which one was picked.
    const tagTESTDIB picture = RampDib(8, 5, 8, 4);
    const tagTESTDIB blank = RampDib(6, 4, 8, 1);
    const tagTESTDIB sameSize = RampDib(5, 8, 8, 2);
    // The top-down row has 3 * 20 = 60 pixels against 24; counted with its sign, -60 would lose.
    // In the last two rows the larger bitmap is the unreadable one, so the smaller can only show
    // by the fallback.
    const struct {
        const char* name;
        std::vector<tagTESTDIB> dibs;
        int32_t width;  // of the one shown
        uint32_t colours;
    } cases[] = {
        {"picture, then a smaller blank", {picture, blank}, 8, 4},
        {"blank, then the picture", {blank, picture}, 8, 4},
        {"a tie keeps the first", {sameSize, picture}, 5, 2},
        {"top-down counts its rows", {blank, RampDib(3, -20, 8, 3)}, 3, 3},
        {"a header that does not read", {broken(picture, [](tagTESTDIB& d) { d.headerSize = 12; }), blank}, 6, 1},
        {"pixels that do not read", {blank, broken(picture, [](tagTESTDIB& d) { d.pixels.resize(4); })}, 6, 1},
    };
    for (const auto& c : cases) {
        std::vector<tagTESTENTRY> entries{{1, std::string(80, 'h')}};
        for (const tagTESTDIB& dib : c.dibs)
            entries.push_back({2, WriteTestDib(dib)});
        const tagREAD r = Read(WriteTestDwg(entries));
        ASSERT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.preview.header.width, c.width) << c.name;
        EXPECT_EQ(r.preview.colours.size(), c.colours) << c.name;
    }
}

// Files that must give no preview, and leave it empty.
struct tagREFUSAL {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const tagREFUSAL& r, std::ostream* os)
{
    *os << r.name;
}

tagTESTDIB With(tagTESTDIB d, void (*change)(tagTESTDIB&))
{
    change(d);
    return d;
}

std::vector<tagREFUSAL> Refusals()
{
    const std::string png = "\x89PNG\r\n\x1a\n";
    const std::string dib = WriteTestDib(RampDib(5, 3));
    // The bitmap rows start from the 5 by 3 ramp, which reads correctly elsewhere, so a refusal
    // comes from the one thing changed. huge_size asks for 2^40 bytes, which would wrap to 0 in
    // 32-bit arithmetic and seem to fit. png is exactly 8 bytes, so the -8 in png_size_0 brings
    // its stated size to 0.
    std::vector<tagREFUSAL> rows = {
        {"metafile_only", WriteTestDwg({{1, std::string(80, 'h')}, {3, std::string(64, 'w')}})},
        {"header_only", WriteTestDwg({{1, std::string(80, 'h')}})},
        {"no_entries", WriteTestDwg({})},
        {"dib_start_zero", WriteTestDwg({{2, dib, 0, 0, true}})},
        {"header_size_41", DibDwg(With(RampDib(5, 3), [](tagTESTDIB& d) { d.headerSize = 41; }))},
        {"header_size_12", DibDwg(With(RampDib(5, 3), [](tagTESTDIB& d) { d.headerSize = 12; }))},
        {"bit_count_0", DibDwg(With(RampDib(5, 3), [](tagTESTDIB& d) { d.bitCount = 0; }))},
        {"bit_count_3", DibDwg(With(RampDib(5, 3), [](tagTESTDIB& d) { d.bitCount = 3; }))},
        {"colours_257", DibDwg(With(RampDib(5, 3, 8, 257), [](tagTESTDIB&) {}))},
        {"width_0", DibDwg(With(RampDib(5, 3), [](tagTESTDIB& d) { d.width = 0; }))},
        {"width_negative", DibDwg(With(RampDib(5, 3), [](tagTESTDIB& d) { d.width = -5; }))},
        {"height_0", DibDwg(With(RampDib(5, 3), [](tagTESTDIB& d) { d.height = 0; }))},
        {"pixels_beyond_end", DibDwg(With(RampDib(5, 3), [](tagTESTDIB& d) { d.pixels.pop_back(); }))},
        {"huge_size", DibDwg(With(RampDib(5, 3), [](tagTESTDIB& d) { d.width = d.height = 1 << 20; }))},
        {"dib_beyond_end", WriteTestDwg({{2, dib, 1 << 20}})},
        {"png_beyond_end", WriteTestDwg({{6, png, 0, 1}})},
        {"png_size_0", WriteTestDwg({{6, png, 0, -8}})},
        {"png_start_beyond_end", WriteTestDwg({{6, png, 1 << 20}})},
    };
    std::string pointerBeyond = WriteTestDwg({{2, dib}});
    pointerBeyond[13] = '\x7F';
    rows.push_back({"pointer_beyond_end", pointerBeyond});
    // Keeps 97 bytes, which ends the file inside its list of two entries.
    rows.push_back({"entries_cut", WriteTestDwg({{1, ""}, {2, dib}}).substr(0, 0x40 + 21 + 12)});
    return rows;
}

class DwgPreviewRefusal : public ::testing::TestWithParam<tagREFUSAL> {};

TEST_P(DwgPreviewRefusal, GivesNoPreview)
{
    for (bool black : {false, true}) {
        const tagREAD r = Read(GetParam().bytes, black);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(IsEmpty(r.preview));
    }
}

// Refusals() runs while tests are being registered, before a test body starts. GoogleTest needs
// the names from FCaseName to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, DwgPreviewRefusal, ::testing::ValuesIn(Refusals()), FCaseName());

TEST(DwgPreview, EveryTruncationIsRefused)
{
    // One file ends in a bitmap, the other in a PNG entry. The forty 'p' bytes carry no PNG
    // signature and must still be accepted, so the reader is not expected to check for one.
    for (const std::string& full : {DibDwg(RampDib(7, 5)), WriteTestDwg({{6, std::string(40, 'p')}})}) {
        // Guards the loop: if the whole file were refused, the shorter ones would pass without
        // proving anything about truncation.
        ASSERT_TRUE(Read(full).ok);
        // Runs from the empty file to one byte short of the whole, so losing the last byte alone
        // must also be refused.
        for (size_t n = 0; n < full.size(); ++n) {
            const tagREAD r = Read(full.substr(0, n));
            EXPECT_FALSE(r.ok) << n;
            EXPECT_TRUE(IsEmpty(r.preview)) << n;
        }
    }
}

// What the corpus README states for each DWG: a BMP preview of a size, a PNG, or none.
struct tagCORPUSDWG {
    const char* file;
    int number;  // the version number; previews are read from 1012 on
    int32_t width, height;  // BMP preview size; 0 for none
    bool png;
};

// A recent version does not promise a preview: ldwg_2018_Line.dwg has number 1032 and expects
// none. Width 0 with png false means that the read must fail.
constexpr tagCORPUSDWG kCorpusDwgs[] = {
    {"ezdxf_dim_radial_tutorial.dwg", 1027, 0, 0, true},
    {"fess_autocad_2000.dwg", 1015, 184, 91, false},
    {"fess_autocad_2004.dwg", 1018, 184, 91, false},
    {"fess_autocad_2007.dwg", 1021, 256, 129, false},
    {"fess_autocad_2013.dwg", 1027, 0, 0, true},
    {"fess_autocad_2018.dwg", 1032, 0, 0, true},
    {"fess_autocad_2024.dwg", 1032, 0, 0, true},
    {"fess_autocad_97_98.dwg", 1014, 184, 91, false},
    {"ldwg_2000_PolyLine2D.dwg", 1015, 0, 0, false},
    {"ldwg_2004_HatchG.dwg", 1018, 184, 113, false},
    {"ldwg_2010_gh209_1.dwg", 1024, 224, 140, false},
    {"ldwg_2018_Line.dwg", 1032, 0, 0, false},
    {"ldwg_example_2000.dwg", 1015, 184, 126, false},
    {"ldwg_example_2004.dwg", 1018, 216, 140, false},
    {"ldwg_example_2007.dwg", 1021, 672, 448, false},
    {"ldwg_example_2010.dwg", 1024, 672, 448, false},
    {"ldwg_example_2013.dwg", 1027, 0, 0, true},
    {"ldwg_example_2018.dwg", 1032, 0, 0, true},
    {"ldwg_example_r13.dwg", 1012, 216, 140, false},
    {"ldwg_r1.4_entities.dwg", 0, 0, 0, false},
    {"ldwg_r10_entities.dwg", 1006, 0, 0, false},
    {"ldwg_r14_v.dwg", 1014, 180, 116, false},
    {"ldwg_r2.6_dim.dwg", 1003, 0, 0, false},
    {"ldwg_sample_2000.dwg", 1015, 180, 88, false},
    {"ldwg_sample_2018.dwg", 1032, 0, 0, true},
    {"librecad_blockvisibility.dwg", 1032, 0, 0, true},
    {"librecad_dynblock_r2018.dwg", 1032, 0, 0, true},
};

TEST(DwgPreviewCorpus, EveryFileGivesTheStatedPreview)
{
    const auto files = CorpusFiles("dwg", {".dwg"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "dwg");
    // Catches a file added without a row; a row without its file fails at Open below.
    EXPECT_EQ(files.size(), std::size(kCorpusDwgs)) << "a corpus DWG without a row here";
    for (const tagCORPUSDWG& c : kCorpusDwgs) {
        SCOPED_TRACE(c.file);
        CFileA file;
        ASSERT_TRUE(file.Open((CorpusDir() / "dwg" / c.file).string()));
        tagDWGVERSION version;
        ASSERT_TRUE(ReadDwgVersion(file, version));
        EXPECT_EQ(version.number, c.number);
        tagDWGPREVIEW preview;
        const bool ok = ReadDwgPreview(file, false, preview);
        EXPECT_EQ(ok, c.width > 0 || c.png);
        if (c.png) {
            ASSERT_GE(preview.png.size(), 8u);
            EXPECT_EQ(std::memcmp(preview.png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
        }
        if (c.width == 0)
            continue;
        tagPICTURE picture;
        ASSERT_TRUE(DibToPicture(preview.header, preview.colours, preview.pixels, picture));
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        std::set<uint32_t> seen;
        for (size_t i = 0; i + 4 <= picture.bits.size(); i += 4) {
            uint32_t argb;
            std::memcpy(&argb, picture.bits.data() + i, 4);
            seen.insert(argb);
        }
        // The right dimensions would also hold for a picture decoded to one flat colour, so two
        // different pixel values are required.
        EXPECT_GE(seen.size(), 2u) << "blank preview";
    }
}

}  // namespace
