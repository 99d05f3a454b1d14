// The DWG library binding with the test library built by the tests: which libraries are taken,
// the calls an open makes, the paint into the cell's raster, and the failure paths.
#include "plugins/cadlibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/cellpaint.h"
#include "display/drawdoc.h"
#include "display/drawrenderer.h"
#include "plugins/tests/plugintestfolder.h"

namespace {

// Runs the DWG library binding against a test library that logs each call made into it, so the
// tests can compare the exact sequence of calls as text. TakeLog reads that log and empties it;
// since the log lives in the loaded library and not in a test, the tests drain it to keep one
// step's calls out of the next comparison. The later tests load a drawing file through CDrawDoc,
// with and without a loaded library, and the painted cell is caught in CPictureSink so its pixels
// can be measured.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kPainted = 0xFF00AA00;
// Differs from kPainted so that the orientation shows: a picture painted upside down would have
// this colour at the bottom instead of the top.
constexpr uint32_t kFirstRow = 0xFF0000FF;

// The test library's own record of the calls made into it (the binding loads the same copy).
std::string TakeLog()
{
    // RTLD_NOLOAD gives a handle only if the library is already in the process. A fresh copy would
    // have an empty log of its own, so a library that is not loaded yields an empty text instead.
    void* handle = dlopen(ZUM_TEST_CAD, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return {};
    const auto log = reinterpret_cast<const char* (*)()>(dlsym(handle, "TestCadLog"));
    const auto clear = reinterpret_cast<void (*)()>(dlsym(handle, "TestCadClearLog"));
    // Copied into a string before the clear, because the pointer leads into the library's own
    // memory.
    std::string text = log();
    clear();
    // Even with RTLD_NOLOAD a successful dlopen adds a reference, which has to be given back or
    // the library would stay loaded after the binding lets go.
    dlclose(handle);
    return text;
}

TEST(CadLibrary, OnlyALibraryWithAllEightEntryPointsIsAvailable)
{
    CPluginTestFolder folder;
    const std::string text = folder.Write("text.so", "not a library");
    struct tabLIBRARY {
        std::string path;
        ECadLibrary expected;
    };
    const tabLIBRARY cases[] = {
        {"", ECadLibrary::NotConfigured},
        {folder / "missing.so", ECadLibrary::NotLoadable},
        {"testcad.so", ECadLibrary::NotLoadable},  // a bare name is never searched for
        {text, ECadLibrary::NotLoadable},
        {ZUM_TEST_CAD_NO_DRAW, ECadLibrary::MissingEntry},
        {std::string(ZUM_TEST_BUILTIN_DIR) + "/wmf.so", ECadLibrary::MissingEntry},  // not a DWG library
        {ZUM_TEST_CAD, ECadLibrary::Loaded},
    };
    for (const tabLIBRARY& c : cases) {
        // A new object for each row, so a library loaded by one row cannot make the next seem
        // available.
        CCadLibrary library;
        EXPECT_EQ(library.Load(c.path), c.expected) << c.path;
        EXPECT_EQ(library.IsAvailable(), c.expected == ECadLibrary::Loaded) << c.path;
        EXPECT_EQ(library.OpenDrawing("/x.dwg") != nullptr, c.expected == ECadLibrary::Loaded);
    }
    TakeLog();
}

TEST(CadLibrary, OpenMakesTheCallsInOrderAndFailuresLeaveTheBoxEmpty)
{
    CCadLibrary library;
    ASSERT_EQ(library.Load(ZUM_TEST_CAD), ECadLibrary::Loaded);
    // Drops whatever was logged so far, so that the first row compares only the calls of its own
    // open.
    TakeLog();
    struct tabOPEN {
        const char* path;
        const char* calls;
        bool handle;
        float height;
    };
    // Each row stops at a different stage: zero.dwg gets no handle and no further setup, error.dwg
    // has a handle but its box is never asked for, and flat.dwg is asked for its box and still
    // ends with height 0. Only plan.dwg has a height, 100, and can be painted.
    const tabOPEN cases[] = {
        {"/d/plan.dwg",
         "CreateCAD\nSetCADBorderType 1\nSetCADBorderSize 0.025\nCurrentLayoutCAD 0 1\nGetLastErrorCAD 256\nGetBoxCAD\n",
         true, 100},
        {"/d/zero.dwg", "CreateCAD\nGetLastErrorCAD 256\n", false, 0},
        {"/d/error.dwg",
         "CreateCAD\nSetCADBorderType 1\nSetCADBorderSize 0.025\nCurrentLayoutCAD 0 1\nGetLastErrorCAD 256\n", true, 0},
        {"/d/flat.dwg",
         "CreateCAD\nSetCADBorderType 1\nSetCADBorderSize 0.025\nCurrentLayoutCAD 0 1\nGetLastErrorCAD 256\nGetBoxCAD\n",
         true, 0},
    };
    for (const tabOPEN& c : cases) {
        SCOPED_TRACE(c.path);
        {
            // The inner block ends the drawing's life before the last check, which looks for the
            // close made by its destructor.
            const auto drawing = library.OpenDrawing(c.path);
            // A drawing object comes back even when the library gave no handle, so callers tell
            // the cases apart by HasHandle and IsEmpty, not by null.
            ASSERT_TRUE(drawing);
            EXPECT_EQ(TakeLog(), c.calls);
            EXPECT_EQ(drawing->HasHandle(), c.handle);
            EXPECT_EQ(drawing->GetBoxHeight(), c.height);
            EXPECT_EQ(drawing->IsEmpty(), c.height == 0);
            // 10 pixels of 4 bytes make a stride of 40, and 10 such rows the 400 bytes.
            tagPICTURE raster{10, 10, EPixelFormat::Argb32, 40, std::vector<uint8_t>(400, 0xFF)};
            EXPECT_EQ(drawing->Paint(raster, 0, 0, 10, 10), c.height > 0);
            // Discards the calls made by Paint, so that only the close remains to be compared
            // below.
            TakeLog();
        }
        // The handle is closed exactly once, also after a failed open that did get one; without a
        // handle nothing is closed.
        EXPECT_EQ(TakeLog(), c.handle ? "CloseCAD 1\n" : "");
    }
}

// Keeps the picture the cell draws.
class CPictureSink final : public CDrawSink {
public:
    tagPICTURE picture;
    tagPIXRECT dest;
    void SelectPen(const tagSINKPEN&) override {}
    void MoveTo(int32_t, int32_t) override {}
    void LineTo(int32_t, int32_t) override {}
    bool Ellipse(const tagPIXRECT&) override { return true; }
    bool Arc(const tagPIXRECT&, tagPIXPOINT, tagPIXPOINT) override { return true; }
    void Fill(const tagPIXRECT&, EFill, uint32_t colour) override { fill = colour; }
    void FillPolygon(std::span<const tagPIXPOINT>, std::span<const uint32_t>, uint32_t) override {}
    void SelectFont(const tagSINKFONT&) override {}
    void SetTextColour(uint32_t) override {}
    void SetTextAlign(uint32_t) override {}
    void SetCharacterExtra(int32_t) override {}
    void TextOut(int32_t, int32_t, std::string_view) override {}
    void DrawWrappedText(const tagPIXRECT&, std::string_view, const tagSINKFONT&, uint32_t) override {}
    void DrawPicture(const tagPICTURE& p, const tagPIXRECT& d) override
    {
        // Kept as a copy, so the pixels can be examined after PaintCell has returned.
        picture = p;
        dest = d;
    }
    void DrawIcon(const tagPICTURE&, int32_t, int32_t) override {}
    // Starts as a colour the test does not expect, so a cell that was never filled cannot pass for
    // a white one.
    uint32_t fill = 0x123456;
};

uint32_t PixelAt(const tagPICTURE& picture, int x, int y)
{
    uint32_t value = 0;
    // Rows are found by the stride and pixels by 4 bytes: with a stride of 40, pixel (2, 1) starts
    // at byte 48. There is no range check, so x and y must lie inside the picture.
    std::memcpy(&value, picture.bits.data() + static_cast<size_t>(y) * picture.stride + 4 * x, 4);
    return value;
}

TEST(CadLibrary, ViewerModeOnePaintsTheLibrarysDrawingIntoTheCell)
{
    CCadLibrary library;
    ASSERT_EQ(library.Load(ZUM_TEST_CAD), ECadLibrary::Loaded);
    CPluginTestFolder folder;
    // Just a DWG signature and 200 zero bytes: there is no drawing in the file, so what appears in
    // the cell comes from the test library.
    const std::string path = folder.Write("plan.dwg", "AC1015" + std::string(200, '\0'));
    tagDOCCONTEXT context;
    context.cellsPerPage = 4;
    context.dwgView = 2;  // the library only
    context.bDwgLibrary = true;
    context.cadLibrary = &library;
    context.clrBackground = 0;  // black cells; the library's cell is white all the same
    CDrawDoc doc(context);
    doc.Load(path);
    ASSERT_EQ(doc.GetViewerMode(), 1);
    ASSERT_TRUE(doc.GetCadDrawing());
    EXPECT_EQ(GetCellContent(doc), ECellContent::CadDrawing);

    CDrawRenderer renderer;
    CPictureSink sink;
    const tagPIXRECT rcDraw{10, 20, 310, 220};
    PaintCell(doc, renderer, sink, {rcDraw, 0, {}});
    EXPECT_EQ(sink.fill, 0xFFFFFFu);
    // The raster covers the whole draw rectangle: 310 - 10 = 300 wide and 220 - 20 = 200 high.
    ASSERT_EQ(sink.picture.width, 300);
    ASSERT_EQ(sink.picture.height, 200);
    EXPECT_EQ(sink.dest.left, 10);
    EXPECT_EQ(sink.dest.top, 20);
    // The 200 x 100 box fitted as a drawing of those extents: twice as wide as high, centred in
    // the renderer's target (which keeps 4 more pixels free at the right), white above and below.
    int top = -1, bottom = -1, left = -1, right = -1;
    // Finds the smallest rectangle around all pixels that are not white; -1 means none seen yet.
    // The left edge needs that test, since a minimum with -1 would stay -1, while for the right
    // edge any column is already larger.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (PixelAt(sink.picture, x, y) != kWhite) {
                if (top < 0)
                    top = y;
                bottom = y;
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
    // Must come before the pixel reads: with nothing painted the edges are still -1 and would
    // index outside the picture.
    ASSERT_GE(top, 0);
    EXPECT_EQ(PixelAt(sink.picture, left, top), kFirstRow);
    EXPECT_EQ(PixelAt(sink.picture, (left + right) / 2, (top + bottom) / 2), kPainted);
    EXPECT_NEAR(right - left + 1, 2 * (bottom - top + 1), 3);
    // 299 is the last column, so 299 - right is the free space at the right, expected to be 4 more
    // than at the left.
    EXPECT_NEAR(left + 4, 299 - right, 2);
    EXPECT_NEAR(top, 199 - bottom, 6);
    // At the full width of 300 a drawing twice as wide as high takes 150 of the 200 rows, leaving
    // 25 above and below. A drawing stretched to the cell would start near row 0.
    EXPECT_GT(top, 20);
    TakeLog();
}

TEST(CadLibrary, WithoutTheLibraryDwgCellsKeepThePreviewPath)
{
    CPluginTestFolder folder;
    const std::string path = folder.Write("plan.dwg", "AC1015" + std::string(200, '\0'));
    const CCadLibrary missing;  // not loaded
    tagDOCCONTEXT context;
    context.cellsPerPage = 4;
    context.dwgView = 2;
    context.cadLibrary = &missing;
    CDrawDoc doc(context);
    doc.Load(path);
    // dwgView asks for the library here too, but an unloaded one must not switch the viewer mode.
    EXPECT_EQ(doc.GetViewerMode(), 0);
    EXPECT_FALSE(doc.GetCadDrawing());
    EXPECT_NE(GetCellContent(doc), ECellContent::CadDrawing);
}

}  // namespace
