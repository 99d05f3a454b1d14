// EXIF texts from blocks built here in both byte orders, from the corpus JPEGs and from their
// damaged copies.
#include "info/exif.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/textcodec.h"
#include "info/exifflash.h"
#include "tests/casename.h"
#include "tests/corpusfiles.h"

namespace {

// Feeds JPEG bytes to the EXIF reader and checks the version and the two text lists it gives.
// CExifBuilder collects entries in three public lists, Tiff lays them out with their offsets and
// Jpeg puts the markers around them; ExifOfBytes hands the bytes to ReadExif as a memory file. In
// List mode the lists hold the pixel size and the GPS text, in Dialog mode they are parallel names
// and contents. An entry's data is encoded when the entry is made, so it must come from a builder
// with the same byte order as the one that writes it.
struct tagTESTENTRY {
    uint16_t tag;
    uint16_t type;
    // Counts values of the type, not bytes: one rational is count 1 with 8 bytes of data, and a
    // text counts its closing zero.
    uint32_t count;
    std::string data;  // in the block's byte order; more than 4 bytes go to the data area
};

// Writes a JPEG start (SOI, optional APP0, APP1 "Exif") holding a TIFF block with the first
// directory, and the EXIF and GPS directories when they have entries.
class CExifBuilder {
public:
    explicit CExifBuilder(bool bigEndian) : m_bBigEndian(bigEndian) {}

    // Shift binds tighter than the mask, so this takes bits 8 to 15 and then bits 0 to 7. The
    // value 0x0110 becomes 01 10 in big-endian order and 10 01 in little-endian order.
    std::string U16(uint32_t v) const
    {
        const char hi = static_cast<char>(v >> 8 & 0xFF);
        const char lo = static_cast<char>(v & 0xFF);
        return m_bBigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    // Both the halves and the bytes within them change places: 0x8769 gives 00 00 87 69 or 69 87
    // 00 00.
    std::string U32(uint32_t v) const
    {
        return m_bBigEndian ? U16(v >> 16) + U16(v & 0xFFFF) : U16(v & 0xFFFF) + U16(v >> 16);
    }
    // The value stands at the start of the four-byte field in both byte orders, so the padding
    // always follows it.
    tagTESTENTRY Short(uint16_t tag, uint16_t v) const { return {tag, 3, 1, U16(v) + std::string(2, '\0')}; }
    tagTESTENTRY Long(uint16_t tag, uint32_t v) const { return {tag, 4, 1, U32(v)}; }
    // The closing zero is part of the count, and short texts are padded to fill the field: "N"
    // gives count 2 and four bytes, "Model X" gives 8 bytes and goes to the data area.
    tagTESTENTRY Ascii(uint16_t tag, const std::string& s) const
    {
        std::string data = s + '\0';
        const uint32_t count = static_cast<uint32_t>(data.size());
        data.resize(data.size() < 4 ? 4 : data.size(), '\0');
        return {tag, 2, count, data};
    }
    // Each part takes eight bytes, numerator first, so a rational never fits into the entry
    // itself. The casts keep the bit pattern of negative numbers.
    tagTESTENTRY Rational(uint16_t tag, const std::vector<std::pair<int32_t, int32_t>>& parts) const
    {
        std::string data;
        for (const auto& [num, den] : parts)
            data += U32(static_cast<uint32_t>(num)) + U32(static_cast<uint32_t>(den));
        return {tag, 5, static_cast<uint32_t>(parts.size()), data};
    }

    // Entries are written in the order given, without sorting by tag. Tiff adds the pointers to
    // the other two directories to a copy of this list, so a test can call it repeatedly.
    std::vector<tagTESTENTRY> m_vecFirst;
    std::vector<tagTESTENTRY> m_vecExif;
    std::vector<tagTESTENTRY> m_vecGps;
    bool m_bApp0 = true;

    // The layout is the 8-byte header, the first directory, the EXIF directory, the GPS directory
    // and then one common data area. All offsets are worked out first, because the pointers are
    // written before the parts they point to.
    std::string Tiff() const
    {
        std::vector<tagTESTENTRY> first = m_vecFirst;
        // Each directory in use costs one pointer entry in the first directory. Left out of the
        // count, it would make every later offset 12 bytes too small.
        const size_t subCount = (m_vecExif.empty() ? 0 : 1) + (m_vecGps.empty() ? 0 : 1);
        const uint32_t firstAt = 8;
        // With one entry of its own and one pointer, the first directory takes 2 + 24 + 4 = 30
        // bytes, so the EXIF directory starts at 38.
        const uint32_t exifAt = firstAt + DirBytes(first.size() + subCount);
        const uint32_t gpsAt = exifAt + (m_vecExif.empty() ? 0 : DirBytes(m_vecExif.size()));
        uint32_t dataAt = gpsAt + (m_vecGps.empty() ? 0 : DirBytes(m_vecGps.size()));
        if (!m_vecExif.empty())
            first.push_back(Long(0x8769, exifAt));
        if (!m_vecGps.empty())
            first.push_back(Long(0x8825, gpsAt));

        std::string tiff = m_bBigEndian ? "MM" : "II";
        tiff += U16(42) + U32(firstAt);
        std::string data;
        // The order must match the one used for the offsets above. as_const gives the first
        // pointer the same type as the members, which are const in this method; otherwise the list
        // could not be deduced.
        for (const std::vector<tagTESTENTRY>* dir : {&std::as_const(first), &m_vecExif, &m_vecGps}) {
            if (dir->empty())
                continue;
            tiff += U16(static_cast<uint32_t>(dir->size()));
            for (const tagTESTENTRY& e : *dir) {
                tiff += U16(e.tag) + U16(e.type) + U32(e.count);
                // Up to four bytes stand in the entry. Longer data is appended to the data area,
                // and the entry holds its offset from the start of the TIFF block.
                if (e.data.size() <= 4) {
                    tiff += e.data + std::string(4 - e.data.size(), '\0');
                } else {
                    tiff += U32(dataAt + static_cast<uint32_t>(data.size()));
                    data += e.data;
                }
            }
            // A next-directory offset of zero ends the chain.
            tiff += U32(0);
        }
        return tiff + data;
    }

    std::string Jpeg() const
    {
        std::string jpeg = "\xFF\xD8";
        // The length is given because the bytes contain zeros, at which a plain literal would end.
        // The segment length 0x0010 covers the 18 bytes without the two of the marker.
        if (m_bApp0)
            jpeg += std::string("\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
        const std::string tiff = Tiff();
        // The segment length counts its own two bytes and the six of "Exif\0\0", but not the
        // marker. It is big-endian in every JPEG, whatever the byte order of the block inside, and
        // two bytes limit it to 65535.
        const size_t length = tiff.size() + 8;
        jpeg += "\xFF\xE1";
        jpeg += static_cast<char>(length >> 8);
        jpeg += static_cast<char>(length & 0xFF);
        jpeg += std::string("Exif\0\0", 6) + tiff;
        return jpeg + "\xFF\xD9";
    }

private:
    // Two bytes for the entry count, twelve for each entry, four for the offset of the next
    // directory.
    static uint32_t DirBytes(size_t entries) { return static_cast<uint32_t>(2 + 12 * entries + 4); }
    bool m_bBigEndian;
};

struct tagEXIFRESULT {
    std::string version;
    std::vector<std::string> first;
    std::vector<std::string> second;
};

tagEXIFRESULT ExifOfBytes(const std::string& bytes, EExifMode mode)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    tagEXIFRESULT result;
    result.version = ReadExif(file, result.first, result.second, mode);
    return result;
}

// A camera block: model, time, GPS, exposure, aperture, ISO, flash, focal length, pixel size.
CExifBuilder CameraBlock(bool bigEndian)
{
    CExifBuilder b(bigEndian);
    b.m_vecFirst = {b.Ascii(0x110, "Model X"), b.Ascii(0x132, "2024:05:01 10:20:30")};
    // The version is four raw characters of type 7, so it does not depend on the byte order;
    // "0220" is expected as "2.2".
    b.m_vecExif = {b.Rational(0x829A, {{1, 160}}), b.Rational(0x829D, {{28, 10}}), b.Short(0x8827, 400),
                   {0x9000, 7, 4, "0220"}, b.Short(0x9209, 25), b.Rational(0x920A, {{50, 1}}),
                   b.Long(0xA002, 640), b.Short(0xA003, 480)};
    b.m_vecGps = {b.Ascii(1, "N"), b.Rational(2, {{35, 1}, {39, 1}, {125, 10}}), b.Ascii(3, "E"),
                  b.Rational(4, {{139, 1}, {44, 1}, {30, 1}})};
    return b;
}

class ExifByteOrder : public ::testing::TestWithParam<bool> {};

TEST_P(ExifByteOrder, ListModeGivesVersionPixelSizeAndGps)
{
    const tagEXIFRESULT r = ExifOfBytes(CameraBlock(GetParam()).Jpeg(), EExifMode::List);
    EXPECT_EQ(r.version, "2.2");
    EXPECT_EQ(r.first, std::vector<std::string>{"640 x 480"});
    // Degrees, minutes and seconds are joined by dots, and the seconds keep their fraction: 125/10
    // gives 12.5.
    EXPECT_EQ(r.second, std::vector<std::string>{"35.39.12.5N 139.44.30E"});
}

TEST_P(ExifByteOrder, DialogModeGivesTheCameraRows)
{
    const tagEXIFRESULT r = ExifOfBytes(CameraBlock(GetParam()).Jpeg(), EExifMode::Dialog);
    EXPECT_EQ(r.version, "2.2");
    // Names and contents belong together by index. The pixel size is in the block but has no row
    // in this mode.
    const std::vector<std::string> names = {"ﾓﾃﾞﾙ名", "撮影日時", "北緯",  "東経",  "露出時間",
                                            "絞り",   "ISO感度",  "ﾌﾗｯｼｭ", "焦点距離"};
    const std::vector<std::string> contents = {"Model X", "2024:05:01 10:20:30", "35.39.12.5", "139.44.30",
                                               "1/160 秒", "F 2.8", "400", "自動発光", "50 mm"};
    EXPECT_EQ(r.first, names);
    EXPECT_EQ(r.second, contents);
}

INSTANTIATE_TEST_SUITE_P(Exif, ExifByteOrder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("MM") : std::string("II"); });

TEST(Exif, SouthWestAndMissingPiecesOfTheGpsText)
{
    CExifBuilder b(false);
    b.m_vecGps = {b.Ascii(1, "S"), b.Rational(2, {{1, 1}, {2, 1}, {3, 1}}), b.Ascii(3, "W"),
                  b.Rational(4, {{4, 1}, {5, 1}, {6, 1}})};
    tagEXIFRESULT r = ExifOfBytes(b.Jpeg(), EExifMode::Dialog);
    // South and west change the name of the row; the numbers carry no sign.
    EXPECT_EQ(r.first, (std::vector<std::string>{"南緯", "西経"}));
    EXPECT_EQ(r.version, "");

    // Without the latitude reference the longitude is not added to the list text.
    b.m_vecGps.erase(b.m_vecGps.begin());
    r = ExifOfBytes(b.Jpeg(), EExifMode::List);
    EXPECT_EQ(r.second, std::vector<std::string>{"1.2.3"});
    EXPECT_TRUE(r.first.empty());
}

struct tagVALUECASE {
    const char* name;
    // Takes the builder so that one case can be encoded in both byte orders. A lambda without
    // captures converts to this pointer.
    tagTESTENTRY (*make)(const CExifBuilder&);
    const char* row;
    const char* content;
};

// A value that cannot be read keeps its row and its fixed text, so a zero denominator gives "F "
// and a rational with count 2 gives " mm". Exposure is shown as one over the reciprocal: 2/1
// becomes "1/0.5 秒". A flash value that is not in the table gives an empty text. The two "outside"
// cases point beyond the block, and other_type holds a readable number under a type that is not
// accepted for this tag.
const tagVALUECASE kValueCases[] = {
    {"zero_denominator", [](const CExifBuilder& b) { return b.Rational(0x829D, {{28, 0}}); }, "絞り", "F "},
    {"zero_exposure", [](const CExifBuilder& b) { return b.Rational(0x829A, {{0, 1}}); }, "露出時間", " 秒"},
    {"long_exposure", [](const CExifBuilder& b) { return b.Rational(0x829A, {{2, 1}}); }, "露出時間", "1/0.5 秒"},
    {"rational_count2", [](const CExifBuilder& b) { return b.Rational(0x920A, {{1, 1}, {2, 1}}); }, "焦点距離", " mm"},
    {"flash_unknown", [](const CExifBuilder& b) { return b.Short(0x9209, 2); }, "ﾌﾗｯｼｭ", ""},
    {"flash_red_eye", [](const CExifBuilder& b) { return b.Short(0x9209, 95); }, "ﾌﾗｯｼｭ",
     "自動発光 赤目軽減 ﾘﾀｰﾝ検出"},
    {"flash_long", [](const CExifBuilder& b) { return b.Long(0x9209, 16); }, "ﾌﾗｯｼｭ", "発光禁止"},
    {"iso_long", [](const CExifBuilder& b) { return b.Long(0x8827, 3200); }, "ISO感度", "3200"},
    {"short_ascii", [](const CExifBuilder& b) { return b.Ascii(0x110, "AB"); }, "ﾓﾃﾞﾙ名", "AB"},
    {"sjis_ascii", [](const CExifBuilder& b) { return b.Ascii(0x110, "\x83\x4A\x83\x81\x83\x89"); }, "ﾓﾃﾞﾙ名",
     "カメラ"},
    {"ascii_outside", [](const CExifBuilder&) { return tagTESTENTRY{0x110, 2, 0x100000, "abcd"}; }, "ﾓﾃﾞﾙ名", ""},
    {"rational_outside", [](const CExifBuilder& b) { return tagTESTENTRY{0x829D, 5, 1, b.U32(0xFFFFFFF0)}; }, "絞り",
     "F "},
    {"other_type", [](const CExifBuilder&) { return tagTESTENTRY{0x8827, 9, 1, "\1\0\0\0"}; }, "ISO感度", ""},
};

class ExifValue : public ::testing::TestWithParam<tagVALUECASE> {};

TEST_P(ExifValue, GivesItsRow)
{
    for (const bool bigEndian : {false, true}) {
        CExifBuilder b(bigEndian);
        // The entry goes into the first directory even when its tag belongs to the EXIF one, so
        // the reader has to accept it there.
        b.m_vecFirst = {GetParam().make(b)};
        const tagEXIFRESULT r = ExifOfBytes(b.Jpeg(), EExifMode::Dialog);
        EXPECT_EQ(r.first, std::vector<std::string>{GetParam().row}) << bigEndian;
        EXPECT_EQ(r.second, std::vector<std::string>{GetParam().content}) << bigEndian;
    }
}

INSTANTIATE_TEST_SUITE_P(Exif, ExifValue, ::testing::ValuesIn(kValueCases), FCaseName());

TEST(Exif, TheLastEntryOfATagWinsAndTheMarkersNeedNoApp0)
{
    CExifBuilder b(true);
    b.m_bApp0 = false;
    // The same tag stands in both directories and gives a single row, with the value of the
    // directory read later. With m_bApp0 off, APP1 follows the start marker directly.
    b.m_vecFirst = {b.Short(0x8827, 100)};
    b.m_vecExif = {b.Short(0x8827, 200)};
    const tagEXIFRESULT r = ExifOfBytes(b.Jpeg(), EExifMode::Dialog);
    EXPECT_EQ(r.second, std::vector<std::string>{"200"});
}

TEST(Exif, FlashTableHasItsRowsInOrder)
{
    ASSERT_EQ(std::size(kExifFlashTexts), 22u);
    // Strictly rising values also rule out duplicates.
    for (size_t i = 1; i < std::size(kExifFlashTexts); ++i)
        EXPECT_LT(kExifFlashTexts[i - 1].value, kExifFlashTexts[i].value);
    EXPECT_EQ(ExifFlashText(0), "非発光");
    EXPECT_EQ(ExifFlashText(24), "非発光(自動)");
    EXPECT_EQ(ExifFlashText(-1), "");
}

TEST(Exif, WrongSignaturesGiveNothing)
{
    const std::string good = CameraBlock(false).Jpeg();
    // Byte positions in the built file: start marker 0 to 1, APP0 2 to 19, APP1 marker 20 and
    // length 22, "Exif" from 24, TIFF block from 30 with its byte order, then 42 from 32. The
    // block is little-endian, so byte 32 is the low one.
    std::vector<std::string> bad(5, good);
    bad[0][1] = '\xD9';   // not SOI
    bad[1][21] = '\xE2';  // APP2 instead of APP1
    bad[2][24] = 'e';     // "exif"
    bad[3][31] = 'X';     // "IX" byte order
    bad[4][32] = 43;      // not 42
    for (const std::string& bytes : bad) {
        const tagEXIFRESULT r = ExifOfBytes(bytes, EExifMode::List);
        EXPECT_EQ(r.version, "");
        EXPECT_TRUE(r.first.empty() && r.second.empty());
    }
}

TEST(Exif, EveryCutOfABlockEndsCleanly)
{
    const std::string good = CameraBlock(true).Jpeg();
    // Every length from nothing to one byte short is tried. Names and contents must stay equally
    // long even when the data ends inside a row.
    for (size_t n = 0; n < good.size(); ++n) {
        const tagEXIFRESULT r = ExifOfBytes(good.substr(0, n), EExifMode::Dialog);
        EXPECT_EQ(r.first.size(), r.second.size());
    }
}

TEST(Exif, HostileCountsAndOffsetsStayInsideTheBlock)
{
    CExifBuilder b(false);
    // The EXIF pointer lies so close to the 32-bit limit that adding a directory's size to it
    // wraps round. The GPS pointer leads back to the first directory, and the text claims the
    // largest possible count.
    b.m_vecFirst = {b.Long(0x8769, 0xFFFFFFF8), b.Long(0x8825, 8), tagTESTENTRY{0x110, 2, 0xFFFFFFFF, b.U32(1)}};
    std::string jpeg = b.Jpeg();
    // An entry count of 65535 in the first directory.
    jpeg[38] = '\xFF';
    // The TIFF block starts at byte 30 and its first directory 8 bytes later, so the entry count
    // is bytes 38 and 39.
    jpeg[39] = '\xFF';
    const tagEXIFRESULT r = ExifOfBytes(jpeg, EExifMode::Dialog);
    EXPECT_EQ(r.version, "");
}

// Versions as exiftool reports them ("0221" shows as 2.2); the Olympus D320L has a second APP0
// (JFXX) before its APP1, so only the first is skipped and no EXIF is found.
struct tagCORPUSJPEG {
    const char* file;
    const char* version;
    const char* gps;
    const char* iso;
};

const tagCORPUSJPEG kCorpusJpegs[] = {
    {"exifsamples_Canon_40D.jpg", "2.2", "", "100"},
    {"exifsamples_Fujifilm_FinePix6900ZOOM.jpg", "2.1", "", "100"},
    {"exifsamples_Nikon_D70.jpg", "", "", "200"},
    {"exifsamples_Samsung_Digimax_i50_MP3.jpg", "2.2", "", "150"},
    {"exifsamples_exiforg_olympus-d320l.jpg", "", "", ""},
    {"exifsamples_exiforg_sony-d700.jpg", "2.0", "", "200"},
    {"exifsamples_gps_DSCN0010.jpg", "2.2", "43.28.2.814N 11.53.6.456E", "64"},
    {"exifsamples_gps_DSCN0042.jpg", "2.2", "43.27.52.038N 11.52.53.322E", "64"},
    {"exifsamples_xmp_BlueSquare.jpg", "", "", ""},
};

TEST(Exif, CorpusJpegsGiveTheirVersionGpsAndIso)
{
    const auto files = CorpusFiles("jpeg", {".jpg", ".jpeg"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jpeg");
    for (const tagCORPUSJPEG& row : kCorpusJpegs) {
        const std::string path = (CorpusDir() / "jpeg" / row.file).string();
        std::vector<std::string> first;
        std::vector<std::string> second;
        EXPECT_EQ(ReadExif(path, first, second, EExifMode::List), row.version) << row.file;
        EXPECT_EQ(second.empty() ? "" : second[0], row.gps) << row.file;
        std::vector<std::string> names;
        std::vector<std::string> contents;
        ReadExif(path, names, contents, EExifMode::Dialog);
        // Stays empty when there is no ISO row, which is what an empty iso in the table stands
        // for.
        std::string iso;
        for (size_t i = 0; i < names.size() && i < contents.size(); ++i)
            if (names[i] == "ISO感度")
                iso = contents[i];
        EXPECT_EQ(iso, row.iso) << row.file;
    }
}

TEST(Exif, EveryCorpusJpegReadsInBothModes)
{
    const auto files = CorpusFiles("jpeg", {".jpg", ".jpeg"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jpeg");
    int withVersion = 0;
    for (const auto& path : files) {
        std::vector<std::string> first;
        std::vector<std::string> second;
        const std::string version = ReadExif(path.string(), first, second, EExifMode::List);
        std::vector<std::string> names;
        std::vector<std::string> contents;
        // The version must not depend on the mode.
        EXPECT_EQ(ReadExif(path.string(), names, contents, EExifMode::Dialog), version);
        EXPECT_EQ(names.size(), contents.size());
        if (!version.empty())
            ++withVersion;
        for (const std::string& text : contents)
            EXPECT_TRUE(IsValidUtf8(text)) << path;
    }
    // Tied to the contents of the corpus: adding or removing a JPEG with a version changes this
    // number.
    EXPECT_EQ(withVersion, 12);
}

TEST(Exif, DamagedCorpusCopiesNeverCrash)
{
    const auto files = CorpusFiles("jpeg", {".jpg", ".jpeg"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jpeg");
    for (const auto& path : files) {
        // An APP1 segment has at most 65537 bytes with its marker, so this length holds a whole
        // one after a short APP0 and keeps the many rounds quick.
        const std::string bytes = ReadWholeFile(path).substr(0, 70000);
        for (size_t cut = 0; cut < bytes.size(); cut += 997)
            ExifOfBytes(bytes.substr(0, cut), EExifMode::Dialog);
        // The fixed seed starts again for each file, so a failure can be repeated with that file
        // alone.
        uint32_t seed = 12345;
        for (int round = 0; round < 40; ++round) {
            std::string mutated = bytes;
            for (int k = 0; k < 16; ++k) {
                seed = seed * 1103515245 + 12345;
                // The first 12 bytes are left alone so that the start of the file survives.
                // Position and value come from the higher bits, since the low bits of such a
                // generator repeat quickly. For a file of 12 bytes or fewer the position is 12,
                // which the next check rejects.
                const size_t at = 12 + (seed >> 8) % (mutated.size() > 12 ? mutated.size() - 12 : 1);
                if (at < mutated.size())
                    mutated[at] = static_cast<char>(seed >> 24);
            }
            const tagEXIFRESULT r = ExifOfBytes(mutated, EExifMode::Dialog);
            EXPECT_EQ(r.first.size(), r.second.size());
        }
    }
}

}  // namespace
