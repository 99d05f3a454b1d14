// Real files through the document: Jw_cad and SXF drawings and symbols with their margins, a
// damaged drawing, JPEG, TIFF scans and DWG previews.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "base/filea.h"
#include "display/drawdoc.h"
#include "display/tests/docfixture.h"
#include "info/imagesize.h"
#include "model/geometry.h"
#include "model/paper.h"
#include "readers/jwc/jwcreader.h"
#include "readers/jww/jwwreader.h"
#include "readers/sxf/sxfreader.h"
#include "tests/corpusfiles.h"

namespace {

using FReader = std::function<ELoadStatus(CFileA&, CDrawStore&, tagLOADNOTES*)>;

// The extents the document must end with: the reader's own, widened by 1 % and then by 5 %.
tagDRECT ExpectedExtents(const std::filesystem::path& path, const FReader& read, const tagSTOREOPTIONS& options,
                         size_t& records)
{
    // The file is read a second time here into a bare store with no document around it, so the
    // document's extents are compared with what the reader alone produces. Both that result and
    // the record count go back to the caller.
    CDrawStore store;
    // The options go in before the read, because the reader fills the store and can only follow
    // what is already set there.
    store.m_options = options;
    CFileA file;
    EXPECT_TRUE(file.Open(path.string()));
    EXPECT_EQ(read(file, store, nullptr), ELoadStatus::Ok);
    records = store.GetRecordCount();
    store.FitExtents(false);
    tagDRECT rc = store.m_rcExtents;
    // A margin in proportion to the size needs a size, so extents that are flat in either axis are
    // not widened. They give way to a landscape A4 sheet, which gets no margin of its own.
    if (rc.x2 > rc.x1 && rc.y2 > rc.y1)
        InflateRect(rc, 0.05);
    else
        rc = PaperRect(kPaperA4Landscape);
    return rc;
}

void ExpectSameRect(const tagDRECT& actual, const tagDRECT& expected)
{
    // The tolerance follows the longer side, because drawings range from small symbols to whole
    // sites and a fixed one would be too loose or too tight. For 420 by 297 it is 4.2e-7. When the
    // expected rectangle has no size it is 0, and the edges must then be equal.
    const double tolerance = 1e-9 * std::max(expected.x2 - expected.x1, expected.y2 - expected.y1);
    EXPECT_NEAR(actual.x1, expected.x1, tolerance);
    EXPECT_NEAR(actual.y1, expected.y1, tolerance);
    EXPECT_NEAR(actual.x2, expected.x2, tolerance);
    EXPECT_NEAR(actual.y2, expected.y2, tolerance);
}

// Edges may coincide: a rectangle contains itself.
bool Contains(const tagDRECT& outer, const tagDRECT& inner)
{
    return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.x2 >= inner.x2 && outer.y2 >= inner.y2;
}

// Every file loads with its records, both margins, and no colour drawn in the background's.
void LoadEveryFile(const std::vector<std::filesystem::path>& files, const FReader& read)
{
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        // Each file is loaded against black and against white, since a colour that shows on one
        // can vanish on the other. The background reaches both the document's context and the
        // reader's options, and the palette check below depends on it.
        for (const uint32_t background : {0x000000u, 0xFFFFFFu}) {
            CFakePictures pictures;
            tagDOCCONTEXT context = MakeContext(&pictures);
            context.clrBackground = background;
            CDrawDoc doc(context);
            doc.Load(path.string());
            // A failed assertion returns from this helper at once, so the files after the first
            // one that does not load are not looked at. The status name in the message tells why
            // it failed.
            ASSERT_FALSE(doc.IsLoadFailed()) << LoadStatusName(doc.GetLoadStatus());
            // A drawing that loads is shown from its records, so the document has no reason to ask
            // for a thumbnail or an icon.
            EXPECT_EQ(pictures.Calls(), "");
            size_t records = 0;
            // The separate read gets the same background as the document. With other options the
            // two stores could differ in records or extents for reasons that have nothing to do
            // with the document.
            const tagSTOREOPTIONS options{true, false, background};
            ExpectSameRect(doc.GetStore().m_rcExtents, ExpectedExtents(path, read, options, records));
            // Right after loading, the view is the whole drawing with its margins; nothing has
            // zoomed or moved it yet.
            ExpectSameRect(doc.GetStore().m_rcView, doc.GetStore().m_rcExtents);
            EXPECT_GT(doc.GetStore().GetRecordCount(), 0u);
            EXPECT_EQ(doc.GetStore().GetRecordCount(), records);
            EXPECT_GT(doc.GetTimeModified(), 0);
            const CDrawStore& store = doc.GetStore();
            // Only the first m_nPaletteCount entries are compared, as the count and not the
            // array's size says which are in use.
            for (int i = 0; i < store.m_nPaletteCount; ++i)
                EXPECT_NE(store.m_clrPalette[i], background) << "palette entry " << i;
        }
    }
}

TEST(DocCorpus, EveryJwwAndJwsLoadsWithItsMargins)
{
    const auto files = CorpusFiles("jww", {".jww", ".jws"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    LoadEveryFile(files, ReadJww);
}

TEST(DocCorpus, EveryJwkLoadsWithItsMargins)
{
    const auto files = CorpusFiles("jwc", {".jwc", ".jwk"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jwc");
    LoadEveryFile(files, ReadJwc);
}

TEST(DocCorpus, EverySfcAndP21LoadsWithItsMargins)
{
    const auto sfc = CorpusFiles("sxf", {".sfc"});
    const auto p21 = CorpusFiles("sxf", {".p21"});
    ZUM_SKIP_WITHOUT_CORPUS(sfc, "sxf");
    // ReadSxf takes the file form as an extra argument, so a lambda fixes it and leaves the three
    // parameters FReader has. Both forms then run through the same checks.
    LoadEveryFile(sfc, [](CFileA& file, CDrawStore& store, tagLOADNOTES* notes) {
        return ReadSxf(file, ESxfMode::Sfc, store, notes);
    });
    LoadEveryFile(p21, [](CFileA& file, CDrawStore& store, tagLOADNOTES* notes) {
        return ReadSxf(file, ESxfMode::P21, store, notes);
    });
}

TEST(DocCorpus, FitToContentKeepsTheContentInside)
{
    const auto files = CorpusFiles("jww", {".jww", ".jws"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        tagDOCCONTEXT context = MakeContext(nullptr);
        context.bFitToContent = true;
        CDrawDoc doc(context);
        doc.Load(path.string());
        ASSERT_FALSE(doc.IsLoadFailed());
        // The extents are calculated on a copy. Doing it on the document's own store would
        // overwrite the fitted extents that the check below compares against.
        CDrawStore content = doc.GetStore();
        content.CalcExtents();
        // Content without any width is passed over, so a drawing with nothing in it does not count
        // as a failure.
        if (content.m_rcExtents.x2 > content.m_rcExtents.x1) {
            EXPECT_TRUE(Contains(doc.GetStore().m_rcExtents, content.m_rcExtents));
        }
    }
}

TEST(DocCorpus, DamagedJwwShowsItsIconAndNoRecords)
{
    const auto files = CorpusFiles("jww", {".jww"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    // files.front() needs a list with at least one file, so the skip has to come before this line.
    const std::string whole = ReadWholeFile(files.front());
    std::string badSignature = whole;
    badSignature[0] = 'X';
    // The rows break the file at different depths: the first half lets the reader get well into
    // the data before it runs out, the changed first byte spoils the signature, and 40 bytes leave
    // little more than the start of the header.
    const struct {
        const char* name;
        std::string bytes;
    } kRows[] = {
        {"first_half", whole.substr(0, whole.size() / 2)},
        {"signature", badSignature},
        {"header_only", whole.substr(0, 40)},
    };
    CDocTestFolder folder;
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        CFakePictures pictures;
        CDrawDoc doc(MakeContext(&pictures));
        doc.Load(folder.Write("damaged.jww", row.bytes));
        EXPECT_TRUE(doc.IsLoadFailed());
        EXPECT_NE(doc.GetLoadStatus(), ELoadStatus::Ok);
        // A file cut in half may have given records before the read failed. Finding none here, and
        // no text styles either, means that a partly read drawing is dropped as a whole.
        EXPECT_EQ(doc.GetStore().GetRecordCount(), 0u);
        EXPECT_EQ(doc.GetStore().TextStyles().size(), 0u);
        // A damaged drawing goes straight to the icon. There is no thumbnail request first, unlike
        // the DWG cases below that end with an icon.
        EXPECT_EQ(pictures.Calls(), "icon");
        EXPECT_FALSE(doc.GetIcon().IsEmpty());
    }
}

bool IsPixelSize(const std::string& text)
{
    int w = 0;
    int h = 0;
    char rest = 0;
    // The trailing %c is there to catch leftovers: "664x813" converts two items and passes,
    // "664x813 px" converts three and "664" only one, so both of these fail. Zero and negative
    // sizes are refused as well.
    return std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) == 2 && w > 0 && h > 0;
}

TEST(DocCorpus, JpegThumbnailInSmallCellsWholePictureInALargeOne)
{
    const auto files = CorpusFiles("jpeg", {".jpg", ".jpeg"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jpeg");
    const std::string path = (CorpusDir() / "jpeg" / "fess_test.jpg").string();
    const struct {
        int thumbSize;
        const char* calls;
        bool sizeText;
    } kRows[] = {{256, "thumbnail 256", true}, {512, "thumbnail 512", true}, {600, "picture", false}};
    // The sizes lie on both sides of the switch: 512 still asks for a thumbnail of exactly the
    // cell's size, while 600 asks for the whole picture.
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.thumbSize);
        CFakePictures pictures;
        CDrawDoc doc(MakeContext(&pictures, row.thumbSize));
        doc.Load(path);
        EXPECT_EQ(pictures.Calls(), row.calls);
        EXPECT_FALSE(doc.GetPicture().IsEmpty());
        // The JPEG size text comes with a thumbnail; a whole picture reports its own size.
        if (row.sizeText) {
            EXPECT_TRUE(IsPixelSize(doc.GetStore().m_strTitle)) << doc.GetStore().m_strTitle;
            // The title must equal what ImageSizeText reads from the file itself, because the
            // picture at hand is only a thumbnail and its own size would be the wrong one to show.
            EXPECT_EQ(doc.GetStore().m_strTitle, ImageSizeText(EImageFormat::Jpeg, path, ""));
        } else {
            // The size comes from the picture that was handed over, which here is the fake's, and
            // not from the file.
            EXPECT_EQ(doc.GetStore().m_strTitle, "1x1");
        }
    }
}

TEST(DocCorpus, BilevelTiffIsAScanWithItsSize)
{
    const auto files = CorpusFiles("tiff", {".tif", ".tiff"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "tiff");
    CFakePictures pictures;
    CDrawDoc doc(MakeContext(&pictures));
    doc.Load((CorpusDir() / "tiff" / "libtiffnet_jim___ah.tif").string());
    EXPECT_EQ(doc.GetKind(), kKindTif);
    EXPECT_EQ(pictures.Calls(), "");
    // The scan stays 1-bit and keeps all its 664 by 813 pixels although the cell is smaller. The
    // colour and grey files in the next test are reduced to the cell instead.
    EXPECT_EQ(doc.GetPicture().format, EPixelFormat::Mono);
    EXPECT_EQ(doc.GetPicture().width, 664);
    EXPECT_EQ(doc.GetPicture().height, 813);
    EXPECT_EQ(doc.GetStore().m_strTitle, "664x813");
}

// Colour, grey and palette TIFFs, named .tif or .tiff, are pictures at the cell's thumbnail size
// read through libtiff, in a folder of one kind as in a mixed one, with no desktop decoder asked.
TEST(DocCorpus, ColourAndGreyTiffsArePicturesOfTheirThumbnailSize)
{
    const auto files = CorpusFiles("tiff", {".tif", ".tiff"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "tiff");
    // Pictures shrink to fit the thumbnail size with their proportions kept, and are not enlarged:
    // 128x128 stays as it is at 256. At 100, 157x151 becomes 100 by 151 * 100 / 157 = 96, and at
    // 256, 436x547 becomes 436 * 256 / 547 = 204 by 256. The title keeps the size in the file.
    const struct {
        const char* file;
        int thumbSize;
        int width;
        int height;
        const char* title;
    } kRows[] = {
        {"pillow_hopper_lzw.tif", 256, 128, 128, "128x128"},
        {"pillow_hopper_lzw.tif", 64, 64, 64, "128x128"},
        {"libtiff_rgb-3c-8b.tiff", 256, 157, 151, "157x151"},
        {"libtiff_minisblack-1c-8b.tiff", 100, 100, 96, "157x151"},
        {"exifsamples_Picoawards.tiff", 256, 204, 256, "436x547"},
    };
    for (const auto& row : kRows) {
        for (const bool singleKind : {true, false}) {
            SCOPED_TRACE(std::string(row.file) + (singleKind ? " single kind" : " mixed"));
            CFakePictures pictures;
            tagDOCCONTEXT context = MakeContext(&pictures, row.thumbSize);
            context.bSingleKind = singleKind;
            CDrawDoc doc(context);
            doc.Load((CorpusDir() / "tiff" / row.file).string());
            EXPECT_EQ(pictures.Calls(), "");
            EXPECT_EQ(doc.GetKind(), kKindTif);
            EXPECT_EQ(doc.GetPicture().format, EPixelFormat::Argb32);
            EXPECT_EQ(doc.GetPicture().width, row.width);
            EXPECT_EQ(doc.GetPicture().height, row.height);
            EXPECT_TRUE(doc.GetIcon().IsEmpty());
            EXPECT_EQ(doc.GetStore().m_strTitle, row.title);
        }
    }
}

// The first corpus DWG whose version tag is the given one.
std::filesystem::path DwgWithVersion(const char* version)
{
    // The tag is the first six bytes of the file, so version must have exactly six characters to
    // match. A shorter file simply compares unequal. With no match the returned path is empty,
    // which the callers test before they load anything.
    for (const auto& path : CorpusFiles("dwg", {".dwg"}))
        if (ReadWholeFile(path).compare(0, 6, version) == 0)
            return path;
    return {};
}

TEST(DocCorpus, DwgBmpPreviewBecomesThePicture)
{
    const auto path = DwgWithVersion("AC1018");
    if (path.empty())
        GTEST_SKIP() << "no AC1018 drawing in " << (CorpusDir() / "dwg").string();
    CFakePictures pictures;
    CDrawDoc doc(MakeContext(&pictures));
    doc.Load(path.string());
    EXPECT_EQ(doc.GetKind(), kKindDwg);
    EXPECT_EQ(doc.GetStore().m_strVersion, "AC1018");
    EXPECT_EQ(doc.GetStore().m_strComment, "AC1018");
    // The bitmap preview is turned into a picture without a single request to the picture source,
    // whereas the PNG preview in the next test needs one.
    EXPECT_EQ(pictures.Calls(), "");
    EXPECT_EQ(doc.GetPicture().format, EPixelFormat::Argb32);
    EXPECT_GT(doc.GetPicture().width, 1);
    EXPECT_GT(doc.GetPicture().height, 1);
    // A preview has no drawing coordinates. The expected rectangle is a square of 100 units with 5
    // % added on each side: 100 * 0.05 = 5, hence -5 to 105.
    ExpectSameRect(doc.GetStore().m_rcExtents, {-5, -5, 105, 105});
}

TEST(DocCorpus, DwgPngPreviewIsDecodedAtTheThumbnailSize)
{
    const auto path = DwgWithVersion("AC1027");
    if (path.empty())
        GTEST_SKIP() << "no AC1027 drawing in " << (CorpusDir() / "dwg").string();
    CFakePictures pictures;
    CDrawDoc doc(MakeContext(&pictures, 300));
    doc.Load(path.string());
    EXPECT_EQ(doc.GetStore().m_strVersion, "AC1027");
    // The PNG is handed on for decoding together with the cell's thumbnail size, here 300 instead
    // of the fixture's usual 256.
    EXPECT_EQ(pictures.Calls(), "decode 300");
    const std::vector<uint8_t>& png = pictures.Decoded();
    // This has to be an assertion that stops the test, since the next check reads eight bytes from
    // the start of the vector.
    ASSERT_GE(png.size(), 8u);
    // These are the eight bytes every PNG starts with. Finding them at the front shows that the
    // preview was cut out of the drawing at the right offset.
    EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1a\n");
    EXPECT_FALSE(doc.GetPicture().IsEmpty());
}

TEST(DocCorpus, DwgBeforeR13HasNoPreviewRead)
{
    const auto path = DwgWithVersion("AC1018");
    if (path.empty())
        GTEST_SKIP() << "no AC1018 drawing in " << (CorpusDir() / "dwg").string();
    // The same file with an R12 tag: its preview is still there but must not be read.
    std::string bytes = ReadWholeFile(path);
    // The new tag is as long as the old one, so nothing in the file moves and the preview stays
    // where the header says it is. Only the version can make the result differ.
    bytes.replace(0, 6, "AC1009");
    CDocTestFolder folder;
    // Built with false, the fake supplies no thumbnail, which lets the test follow the document
    // one step further, to the icon.
    CFakePictures pictures(false);
    CDrawDoc doc(MakeContext(&pictures));
    doc.Load(folder.Write("r12.dwg", bytes));
    EXPECT_EQ(doc.GetStore().m_strVersion, "AC1009");
    EXPECT_EQ(doc.GetStore().m_strComment, "AC1009");
    EXPECT_TRUE(doc.GetPicture().IsEmpty());
    EXPECT_EQ(pictures.Calls(), "thumbnail 256,icon");
}

TEST(DocCorpus, DwgViewerModeAndPreviewBySettings)
{
    const auto path = DwgWithVersion("AC1018");
    if (path.empty())
        GTEST_SKIP() << "no AC1018 drawing in " << (CorpusDir() / "dwg").string();
    // A row ends in one of three ways: the preview is shown, viewer mode 1 is chosen, or a
    // thumbnail is asked for. With four cells dwgView decides and with one cell dwgCom does.
    // Asking for the viewer without the library leads to the thumbnail and not back to the
    // preview.
    const struct {
        int cellsPerPage;
        int dwgView;
        int dwgCom;
        bool library;
        int mode;
        const char* calls;  // "": the preview is shown
    } kRows[] = {
        {4, 0, 0, true, 0, ""},
        {4, 1, 0, true, 0, ""},  // a preview needs no library
        {4, 2, 0, true, 1, ""},
        {4, 2, 0, false, 0, "thumbnail 256"},
        {4, 0, 1, true, 0, ""},  // DWG_Com is for one cell only
        {1, 0, 0, true, 0, ""},
        {1, 2, 0, true, 0, ""},  // DWG_View is for divided windows only
        {1, 0, 1, true, 1, ""},
        {1, 0, 1, false, 0, "thumbnail 256"},
        {1, 0, 3, true, 0, "thumbnail 256"},  // viewer controls do not exist here
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(testing::Message() << row.cellsPerPage << " cells, DWG_View " << row.dwgView << ", DWG_Com "
                                        << row.dwgCom << ", library " << row.library);
        CFakePictures pictures(false);
        tagDOCCONTEXT context = MakeContext(&pictures);
        context.cellsPerPage = row.cellsPerPage;
        context.dwgView = row.dwgView;
        context.dwgCom = row.dwgCom;
        context.bDwgLibrary = row.library;
        CDrawDoc doc(context);
        doc.Load(path.string());
        EXPECT_EQ(doc.GetViewerMode(), row.mode);
        const std::string calls = row.calls;
        // The fake has no thumbnail to give, so each thumbnail request is followed by one for the
        // icon.
        EXPECT_EQ(pictures.Calls(), calls.empty() ? "" : calls + ",icon");
        // A picture is present only when the preview was used. Viewer mode 1 leaves it empty even
        // though nothing was requested, so the calls alone could not tell these two outcomes
        // apart.
        EXPECT_EQ(doc.GetPicture().IsEmpty(), row.mode == 1 || !calls.empty());
    }
}

}  // namespace
