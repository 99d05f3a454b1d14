// Corpus drawings (JWW, JWS, DXF) painted as a 640x480 cell on black and on white, compared with the reviewed
// images in this folder. ZUM_UPDATE_GOLDEN=1 writes the images instead (look at every one before
// committing it).
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "../casename.h"
#include "../corpusfiles.h"
#include "../imagecompare.h"
#include "display/drawdoc.h"
#include "display/ui/cellimage.h"

namespace {

// Each drawing in the table becomes two cases, one per background, and each case runs the one
// parameterised test: load the drawing, paint it off screen, then save the PNG or compare with the
// saved one. The case's name serves as both the printed name and the stem of the PNG, so renaming
// a drawing also means renaming its two images. A drawing absent from the corpus skips its tests,
// while a failed load, an unreadable image or a different size fails them.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// At most this share of the pixels may differ (tests/imagecompare.h).
constexpr double kMaxDiffering = 0.004;

// The two pointers refer to string literals in kDrawings and so outlive every copy of a case; the
// name is put together at run time and must be owned.
struct tagGOLDENCASE {
    const char* folder;  // of the corpus
    const char* file;
    bool bWhite;
    std::string name;  // the test's name
};

struct tagGOLDENFILE {
    const char* folder;
    const char* file;
};

constexpr tagGOLDENFILE kDrawings[] = {
    {"jww", "ezjww_tenkuritsu_hyo.jww"},
    {"jww", "jwcadrepo_sample.jww"},
    {"jww", "ezjww_Test6.jww"},
    {"jww", "ezjww_A_mansion_heimen.jww"},
    {"jww", "ezjww_Test1.jww"},
    {"jww", "ezjww_mokuzo_heimen.jww"},
    {"jww", "ezjww_sample_jp.jww"},
    {"jww", "ezjww_A_mansion_ritsumen.jww"},
    {"jww", "ezjww_shikichizu.jww"},
    {"jww", "ezjww_blk_sqr-circle-blocks.jww"},
    {"jww", "jwcadrepo_heimen_chuigaki.jws"},
    {"jww", "jwcadrepo_moji_jKAIKO.jws"},
    {"jww", "keinos_kenchiku1_taimen_kitchen.jws"},
    {"jww", "keinos_kuruma_jidosha_heimen-2.jws"},
    {"jww", "jwcadrepo_ritsumen_A-ue3800.JWS"},
    {"jww", "keinos_jinbutsu_josei-002.jws"},
    {"dxf", "jwcadrepo_E022-118_fumiita_F-24035.dxf"},
    {"dxf", "ezdxf_text.dxf"},
    {"dxf", "fess_autocad_2000.dxf"},
    {"dxf", "librecad_dim_sample.dxf"},
    {"dxf", "dxfparser_polylines.dxf"},
    {"dxf", "ldwg_2007_Ellipse.dxf"},
    {"dxf", "ezdxf_insert_bricscad_level_1.dxf"},
    {"dxf", "ezdxf_columns_R2007.dxf"},
    {"dxf", "ldwg_r2.6_entities.dxf"},
    {"dxf", "ezdxf_multi_insert_with_attribs.dxf"},
    {"dxf", "ezdxf_bin_dxf_r2000.dxf"},
    {"dxf", "ldwg_example_2000_binary.dxf"},
    {"dxf", "ezdxf_hatches_2.dxf"},
    {"dxf", "ldwg_2018_TS1.dxf"},
    {"dxf", "dxfparser_splines.dxf"},
    {"sxf", "D0LS004Z.SFC"},
    {"sxf", "D0LS004Z.P21"},
    {"sxf", "trianglelist-golden-default.sfc"},
    {"sxf", "trianglelist-golden-dimvariants.sfc"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// tagGOLDENCASE. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const tagGOLDENCASE& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<tagGOLDENCASE> GoldenCases()
{
    std::vector<tagGOLDENCASE> cases;
    for (const tagGOLDENFILE& f : kDrawings) {
        const std::string base = f.file;
        // The extension stays in the name, which keeps D0LS004Z.SFC and D0LS004Z.P21 apart.
        // ezdxf_text.dxf gives ezdxf_text.dxf.black, stored as ezdxf_text.dxf.black.png.
        cases.push_back({f.folder, f.file, false, base + ".black"});
        cases.push_back({f.folder, f.file, true, base + ".white"});
    }
    return cases;
}

std::string GoldenPath(const tagGOLDENCASE& c)
{
    std::string path = ZUM_GOLDEN_DIR;
    path += '/';
    path += c.name;
    path += ".png";
    return path;
}

class GoldenTest : public ::testing::TestWithParam<tagGOLDENCASE> {};

TEST_P(GoldenTest, CellMatchesReviewedImage)
{
    const tagGOLDENCASE& c = GetParam();
    const std::filesystem::path path = CorpusDir() / c.folder / c.file;
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << CorpusMissing(path);
    tagDOCCONTEXT context;
    context.thumbSize = kHeight;
    context.cellHeight = kHeight;
    // The document gets the background before it loads and the painter gets it again below; the
    // two values must agree.
    context.clrBackground = c.bWhite ? 0xFFFFFF : 0;
    CDrawDoc doc(std::move(context));
    doc.Load(path.string());
    ASSERT_FALSE(doc.IsLoadFailed()) << c.file;
    const uint32_t background = c.bWhite ? 0xFFFFFF : 0;
    // DifferingShare reads each pixel as a QRgb, so both images are brought to the same 32-bit
    // format.
    const QImage image = PaintCellImage(doc, kWidth, kHeight, background, true).convertToFormat(QImage::Format_RGB32);
    const QString golden = QString::fromStdString(GoldenPath(c));
    // Only the presence of the variable counts, not its value.
    if (std::getenv("ZUM_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(image.save(golden, "PNG"));
        return;
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "missing golden image " << golden.toStdString();
    // The comparison walks both images by the first one's width and height, so a size mismatch has
    // to stop the test here.
    ASSERT_EQ(expected.size(), image.size());
    // Of 640 x 480 = 307200 pixels, 1228 may differ and 1229 fail, since 0.004 of them is 1228.8.
    EXPECT_LE(DifferingShare(image, expected), kMaxDiffering) << c.file;
}

// The case list is built without looking at the disk, so absent drawings show up as skipped tests
// instead of vanishing from the run.
INSTANTIATE_TEST_SUITE_P(Corpus, GoldenTest, ::testing::ValuesIn(GoldenCases()), FCaseName());

}  // namespace
