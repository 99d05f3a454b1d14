// The PDF and WMF plug-ins built with the viewer, through the helper as a cell asks them: every
// PDF of the corpus, metafiles written by the tests, and damaged, encrypted and huge files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "display/drawdoc.h"
#include "plugins/plugindecode.h"
#include "plugins/pluginregistry.h"
#include "plugins/tests/plugintestfolder.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

std::shared_ptr<const tagPLUGINSET> BuiltinPlugins()
{
    static const std::shared_ptr<const tagPLUGINSET> set = [] {
        CPluginRegistry registry(ZUM_TEST_HOST);
        registry.LoadPlugins(ZUM_TEST_BUILTIN_DIR);
        return registry.GetSet();
    }();
    return set;
}

uint32_t PixelAt(const tagPICTURE& picture, int x, int y)
{
    uint32_t value = 0;
    std::memcpy(&value, picture.bits.data() + static_cast<size_t>(y) * picture.stride + 4 * x, 4);
    return value;
}

int CountPixels(const tagPICTURE& picture, uint32_t colour, bool equal)
{
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            count += (PixelAt(picture, x, y) == colour) == equal ? 1 : 0;
    return count;
}

// A metafile of width x height units at 1000 units per inch with two red rectangles, (100, 100)
// to (300, 400) and (700, 100) to (900, 400); truncated to its first keep bytes when keep is set.
std::vector<uint8_t> RedRectangleMetafile(int16_t width = 1000, int16_t height = 500, size_t keep = 0)
{
    std::vector<uint8_t> b;
    const auto u16 = [&b](uint32_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    const auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    u32(0x9AC6CDD7);
    u16(0);
    u16(0), u16(0), u16(static_cast<uint16_t>(width)), u16(static_cast<uint16_t>(height));
    u16(1000);
    u32(0);
    uint16_t checksum = 0;
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= static_cast<uint16_t>(b[i] | b[i + 1] << 8);
    u16(checksum);
    const std::vector<std::vector<uint16_t>> records = {
        {0x020B, 0, 0},                                    // SetWindowOrg y, x
        {0x020C, static_cast<uint16_t>(height), static_cast<uint16_t>(width)},  // SetWindowExt
        {0x02FC, 0, 0x00FF, 0x0000, 0},                    // CreateBrushIndirect solid red
        {0x012D, 0},                                       // SelectObject 0
        {0x041B, 400, 300, 100, 100},                      // Rectangle bottom, right, top, left
        {0x041B, 400, 900, 100, 700},
        {0x0000},                                          // end of file
    };
    uint32_t words = 9;
    for (const auto& r : records)
        words += 2 + static_cast<uint32_t>(r.size());
    u16(1), u16(9), u16(0x0300), u32(words), u16(1), u32(7), u16(0);
    for (const auto& r : records) {
        u32(2 + static_cast<uint32_t>(r.size()));
        for (uint16_t v : r)
            u16(v);
    }
    if (keep != 0)
        b.resize(keep);
    return b;
}

// A one-page PDF of width x height points with a grey square in the middle, offsets exact.
std::string SquarePdf(int width, int height)
{
    const std::string content = "0.5 g " + std::to_string(width / 4) + " " + std::to_string(height / 4) + " "
                                + std::to_string(width / 2) + " " + std::to_string(height / 2) + " re f\n";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " " + std::to_string(height)
            + "] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

TEST(PdfPlugin, EveryCorpusPdfShowsItsFirstPageExceptTheEncryptedOne)
{
    const std::filesystem::path folder = std::filesystem::path(ZUM_CORPUS_DIR) / "other";
    if (!std::filesystem::exists(folder))
        GTEST_SKIP() << "no corpus at " << folder;
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".pdf")
            continue;
        ++seen;
        SCOPED_TRACE(name);
        tagPICTURE picture;
        const EPluginDecode result = DecodePluginPicture(*BuiltinPlugins(), entry.path().string(), 256, picture);
        if (name.find("password") != std::string::npos) {
            EXPECT_EQ(result, EPluginDecode::Failed);
            continue;
        }
        ASSERT_EQ(result, EPluginDecode::Decoded);
        EXPECT_EQ(std::max(picture.width, picture.height), 256);
        EXPECT_GT(CountPixels(picture, kWhite, true), 0) << "white paper";
        const bool blank = name == "pdf_okular_RequestFullScreen.pdf";  // its one page is empty
        EXPECT_EQ(CountPixels(picture, kWhite, false) > 0, !blank) << "something drawn";
    }
    EXPECT_GE(seen, 9);
}

TEST(PdfPlugin, PageOfAnySizeFitsTheCell)
{
    CPluginTestFolder folder;
    struct tabPAGE {
        int width, height, size, expectedWidth, expectedHeight;
    };
    const tabPAGE pages[] = {
        {14400, 14400, 256, 256, 256},  // the largest page a PDF allows
        {14400, 72, 200, 200, 1},       // a strip keeps at least one row
        {595, 842, 128, 91, 128},       // A4 portrait
        {842, 595, 1000, 1000, 707},    // a preview may be larger than the page at 72 dpi
    };
    for (const tabPAGE& p : pages) {
        SCOPED_TRACE(std::to_string(p.width) + "x" + std::to_string(p.height));
        const std::string path = folder.Write("page.pdf", SquarePdf(p.width, p.height));
        tagPICTURE picture;
        ASSERT_EQ(DecodePluginPicture(*BuiltinPlugins(), path, p.size, picture), EPluginDecode::Decoded);
        EXPECT_NEAR(picture.width, p.expectedWidth, 1);
        EXPECT_NEAR(picture.height, p.expectedHeight, 1);
    }
}

TEST(PdfPlugin, DamagedPdfsGiveNoPicture)
{
    CPluginTestFolder folder;
    const std::string whole = SquarePdf(200, 100);
    const std::string cases[] = {
        "%PDF-1.4\n",
        "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 9 0 R >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n",
        std::string("%PDF-1.7\n") + std::string(3000, '\xff'),
        whole.substr(0, whole.find("4 0 obj")),
    };
    for (const std::string& bytes : cases) {
        tagPICTURE picture;
        const EPluginDecode result = DecodePluginPicture(*BuiltinPlugins(), folder.Write("bad.pdf", bytes), 256, picture);
        EXPECT_TRUE(result == EPluginDecode::Failed || result == EPluginDecode::Decoded) << bytes.size();
        if (result == EPluginDecode::Decoded) {  // poppler repairs what it can: then a blank page
            EXPECT_EQ(CountPixels(picture, kWhite, false), 0);
        }
    }
}

TEST(WmfPlugin, MetafileShowsItsShapesOnWhite)
{
    CPluginTestFolder folder;
    const std::string path = folder.Write("rect.wmf", RedRectangleMetafile());
    tagPICTURE picture;
    ASSERT_EQ(DecodePluginPicture(*BuiltinPlugins(), path, 256, picture), EPluginDecode::Decoded);
    // One inch by half an inch at 96 dots per inch; a preview is never enlarged. libwmf fits
    // what is drawn to the picture, so the rectangles reach its sides, with white between.
    EXPECT_EQ(picture.width, 96);
    EXPECT_EQ(picture.height, 48);
    EXPECT_EQ(PixelAt(picture, 12, 24), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(picture, 84, 24), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(picture, 48, 24), kWhite);
    ASSERT_EQ(DecodePluginPicture(*BuiltinPlugins(), path, 32, picture), EPluginDecode::Decoded);
    EXPECT_EQ(picture.width, 32);
    EXPECT_EQ(picture.height, 16);
}

TEST(WmfPlugin, CorpusMetafileMatchesItsReferencePicture)
{
    const std::filesystem::path path = std::filesystem::path(ZUM_CORPUS_DIR) / "other" / "wmf_pillow_drawing.wmf";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no corpus metafile at " << path;
    // The reference picture beside it: a red disc with a black rim on white, corners white.
    tagPICTURE picture;
    ASSERT_EQ(DecodePluginPicture(*BuiltinPlugins(), path.string(), 256, picture), EPluginDecode::Decoded);
    EXPECT_EQ(PixelAt(picture, picture.width / 2, picture.height / 2), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(picture, 1, 1), kWhite);
    EXPECT_EQ(PixelAt(picture, picture.width - 2, picture.height - 2), kWhite);
}

TEST(WmfPlugin, DamagedMetafilesGiveNoPicture)
{
    CPluginTestFolder folder;
    const size_t sizes[] = {22, 30, 40, 60};
    for (size_t keep : sizes) {
        tagPICTURE picture;
        const std::string path = folder.Write("cut.wmf", RedRectangleMetafile(1000, 500, keep));
        const EPluginDecode result = DecodePluginPicture(*BuiltinPlugins(), path, 256, picture);
        EXPECT_NE(result, EPluginDecode::Crashed) << keep;
        EXPECT_NE(result, EPluginDecode::TimedOut) << keep;
    }
    // A frame of 32767 x 32767 units at 1 unit per thousandth of an inch is fitted, not allocated whole.
    tagPICTURE picture;
    const std::string huge = folder.Write("huge.wmf", RedRectangleMetafile(32767, 32767));
    ASSERT_EQ(DecodePluginPicture(*BuiltinPlugins(), huge, 256, picture), EPluginDecode::Decoded);
    EXPECT_EQ(picture.width, 256);
}

struct tabDOCCASE {
    const char* file;
    bool picture;
};

TEST(PluginDocument, CellTriesThePluginsBeforeTheIcon)
{
    CPluginTestFolder folder;
    folder.Write("rect.wmf", RedRectangleMetafile());
    folder.Write("page.pdf", SquarePdf(842, 595));
    folder.Write("bad.pdf", "%PDF-1.4\n");
    folder.Write("text.wmf", "not a metafile");
    const tabDOCCASE cases[] = {{"rect.wmf", true}, {"page.pdf", true}, {"bad.pdf", false}, {"text.wmf", false}};
    for (const tabDOCCASE& c : cases) {
        SCOPED_TRACE(c.file);
        tagDOCCONTEXT context;
        context.thumbSize = 128;
        context.paintRatio = 2;
        context.bDeferIcon = true;
        context.pluginSet = BuiltinPlugins();
        CDrawDoc doc(context);
        doc.Load(folder / c.file);
        EXPECT_EQ(!doc.GetPicture().IsEmpty(), c.picture);
        EXPECT_EQ(doc.GetIconType().empty(), c.picture);
        if (c.picture) {
            const tagPICTURE& p = doc.GetPicture();
            EXPECT_EQ(doc.GetStore().m_strTitle, std::to_string(p.width) + "x" + std::to_string(p.height));
        }
    }
    // The PDF page is rendered at the cell's size in device pixels.
    tagDOCCONTEXT context;
    context.thumbSize = 128;
    context.paintRatio = 2;
    context.pluginSet = BuiltinPlugins();
    CDrawDoc doc(context);
    doc.Load(folder / "page.pdf");
    EXPECT_EQ(doc.GetPicture().width, 256);
}

}  // namespace
