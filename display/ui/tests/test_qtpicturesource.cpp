// The Qt picture source: thumbnails that fit their size, whole pictures of the corpus, pictures
// declaring a size beyond the limit refused, and file icons that are never empty.
#include "display/ui/qtpicturesource.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "tests/corpusfiles.h"

namespace {

// Copies the bytes, so the vector stays valid once the QByteArray is gone.
std::vector<uint8_t> ToBytes(const QByteArray& data)
{
    return {data.begin(), data.end()};
}

// Encodes in memory, so the decoding tests can use the bytes directly and cut them short without a
// file.
std::vector<uint8_t> EncodePng(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ToBytes(data);
}

// The checksum that PNG requires after each chunk: it starts with all bits set, takes the low bit
// first and is inverted at the end.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// Highest byte first, as PNG stores its numbers: 100000 is 0x000186A0 and goes out as 00 01 86 A0.
void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// A PNG signature and header chunk declaring width x height RGB pixels, and nothing else.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendBigEndian(png, 13);
    // The checksum covers the chunk's type and data but not its length, so it starts here, at
    // offset 12: 8 signature bytes and 4 length bytes.
    const size_t type = png.size();
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    AppendBigEndian(png, width);
    AppendBigEndian(png, height);
    // Bit depth 8, colour type 2 (RGB), then default compression, filter and no interlacing. With
    // the two sizes these make up the 13 bytes declared above.
    png.insert(png.end(), {8, 2, 0, 0, 0});
    // The checksum is computed over 17 bytes, 4 of type and 13 of data, before anything is
    // appended, so the pointer is still valid while it is read.
    AppendBigEndian(png, Crc32(png.data() + type, png.size() - type));
    return png;
}

std::string WriteFile(const QTemporaryDir& dir, const char* name, const std::vector<uint8_t>& bytes)
{
    const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete when the path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A photograph shows something: not every pixel is the same.
bool HasContrast(const tagPICTURE& picture)
{
    // The fourth byte of a pixel, its alpha, is left out, so a difference in transparency alone
    // does not count. The loop ends at the second colour; an empty picture has no contrast.
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 4 <= picture.bits.size() && seen.size() < 2; i += 4)
        seen.insert(static_cast<uint32_t>(picture.bits[i]) | picture.bits[i + 1] << 8 | picture.bits[i + 2] << 16);
    return seen.size() >= 2;
}

// Something shows: not every pixel is transparent.
bool HasInk(const tagPICTURE& picture)
{
    // Byte 3 of each 4-byte pixel is its alpha.
    for (size_t i = 3; i < picture.bits.size(); i += 4)
        if (picture.bits[i] != 0)
            return true;
    return false;
}

// The size a file shows at, its EXIF orientation applied (a top-down BMP declares a negative
// height).
QSize ShownSize(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);
    const QSize size(reader.size().width(), std::abs(reader.size().height()));
    // QImageReader reports the stored size even with auto transform on, so the turn is applied
    // here. The Rotate90 bit is also part of the 270-degree and the mirrored quarter turns; a half
    // turn lacks it and keeps width and height.
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? size.transposed() : size;
}

// Rows are packed without padding, which the helpers above rely on when they step through the
// bytes 4 at a time.
void ExpectArgbLayout(const tagPICTURE& picture)
{
    EXPECT_EQ(picture.format, EPixelFormat::Argb32);
    EXPECT_EQ(picture.stride, picture.width * 4);
    EXPECT_EQ(picture.bits.size(), static_cast<size_t>(picture.stride) * picture.height);
}

TEST(QtPictureSource, JpegThumbnailFitsItsSizeKeepingProportions)
{
    const auto files = CorpusFiles("jpeg", {".jpg", ".jpeg"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jpeg");
    constexpr int kSize = 96;
    const CQtPictureSource source;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        tagPICTURE picture;
        ASSERT_TRUE(source.ReadThumbnail(file.string(), kSize, picture));
        ExpectArgbLayout(picture);
        const QSize shown = ShownSize(file.string());
        EXPECT_LE(picture.width, kSize);
        EXPECT_LE(picture.height, kSize);
        // A picture too large on either side must touch the limit with its longer side: 4000x3000
        // becomes 96x72. One pixel of tolerance absorbs the rounding of the shorter side.
        if (shown.width() > kSize || shown.height() > kSize) {
            EXPECT_EQ(std::max(picture.width, picture.height), kSize);
            EXPECT_NEAR(picture.width, picture.height * static_cast<double>(shown.width()) / shown.height(), 1.0);
        } else {
            // A picture that already fits keeps its size.
            EXPECT_EQ(QSize(picture.width, picture.height), shown);
        }
        EXPECT_TRUE(HasContrast(picture));
    }
}

TEST(QtPictureSource, BmpGifAndPngPicturesDecodeAtTheirOwnSize)
{
    const auto files = CorpusFiles("other", {".bmp", ".gif", ".png"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "other");
    const CQtPictureSource source;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        tagPICTURE picture;
        ASSERT_TRUE(source.ReadPicture(file.string(), picture));
        ExpectArgbLayout(picture);
        EXPECT_EQ(QSize(picture.width, picture.height), ShownSize(file.string()));
        // Only ink is asked for, not contrast, so a picture of a single colour passes.
        EXPECT_TRUE(HasInk(picture));
    }
}

TEST(QtPictureSource, PictureInMemoryIsReducedToFit)
{
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixelColor(0, 0, Qt::blue);
    const CQtPictureSource source;
    tagPICTURE picture;
    ASSERT_TRUE(source.DecodePicture(EncodePng(image), 64, picture));
    EXPECT_EQ(picture.width, 64);
    // 64 * 100 / 300 is 21.3, rounded to 21.
    EXPECT_EQ(picture.height, 21);
    ExpectArgbLayout(picture);
    // The same tagPICTURE is used again, so the second result must fully replace the first. With
    // no reduction there is no blending, and the single blue pixel can be checked exactly.
    ASSERT_TRUE(source.DecodePicture(EncodePng(image), 500, picture));
    EXPECT_EQ(picture.width, 300);  // never enlarged
    EXPECT_EQ(picture.height, 100);
    EXPECT_EQ(picture.bits[0], 0xFF);      // blue, 0xAARRGGBB little-endian
    EXPECT_EQ(picture.bits[4 + 2], 0xFF);  // red
}

TEST(QtPictureSource, WhatCannotBeDecodedFails)
{
    const CQtPictureSource source;
    const std::vector<uint8_t> noise = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    tagPICTURE picture;
    EXPECT_FALSE(source.DecodePicture(noise, 64, picture));
    EXPECT_FALSE(source.DecodePicture({}, 64, picture));
    std::vector<uint8_t> truncated = EncodePng(QImage(40, 40, QImage::Format_RGB32));
    // Half the data still holds the complete header, so the size is readable and the failure has
    // to come from the pixel data that ends early.
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(source.DecodePicture(truncated, 64, picture));
    EXPECT_FALSE(source.ReadPicture("/nonexistent/picture.png", picture));
    // The picture itself is sound here; it is the size limit of 0 that makes the call fail.
    EXPECT_FALSE(source.DecodePicture(EncodePng(QImage(40, 40, QImage::Format_RGB32)), 0, picture));
}

TEST(QtPictureSource, DeclaredSizeBeyondTheLimitIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CQtPictureSource source;
    // Only a header: nothing to decode, and nothing may be allocated for it.
    const std::vector<uint8_t> header = PngHeaderOnly(100000, 100000);
    // A real picture just over the limit: 1 bit per pixel, it would decode in 8 MB.
    QImage mono(8193, 8192, QImage::Format_Mono);
    mono.fill(0);
    const std::vector<uint8_t> large = EncodePng(mono);
    // 8193 * 8192 is 67117056 pixels. Should the limit be raised to that or more, the test stops
    // here instead of expecting a permitted picture to be refused.
    ASSERT_GT(int64_t{8193} * 8192, kMaxPicturePixels);
    // Pointers avoid copying the vectors, and the address tells which file name to use.
    for (const std::vector<uint8_t>* bytes : {&header, &large}) {
        const std::string path = WriteFile(dir, bytes == &header ? "header.png" : "large.png", *bytes);
        tagPICTURE picture;
        EXPECT_FALSE(source.DecodePicture(*bytes, 256, picture));
        EXPECT_FALSE(source.ReadThumbnail(path, 256, picture));
        EXPECT_FALSE(source.ReadPicture(path, picture));
        // One picture went through all three calls, so none of them may leave a size or pixels
        // behind when it refuses.
        EXPECT_TRUE(picture.IsEmpty());
    }
}

TEST(QtPictureSource, FileIconIsNeverEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string text = WriteFile(dir, "notes.txt", {'a', 'b', 'c', '\n'});
    const std::string madeUp = WriteFile(dir, "drawing.zzqx", {0x01, 0x02, 0x03});
    const CQtPictureSource source;
    // A known extension, an unknown one, a file that does not exist, a directory and an empty
    // path: each must give a 32x32 icon with something visible in it.
    for (const std::string& path : {text, madeUp, std::string("/nonexistent/plan.zzqx"), dir.path().toStdString(), std::string()}) {
        SCOPED_TRACE(path);
        const tagPICTURE icon = source.GetFileIcon(path);
        EXPECT_EQ(icon.width, 32);
        EXPECT_EQ(icon.height, 32);
        ExpectArgbLayout(icon);
        EXPECT_TRUE(HasInk(icon));
    }
}

TEST(QtPictureSource, BundledIconStandsInWhenTheThemeHasNone)
{
    const CQtPictureSource source;
    // Must be fetched before the theme names change, as it is compared with the bundled icon at
    // the end.
    const tagPICTURE themed = source.GetFileIcon("/nonexistent/plan.zzqx");
    const QString theme = QIcon::themeName();
    const QString fallback = QIcon::fallbackThemeName();
    QIcon::setThemeName(QStringLiteral("zumira-test-no-such-theme"));
    QIcon::setFallbackThemeName(QStringLiteral("zumira-test-no-such-theme"));
    const tagPICTURE bundled = source.GetFileIcon("/nonexistent/plan.zzqx");
    // The theme names are global to the process. They are restored before the first ASSERT, which
    // would leave the test early and let later tests run without a theme.
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(fallback);

    // Brought to the source's pixel layout so that the bytes can be compared; 32 pixels of 4 bytes
    // leave no padding at the end of a row.
    const QImage expected = QImage(QStringLiteral(":/icons/document-32.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(bundled.width, 32);
    EXPECT_EQ(0, std::memcmp(bundled.bits.data(), expected.constBits(), bundled.bits.size()));
    // Shows that the first icon did come from the theme, so this needs a theme that has an icon
    // for such a file.
    EXPECT_NE(themed.bits, bundled.bits);
}

}  // namespace
