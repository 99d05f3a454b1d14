// Texts through the painter sink: they land in the boxes the drawing store computes for them
// (horizontal and vertical, every alignment, several angles), the vertical face writes upright
// characters down the column, and the reference point, width and character extra hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>

#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "display/ui/painterdrawsink.h"
#include "display/ui/tests/canvas.h"
#include "model/drawstore.h"
#include "tests/casename.h"

namespace {

constexpr double kScale = 4;  // pixels per drawing unit
constexpr double kOrigin = 200;
constexpr int kCanvas = 400;

QPointF ToPixels(const tagBPOINT& p)
{
    return {kOrigin + p.x * kScale, kOrigin - p.y * kScale};
}

tagPIXPOINT Round(QPointF p)
{
    return {static_cast<int32_t>(std::lround(p.x())), static_cast<int32_t>(std::lround(p.y()))};
}

struct tabBOXTEXT {
    const char* name;
    bool vertical;
    double angle;
    uint8_t hAlign;
    uint8_t vAlign;
    bool antialias;
};

void PrintTo(const tabBOXTEXT& c, std::ostream* os)
{
    *os << c.name;
}

// One text of a store drawn as the renderer draws it: the font from its style, the alignment
// flags at the anchor, or for a middle alignment the bottom flag at the lower edge.
QImage DrawStoreText(const CDrawStore& store, const tagDRAWTEXT& text, bool antialias)
{
    const tagTEXTSTYLE& style = store.TextStyles()[text.textStyle];
    const bool vertical = style.kind == kTextKindVertical;
    const std::array<tagBPOINT, 5> box = store.GetTextBox(text);
    QImage image = WhiteCanvas(kCanvas, kCanvas);
    QPainter painter(&image);
    CPainterDrawSink sink(painter, antialias);
    sink.SelectFont(Font(vertical ? "@ＭＳ ゴシック" : "ＭＳ ゴシック",
                         static_cast<int32_t>(std::lround((vertical ? style.width : style.height) * kScale)),
                         static_cast<int32_t>(std::lround((vertical ? style.height : style.width) / 2 * kScale)),
                         static_cast<int32_t>(text.angle * 10)));
    sink.SetCharacterExtra(static_cast<int32_t>(std::lround(style.spacing * kScale)));
    sink.SetTextColour(0);
    tagPIXPOINT reference = Round(ToPixels({text.x, text.y}));
    if (text.vAlign == kAlignMiddle) {
        sink.SetTextAlign(text.hAlign | kTextAlignBottom);
        const tagBPOINT lower = text.hAlign == kAlignLeft    ? box[0]
                                : text.hAlign == kAlignRight ? box[1]
                                                             : tagBPOINT{(box[0].x + box[1].x) / 2, (box[0].y + box[1].y) / 2};
        reference = Round(ToPixels(lower));
    } else {
        sink.SetTextAlign(text.hAlign | text.vAlign);
    }
    sink.TextOut(reference.x, reference.y, text.text);
    painter.end();
    return image;
}

class TextInBox : public testing::TestWithParam<tabBOXTEXT> {};

TEST_P(TextInBox, InkFillsTheStoreBoxAndStaysInside)
{
    const tabBOXTEXT& c = GetParam();
    CDrawStore store;
    store.AddTextStyle({5, 0.5, 5, c.vertical ? kTextKindVertical : kTextKindHorizontal});
    tagDRAWTEXT text;
    text.text = c.vertical ? "縦書きAb1" : "図面Ab12漢字";
    text.angle = c.angle;
    text.hAlign = c.hAlign;
    text.vAlign = c.vAlign;
    const QImage image = DrawStoreText(store, text, c.antialias);

    // The box in its own frame: a along the text from the lower start corner, b up from it.
    const std::array<tagBPOINT, 5> box = store.GetTextBox(text);
    const QPointF origin = ToPixels(box[0]);
    const QPointF run = ToPixels(box[1]) - origin;
    const QPointF up = ToPixels(box[3]) - origin;
    const double length = std::hypot(run.x(), run.y());
    const double height = std::hypot(up.x(), up.y());
    constexpr double kTolerance = 1.5;
    double aMin = length, aMax = 0, bMin = height, bMax = 0;
    const auto ink = InkPixels(image, 128);
    ASSERT_FALSE(ink.empty());
    int outside = 0;
    for (const auto& [x, y] : ink) {
        const QPointF p = QPointF(x + 0.5, y + 0.5) - origin;
        const double a = QPointF::dotProduct(p, run) / length;
        const double b = QPointF::dotProduct(p, up) / height;
        if (!(a > -kTolerance && a < length + kTolerance && b > -kTolerance && b < height + kTolerance) && outside++ == 0)
            ADD_FAILURE() << "ink at " << x << "," << y << ": " << a << " along of " << length << ", " << b << " up of "
                          << height;
        aMin = std::min(aMin, a);
        aMax = std::max(aMax, a);
        bMin = std::min(bMin, b);
        bMax = std::max(bMax, b);
    }
    EXPECT_EQ(outside, 0);
    EXPECT_LT(aMin, 0.08 * length);
    EXPECT_GT(aMax, 0.92 * length);
    EXPECT_GT(bMax - bMin, 0.7 * height);
}

const tabBOXTEXT kBoxCases[] = {
    {"leftTop", false, 0, kAlignLeft, kAlignTop, false},
    {"leftBottom", false, 0, kAlignLeft, kAlignBottom, false},
    {"leftMiddle", false, 0, kAlignLeft, kAlignMiddle, false},
    {"rightTop", false, 0, kAlignRight, kAlignTop, false},
    {"rightBottom", false, 0, kAlignRight, kAlignBottom, false},
    {"rightMiddle", false, 0, kAlignRight, kAlignMiddle, false},
    {"centreTop", false, 0, kAlignCentre, kAlignTop, false},
    {"centreBottom", false, 0, kAlignCentre, kAlignBottom, false},
    {"centreMiddle", false, 0, kAlignCentre, kAlignMiddle, true},
    {"at30LeftBottom", false, 30, kAlignLeft, kAlignBottom, false},
    {"at30RightTop", false, 30, kAlignRight, kAlignTop, true},
    {"at90CentreMiddle", false, 90, kAlignCentre, kAlignMiddle, false},
    {"at180LeftTop", false, 180, kAlignLeft, kAlignTop, false},
    {"atMinus45RightBottom", false, -45, kAlignRight, kAlignBottom, false},
    {"verticalLeftTop", true, -90, kAlignLeft, kAlignTop, false},
    {"verticalLeftBottom", true, -90, kAlignLeft, kAlignBottom, false},
    {"verticalLeftMiddle", true, -90, kAlignLeft, kAlignMiddle, true},
    {"verticalRightTop", true, -90, kAlignRight, kAlignTop, false},
    {"verticalRightMiddle", true, -90, kAlignRight, kAlignMiddle, false},
    {"verticalCentreBottom", true, -90, kAlignCentre, kAlignBottom, false},
    {"verticalCentreMiddle", true, -90, kAlignCentre, kAlignMiddle, false},
    {"verticalAt0LeftTop", true, 0, kAlignLeft, kAlignTop, false},
    {"verticalAt30CentreBottom", true, 30, kAlignCentre, kAlignBottom, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextInBox, testing::ValuesIn(kBoxCases), FCaseName());

QImage DrawLine(const tagSINKFONT& font, uint32_t align, int32_t extra, const char* text, QPoint reference = {100, 100})
{
    QImage image = WhiteCanvas(kCanvas, kCanvas);
    QPainter painter(&image);
    CPainterDrawSink sink(painter, false);
    sink.SelectFont(font);
    sink.SetTextAlign(align);
    sink.SetCharacterExtra(extra);
    sink.TextOut(reference.x(), reference.y(), text);
    painter.end();
    return image;
}

TEST(TextLine, MirroredPainterKeepsTextUprightAndItsEscapementAsSeen)
{
    // y up as on paper: the reference (100, 300) shows at (100, 100); the text must look the same.
    const auto draw = [](bool mirrored) {
        QImage image = WhiteCanvas(kCanvas, kCanvas);
        QPainter painter(&image);
        if (mirrored) {
            painter.translate(0, kCanvas);
            painter.scale(1, -1);
        }
        CPainterDrawSink sink(painter, false);
        for (const char* face : {"ＭＳ ゴシック", "@ＭＳ ゴシック"}) {
            sink.SelectFont(Font(face, 30, 12, 300));
            sink.SetTextAlign(kTextAlignLeft | kTextAlignTop);
            sink.TextOut(100, mirrored ? 300 : 100, "図面Ab");
        }
        painter.end();
        return InkPixels(image);
    };
    const auto plain = draw(false);
    const auto mirrored = draw(true);
    std::vector<std::pair<int, int>> differing;
    std::set_symmetric_difference(plain.begin(), plain.end(), mirrored.begin(), mirrored.end(), std::back_inserter(differing));
    ASSERT_GT(plain.size(), 200u);
    EXPECT_LT(differing.size(), plain.size() / 50);
}

TEST(TextLine, VerticalFaceWritesUprightCharactersDownTheColumn)
{
    // "一" upright is a wide bar. Column 30 wide left of the reference (top alignment), every
    // character 2 x 12 long plus 4 pixels of extra.
    const QImage image = DrawLine(Font("@ＭＳ ゴシック", 30, 12, -900), kTextAlignLeft | kTextAlignTop, 4, "一一一", {100, 20});
    const auto bands = InkBands(image, true);
    ASSERT_EQ(bands.size(), 3u);
    for (size_t i = 0; i < bands.size(); ++i) {
        const double centre = (bands[i].first + bands[i].second + 1) / 2.0;
        EXPECT_NEAR(centre, 20 + 12 + 28.0 * i, 2) << i;
        EXPECT_LE(bands[i].second - bands[i].first, 4) << i;
    }
    const QRect bounds = InkBounds(image);
    EXPECT_GT(bounds.width(), 15);
    EXPECT_NEAR((bounds.left() + bounds.right() + 1) / 2.0, 85, 2);
    EXPECT_LE(bounds.right(), 100);
}

TEST(TextLine, VerticalFaceAlongTheBaseTurnsCharactersOnTheirSide)
{
    // Escapement 0: the column runs to the right and every character lies turned a quarter
    // counterclockwise, so "一" stands as a tall bar.
    const QImage image = DrawLine(Font("@ＭＳ ゴシック", 30, 12), kTextAlignLeft | kTextAlignBaseline, 0, "一一");
    const auto bands = InkBands(image, false);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_NEAR((bands[0].first + bands[0].second + 1) / 2.0, 112, 2);
    EXPECT_NEAR((bands[1].first + bands[1].second + 1) / 2.0, 136, 2);
    const QRect bounds = InkBounds(image);
    EXPECT_GT(bounds.height(), 15);
    EXPECT_NEAR((bounds.top() + bounds.bottom() + 1) / 2.0, 100, 2);
}

struct tabREFERENCE {
    const char* name;
    uint32_t align;
    double left, right;  // of the two characters' advance, relative to the reference
    double baseline;     // relative to the reference
};

void PrintTo(const tabREFERENCE& c, std::ostream* os)
{
    *os << c.name;
}

class ReferencePoint : public testing::TestWithParam<tabREFERENCE> {};

TEST_P(ReferencePoint, PlacesTheLineAsGdiDoes)
{
    // "xx" in the gothic face at an em of 40: 40 pixels of advance, its ink ending up to 3 pixels
    // above the baseline; the cell is 0.880 em above the baseline and 0.196 em below it.
    const tabREFERENCE& c = GetParam();
    const QImage image = DrawLine(Font("ＭＳ ゴシック", -40), c.align, 0, "xx");
    const QRect bounds = InkBounds(image);
    EXPECT_LE(bounds.bottom() + 1, 100 + c.baseline + 0.5);
    EXPECT_GE(bounds.bottom() + 1, 100 + c.baseline - 3);
    EXPECT_GE(bounds.left(), 100 + c.left);
    EXPECT_LE(bounds.right() + 1, 100 + c.right);
    EXPECT_NEAR((bounds.left() + bounds.right() + 1) / 2.0, 100 + (c.left + c.right) / 2, 1.5);
}

const tabREFERENCE kReferenceCases[] = {
    {"leftTop", kTextAlignLeft | kTextAlignTop, 0, 40, 35.2},
    {"rightBaseline", kTextAlignRight | kTextAlignBaseline, -40, 0, 0},
    {"centreBottom", kTextAlignCentre | kTextAlignBottom, -20, 20, -7.8},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReferencePoint, testing::ValuesIn(kReferenceCases), FCaseName());

struct tabPITCH {
    const char* name;
    int32_t width;
    int32_t extra;
    int expected;  // pixels from one character to the next
};

void PrintTo(const tabPITCH& c, std::ostream* os)
{
    *os << c.name;
}

class CharacterPitch : public testing::TestWithParam<tabPITCH> {};

TEST_P(CharacterPitch, IsTheHalfWidthPlusTheExtra)
{
    const tabPITCH& c = GetParam();
    const QImage image = DrawLine(Font("ＭＳ ゴシック", -40, c.width), kTextAlignLeft | kTextAlignTop, c.extra, "iii");
    const auto bands = InkBands(image, false);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_NEAR(bands[1].first - bands[0].first, c.expected, 1);
    EXPECT_NEAR(bands[2].first - bands[1].first, c.expected, 1);
}

const tabPITCH kPitchCases[] = {
    {"ownWidth", 0, 0, 20},
    {"extra", 0, 10, 30},
    {"narrow", 12, 0, 12},
    {"narrowWithExtra", 12, 6, 18},
    {"wide", 30, 0, 30},
};

INSTANTIATE_TEST_SUITE_P(Cases, CharacterPitch, testing::ValuesIn(kPitchCases), FCaseName());

TEST(TextLine, RightAlignmentCountsTheExtraAfterTheLastCharacter)
{
    // GDI's extent holds the extra after every character, the last one too.
    const QImage plain = DrawLine(Font("ＭＳ ゴシック", -40), kTextAlignRight | kTextAlignTop, 0, "ii");
    const QImage spaced = DrawLine(Font("ＭＳ ゴシック", -40), kTextAlignRight | kTextAlignTop, 10, "ii");
    EXPECT_NEAR(InkBounds(spaced).right(), InkBounds(plain).right() - 10, 1);
}

}  // namespace

namespace {

// The page of a PDF with one line of text, painted in 0.1 mm and read back through pdftoppm at
// 254 dpi (a pixel per 0.1 mm); null when pdftoppm is not installed.
QImage PaintPdfLine(int32_t extra, uint32_t align, int32_t x)
{
    QTemporaryDir folder;
    const QString pdfPath = folder.filePath(QStringLiteral("line.pdf"));
    {
        QPdfWriter pdf(pdfPath);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QSizeF(300, 40), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        painter.scale(600 / 254.0, -600 / 254.0);  // 0.1 mm, y up as on paper
        CPainterDrawSink sink(painter, true);
        sink.SelectFont(Font("ＭＳ ゴシック", 40, 20));
        sink.SetTextAlign(align | kTextAlignTop);
        sink.SetCharacterExtra(extra);
        sink.TextOut(x, -100, "日影図TEST用データ");
    }
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                                               QStringLiteral("-singlefile"), pdfPath, folder.filePath(QStringLiteral("page"))});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QImage(folder.filePath(QStringLiteral("page.pgm")));
}

TEST(TextLine, CharacterExtraOnAPdfPageIsInThePaintersUnits)
{
    // 12 characters with 1 mm of extra each are 12 mm longer than without, also on a device
    // whose resolution differs from the screen's (Qt widens absolute spacing by that ratio).
    const QImage plain = PaintPdfLine(0, kTextAlignLeft, 100);
    if (plain.isNull())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QImage spaced = PaintPdfLine(10, kTextAlignLeft, 100);
    const QImage right = PaintPdfLine(10, kTextAlignRight, 2900);
    const QRect a = InkBounds(plain, 128);
    const QRect b = InkBounds(spaced, 128);
    ASSERT_GT(a.width(), 300);
    EXPECT_NEAR(b.left(), a.left(), 2);
    EXPECT_NEAR(b.width() - a.width(), 110, 12);  // 11 gaps; the last character's extra is blank
    EXPECT_NEAR(InkBounds(right, 128).right(), 2900 - 10, 14);
}

}  // namespace
