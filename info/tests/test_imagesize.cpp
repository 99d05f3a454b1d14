// Image size texts from the headers of the corpus pictures, from made-up headers, and from
// damaged copies (an empty text, nothing printed).
#include "info/imagesize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "tests/corpusfiles.h"

namespace {

// Runs the probe on bytes held in memory, so made-up and damaged headers need no file on disk. The
// separator goes between width and height: a space gives "640 x 480", an empty one "640x480".
std::string SizeOfBytes(EImageFormat format, const std::string& bytes, std::string_view separator = " ")
{
    CFileA file;
    // The length goes along with the pointer because headers hold zero bytes, which would end a C
    // string early.
    file.OpenMemory(bytes.data(), bytes.size());
    return ImageSizeText(format, file, separator);
}

// Low byte first, as BMP and GIF store their numbers: 320 is 0x0140 and becomes 40 01. Bits above
// the lowest 16 are dropped.
std::string U16LE(uint32_t v)
{
    // The braces list the characters themselves, so a zero byte, such as the high byte of 200,
    // stays in the string.
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}

// The low half goes first, so the four bytes run from lowest to highest: 40 becomes 28 00 00 00.
std::string U32LE(uint32_t v)
{
    return U16LE(v & 0xFFFF) + U16LE(v >> 16);
}

// High byte first, as PNG stores its numbers: 852 is 0x354 and becomes 00 00 03 54.
std::string U32BE(uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 8 & 0xFF),
            static_cast<char>(v & 0xFF)};
}

// A bitmap file header and an info header of headerSize bytes with 32-bit dimensions.
std::string Bmp(int32_t width, int32_t height, uint32_t headerSize = 40)
{
    // The 14 bytes of the file header come first, so the header size is at offset 14, the width at
    // 18 and the height at 22. The casts keep the bit pattern of a negative number: -480 is
    // written as 0xFFFFFE20.
    std::string s = "BM" + std::string(12, '\0') + U32LE(headerSize) + U32LE(static_cast<uint32_t>(width)) +
                    U32LE(static_cast<uint32_t>(height));
    // The text is 26 bytes long here. A 40-byte header is filled up with zeros to 54 bytes in all,
    // while a header size below 12 cuts bytes off: size 0 leaves only the 14-byte file header,
    // which is why that case adds 40 zero bytes again, so that a size field reading 0 is present.
    s.resize(14 + headerSize, '\0');
    return s;
}

// The 12-byte core header: 16-bit width and height, then planes 1 and 24 bits.
std::string CoreBmp(uint16_t width, uint16_t height)
{
    // The header is 26 bytes in all, with the width at offset 18 and the height at 20. The case
    // cut to 23 bytes still holds both numbers and must give nothing, so the dimensions alone are
    // not enough here, unlike in the 124-byte header cut to 26.
    return "BM" + std::string(12, '\0') + U32LE(12) + U16LE(width) + U16LE(height) + U16LE(1) + U16LE(24);
}

// Builds the 8-byte signature and a first chunk without its checksum, 29 bytes in all. The chunk
// name must have four characters, or the width no longer starts at offset 16 and the height at 20.
// A copy cut to 23 bytes therefore lacks the last byte of the height.
std::string Png(const char* chunk, uint32_t width, uint32_t height)
{
    return std::string("\x89PNG\r\n\x1a\n", 8) + U32BE(13) + chunk + U32BE(width) + U32BE(height) +
           std::string(5, '\0');
}

// Every header the probe must refuse is expected as an empty text, the same answer as for an empty
// input, so callers see no difference between a wrong signature, a short header and no data.
TEST(ImageSizeText, MadeUpHeaders)
{
    // Two rows go past the signed 32-bit range. A height of INT32_MIN has the magnitude
    // 2147483648, which an int32_t cannot hold, so negating it in that type would overflow; a PNG
    // width of 3000000000 must be read as unsigned. A negative height is shown by its magnitude,
    // but a negative width gives nothing.
    const struct {
        const char* name;
        EImageFormat format;
        // A std::string and not a C string, because zero bytes are part of most headers; the TIFF
        // row passes its length of 8 for the same reason.
        std::string bytes;
        const char* text;
    } cases[] = {
        {"bmp", EImageFormat::Bmp, Bmp(640, 480), "640 x 480"},
        {"bmp top-down", EImageFormat::Bmp, Bmp(640, -480), "640 x 480"},
        {"bmp no BM", EImageFormat::Bmp, "XX" + Bmp(640, 480).substr(2), ""},
        {"bmp short info header", EImageFormat::Bmp, Bmp(640, 480).substr(0, 25), ""},
        {"bmp core header", EImageFormat::Bmp, CoreBmp(300, 200), "300 x 200"},
        {"bmp core header largest", EImageFormat::Bmp, CoreBmp(65535, 65535), "65535 x 65535"},
        {"bmp core header short", EImageFormat::Bmp, CoreBmp(300, 200).substr(0, 23), ""},
        {"bmp 52", EImageFormat::Bmp, Bmp(7, 5, 52), "7 x 5"},
        {"bmp 56", EImageFormat::Bmp, Bmp(7, -5, 56), "7 x 5"},
        {"bmp os/2 64", EImageFormat::Bmp, Bmp(7, 5, 64), "7 x 5"},
        {"bmp 108", EImageFormat::Bmp, Bmp(7, 5, 108), "7 x 5"},
        {"bmp 124", EImageFormat::Bmp, Bmp(7, 5, 124), "7 x 5"},
        {"bmp 124 header cut after the dimensions", EImageFormat::Bmp, Bmp(7, 5, 124).substr(0, 26), "7 x 5"},
        {"bmp unknown header size", EImageFormat::Bmp, Bmp(7, 5, 16), ""},
        {"bmp zero header size", EImageFormat::Bmp, Bmp(7, 5, 0) + std::string(40, '\0'), ""},
        {"bmp negative width", EImageFormat::Bmp, Bmp(-7, 5), ""},
        {"bmp tallest top-down", EImageFormat::Bmp, Bmp(1, INT32_MIN), "1 x 2147483648"},
        {"gif87a", EImageFormat::Gif, "GIF87a" + U16LE(320) + U16LE(200), "320 x 200"},
        {"gif89a largest", EImageFormat::Gif, "GIF89a" + U16LE(65535) + U16LE(1), "65535 x 1"},
        {"gif short", EImageFormat::Gif, "GIF89a" + U16LE(320) + "\x01", ""},
        {"gif signature", EImageFormat::Gif, "GIT89a" + U16LE(320) + U16LE(200), ""},
        {"png", EImageFormat::Png, Png("IHDR", 852, 448), "852 x 448"},
        {"png large", EImageFormat::Png, Png("IHDR", 3000000000u, 1), "3000000000 x 1"},
        {"png first chunk not IHDR", EImageFormat::Png, Png("iCCP", 852, 448), ""},
        {"png signature", EImageFormat::Png, "\x89PNG\r\n\x1a\r" + Png("IHDR", 1, 1).substr(8), ""},
        {"png short", EImageFormat::Png, Png("IHDR", 852, 448).substr(0, 23), ""},
        {"jpeg tables only", EImageFormat::Jpeg, "\xff\xd8\xff\xd9", ""},
        {"tiff no directory", EImageFormat::Tiff, std::string("II*\0\0\0\0\0", 8), ""},
        {"empty", EImageFormat::Jpeg, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeOfBytes(c.format, c.bytes), c.text) << c.name;
    EXPECT_EQ(SizeOfBytes(EImageFormat::Bmp, Bmp(640, 480), ""), "640x480");
    // The path overload must treat a file that cannot be opened like an unreadable header and
    // return an empty text.
    EXPECT_EQ(ImageSizeText(EImageFormat::Png, "/nonexistent/picture.png", " "), "");
}

// One expected result per picture. A row for a file that is missing from the corpus fails its size
// check, as a missing file gives an empty text.
struct tagCORPUSPICTURE {
    // Written with its folder and a forward slash, since the row check for JPEGs compares this
    // text with "jpeg/" plus the file name, exactly and with upper and lower case.
    const char* file;  // under the corpus folder
    EImageFormat format;
    const char* text;
};

// Sizes as the corpus manifest states them.
constexpr tagCORPUSPICTURE kCorpusPictures[] = {
    {"other/bmp_fess_test.bmp", EImageFormat::Bmp, "100 x 100"},
    {"other/bmp_nomacs-32.bmp", EImageFormat::Bmp, "32 x 32"},
    {"other/bmp_pillow_pal1.bmp", EImageFormat::Bmp, "127 x 64"},
    {"other/bmp_pillow_pal4rle.bmp", EImageFormat::Bmp, "127 x 64"},
    {"other/bmp_pillow_pal8topdown.bmp", EImageFormat::Bmp, "127 x 64"},
    {"other/bmp_pillow_rgb16-565.bmp", EImageFormat::Bmp, "127 x 64"},
    {"other/bmp_pillow_rgb24.bmp", EImageFormat::Bmp, "127 x 64"},
    {"other/bmp_pillow_rgb32bf.bmp", EImageFormat::Bmp, "127 x 64"},
    {"other/bmp_pillow_rgba32.bmp", EImageFormat::Bmp, "127 x 64"},
    {"other/gif_fess_test.gif", EImageFormat::Gif, "100 x 100"},
    {"other/gif_libtiff_palette-1c-8b.gif", EImageFormat::Gif, "157 x 151"},
    {"other/gif_pillow_chi.gif", EImageFormat::Gif, "320 x 240"},
    {"other/gif_pillow_hopper.gif", EImageFormat::Gif, "128 x 128"},
    {"other/png_fess_test.png", EImageFormat::Png, "100 x 100"},
    {"other/png_okular_300x1500.png", EImageFormat::Png, "300 x 1500"},
    {"other/png_pillow_1_trns.png", EImageFormat::Png, "64 x 64"},
    {"other/png_pillow_apng_delay.png", EImageFormat::Png, "128 x 64"},
    {"other/png_pillow_hopper.png", EImageFormat::Png, "128 x 128"},
    {"other/png_pillow_p_trns_single.png", EImageFormat::Png, "64 x 64"},
    {"jpeg/exifsamples_Canon_40D.jpg", EImageFormat::Jpeg, "100 x 68"},
    {"jpeg/exifsamples_Fujifilm_FinePix6900ZOOM.jpg", EImageFormat::Jpeg, "100 x 75"},
    {"jpeg/exifsamples_Kodak_CX7530.jpg", EImageFormat::Jpeg, "100 x 78"},
    {"jpeg/exifsamples_Nikon_D70.jpg", EImageFormat::Jpeg, "100 x 66"},
    {"jpeg/exifsamples_Olympus_C8080WZ.jpg", EImageFormat::Jpeg, "100 x 72"},
    {"jpeg/exifsamples_Pentax_K10D.jpg", EImageFormat::Jpeg, "100 x 72"},
    {"jpeg/exifsamples_Samsung_Digimax_i50_MP3.jpg", EImageFormat::Jpeg, "100 x 75"},
    {"jpeg/exifsamples_exiforg_fujifilm-finepix40i.jpg", EImageFormat::Jpeg, "600 x 450"},
    {"jpeg/exifsamples_exiforg_nikon-e950.jpg", EImageFormat::Jpeg, "800 x 600"},
    {"jpeg/exifsamples_exiforg_olympus-d320l.jpg", EImageFormat::Jpeg, "640 x 480"},
    {"jpeg/exifsamples_exiforg_sony-d700.jpg", EImageFormat::Jpeg, "672 x 512"},
    {"jpeg/exifsamples_gps_DSCN0010.jpg", EImageFormat::Jpeg, "640 x 480"},
    {"jpeg/exifsamples_gps_DSCN0042.jpg", EImageFormat::Jpeg, "640 x 480"},
    {"jpeg/exifsamples_invalid_image01551.jpg", EImageFormat::Jpeg, "61 x 58"},
    {"jpeg/exifsamples_long_description.jpg", EImageFormat::Jpeg, "100 x 73"},
    {"jpeg/exifsamples_tests_32-lens_data.jpeg", EImageFormat::Jpeg, "200 x 133"},
    {"jpeg/exifsamples_xmp_BlueSquare.jpg", EImageFormat::Jpeg, "360 x 216"},
    {"jpeg/fess_test.jpg", EImageFormat::Jpeg, "100 x 100"},
    {"tiff/libtiffnet_G4.TIF", EImageFormat::Tiff, "2464 x 3248"},
    {"tiff/libtiff_rgb-3c-8b.tiff", EImageFormat::Tiff, "157 x 151"},
    {"tiff/pillow_g4_orientation_6.tif", EImageFormat::Tiff, "88 x 590"},
    {"tiff/exifsamples_Picoawards.tiff", EImageFormat::Tiff, "436 x 547"},
    {"tiff/pillow_total-pages-zero.tif", EImageFormat::Tiff, "1728 x 2156"},
};

// The formats tried on each picture. A format left out here would not be tried even on its own
// pictures, so their rows would no longer check the size.
constexpr EImageFormat kFormats[] = {EImageFormat::Bmp, EImageFormat::Gif, EImageFormat::Png, EImageFormat::Tiff,
                                     EImageFormat::Jpeg};

// Each picture gives its size to its own probe and an empty text to the four others.
TEST(ImageSizeTextCorpus, EveryPictureBySizeAndByTheOtherProbes)
{
    // Only the jpeg folder is looked for; when it is there, the pictures under other and tiff are
    // expected too.
    if (!std::filesystem::exists(CorpusDir() / "jpeg"))
        GTEST_SKIP() << "no corpus folder " << (CorpusDir() / "jpeg").string();
    for (const tagCORPUSPICTURE& c : kCorpusPictures) {
        const std::string path = (CorpusDir() / c.file).string();
        for (EImageFormat format : kFormats)
            EXPECT_EQ(ImageSizeText(format, path, " "), format == c.format ? c.text : "")
                << c.file << " as format " << static_cast<int>(format);
    }
}

// Makes a JPEG added to the corpus without a row in the table fail. TIFFs are not looked up in the
// table; each one only has to give some size.
TEST(ImageSizeTextCorpus, EveryCorpusJpegAndTiffHasARow)
{
    const auto jpegs = CorpusFiles("jpeg", {".jpg", ".jpeg"});
    ZUM_SKIP_WITHOUT_CORPUS(jpegs, "jpeg");
    for (const auto& path : jpegs) {
        // Rebuilt from the bare file name, because the paths found start with the corpus folder
        // and the rows do not.
        const std::string file = "jpeg/" + path.filename().string();
        EXPECT_TRUE(std::any_of(std::begin(kCorpusPictures), std::end(kCorpusPictures),
                                [&file](const tagCORPUSPICTURE& c) { return file == c.file; }))
            << file;
    }
    for (const auto& path : CorpusFiles("tiff", {".tif", ".tiff"}))
        EXPECT_NE(ImageSizeText(EImageFormat::Tiff, path.string(), ""), "") << path;
}

// Where a segment of the JPEG's main stream starts, walking the segments by their lengths (an
// EXIF thumbnail holds markers of its own).
size_t FindSegment(const std::string& bytes, unsigned char marker)
{
    // Plain char may be signed, and then a 0xFF byte would read as -1 and not equal 0xFF.
    const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Starts behind the two bytes of the start-of-image marker. The bound keeps the marker and
    // both length bytes inside the text, and a byte other than 0xFF where a marker is due ends the
    // walk.
    for (size_t i = 2; i + 4 <= bytes.size() && byte(i) == 0xFF;) {
        // The offset returned is that of the 0xFF byte, not of the marker code after it.
        if (byte(i + 1) == marker)
            return i;
        // The length is stored high byte first and counts its own two bytes but not the two of the
        // marker. A segment at 2 with length 00 10 ends before 2 + 2 + 16 = 20. The step is at
        // least 2, so the loop ends even on a zero length.
        i += 2 + (byte(i + 2) << 8 | byte(i + 3));
    }
    return std::string::npos;
}

// A copy cut before the frame header or inside it has no size, one cut after the start of the
// first scan has its size.
TEST(ImageSizeTextCorpus, JpegNeedsTheWholeHeader)
{
    const std::string bytes = ReadWholeFile(CorpusDir() / "jpeg/exifsamples_gps_DSCN0010.jpg");
    if (bytes.empty())
        GTEST_SKIP() << "no corpus JPEG";
    // 0xC0 marks a baseline frame header, which holds the dimensions, and 0xDA the start of a
    // scan.
    const size_t sof = FindSegment(bytes, 0xC0);
    const size_t sos = FindSegment(bytes, 0xDA);
    // These must stop the test: with npos, sof + 9 would wrap round to 8, and the cut meant for
    // inside the frame header would pass without reaching it.
    ASSERT_NE(sof, std::string::npos);
    ASSERT_NE(sos, std::string::npos);
    EXPECT_EQ(SizeOfBytes(EImageFormat::Jpeg, bytes.substr(0, sof)), "");
    // Marker, length, precision, height and width take 2 + 2 + 1 + 2 + 2 = 9 bytes, so this copy
    // holds both dimensions and ends before the component count. It must still give nothing.
    EXPECT_EQ(SizeOfBytes(EImageFormat::Jpeg, bytes.substr(0, sof + 9)), "");
    EXPECT_EQ(SizeOfBytes(EImageFormat::Jpeg, bytes.substr(0, sos + 64)), "640 x 480");
}

// Cut and overwritten copies of every corpus picture: any text or none, never a crash, nothing
// printed; copies shorter than any header give nothing.
TEST(ImageSizeTextCorpus, DamagedCopies)
{
    if (!std::filesystem::exists(CorpusDir() / "jpeg"))
        GTEST_SKIP() << "no corpus folder " << (CorpusDir() / "jpeg").string();
    ::testing::internal::CaptureStderr();
    for (const tagCORPUSPICTURE& c : kCorpusPictures) {
        const std::string bytes = ReadWholeFile(CorpusDir() / c.file);
        // The longest of these is one byte short of the ten that a GIF needs up to the end of its
        // height.
        for (size_t n : {size_t{0}, size_t{1}, size_t{9}})
            EXPECT_EQ(SizeOfBytes(c.format, bytes.substr(0, n)), "") << c.file << " cut at " << n;
        // The step is more than a sixteenth of the file, so a picture gets at most 16 cuts
        // whatever its size. The added 1 keeps the step above zero for files under 16 bytes.
        for (size_t n = 10; n < bytes.size(); n += bytes.size() / 16 + 1)
            SizeOfBytes(c.format, bytes.substr(0, n));
        // The bound keeps the 16 overwritten bytes inside the text. Stopping at offset 4096 limits
        // the work to 68 copies per picture.
        for (size_t at = 0; at + 16 < bytes.size() && at < 4096; at += 61) {
            // A fresh copy each time, so one run of bytes is damaged and the rest is as in the
            // picture.
            std::string mutated = bytes;
            // Lengths, counts and offsets that lie wholly in the run become the largest their
            // fields can hold.
            std::memset(mutated.data() + at, 0xFF, 16);
            SizeOfBytes(c.format, mutated);
        }
    }
    // Ends the capture begun before the loop, so it covers the copies of all pictures together and
    // does not tell which one printed.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
