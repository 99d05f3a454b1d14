// The SXF reader over the real files of the corpus: every file loads with records, and the two
// forms of one drawing give the same drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "readers/sxf/sxfreader.h"
#include "tests/corpusfiles.h"

namespace {

// Loads real SXF drawings from the corpus folder through ReadSxf and checks the draw stores that
// come out. LoadCorpusFile reads a file whole and picks the mode from its extension; LoadBytes
// runs the reader and hands back status, store and notes together. One test sweeps the folder and
// asks only for signs of a complete load. The other loads one drawing in its two forms and
// compares the stores index by index, so the order of the records must agree as well as their
// values.
struct tagLOADED {
    ELoadStatus status = ELoadStatus::Ok;
    CDrawStore store;
    tagLOADNOTES notes;
};

ESxfMode ModeOf(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF. Lowering the case lets "D0LS004Z.P21" match ".p21".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".p21" ? ESxfMode::P21 : ESxfMode::Sfc;
}

tagLOADED LoadBytes(const std::string& bytes, ESxfMode mode)
{
    tagLOADED out;
    CFileA file;
    // The reader works while the caller's bytes are still alive: in LoadCorpusFile the temporary
    // string lasts until the end of the return statement.
    file.OpenMemory(bytes.data(), bytes.size());
    out.status = ReadSxf(file, mode, out.store, &out.notes);
    return out;
}

tagLOADED LoadCorpusFile(const std::filesystem::path& path)
{
    return LoadBytes(ReadWholeFile(path), ModeOf(path));
}

TEST(SxfReaderCorpus, EveryFileLoadsWithRecords)
{
    const auto files = CorpusFiles("sxf", {".sfc", ".p21"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "sxf");
    for (const auto& path : files) {
        const tagLOADED out = LoadCorpusFile(path);
        // ASSERT ends the whole sweep at the first file that does not load; the EXPECT checks
        // below let the remaining files be tried.
        ASSERT_EQ(out.status, ELoadStatus::Ok) << path.filename() << " " << LoadStatusName(out.status);
        EXPECT_GT(out.store.Lines().size(), 0u) << path.filename();
        EXPECT_GT(out.store.Texts().size(), 0u) << path.filename();
        EXPECT_FALSE(out.store.m_strVersion.empty()) << path.filename();
        // A drawing cut short by the output budget still returns Ok, so only this note tells that
        // records are absent.
        EXPECT_EQ(out.notes.Count("sxf: output budget exceeded"), 0) << path.filename();
    }
}

bool Near(double a, double b)
{
    // False when either side is NaN, so a broken coordinate fails the check. Angles are compared
    // with it too, without wrapping: 0 and 360 are 360 apart here.
    return std::fabs(a - b) < kLengthTolerance;
}

// D0LS004Z was written in both forms by the same program. What the P21 form cannot carry (the
// sheet name) is not drawn; the organisation differs in the files themselves, so the originator
// does too. Everything drawn agrees record by record.
TEST(SxfReaderCorpus, BothFormsOfOneDrawingGiveTheSameRecords)
{
    const std::filesystem::path sfcPath = CorpusDir() / "sxf" / "D0LS004Z.SFC";
    const std::filesystem::path p21Path = CorpusDir() / "sxf" / "D0LS004Z.P21";
    if (!std::filesystem::exists(sfcPath) || !std::filesystem::exists(p21Path))
        GTEST_SKIP() << "no D0LS004Z pair in " << (CorpusDir() / "sxf").string();
    // Kept non-const because CalcExtents changes both stores at the end; a and b are references to
    // them, not copies.
    tagLOADED sfc = LoadCorpusFile(sfcPath);
    tagLOADED p21 = LoadCorpusFile(p21Path);
    ASSERT_EQ(sfc.status, ELoadStatus::Ok);
    ASSERT_EQ(p21.status, ELoadStatus::Ok);
    const CDrawStore& a = sfc.store;
    const CDrawStore& b = p21.store;

    EXPECT_EQ(a.m_strVersion, "SCADEC_API_Ver3.10");
    EXPECT_EQ(b.m_strVersion, a.m_strVersion);
    EXPECT_EQ(b.m_strTitle, "3.10/");
    EXPECT_EQ(b.m_strComment, "ABC-CAD 2008");
    EXPECT_EQ(a.m_strComment, b.m_strComment);
    EXPECT_EQ(a.m_strOriginator, "");
    EXPECT_EQ(b.m_strOriginator, "BIGVAN");
    EXPECT_EQ(a.m_nPaperCode, 1);
    EXPECT_EQ(b.m_nPaperCode, 1);
    EXPECT_TRUE(a.m_clrPalette == b.m_clrPalette);
    EXPECT_TRUE(a.m_layerVisible == b.m_layerVisible);

    ASSERT_EQ(a.Lines().size(), 1056u);  // 103 of them the lines of one hatching
    // These counts must be asserted before the loops, which index both stores with the size of a.
    ASSERT_EQ(b.Lines().size(), a.Lines().size());
    ASSERT_EQ(b.Polys().size(), a.Polys().size());
    ASSERT_EQ(b.Arcs().size(), a.Arcs().size());
    ASSERT_EQ(b.Texts().size(), a.Texts().size());
    ASSERT_EQ(b.TextStyles().size(), a.TextStyles().size());
    for (size_t i = 0; i < a.Lines().size(); ++i) {
        const tagDRAWLINE& x = a.Lines()[i];
        const tagDRAWLINE& y = b.Lines()[i];
        EXPECT_TRUE(Near(x.x1, y.x1) && Near(x.y1, y.y1) && Near(x.x2, y.x2) && Near(x.y2, y.y2) &&
                    x.layer == y.layer && x.colour == y.colour && x.lineStyle == y.lineStyle)
            << "line " << i;
    }
    for (size_t i = 0; i < a.Arcs().size(); ++i) {
        const tagDRAWARC& x = a.Arcs()[i];
        const tagDRAWARC& y = b.Arcs()[i];
        EXPECT_TRUE(Near(x.cx, y.cx) && Near(x.cy, y.cy) && Near(x.radius, y.radius) && Near(x.start, y.start) &&
                    Near(x.sweep, y.sweep) && x.layer == y.layer && x.colour == y.colour)
            << "arc " << i;
    }
    for (size_t i = 0; i < a.Polys().size(); ++i) {
        const auto px = a.GetPolyPoints(a.Polys()[i]);
        const auto py = b.GetPolyPoints(b.Polys()[i]);
        // Has to stop the test on a mismatch, since the inner loop indexes py with the size of px.
        ASSERT_EQ(px.size(), py.size()) << "polyline " << i;
        for (size_t k = 0; k < px.size(); ++k)
            EXPECT_TRUE(Near(px[k].x, py[k].x) && Near(px[k].y, py[k].y)) << "polyline " << i << " point " << k;
    }
    for (size_t i = 0; i < a.Texts().size(); ++i) {
        const tagDRAWTEXT& x = a.Texts()[i];
        const tagDRAWTEXT& y = b.Texts()[i];
        EXPECT_EQ(x.text, y.text) << "text " << i;
        EXPECT_TRUE(Near(x.x, y.x) && Near(x.y, y.y) && Near(x.angle, y.angle) && x.hAlign == y.hAlign &&
                    x.vAlign == y.vAlign && x.textStyle == y.textStyle && x.layer == y.layer)
            << "text " << i << " " << x.text;
    }
    // Called on the stores themselves because a and b are const; the fresh m_rcExtents is then
    // read through those references.
    sfc.store.CalcExtents();
    p21.store.CalcExtents();
    EXPECT_TRUE(Near(a.m_rcExtents.x1, b.m_rcExtents.x1) && Near(a.m_rcExtents.y1, b.m_rcExtents.y1) &&
                Near(a.m_rcExtents.x2, b.m_rcExtents.x2) && Near(a.m_rcExtents.y2, b.m_rcExtents.y2));
}

}  // namespace
