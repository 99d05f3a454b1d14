// Corpus drawings painted as a 640x480 cell on black and on white, compared with the reviewed
// images in this folder. ZUM_UPDATE_GOLDEN=1 writes the images instead (look at every one before
// committing it).
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <ostream>
#include <string>

#include "../casename.h"
#include "../corpusfiles.h"
#include "display/drawdoc.h"
#include "display/ui/cellimage.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// A pixel differs when one channel differs by more than this; at most kMaxDiffering of the
// pixels may differ (antialiasing and font hinting of another Qt or FreeType build).
constexpr int kChannelTolerance = 48;
constexpr double kMaxDiffering = 0.004;

struct tagGOLDENCASE {
    const char* file;
    bool bWhite;
    std::string name;  // the test's name
};

constexpr const char* kDrawings[] = {
    "ezjww_tenkuritsu_hyo.jww",
    "jwcadrepo_sample.jww",
    "ezjww_Test6.jww",
    "ezjww_A_mansion_heimen.jww",
    "ezjww_Test1.jww",
    "ezjww_mokuzo_heimen.jww",
    "ezjww_sample_jp.jww",
    "ezjww_A_mansion_ritsumen.jww",
    "ezjww_shikichizu.jww",
    "ezjww_blk_sqr-circle-blocks.jww",
    "jwcadrepo_heimen_chuigaki.jws",
    "jwcadrepo_moji_jKAIKO.jws",
    "keinos_kenchiku1_taimen_kitchen.jws",
    "keinos_kuruma_jidosha_heimen-2.jws",
    "jwcadrepo_ritsumen_A-ue3800.JWS",
    "keinos_jinbutsu_josei-002.jws",
};

void PrintTo(const tagGOLDENCASE& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<tagGOLDENCASE> GoldenCases()
{
    std::vector<tagGOLDENCASE> cases;
    for (const char* file : kDrawings) {
        const std::string base = file;
        cases.push_back({file, false, base + ".black"});
        cases.push_back({file, true, base + ".white"});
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

double DifferingShare(const QImage& a, const QImage& b)
{
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(qRed(pa[x]) - qRed(pb[x])) > kChannelTolerance ||
                std::abs(qGreen(pa[x]) - qGreen(pb[x])) > kChannelTolerance ||
                std::abs(qBlue(pa[x]) - qBlue(pb[x])) > kChannelTolerance)
                ++differing;
        }
    }
    return static_cast<double>(differing) / (a.width() * a.height());
}

class GoldenTest : public ::testing::TestWithParam<tagGOLDENCASE> {};

TEST_P(GoldenTest, CellMatchesReviewedImage)
{
    const auto files = CorpusFiles("jww", {".jww", ".jws"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    const tagGOLDENCASE& c = GetParam();
    tagDOCCONTEXT context;
    context.thumbSize = kHeight;
    context.cellHeight = kHeight;
    context.clrBackground = c.bWhite ? 0xFFFFFF : 0;
    CDrawDoc doc(std::move(context));
    doc.Load((CorpusDir() / "jww" / c.file).string());
    ASSERT_FALSE(doc.IsLoadFailed()) << c.file;
    const uint32_t background = c.bWhite ? 0xFFFFFF : 0;
    const QImage image = PaintCellImage(doc, kWidth, kHeight, background, true).convertToFormat(QImage::Format_RGB32);
    const QString golden = QString::fromStdString(GoldenPath(c));
    if (std::getenv("ZUM_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(image.save(golden, "PNG"));
        return;
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "missing golden image " << golden.toStdString();
    ASSERT_EQ(expected.size(), image.size());
    EXPECT_LE(DifferingShare(image, expected), kMaxDiffering) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Corpus, GoldenTest, ::testing::ValuesIn(GoldenCases()), FCaseName());

}  // namespace
