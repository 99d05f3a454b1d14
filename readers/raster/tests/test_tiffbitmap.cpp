// Bilevel TIFF reading: the A0 limit, files written by libtiff in every coding, the files that
// are refused, scanlines that fail, silence on the terminal, and every corpus TIFF.
#include "readers/raster/tiffbitmap.h"

#include <gtest/gtest.h>

#include <fstream>

#include "readers/raster/tests/tiffwriter.h"
#include "tests/casename.h"
#include "tests/corpusfiles.h"
#include "readers/raster/tests/damagedcopies.h"

namespace {

bool IsBlack(const tagPICTURE& p, int32_t x, int32_t y)
{
    return (p.bits[static_cast<size_t>(y) * p.stride + static_cast<size_t>(x / 8)] >> (7 - x % 8)) & 1;
}

size_t CountBlack(const tagPICTURE& p)
{
    size_t n = 0;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            n += IsBlack(p, x, y);
    return n;
}

struct tagTIFFREAD {
    bool ok = false;
    tagPICTURE picture;
    tagTIFFSIZE size;
};

tagTIFFREAD ReadPath(const std::string& path)
{
    tagTIFFREAD r;
    r.ok = ReadTiffBitmap(path, r.picture, r.size);
    return r;
}

tagTIFFREAD ReadBytes(const std::string& bytes)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    tagTIFFREAD r;
    r.ok = ReadTiffBitmap(file, r.picture, r.size);
    return r;
}

tagTIFFREAD WriteAndRead(const tagTESTTIFF& t)
{
    CTempPath temp;
    EXPECT_TRUE(WriteTestTiff(temp.Path(), t));
    return ReadPath(temp.Path());
}

TEST(TiffBitmap, SizeLimitIsA0At400Dpi)
{
    const struct {
        int32_t width, height;
        bool allowed;
    } cases[] = {
        {18724, 13244, true},  {13244, 18724, true},  {18725, 13244, false}, {18724, 13245, false},
        {13245, 18724, false}, {13244, 18725, false}, {18724, 1, true},      {1, 18724, true},
        {13244, 13244, true},  {13245, 13245, false}, {1, 1, true},          {0, 5, false},
        {5, 0, false},         {-1, 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTiffSizeAllowed(c.width, c.height), c.allowed) << c.width << " x " << c.height;
}

// Every coding gives the same picture: libtiff decodes the CCITT codings and the fill orders.
struct tagCODING {
    const char* name;
    uint16_t compression;
    uint16_t fillOrder;
};

void PrintTo(const tagCODING& c, std::ostream* os)
{
    *os << c.name;
}

class TiffCoding : public ::testing::TestWithParam<tagCODING> {};

TEST_P(TiffCoding, ReadsTheRowsTopDownWithSetBitsBlack)
{
    tagTESTTIFF t;
    t.compression = GetParam().compression;
    t.fillOrder = GetParam().fillOrder;
    t.rowsPerStrip = 2;
    if (!TIFFIsCODECConfigured(t.compression))
        GTEST_SKIP() << "libtiff built without this codec";
    const tagTIFFREAD r = WriteAndRead(t);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.size.width, 37);
    EXPECT_EQ(r.size.height, 5);
    ASSERT_EQ(r.picture.format, EPixelFormat::Mono);
    EXPECT_EQ(r.picture.stride, 8);
    ASSERT_EQ(r.picture.bits.size(), 8u * 5);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 37; ++x)
            ASSERT_EQ(IsBlack(r.picture, x, y), t.isSet(x, y)) << x << "," << y;
        // The bits beyond the width stay clear.
        EXPECT_EQ(r.picture.bits[y * 8 + 4] & 0x07, 0);
        for (int i = 5; i < 8; ++i)
            EXPECT_EQ(r.picture.bits[y * 8 + i], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Codings, TiffCoding,
                         ::testing::Values(tagCODING{"none", COMPRESSION_NONE, FILLORDER_MSB2LSB},
                                           tagCODING{"none_lsb", COMPRESSION_NONE, FILLORDER_LSB2MSB},
                                           tagCODING{"packbits", COMPRESSION_PACKBITS, FILLORDER_MSB2LSB},
                                           tagCODING{"rle", COMPRESSION_CCITTRLE, FILLORDER_MSB2LSB},
                                           tagCODING{"g3", COMPRESSION_CCITTFAX3, FILLORDER_MSB2LSB},
                                           tagCODING{"g3_lsb", COMPRESSION_CCITTFAX3, FILLORDER_LSB2MSB},
                                           tagCODING{"g4", COMPRESSION_CCITTFAX4, FILLORDER_MSB2LSB},
                                           tagCODING{"g4_lsb", COMPRESSION_CCITTFAX4, FILLORDER_LSB2MSB},
                                           tagCODING{"lzw", COMPRESSION_LZW, FILLORDER_MSB2LSB},
                                           tagCODING{"deflate", COMPRESSION_ADOBE_DEFLATE, FILLORDER_MSB2LSB}),
                         FCaseName());

TEST(TiffBitmap, RefusesWhatIsNotABilevelWhiteIsZeroScan)
{
    const struct {
        const char* name;
        void (*change)(tagTESTTIFF&);
    } cases[] = {
        {"black is zero", [](tagTESTTIFF& t) { t.photometric = PHOTOMETRIC_MINISBLACK; }},
        {"no XResolution", [](tagTESTTIFF& t) { t.xResolution = false; }},
        {"8-bit grey", [](tagTESTTIFF& t) { t.bitsPerSample = 8; }},
        {"RGB", [](tagTESTTIFF& t) {
             t.bitsPerSample = 8;
             t.samplesPerPixel = 3;
             t.photometric = PHOTOMETRIC_RGB;
         }},
        {"1-bit palette", [](tagTESTTIFF& t) { t.photometric = PHOTOMETRIC_PALETTE; }},
    };
    for (const auto& c : cases) {
        tagTESTTIFF t;
        c.change(t);
        const tagTIFFREAD r = WriteAndRead(t);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.picture.IsEmpty()) << c.name;
        // The size is known all the same.
        EXPECT_EQ(r.size.width, 37) << c.name;
        EXPECT_EQ(r.size.height, 5) << c.name;
    }
}

// A0 scans are mostly white: written in Group 4 they stay small.
TEST(TiffBitmap, ReadsAnA0ScanAndRefusesOnePixelMore)
{
    const struct {
        uint32_t width, height;
        bool ok;
    } cases[] = {{18724, 13244, true}, {18725, 13244, false}, {18724, 13245, false}};
    for (const auto& c : cases) {
        tagTESTTIFF t;
        t.width = c.width;
        t.height = c.height;
        t.compression = COMPRESSION_CCITTFAX4;
        t.fillRow = [&c](uint32_t y, std::vector<uint8_t>& row) {
            if (y == c.height - 1)
                row[(c.width - 1) / 8] |= static_cast<uint8_t>(0x80 >> (c.width - 1) % 8);
        };
        const tagTIFFREAD r = WriteAndRead(t);
        EXPECT_EQ(r.ok, c.ok) << c.width << " x " << c.height;
        EXPECT_EQ(r.size.width, static_cast<int32_t>(c.width));
        EXPECT_EQ(r.size.height, static_cast<int32_t>(c.height));
        if (!c.ok) {
            EXPECT_TRUE(r.picture.IsEmpty());
            continue;
        }
        EXPECT_EQ(r.picture.stride, 2344);
        EXPECT_TRUE(IsBlack(r.picture, c.width - 1, c.height - 1));
        EXPECT_FALSE(IsBlack(r.picture, c.width - 2, c.height - 1));
    }
}

std::vector<uint8_t> StripedRows(uint32_t height)
{
    std::vector<uint8_t> rows(height);  // 8 pixels wide: one byte per row
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = static_cast<uint8_t>(0x80 >> y % 8);
    return rows;
}

TEST(TiffBitmap, ScanlineThatCannotBeReadEndsTheCopy)
{
    const std::string full = BuildRawTiff(8, 6, StripedRows(6));
    const tagTIFFREAD whole = ReadBytes(full);
    ASSERT_TRUE(whole.ok);
    EXPECT_EQ(CountBlack(whole.picture), 6u);
    // Cut inside the fifth row's strip: four rows stay, the rest is white.
    const tagTIFFREAD cut = ReadBytes(full.substr(0, full.size() - 2));
    ASSERT_TRUE(cut.ok);
    ASSERT_EQ(cut.picture.height, 6);
    for (int32_t y = 0; y < 6; ++y)
        EXPECT_EQ(IsBlack(cut.picture, y % 8, y), y < 4) << y;
}

TEST(TiffBitmap, FilesLibtiffCannotReadGiveNothing)
{
    const std::string full = BuildRawTiff(8, 6, StripedRows(6));
    const std::string cases[] = {"", "II*", "MM\0*", "not a tiff at all", full.substr(0, 40),
                                 std::string("II*\0\xff\xff\xff\x7f", 8),
                                 BuildRawTiff(8, 6, StripedRows(6), {{256, 0, 0}})};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const tagTIFFREAD r = ReadBytes(cases[i]);
        EXPECT_FALSE(r.ok) << i;
        EXPECT_TRUE(r.picture.IsEmpty());
    }
    EXPECT_FALSE(ReadPath("/nonexistent/scan.tif").ok);
}

int g_nGlobalMessages = 0;

void CountMessage(const char*, const char*, va_list)
{
    ++g_nGlobalMessages;
}

// Warnings (an unknown tag) and errors (a strip beyond the end) of a read reach neither the
// process-wide handlers nor the terminal, and those handlers stay installed.
TEST(TiffBitmap, MessagesStayInsideTheCall)
{
    const TIFFErrorHandler oldError = TIFFSetErrorHandler(CountMessage);
    const TIFFErrorHandler oldWarning = TIFFSetWarningHandler(CountMessage);
    g_nGlobalMessages = 0;
    const std::string noisy = BuildRawTiff(8, 6, StripedRows(6), {{65000, 3, 7}});
    ::testing::internal::CaptureStderr();
    const tagTIFFREAD r = ReadBytes(noisy.substr(0, noisy.size() - 3));
    ReadBytes(std::string("II*\0\xff\xff\xff\x7f", 8));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(g_nGlobalMessages, 0);
    EXPECT_EQ(printed, "");
    // libtiff opened plainly on the same bytes does speak, to the process-wide handlers.
    CTempPath temp;
    {
        std::ofstream out(temp.Path(), std::ios::binary);
        out << noisy.substr(0, noisy.size() - 3);
    }
    TIFF* plain = TIFFOpen(temp.Path().c_str(), "r");
    ASSERT_NE(plain, nullptr);
    std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(plain)));
    for (uint32_t y = 0; y < 6; ++y)
        TIFFReadScanline(plain, row.data(), y, 0);
    TIFFClose(plain);
    EXPECT_GE(g_nGlobalMessages, 2);
    EXPECT_EQ(TIFFSetErrorHandler(oldError), &CountMessage);
    EXPECT_EQ(TIFFSetWarningHandler(oldWarning), &CountMessage);
}

// The corpus TIFFs by their first page (checked with libtiff): bilevel white-is-zero scans with
// an XResolution are read; the rest is refused with its size known.
struct tagCORPUSTIFF {
    const char* file;
    int32_t width, height;
    bool read;
};

constexpr tagCORPUSTIFF kCorpusTiffs[] = {
    {"exifsamples_Picoawards.tiff", 436, 547, false},     // 8-bit RGB, LZW
    {"fess_test_rgb_deflate.tiff", 100, 100, false},      // 8-bit RGB, Deflate
    {"libtiff_minisblack-1c-8b.tiff", 157, 151, false},   // 8-bit grey
    {"libtiff_miniswhite-1c-1b.tiff", 157, 151, false},   // bilevel white-is-zero, no XResolution
    {"libtiff_palette-1c-1b.tiff", 157, 151, false},      // 1-bit palette
    {"libtiff_rgb-3c-8b.tiff", 157, 151, false},          // 8-bit RGB
    {"libtiffnet_2.tif", 2040, 3360, true},               // Group 4
    {"libtiffnet_CCITT_1.TIF", 1728, 2376, true},         // Group 4, LSB first
    {"libtiffnet_G32D.TIF", 2464, 3248, true},            // Group 3 2-D, big-endian
    {"libtiffnet_G4.TIF", 2464, 3248, true},              // Group 4, big-endian
    {"libtiffnet_bitmap-zip-pc.tif", 100, 100, true},     // Deflate
    {"libtiffnet_fax2d.tif", 1728, 1082, true},           // Group 3 1-D with fill bits
    {"libtiffnet_jim___ah.tif", 664, 813, true},          // uncompressed
    {"libtiffnet_palette1bpp.tif", 100, 100, false},      // 1-bit palette
    {"libtiffnet_tiger-minisblack-strip-01.tif", 73, 76, false},  // bilevel black-is-zero
    {"pillow_compression.tif", 10, 10, true},             // CCITT RLE page first, then 8-bit
    {"pillow_g4-fillorder-test.tif", 218, 84, true},
    {"pillow_g4_orientation_6.tif", 88, 590, true},
    {"pillow_hopper_g4_500.tif", 500, 500, true},
    {"pillow_hopper_lzw.tif", 128, 128, false},           // 8-bit RGB, LZW
    {"pillow_total-pages-zero.tif", 1728, 2156, true},    // Group 3, three pages
};

// libtiff's RGBA reading applies the photometric meaning on its own: its dark pixels must be our
// black ones. It turns pictures by their Orientation tag, which the scans here do not carry
// (but for one, which is skipped).
void ExpectSameAsRgba(const std::string& path, const tagPICTURE& picture)
{
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(tif, nullptr);
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetField(tif, TIFFTAG_ORIENTATION, &orientation);
    std::vector<uint32_t> rgba(static_cast<size_t>(picture.width) * picture.height);
    const bool decoded = TIFFReadRGBAImageOriented(tif, picture.width, picture.height, rgba.data(),
                                                   ORIENTATION_TOPLEFT, 0) == 1;
    TIFFClose(tif);
    if (orientation != ORIENTATION_TOPLEFT)
        return;
    ASSERT_TRUE(decoded);
    size_t differ = 0;
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            differ += IsBlack(picture, x, y) != (TIFFGetR(rgba[static_cast<size_t>(y) * picture.width + x]) < 128);
    EXPECT_EQ(differ, 0u);
}

TEST(TiffBitmapCorpus, BilevelScansReadAndTheRestIsRefused)
{
    const auto files = CorpusFiles("tiff", {".tif", ".tiff"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "tiff");
    EXPECT_EQ(files.size(), std::size(kCorpusTiffs)) << "a corpus TIFF without a row here";
    for (const tagCORPUSTIFF& c : kCorpusTiffs) {
        SCOPED_TRACE(c.file);
        const tagTIFFREAD r = ReadPath((CorpusDir() / "tiff" / c.file).string());
        EXPECT_EQ(r.ok, c.read);
        EXPECT_EQ(r.size.width, c.width);
        EXPECT_EQ(r.size.height, c.height);
        if (!c.read) {
            EXPECT_TRUE(r.picture.IsEmpty());
            continue;
        }
        ASSERT_EQ(r.picture.width, c.width);
        ASSERT_EQ(r.picture.height, c.height);
        const size_t black = CountBlack(r.picture);
        EXPECT_GT(black, 0u) << "blank";
        EXPECT_LT(black, static_cast<size_t>(c.width) * c.height) << "all black";
        ExpectSameAsRgba((CorpusDir() / "tiff" / c.file).string(), r.picture);
    }
}

// Damaged copies of real scans whose directory comes first, so that most copies still open:
// cut short, or with a run of their coded data overwritten. Each reads with its full size (the
// rows that came stay) or is refused, and nothing is printed.
TEST(TiffBitmapCorpus, DamagedCopiesReadOrFailQuietly)
{
    const struct {
        const char* file;
        int32_t height;
    } cases[] = {{"pillow_total-pages-zero.tif", 2156}, {"libtiffnet_jim___ah.tif", 813},
                 {"libtiffnet_bitmap-zip-pc.tif", 100}};
    for (const auto& c : cases) {
        const std::string bytes = ReadWholeFile(CorpusDir() / "tiff" / c.file);
        if (bytes.empty())
            GTEST_SKIP() << "no corpus file " << c.file;
        const std::vector<std::string> copies = MakeDamagedCopies(bytes, 300);
        size_t read = 0;
        ::testing::internal::CaptureStderr();
        for (const std::string& copy : copies) {
            const tagTIFFREAD r = ReadBytes(copy);
            if (r.ok) {
                ++read;
                EXPECT_EQ(r.picture.height, c.height) << c.file;
            }
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.file;
        EXPECT_GT(read, 0u) << c.file << ": no damaged copy opened, the test shows nothing";
    }
}

}  // namespace
