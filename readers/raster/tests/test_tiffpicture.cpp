// Colour, grey and palette TIFFs read through libtiff's RGBA interface: the thumbnail fit, the
// mean colours of the reduction, bands across strips, the A0 limit, and every corpus TIFF.
#include "readers/raster/tiffpicture.h"

#include <gtest/gtest.h>

#include "base/tests/nonregularfiles.h"
#include "readers/raster/tests/damagedcopies.h"
#include "readers/raster/tests/tiffwriter.h"
#include "tests/corpusfiles.h"

namespace {

uint32_t PixelAt(const tagPICTURE& p, int32_t x, int32_t y)
{
    uint32_t v;
    std::memcpy(&v, p.bits.data() + static_cast<size_t>(y) * p.stride + static_cast<size_t>(x) * 4, 4);
    return v;
}

struct tagPICTUREREAD {
    bool ok = false;
    tagPICTURE picture;
    tagTIFFSIZE size;
};

tagPICTUREREAD WriteAndRead(const tagTESTTIFF& t, int size)
{
    CTempPath temp;
    EXPECT_TRUE(WriteTestTiff(temp.Path(), t));
    tagPICTUREREAD r;
    r.ok = ReadTiffPicture(temp.Path(), size, r.picture, r.size);
    return r;
}

// Eight-bit samples: fill(x, y, sample) gives each one.
tagTESTTIFF EightBit(uint32_t width, uint32_t height, uint16_t samples, uint16_t photometric,
                     std::function<uint8_t(uint32_t, uint32_t, uint32_t)> fill)
{
    tagTESTTIFF t;
    t.width = width;
    t.height = height;
    t.bitsPerSample = 8;
    t.samplesPerPixel = samples;
    t.photometric = photometric;
    t.fillRow = [=](uint32_t y, std::vector<uint8_t>& row) {
        for (uint32_t x = 0; x < width; ++x)
            for (uint32_t s = 0; s < samples; ++s)
                row[x * samples + s] = fill(x, y, s);
    };
    return t;
}

TEST(TiffPicture, FitsTheThumbnailWithoutEnlarging)
{
    const struct {
        int32_t width, height;
        int size;
        int32_t fitWidth, fitHeight;
    } rows[] = {
        {100, 50, 32, 32, 16},   {20, 10, 32, 20, 10},     {1, 1000, 32, 1, 32},  {1000, 1, 32, 32, 1},
        {64, 64, 64, 64, 64},    {65, 64, 64, 64, 63},     {0, 5, 32, 0, 0},      {5, 5, 0, 0, 0},
        {-3, 5, 32, 0, 0},       {18724, 13244, 512, 512, 362},
    };
    for (const auto& row : rows) {
        const tagTIFFSIZE fit = FitTiffThumbnail(row.width, row.height, row.size);
        EXPECT_EQ(fit.width, row.fitWidth) << row.width << "x" << row.height << " in " << row.size;
        EXPECT_EQ(fit.height, row.fitHeight) << row.width << "x" << row.height << " in " << row.size;
    }
    // A size larger than the pixel cap allows still gives at most kMaxPicturePixels.
    const tagTIFFSIZE large = FitTiffThumbnail(18724, 13244, 1 << 20);
    EXPECT_LE(int64_t{large.width} * large.height, kMaxPicturePixels);
    EXPECT_GT(int64_t{large.width} * large.height, kMaxPicturePixels * 9 / 10);
}

TEST(TiffPicture, ReducesToTheMeanColourOfEachBox)
{
    // Left half red, right half blue; the top row of every pair of rows green.
    const tagTESTTIFF t = EightBit(64, 32, 3, PHOTOMETRIC_RGB, [](uint32_t x, uint32_t y, uint32_t s) -> uint8_t {
        if (y % 2 == 0)
            return s == 1 ? 255 : 0;
        return (x < 32 ? s == 0 : s == 2) ? 255 : 0;
    });
    const tagPICTUREREAD r = WriteAndRead(t, 32);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.size.width, 64);
    EXPECT_EQ(r.size.height, 32);
    ASSERT_EQ(r.picture.width, 32);
    ASSERT_EQ(r.picture.height, 16);
    EXPECT_EQ(r.picture.format, EPixelFormat::Argb32);
    for (int32_t y = 0; y < 16; ++y) {
        EXPECT_EQ(PixelAt(r.picture, 0, y), 0xFF808000u) << y;   // half red, half green
        EXPECT_EQ(PixelAt(r.picture, 31, y), 0xFF008080u) << y;  // half blue, half green
    }
}

// Grey and palette pictures, one row per strip so that every band spans several strips, and a
// bilevel file the scan path refuses (black is zero): each pixel as it is when nothing is reduced.
TEST(TiffPicture, ReadsGreyPaletteAndBlackIsZeroRowsTopDown)
{
    tagTESTTIFF grey = EightBit(7, 5, 1, PHOTOMETRIC_MINISBLACK, [](uint32_t, uint32_t y, uint32_t) -> uint8_t {
        return static_cast<uint8_t>(y * 50);
    });
    grey.rowsPerStrip = 1;
    tagPICTUREREAD r = WriteAndRead(grey, 256);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.picture.width, 7);
    ASSERT_EQ(r.picture.height, 5);
    for (uint32_t y = 0; y < 5; ++y) {
        const uint32_t v = y * 50;
        EXPECT_EQ(PixelAt(r.picture, 3, static_cast<int32_t>(y)), 0xFF000000u | v << 16 | v << 8 | v) << y;
    }

    tagTESTTIFF palette = EightBit(9, 4, 1, PHOTOMETRIC_PALETTE, [](uint32_t, uint32_t, uint32_t) -> uint8_t { return 0; });
    r = WriteAndRead(palette, 256);  // the writer's colour map is all black
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(PixelAt(r.picture, 8, 3), 0xFF000000u);

    tagTESTTIFF bilevel;
    bilevel.photometric = PHOTOMETRIC_MINISBLACK;
    bilevel.isSet = [](uint32_t x, uint32_t) { return x == 0; };
    r = WriteAndRead(bilevel, 256);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(PixelAt(r.picture, 0, 2), 0xFFFFFFFFu);  // a set bit is white here
    EXPECT_EQ(PixelAt(r.picture, 1, 2), 0xFF000000u);
}

TEST(TiffPicture, KeepsTheA0LimitOfTheScans)
{
    const auto flat = [](uint32_t, uint32_t, uint32_t) -> uint8_t { return 200; };
    const struct {
        uint32_t width, height;
        bool read;
    } rows[] = {{18724, 2, true}, {18725, 2, false}, {2, 18725, false}, {13245, 13245, false}};
    for (const auto& row : rows) {
        if (uint64_t{row.width} * row.height > 4u << 20) {
            // Too large to write in a test; the limit is the scans' own, tested there.
            EXPECT_FALSE(IsTiffSizeAllowed(static_cast<int32_t>(row.width), static_cast<int32_t>(row.height)));
            continue;
        }
        const tagPICTUREREAD r = WriteAndRead(EightBit(row.width, row.height, 1, PHOTOMETRIC_MINISBLACK, flat), 64);
        EXPECT_EQ(r.ok, row.read) << row.width << "x" << row.height;
        EXPECT_EQ(r.size.width, static_cast<int32_t>(row.width));
        EXPECT_EQ(r.picture.IsEmpty(), !row.read);
    }
}

TEST(TiffPicture, WhatIsNotATiffGivesNothing)
{
    const std::string inputs[] = {"", "II*", std::string("II*\0\x08\0\0\0\0\0", 10), "MM\0*garbage", "not a tiff"};
    for (const std::string& bytes : inputs) {
        CFileA file;
        file.OpenMemory(bytes.data(), bytes.size());
        tagPICTURE picture;
        tagTIFFSIZE size;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(ReadTiffPicture(file, 64, picture, size)) << bytes.size();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(picture.IsEmpty());
    }
    const CNonRegularFiles nonRegular("tiff");
    for (const tagNONREGULARFILE& row : nonRegular.Files()) {
        bool read = true;
        tagPICTURE picture;
        tagTIFFSIZE size;
        EXPECT_TRUE(nonRegular.FinishesWithin([&] { read = ReadTiffPicture(row.path, 64, picture, size); })) << row.kind;
        EXPECT_FALSE(read) << row.kind;
    }
}

// Every TIFF of the corpus that libtiff decodes gives a picture of its thumbnail size that is
// neither blank nor of one colour.
TEST(TiffPictureCorpus, EveryTiffGivesAPicture)
{
    const auto files = CorpusFiles("tiff", {".tif", ".tiff"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "tiff");
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        tagPICTURE picture;
        tagTIFFSIZE size;
        ::testing::internal::CaptureStderr();
        const bool read = ReadTiffPicture(path.string(), 128, picture, size);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(read);
        const tagTIFFSIZE fit = FitTiffThumbnail(size.width, size.height, 128);
        ASSERT_EQ(picture.width, fit.width);
        ASSERT_EQ(picture.height, fit.height);
        bool varied = false;
        for (int32_t y = 0; y < picture.height && !varied; ++y)
            for (int32_t x = 0; x < picture.width && !varied; ++x)
                varied = PixelAt(picture, x, y) != PixelAt(picture, 0, 0);
        EXPECT_TRUE(varied);
    }
}

// Damaged copies of real colour and grey files, cut short or with a run of bytes overwritten:
// each reads at its thumbnail size or is refused, and nothing is printed.
TEST(TiffPictureCorpus, DamagedCopiesReadOrFailQuietly)
{
    for (const char* name : {"pillow_hopper_lzw.tif", "libtiff_rgb-3c-8b.tiff", "fess_test_rgb_deflate.tiff"}) {
        const std::string bytes = ReadWholeFile(CorpusDir() / "tiff" / name);
        if (bytes.empty())
            GTEST_SKIP() << "no corpus file " << name;
        const std::vector<std::string> copies = MakeDamagedCopies(bytes, 8);
        size_t read = 0;
        ::testing::internal::CaptureStderr();
        for (const std::string& copy : copies) {
            CFileA file;
            file.OpenMemory(copy.data(), copy.size());
            tagPICTURE picture;
            tagTIFFSIZE size;
            if (ReadTiffPicture(file, 64, picture, size)) {
                ++read;
                const tagTIFFSIZE fit = FitTiffThumbnail(size.width, size.height, 64);
                EXPECT_EQ(picture.width, fit.width) << name;
                EXPECT_EQ(picture.height, fit.height) << name;
            } else {
                EXPECT_TRUE(picture.IsEmpty()) << name;
            }
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << name;
        EXPECT_GT(read, 0u) << name << ": no damaged copy opened, the test shows nothing";
    }
}

}  // namespace
