// The document's dispatch by extension over small files made here, the DXF extents step and
// the caption texts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "display/drawdoc.h"
#include "display/tests/docfixture.h"
#include "model/geometry.h"
#include "readers/dxf/tests/dxfbinwriter.h"
#include "tests/casename.h"

namespace {

// The kinds are written as plain numbers, so renumbering the constants shows up here. "tiff"
// shares 13 with "tif", while "jpeg" has a number apart from "jpg". The lookup is case sensitive:
// "JWW" gives 24, the number for anything unknown. The document therefore has to fold case before
// it asks, as the capital_jww row below expects.
TEST(ReaderKind, EveryExtensionHasItsNumber)
{
    const struct {
        const char* ext;
        int kind;
    } kRows[] = {
        {"jww", 0},  {"jws", 1},  {"jwc", 2},  {"jwk", 3},   {"dxf", 4},  {"dwg", 5}, {"dwf", 6},
        {"sfc", 7},  {"p21", 8},  {"bmp", 9},  {"jpg", 10},  {"jpeg", 11}, {"gif", 12}, {"tif", 13},
        {"emf", 14}, {"wmf", 15}, {"png", 16}, {"txt", 21},  {"tiff", 13}, {"", 24},  {"JWW", 24},
        {"jw", 24},  {"jwwx", 24}, {"pt", 24},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(GetReaderKind(row.ext), row.kind) << row.ext;
}

enum class EShown { Nothing, Picture, Icon, Text };

// Looks for a picture first, then an icon, then text. A result of Text thus also proves that the
// document holds neither of the other two.
EShown ShownBy(const CDrawDoc& doc)
{
    if (!doc.GetPicture().IsEmpty())
        return EShown::Picture;
    if (!doc.GetIcon().IsEmpty())
        return EShown::Icon;
    if (!doc.GetText().empty())
        return EShown::Text;
    return EShown::Nothing;
}

// One file to load, the settings it is loaded with, and what the document must report afterwards.
// The expected calls include failed attempts and their order.
struct tabDISPATCH {
    const char* name;
    const char* file;
    const char* bytes;  // null: the file is not made
    int thumbSize;
    bool decodes;       // the picture source decodes whatever it is given
    // The only extension the context treats as text.
    const char* textExt;
    int kind;
    // Joined as CFakePictures::Calls() does; empty when the source must not be asked.
    const char* calls;
    EShown shown;
    bool failed;
};

// The rows pin the fallbacks: an unread jpg tries thumbnail, whole picture and icon, while an
// unread tif stops after the thumbnail and shows nothing. Thumbnail sizes have limits: a cell of
// 10 asks for 32, and a png cell of 600 asks for 512. A jpg cell of 600 reads the whole picture
// instead, and a tif cell of 600 asks for 600 as it is. A name such as ".jww" has no extension and
// counts as other. Drawings that cannot be read are the failed ones; an unread picture is not a
// failure.
const tabDISPATCH kDispatch[] = {
    {"capital_jww", "PLAN.JWW", "not a drawing", 256, true, "txt", kKindJww, "icon", EShown::Icon, true},
    {"missing_jww", "gone.jww", nullptr, 256, true, "txt", kKindJww, "icon", EShown::Icon, true},
    {"empty_jww", "empty.jww", "", 256, true, "txt", kKindJww, "icon", EShown::Icon, true},
    {"empty_jwk", "empty.jwk", "", 256, true, "txt", kKindJwk, "icon", EShown::Icon, true},
    {"dot_jww", ".jww", "JwwData.", 256, true, "txt", kKindOther, "thumbnail 256", EShown::Picture, false},
    {"dot_jww_unread", ".jww", "JwwData.", 256, false, "txt", kKindOther, "thumbnail 256,icon", EShown::Icon,
     false},
    {"jpeg", "a.jpeg", "x", 256, true, "txt", kKindJpeg, "thumbnail 256", EShown::Picture, false},
    {"jpg_tiny_cell", "a.jpg", "x", 10, true, "txt", kKindJpg, "thumbnail 32", EShown::Picture, false},
    {"jpg_large_cell", "a.jpg", "x", 600, true, "txt", kKindJpg, "picture", EShown::Picture, false},
    {"jpg_unread", "a.jpg", "x", 256, false, "txt", kKindJpg, "thumbnail 256,picture,icon", EShown::Icon, false},
    {"tiff_is_tif", "a.tiff", "x", 256, false, "txt", kKindTif, "thumbnail 256", EShown::Nothing, false},
    {"tiff_capital", "A.TIFF", "x", 256, true, "txt", kKindTif, "thumbnail 256", EShown::Picture, false},
    {"tif_unread", "a.tif", "x", 256, false, "txt", kKindTif, "thumbnail 256", EShown::Nothing, false},
    {"tif_large_cell", "a.tif", "x", 600, true, "txt", kKindTif, "thumbnail 600", EShown::Picture, false},
    {"bmp_unread", "a.bmp", "BM", 256, false, "txt", kKindBmp, "picture,icon", EShown::Icon, false},
    {"gif", "a.gif", "GIF89a", 256, true, "txt", kKindGif, "picture", EShown::Picture, false},
    {"emf", "a.emf", "x", 256, false, "txt", kKindEmf, "picture,icon", EShown::Icon, false},
    {"wmf", "a.wmf", "x", 256, false, "txt", kKindWmf, "picture,icon", EShown::Icon, false},
    {"png_large_cell", "a.png", "x", 600, true, "txt", kKindPng, "thumbnail 512", EShown::Picture, false},
    {"dwf", "a.dwf", "x", 256, true, "txt", kKindDwf, "thumbnail 256", EShown::Picture, false},
    {"dxf", "a.dxf", "0\nEOF\n", 256, true, "txt", kKindDxf, "icon", EShown::Icon, true},
    {"sfc", "a.sfc", "ISO-10303-21;", 256, true, "txt", kKindSfc, "icon", EShown::Icon, true},
    {"p21", "a.p21", "ISO-10303-21;", 256, true, "txt", kKindP21, "icon", EShown::Icon, true},
    {"txt", "a.txt", "abc", 256, true, "txt", kKindTxt, "", EShown::Text, false},
    {"txt_missing", "gone.txt", nullptr, 256, true, "txt", kKindTxt, "", EShown::Nothing, false},
    {"txt_blank", "blank.txt", "\n\r\n", 256, true, "txt", kKindTxt, "icon", EShown::Icon, false},
    {"txt_inactive", "a.txt", "abc", 256, true, "csv", kKindTxt, "icon", EShown::Icon, false},
    {"csv_active", "a.csv", "1,2", 256, false, "csv", kKindOther, "thumbnail 256", EShown::Text, false},
    {"csv_inactive", "a.csv", "1,2", 256, false, "txt", kKindOther, "thumbnail 256,icon", EShown::Icon, false},
    {"no_extension", "README", "abc", 256, false, "txt", kKindOther, "thumbnail 256,icon", EShown::Icon, false},
};

// The parameterised suite is registered under the prefix "Rows/", so the plain TEST cases named
// DocDispatch further down form a separate suite and may use another fixture class.
class DocDispatch : public testing::TestWithParam<tabDISPATCH> {};

TEST_P(DocDispatch, LoadsTheWayItsKindSays)
{
    const tabDISPATCH& row = GetParam();
    CDocTestFolder folder;
    // A row without bytes gets a path inside the folder but no file, which is how the missing
    // cases are made.
    const std::string path = row.bytes ? folder.Write(row.file, row.bytes) : folder.PathOf(row.file);
    // Declared before the document, so it is destroyed after it; the document's context points to
    // it.
    CFakePictures pictures(row.decodes);
    tagDOCCONTEXT context = MakeContext(&pictures, row.thumbSize);
    context.textExtensions = {row.textExt};
    CDrawDoc doc(context);
    doc.Load(path);

    EXPECT_EQ(doc.GetKind(), row.kind);
    EXPECT_EQ(doc.GetFileName(), row.file);
    EXPECT_EQ(pictures.Calls(), row.calls);
    EXPECT_EQ(ShownBy(doc), row.shown);
    EXPECT_EQ(doc.IsLoadFailed(), row.failed);
    // The failure flag and the status must tell the same story.
    EXPECT_EQ(doc.GetLoadStatus() != ELoadStatus::Ok, row.failed);
    // Holds for the failed drawings too: nothing half read may stay in the store.
    EXPECT_EQ(doc.GetStore().GetRecordCount(), 0u);
    // None of these files holds a readable size; a whole picture reports the fake's 1 x 1.
    EXPECT_EQ(doc.GetStore().m_strTitle, row.calls == std::string("picture") && row.decodes ? "1x1" : "");
    EXPECT_EQ(doc.GetViewerMode(), 0);
    // A missing file has no time, and the document must report none.
    EXPECT_EQ(doc.GetTimeModified() > 0, row.bytes != nullptr);
    if (!row.failed) {
        // Pictures keep the A4 sheet, the other kinds a 100 x 100 square; both get 5 %.
        const bool square = row.kind == kKindOther || row.kind == kKindDwf || row.kind == kKindPng;
        // Both sides of the comparison start from the plain sheet or square, so the rows pin which
        // of the two a kind gets as well as the margin. Failed loads are left out of this check.
        tagDRECT expected = square ? tagDRECT{0, 0, 100, 100} : tagDRECT{0, 0, 297, 210};
        InflateRect(expected, 0.05);
        const tagDRECT& rc = doc.GetStore().m_rcExtents;
        EXPECT_DOUBLE_EQ(rc.x1, expected.x1);
        EXPECT_DOUBLE_EQ(rc.y1, expected.y1);
        EXPECT_DOUBLE_EQ(rc.x2, expected.x2);
        EXPECT_DOUBLE_EQ(rc.y2, expected.y2);
    }
    const tagDRECT& view = doc.GetStore().m_rcView;
    const tagDRECT& ext = doc.GetStore().m_rcExtents;
    // Compared exactly and for failed loads as well: the view has to start as the extents
    // themselves, not as something calculated again.
    EXPECT_TRUE(view.x1 == ext.x1 && view.y1 == ext.y1 && view.x2 == ext.x2 && view.y2 == ext.y2);
}

INSTANTIATE_TEST_SUITE_P(Rows, DocDispatch, testing::ValuesIn(kDispatch), FCaseName());

TEST(DocDispatch, UnreadTiffInASingleKindFolderShowsItsIcon)
{
    CDocTestFolder folder;
    CFakePictures pictures;
    tagDOCCONTEXT context = MakeContext(&pictures);
    // The source would decode here, so the single call "icon" proves that no thumbnail was asked
    // for. With the flag off, the tif rows above ask for one and show no icon.
    context.bSingleKind = true;
    CDrawDoc doc(context);
    doc.Load(folder.Write("a.tif", "II*"));
    EXPECT_EQ(pictures.Calls(), "icon");
    EXPECT_EQ(ShownBy(doc), EShown::Icon);
}

// Tells a file that cannot be opened from one whose content is not accepted. The p21 row has its
// sections in order but no entities, and still counts as a bad signature. The jpg row is Ok
// although no source is there to read it: the status speaks of drawings, not of pictures.
TEST(DocDispatch, StatusNamesWhatWentWrong)
{
    const struct {
        const char* file;
        const char* bytes;
        ELoadStatus status;
    } kRows[] = {
        {"gone.jww", nullptr, ELoadStatus::OpenFailed},
        {"a.dxf", "0\nEOF\n", ELoadStatus::BadSignature},
        {"gone.dxf", nullptr, ELoadStatus::OpenFailed},
        {"a.sfc", "x", ELoadStatus::BadSignature},
        {"a.p21", "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\nENDSEC;\n", ELoadStatus::BadSignature},
        {"a.jpg", "x", ELoadStatus::Ok},
    };
    CDocTestFolder folder;
    for (const auto& row : kRows) {
        CDrawDoc doc(MakeContext(nullptr));
        doc.Load(row.bytes ? folder.Write(row.file, row.bytes) : folder.PathOf(row.file));
        EXPECT_EQ(doc.GetLoadStatus(), row.status) << row.file;
    }
}

// Missing is a separate answer from failed. The one-byte a.jww is no drawing, yet it is there and
// must not be reported as gone. The picture and text kinds have to notice a missing file too.
TEST(DocDispatch, AFileGoneSinceItWasListedIsMissing)
{
    CDocTestFolder folder;
    for (const char* file : {"a.jww", "a.jpg", "a.txt"}) {
        CDrawDoc there(MakeContext(nullptr));
        there.Load(folder.Write(file, "x"));
        EXPECT_FALSE(there.IsFileMissing()) << file;
        CDrawDoc gone(MakeContext(nullptr));
        gone.Load(folder.PathOf(std::string("gone-") + file));
        EXPECT_TRUE(gone.IsFileMissing()) << file;
    }
}

TEST(DocDispatch, APipeOrAFolderIsNeverOpened)
{
    // Both names carry a drawing's extension, so the kind alone would send them to a reader; the
    // check of what the path is has to come before any open. If that check were lost, the pipe
    // would make this test hang rather than fail.
    CDocTestFolder folder;
    const std::string pipe = folder.PathOf("waiting.jww");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.PathOf("folder.dxf"));
    CFakePictures pictures;
    for (const std::string& path : {pipe, folder.PathOf("folder.dxf")}) {
        CDrawDoc doc(MakeContext(&pictures));
        doc.Load(path);  // a pipe opened for reading would wait here for a writer
        EXPECT_TRUE(doc.IsLoadFailed()) << path;
        EXPECT_EQ(ShownBy(doc), EShown::Icon) << path;
    }
}

TEST(DocDispatch, WithoutPictureSourceNothingIsShown)
{
    CDocTestFolder folder;
    for (const char* file : {"a.jpg", "a.bmp", "a.png", "a.jww", "a.txt"}) {
        CDrawDoc doc(MakeContext(nullptr));
        // The text file is written empty because text needs no picture source and would be shown
        // otherwise. The remaining files have content but nobody to turn it into a picture or an
        // icon.
        doc.Load(folder.Write(file, std::string(file) == "a.txt" ? "" : "x"));
        EXPECT_EQ(ShownBy(doc), EShown::Nothing) << file;
    }
}

TEST(DocDispatch, TellsTheFileNameBeforeLoading)
{
    CDocTestFolder folder;
    const std::string path = folder.Write("plan.jww", "x");
    // Filled by a callback that captures it by reference, so it must outlive the document.
    std::vector<std::string> told;
    tagDOCCONTEXT context = MakeContext(nullptr);
    context.onLoading = [&](const std::string& name) { told.push_back(name); };
    CDrawDoc doc(context);
    doc.Load(path);
    // Comparing the whole list also requires exactly one call, with the bare name and not the
    // path.
    EXPECT_EQ(told, std::vector<std::string>{"plan.jww"});
    EXPECT_EQ(doc.GetPathName(), path);
}

TEST(DocDispatch, LoadingAgainForgetsTheFirstFile)
{
    CDocTestFolder folder;
    CFakePictures pictures;
    // One document for both loads, first a picture and then a text.
    CDrawDoc doc(MakeContext(&pictures));
    doc.Load(folder.Write("a.jpg", "x"));
    doc.Load(folder.Write("b.txt", "abc"));
    // ShownBy looks for a picture first, so Text here means that the picture from a.jpg is gone.
    EXPECT_EQ(ShownBy(doc), EShown::Text);
    // The loaded text ends in a newline although the file has none.
    EXPECT_EQ(doc.GetText(), "abc\n");
    EXPECT_EQ(doc.GetKind(), kKindTxt);
}

// The files are never written: the answer has to come from the name alone, even when the load
// fails. "a.JWK" shows that case does not matter. "a.pt" is a symbol file although its kind is the
// one for unknown extensions, so the kind cannot stand in for this test.
TEST(DocDispatch, SymbolFilesByExtension)
{
    const struct {
        const char* file;
        bool symbol;
    } kRows[] = {{"a.jws", true}, {"a.JWK", true}, {"a.pt", true}, {"a.jww", false}, {"a.jwc", false}};
    CDocTestFolder folder;
    for (const auto& row : kRows) {
        CDrawDoc doc(MakeContext(nullptr));
        doc.Load(folder.PathOf(row.file));
        EXPECT_EQ(doc.IsSymbolFile(), row.symbol) << row.file;
    }
}

struct tabDXFFIT {
    const char* name;
    std::vector<tagDRAWLINE> lines;
    tagDRECT expected;
};

class DxfExtents : public testing::TestWithParam<tabDXFFIT> {};

// Only a box with no width or no height is widened. The 200 x 50 box keeps its shape and gains 1 %
// of each side: 2 left and right, 0.5 above and below. For the point, x is 10 - 148.5 - 2.97 =
// -141.47. An empty store gets the plain 297 x 210 sheet without a margin.
TEST_P(DxfExtents, ContentWidenedToASheet)
{
    const tabDXFFIT& row = GetParam();
    CDrawStore store;
    for (const tagDRAWLINE& line : row.lines)
        store.AddLine(line);
    // Neither binary nor paper space; the flags act on the version suffix, which has its own test
    // below.
    FitDxfExtents(store, false, false);
    const tagDRECT& rc = store.m_rcExtents;
    // The margins are fractions that binary floating point cannot hold exactly, hence a tolerance
    // instead of equality.
    EXPECT_NEAR(rc.x1, row.expected.x1, 1e-9);
    EXPECT_NEAR(rc.y1, row.expected.y1, 1e-9);
    EXPECT_NEAR(rc.x2, row.expected.x2, 1e-9);
    EXPECT_NEAR(rc.y2, row.expected.y2, 1e-9);
}

tagDRAWLINE Line(double x1, double y1, double x2, double y2)
{
    tagDRAWLINE line;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    return line;
}

// A point: 148.5 and 105 on each side (297 x 210), then 1 % of that.
// A horizontal line of 100: 35 above and below, then 1 %; a vertical one: 70 left and right.
INSTANTIATE_TEST_SUITE_P(
    Rows, DxfExtents,
    testing::Values(tabDXFFIT{"point", {Line(10, 20, 10, 20)}, {-141.47, -87.1, 161.47, 127.1}},
                    tabDXFFIT{"horizontal", {Line(0, 5, 100, 5)}, {-1, -30.7, 101, 40.7}},
                    tabDXFFIT{"vertical", {Line(3, 0, 3, 100)}, {-68.4, -1, 74.4, 101}},
                    tabDXFFIT{"box", {Line(0, 0, 200, 0), Line(0, 0, 0, 50)}, {-2, -0.5, 202, 50.5}},
                    tabDXFFIT{"empty", {}, {0, 0, 297, 210}}),
    FCaseName());

TEST(DxfExtents, FlagsMakeTheVersionSuffix)
{
    // With no flag the reader's suffix stays. Any flag replaces it instead of adding to it, so
    // "/R12" becomes "/B" and not "/R12/B"; with both flags B comes before P.
    const struct {
        bool binary;
        bool paper;
        const char* suffix;
    } kRows[] = {{false, false, "/R12"}, {true, false, "/B"}, {false, true, "/P"}, {true, true, "/BP"}};
    for (const auto& row : kRows) {
        CDrawStore store;
        store.m_strVersionSuffix = "/R12";
        store.AddLine(Line(0, 0, 10, 10));
        FitDxfExtents(store, row.binary, row.paper);
        EXPECT_EQ(store.m_strVersionSuffix, row.suffix);
    }
}

// Takes the whole way from bytes on disk to extents, which the tests above reach only by calling
// FitDxfExtents directly. The line spans 200 x 50, the same box as the "box" row.
TEST(DxfExtents, BinaryFileLoadsThroughTheDocument)
{
    CDocTestFolder folder;
    CDxfBinWriter dxf(true);
    dxf.OneLine(0, 0, 200, 50);
    // Drawings need no picture source, so null is enough here.
    CDrawDoc doc(MakeContext(nullptr));
    doc.Load(folder.Write("plan.dxf", dxf.Bytes()));
    // Stops the test on a failed load, since the checks below would then only repeat that failure.
    ASSERT_EQ(doc.GetLoadStatus(), ELoadStatus::Ok);
    EXPECT_FALSE(doc.IsLoadFailed());
    const CDrawStore& store = doc.GetStore();
    EXPECT_EQ(store.GetRecordCount(), 1u);
    EXPECT_EQ(store.m_nPaletteCount, 256);
    // Nothing tells the document that the file is binary, so the suffix shows that the load found
    // it out and passed it on.
    EXPECT_EQ(store.m_strVersionSuffix, "/B");
    // The content's box with the reader's 1 %, then the document's 5 % like every drawing.
    tagDRECT expected{-2, -0.5, 202, 50.5};
    InflateRect(expected, 0.05);
    EXPECT_NEAR(store.m_rcExtents.x1, expected.x1, 1e-9);
    EXPECT_NEAR(store.m_rcExtents.y1, expected.y1, 1e-9);
    EXPECT_NEAR(store.m_rcExtents.x2, expected.x2, 1e-9);
    EXPECT_NEAR(store.m_rcExtents.y2, expected.y2, 1e-9);
}

TEST(CaptionInfo, SizeOrDateBySortOrder)
{
    // The caption's date is in local time, so the zone is fixed to make the expected text the same
    // on every machine. The setting lasts for the rest of the process.
    setenv("TZ", "UTC", 1);
    tzset();
    constexpr int64_t kModified = 1704164640;  // 2024-01-02 03:04:00 UTC
    constexpr const char* kBefore = "70/01/01 00:00";
    const struct {
        int sort;
        const char* caption;
    } kRows[] = {
        {0, kBefore}, {1, kBefore}, {2, "150KB"}, {3, "150KB"}, {4, "24/01/02 03:04"}, {5, "24/01/02 03:04"},
        {6, kBefore}, {-1, kBefore},
    };
    // Sort orders 2 and 3 give the size, 150 * 1024 bytes as "150KB", and 4 and 5 the date. Any
    // other value, negative ones included, leaves the caption as it was.
    for (const auto& row : kRows) {
        CDrawDoc doc(MakeContext(nullptr));
        // Puts a known caption in place first, the date of time 0, so that a row which must change
        // nothing can be told from one that writes an empty text.
        doc.SetCaptionInfo(4, 0, 0);
        ASSERT_EQ(doc.GetCaptionInfo(), kBefore);
        doc.SetCaptionInfo(row.sort, 150 * 1024, kModified);
        EXPECT_EQ(doc.GetCaptionInfo(), row.caption) << row.sort;
    }
}

}  // namespace
