// The painter sink's pixels: GDI-exact aliased lines, ellipses, arcs by their rays, fills,
// pictures (mono reduced to grey), icons, wrapped text and the two colours of aliased output.
#include "display/ui/painterdrawsink.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "display/tests/monofixture.h"
#include "display/ui/tests/canvas.h"
#include "tests/casename.h"

namespace {

// Draws small scenes on a white image through CPainterDrawSink and reads the pixels back, so the
// sink is judged by what lands on the canvas. Paint prepares the canvas, painter and sink for most
// tests; those that need a different ground build their own. Lines, arcs and fills run from tables
// of named cases, each row giving the input and the pixels, quadrants or colour expected. Aliased
// output is compared exactly, while antialiased and averaged output is held to tolerances.
constexpr uint32_t kBlack = 0x000000;

// Paints on a white canvas through a sink, the painter prepared by setUp (a transform, say).
QImage Paint(int width, int height, bool antialias, const std::function<void(CDrawSink&)>& draw,
             const std::function<void(QPainter&)>& setUp = {})
{
    QImage image = WhiteCanvas(width, height);
    QPainter painter(&image);
    // Runs before the sink is built, so the sink meets the painter with its transform already in
    // place. An empty function means no preparation.
    if (setUp)
        setUp(painter);
    {
        // The inner block destroys the sink before painter.end(), so lines it still holds back
        // reach the image while the painter is active.
        CPainterDrawSink sink(painter, antialias);
        sink.SelectPen({kBlack, 1, 0});
        draw(sink);
    }
    painter.end();
    return image;
}

using PixelSet = std::set<std::pair<int, int>>;

// The expected set lists the complete result, so a stray pixel fails a case just as a missing one
// does.
struct tabLINE {
    const char* name;
    tagPIXPOINT from, to;
    int32_t width;
    PixelSet expected;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const tabLINE& c, std::ostream* os)
{
    *os << c.name;
}

class PixelLine : public testing::TestWithParam<tabLINE> {};

TEST_P(PixelLine, HasGdiPixelsWithoutTheLast)
{
    const tabLINE& c = GetParam();
    const QImage image = Paint(20, 20, false, [&](CDrawSink& sink) {
        sink.SelectPen({kBlack, c.width, 0});
        sink.MoveTo(c.from.x, c.from.y);
        sink.LineTo(c.to.x, c.to.y);
    });
    EXPECT_EQ(InkPixels(image), c.expected);
}

// Both ends are included: Row(1, 1, 5) is five pixels, which is what a line from x = 1 to x = 6
// leaves without its end point.
PixelSet Row(int y, int x0, int x1)
{
    PixelSet pixels;
    for (int x = x0; x <= x1; ++x)
        pixels.insert({x, y});
    return pixels;
}

// Inclusive at both ends like Row, so the line from (1, 1) to (5, 5) is expected as Diagonal(1,
// 4).
PixelSet Diagonal(int from, int to)
{
    PixelSet pixels;
    for (int i = from; i <= to; ++i)
        pixels.insert({i, i});
    return pixels;
}

// Direction matters because the end point is left out: "right" covers x 1 to 5 and "left", over
// the same two points, 2 to 6. In "shallow" the pixel at x = 3 has t = 2, so y = 1.67 rounds to 2.
// Width 0 must match width 1, and equal ends draw nothing. The "wholeRange" ends lie 2^32 - 2
// apart, a difference that does not fit in 32 bits.
const tabLINE kLineCases[] = {
    {"right", {1, 1}, {6, 1}, 1, Row(1, 1, 5)},
    {"left", {6, 1}, {1, 1}, 1, Row(1, 2, 6)},
    {"down", {3, 2}, {3, 5}, 1, {{3, 2}, {3, 3}, {3, 4}}},
    {"thinnest", {1, 1}, {6, 1}, 0, Row(1, 1, 5)},
    {"diagonal", {1, 1}, {5, 5}, 1, Diagonal(1, 4)},
    // The minor axis takes the pixel nearest the true line: y = 1 + t / 3.
    {"shallow", {1, 1}, {10, 4}, 1, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 3}, {9, 4}}},
    {"shallowBack", {10, 4}, {1, 1}, 1, {{10, 4}, {9, 4}, {8, 3}, {7, 3}, {6, 3}, {5, 2}, {4, 2}, {3, 2}, {2, 1}}},
    {"steep", {2, 1}, {4, 10}, 1, {{2, 1}, {2, 2}, {2, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {4, 8}, {4, 9}}},
    {"onePixel", {7, 7}, {8, 7}, 1, {{7, 7}}},
    {"sameEnds", {7, 7}, {7, 7}, 1, {}},
    // Only the visible steps are walked: a line across the whole coordinate range is quick.
    {"farOff", {-100000000, 5}, {100000000, 5}, 1, Row(5, 0, 19)},
    {"wholeRange", {INT32_MIN + 1, INT32_MIN + 1}, {INT32_MAX, INT32_MAX}, 1, Diagonal(0, 19)},
};

INSTANTIATE_TEST_SUITE_P(Cases, PixelLine, testing::ValuesIn(kLineCases), FCaseName());

TEST(PainterDrawSink, PixelLineFollowsAnIntegerTranslation)
{
    const QImage image = Paint(
        20, 20, false,
        [](CDrawSink& sink) {
            sink.MoveTo(0, 0);
            sink.LineTo(4, 0);
        },
        [](QPainter& painter) { painter.translate(5, 3); });
    // The line's x from 0 to 4 moves to 5 to 9, and pixel 9 is the end point that stays undrawn.
    EXPECT_EQ(InkPixels(image), Row(3, 5, 8));
}

TEST(PainterDrawSink, AntialiasedLineLiesOnPixelCentres)
{
    const QImage image = Paint(20, 10, true, [](CDrawSink& sink) {
        sink.MoveTo(2, 5);
        sink.LineTo(12, 5);
    });
    // The end columns 2 and 12 are not checked, since their coverage depends on how the line is
    // capped.
    for (int x = 3; x <= 11; ++x)
        EXPECT_LT(qGray(image.pixel(x, 5)), 40) << x;
    // A line lying on the border between two pixel rows would tint both of them grey, so pure
    // white above and below shows that it runs through the centres of row 5.
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(qGray(image.pixel(x, 4)), 255) << x;
        EXPECT_EQ(qGray(image.pixel(x, 6)), 255) << x;
    }
}

TEST(PainterDrawSink, EllipseFillsItsBoxLessTheRightAndBottomEdge)
{
    const QImage image = Paint(20, 20, false, [](CDrawSink& sink) { EXPECT_TRUE(sink.Ellipse({2, 3, 12, 9})); });
    // QRect built from two points includes both corners, so the box from 2 to 12 and 3 to 9 must
    // be inked up to column 11 and row 8.
    EXPECT_EQ(InkBounds(image), QRect(QPoint(2, 3), QPoint(11, 8)));
    EXPECT_FALSE(IsInk(image, 7, 6));  // hollow
}

// The ellipse's box has no width and the arc's no height. Both calls must report failure as well
// as leave the canvas white.
TEST(PainterDrawSink, EllipseAndArcOfAnEmptyBoxCannotBeDrawn)
{
    const QImage image = Paint(20, 20, false, [](CDrawSink& sink) {
        EXPECT_FALSE(sink.Ellipse({5, 5, 5, 9}));
        EXPECT_FALSE(sink.Arc({5, 9, 9, 9}, {0, 0}, {9, 9}));
    });
    EXPECT_TRUE(InkPixels(image).empty());
}

// Ink per quadrant around the centre (30, 30) of a circle of radius 20: upper right, upper left,
// lower left, lower right as seen, leaving out a band of 2 pixels along the axes.
std::vector<bool> Quadrants(const QImage& image, QPoint centre)
{
    std::vector<bool> ink(4, false);
    for (const auto& [x, y] : InkPixels(image)) {
        const int dx = x - centre.x();
        const int dy = y - centre.y();
        // An arc that ends on an axis may round a pixel or two into the next quadrant, and this
        // band keeps such pixels from counting.
        if (std::abs(dx) <= 2 || std::abs(dy) <= 2)
            continue;
        // Image rows grow downward, so a negative dy is the upper half. Pixel (44, 16) around (30,
        // 30) has dx 14 and dy -14 and sets entry 0, upper right.
        ink[dx > 0 ? (dy < 0 ? 0 : 3) : (dy < 0 ? 1 : 2)] = true;
    }
    return ink;
}

struct tabARC {
    const char* name;
    tagPIXPOINT start, end;
    bool mirrored;  // the painter's y axis points up
    std::vector<bool> quadrants;
};

void PrintTo(const tabARC& c, std::ostream* os)
{
    *os << c.name;
}

class ArcDirection : public testing::TestWithParam<tabARC> {};

// The start ray is left counterclockwise until the end ray is met, so east to north inks one
// quadrant and north to east the other three. Two points on the same ray give the whole circle.
TEST_P(ArcDirection, RunsCounterclockwiseAsSeen)
{
    const tabARC& c = GetParam();
    const QImage image = Paint(
        61, 61, false, [&](CDrawSink& sink) { EXPECT_TRUE(sink.Arc({10, 10, 51, 51}, c.start, c.end)); },
        [&](QPainter& painter) {
            if (c.mirrored) {
                // Together the two calls turn y into 60 - y, which leaves the centre at 30. The
                // same box and the same quadrant check then serve mirrored cases as well.
                painter.translate(0, 60);
                painter.scale(1, -1);
            }
        });
    EXPECT_EQ(Quadrants(image, QPoint(30, 30)), c.quadrants);
}

// Ray points lie well outside the circle: only their direction counts.
const tabARC kArcCases[] = {
    {"eastToNorth", {90, 30}, {30, 0}, false, {true, false, false, false}},
    {"northToEast", {30, 0}, {90, 30}, false, {false, true, true, true}},
    {"westToSouth", {0, 30}, {30, 60}, false, {false, false, true, false}},
    {"sameRay", {90, 30}, {95, 30}, false, {true, true, true, true}},
    // With y up, north is the larger y; the arc still turns counterclockwise on the page.
    {"mirroredEastToNorth", {90, 30}, {30, 90}, true, {true, false, false, false}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ArcDirection, testing::ValuesIn(kArcCases), FCaseName());

TEST(PainterDrawSink, ArcOfAnEllipseStartsWhereTheRayMeetsIt)
{
    // Box 200 x 100 around (100, 50): the 45 degree ray meets the ellipse at x = 100 + 44.7, where
    // Qt's parametric 45 degrees would lie at x = 100 + 70.7.
    const QImage image = Paint(202, 102, false,
                               [](CDrawSink& sink) { EXPECT_TRUE(sink.Arc({0, 0, 201, 101}, {200, -50}, {100, -1000})); });
    const QRect bounds = InkBounds(image);
    // The half axes are 100 and 50, so the point (t, t) on the ray satisfies t² (1/10000 + 1/2500)
    // = 1, which gives t = 44.7.
    EXPECT_NEAR(bounds.right(), 145, 2);
    EXPECT_NEAR(bounds.left(), 100, 2);
    // The arc's lowest point is its start, at y = 50 - 44.7 = 5.3; ink further down would mean it
    // had turned the other way.
    EXPECT_LE(bounds.bottom(), 7);
}

struct tabFILL {
    const char* name;
    EFill kind;
    uint32_t colour;
    QRgb expected;
};

void PrintTo(const tabFILL& c, std::ostream* os)
{
    *os << c.name;
}

class Fill : public testing::TestWithParam<tabFILL> {};

TEST_P(Fill, CoversTheRectangleInItsColour)
{
    const tabFILL& c = GetParam();
    QImage image(10, 10, QImage::Format_RGB32);
    // A grey ground lets both the black and the white fill show, where white on the usual canvas
    // could not be told from nothing drawn.
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    CPainterDrawSink sink(painter, true);
    sink.Fill({2, 3, 6, 8}, c.kind, c.colour);
    painter.end();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Right and bottom are exclusive, so {2, 3, 6, 8} covers 4 x 5 pixels. Checking the
            // whole image also catches a fill that spills over.
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            EXPECT_EQ(image.pixel(x, y), inside ? c.expected : qRgb(128, 128, 128)) << x << "," << y;
        }
}

// The first two kinds are given red and must ignore it. The brush colour holds blue in its high
// byte: 0x00FF8040 is blue FF, green 80, red 40.
const tabFILL kFillCases[] = {
    {"blackness", EFill::Blackness, 0x0000FF, qRgb(0, 0, 0)},
    {"whiteness", EFill::Whiteness, 0x0000FF, qRgb(255, 255, 255)},
    {"brushBgr", EFill::Brush, 0x00FF8040, qRgb(0x40, 0x80, 0xFF)},
};

INSTANTIATE_TEST_SUITE_P(Cases, Fill, testing::ValuesIn(kFillCases), FCaseName());

// A square (2, 2)-(12, 12) with an island (5, 5)-(9, 9), over a line drawn before it: the
// island stays open and the line held back in its batch goes under the fill.
class FillPolygon : public testing::TestWithParam<bool> {};

TEST_P(FillPolygon, LeavesTheIslandOpenAndCoversWhatCameBefore)
{
    const bool antialias = GetParam();
    const tagPIXPOINT points[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {5, 5}, {9, 5}, {9, 9}, {5, 9}};
    // Each entry is the number of points in one ring, taken in turn from points: the first four
    // are the square, the next four the island.
    const uint32_t rings[] = {4, 4};
    const QImage image = Paint(16, 16, antialias, [&](CDrawSink& sink) {
        sink.MoveTo(0, 3);
        sink.LineTo(16, 3);
        sink.FillPolygon(points, rings, 0x0000FF);
    });
    const QRgb red = qRgb(255, 0, 0);
    // Points (3, 3) and (10, 3) lie on the line drawn earlier, so red there shows that the fill
    // came after it. Point (4, 7) is in the strip beside the island.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 3}, {10, 10}, {4, 7}, {10, 3}})
        EXPECT_EQ(image.pixel(x, y), red) << x << "," << y;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{6, 6}, {7, 7}, {0, 0}, {14, 14}})
        EXPECT_EQ(qGray(image.pixel(x, y)), 255) << x << "," << y;
    // This pixel of the line is outside the square, which shows that the line was drawn at all and
    // not merely lost.
    EXPECT_LT(qGray(image.pixel(1, 3)), 64);
    if (!antialias) {
        const QRect bounds = InkBounds(image);
        // Columns 0 to 15 come from the line and rows 2 to 11 from the square, whose far edge at
        // 12 is exclusive.
        EXPECT_EQ(bounds, QRect(QPoint(0, 2), QPoint(15, 11)));
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(4, 5), red);
    }
}

INSTANTIATE_TEST_SUITE_P(Antialias, FillPolygon, testing::Bool());

TEST(PainterDrawSink, MonoPictureDrawnSmallIsGrey)
{
    // Single-pixel checks: sampling would give black or white (or a moiré), averaging grey.
    const tagPICTURE checker = MakeMono(400, 400, [](int32_t x, int32_t y) { return (x + y) % 2 == 0; });
    for (bool antialias : {false, true}) {
        // Each target pixel stands for 10 x 10 checks, half of them black, so the average is about
        // 127.5.
        const QImage image = Paint(60, 60, antialias, [&](CDrawSink& sink) { sink.DrawPicture(checker, {10, 10, 50, 50}); });
        for (int y = 10; y < 50; ++y)
            for (int x = 10; x < 50; ++x)
                EXPECT_NEAR(qGray(image.pixel(x, y)), 128, 12) << x << "," << y << " antialias " << antialias;
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    }
}

TEST(PainterDrawSink, MonoPictureDrawnLargeIsBlackWhereItsBitIsSet)
{
    const tagPICTURE diagonal = MakeMono(2, 2, [](int32_t x, int32_t y) { return x == y; });
    const QImage image = Paint(20, 20, false, [&](CDrawSink& sink) { sink.DrawPicture(diagonal, {0, 0, 20, 20}); });
    // Each bit grows to a block of 10 x 10 pixels, and the four checks sit in the middle of the
    // blocks, away from their borders.
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(15, 15), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(15, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 15), qRgb(255, 255, 255));
}

tagPICTURE ArgbPicture(int32_t width, int32_t height, const std::vector<uint32_t>& pixels)
{
    tagPICTURE picture;
    picture.width = width;
    picture.height = height;
    picture.stride = width * 4;
    // Sized by the pixels given, not by width and height, so that a test can build a picture whose
    // bits are too short.
    picture.bits.resize(pixels.size() * 4);
    std::memcpy(picture.bits.data(), pixels.data(), picture.bits.size());
    return picture;
}

TEST(PainterDrawSink, ColourPictureAtItsOwnSizeKeepsItsPixels)
{
    const tagPICTURE picture = ArgbPicture(3, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    // The target is exactly 3 x 1, so no scaling is needed and neighbouring colours must not
    // blend, even with antialiasing on.
    const QImage image = Paint(10, 10, true, [&](CDrawSink& sink) { sink.DrawPicture(picture, {4, 5, 7, 6}); });
    EXPECT_EQ(image.pixel(4, 5), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(6, 5), qRgb(0, 0, 255));
    EXPECT_EQ(InkPixels(image).size(), 3u);
}

TEST(PainterDrawSink, PictureWhoseBitsDoNotFitItsSizeDrawsNothing)
{
    tagPICTURE shortBits = ArgbPicture(3, 2, {0xFF000000, 0xFF000000, 0xFF000000});  // 2 rows, 1 given
    tagPICTURE shortMono = MakeMono(64, 4, [](int32_t, int32_t) { return true; });
    shortMono.stride = 4;  // 64 pixels need 8 bytes
    const QImage image = Paint(10, 10, true, [&](CDrawSink& sink) {
        sink.DrawPicture(shortBits, {0, 0, 10, 10});
        sink.DrawPicture(shortMono, {0, 0, 10, 10});
        // Icons have a drawing call of their own, so the same short picture is tried there too.
        sink.DrawIcon(shortBits, 0, 0);
    });
    EXPECT_TRUE(InkPixels(image).empty());
}

TEST(PainterDrawSink, IconKeepsTheGroundWhereItIsTransparent)
{
    // Premultiplied: a transparent pixel is 0, a half-transparent black one 0x80000000.
    const tagPICTURE icon = ArgbPicture(3, 1, {0xFF000000, 0x00000000, 0x80000000});
    const QImage image = Paint(10, 10, false, [&](CDrawSink& sink) { sink.DrawIcon(icon, 2, 3); });
    EXPECT_EQ(image.pixel(2, 3), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
    // An alpha of 0x80 is 128 of 255, and black at that strength over white leaves 255 - 128 =
    // 127.
    EXPECT_NEAR(qGray(image.pixel(4, 3)), 127, 2);
    EXPECT_EQ(InkPixels(image).size(), 2u);
}

TEST(PainterDrawSink, WrappedTextBreaksWithinItsRectangle)
{
    const tagPIXRECT rect{10, 10, 110, 300};
    const QImage image = Paint(200, 320, false, [&](CDrawSink& sink) {
        sink.DrawWrappedText(rect, "The quick brown fox jumps over the lazy dog. 図面の一覧を表示します。", Font("ＭＳ ゴシック", -12),
                             kBlack);
    });
    const QRect bounds = InkBounds(image);
    EXPECT_TRUE(QRect(10, 10, 100, 290).contains(bounds)) << bounds.x() << "," << bounds.y() << " " << bounds.width();
    // A lower bound instead of an exact count, since the number of lines depends on the font's
    // widths and where the text may break.
    EXPECT_GE(InkBands(image, true).size(), 3u);
}

TEST(PainterDrawSink, WrappedTextBreaksAWordTooLongForALine)
{
    const QImage image = Paint(200, 200, false, [&](CDrawSink& sink) {
        sink.DrawWrappedText({10, 10, 70, 190}, "WWWWWWWWWWWWWWWWWWWWWWWW", Font("ＭＳ ゴシック", -12), kBlack);
    });
    // The rectangle's right edge at 70 is exclusive, so column 69 is the last that may hold ink.
    // The word offers no space to break at.
    EXPECT_LE(InkBounds(image).right(), 69);
    EXPECT_GE(InkBands(image, true).size(), 2u);
}

TEST(PainterDrawSink, WrappedTextLeavesOutALineShownOnlyInPart)
{
    // Lines of the 12-pixel em are about 13 pixels high: 20 pixels hold one and a half.
    const QImage image = Paint(200, 100, false, [&](CDrawSink& sink) {
        sink.DrawWrappedText({10, 10, 190, 30}, "first line\nsecond line", Font("ＭＳ ゴシック", -12), kBlack);
    });
    EXPECT_EQ(InkBands(image, true).size(), 1u);
    // The first line takes about rows 10 to 23; the second would reach 36, past the rectangle's
    // bottom at 30, and is dropped whole.
    EXPECT_LE(InkBounds(image).bottom(), 23);
}

TEST(PainterDrawSink, AntialiasOffDrawsOnlyTheTwoColours)
{
    const auto draw = [](CDrawSink& sink) {
        sink.MoveTo(3, 7);
        sink.LineTo(150, 61);
        sink.Ellipse({20, 20, 90, 70});
        sink.Arc({40, 10, 180, 90}, {200, 0}, {0, 90});
        // Escapement is in tenths of a degree, so 300 slants the text by 30 degrees, where
        // smoothed edges would easily show.
        sink.SelectFont(Font("ＭＳ 明朝", 24, 10, 300));
        sink.TextOut(30, 90, "図面 Drawing");
        sink.SelectFont(Font("@ＭＳ ゴシック", 20, 10, -900));
        sink.TextOut(180, 10, "縦書き");
        sink.DrawWrappedText({10, 10, 100, 100}, "折り返し wrapped text", Font("ＭＳ Ｐゴシック", -12), kBlack);
    };
    std::set<QRgb> colours;
    const QImage aliased = Paint(200, 120, false, draw);
    for (int y = 0; y < aliased.height(); ++y)
        for (int x = 0; x < aliased.width(); ++x)
            colours.insert(aliased.pixel(x, y));
    // Comparing the whole set also demands that black appears, so an empty canvas would fail.
    EXPECT_EQ(colours, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));

    colours.clear();
    const QImage smooth = Paint(200, 120, true, draw);
    for (int y = 0; y < smooth.height(); ++y)
        for (int x = 0; x < smooth.width(); ++x)
            colours.insert(smooth.pixel(x, y));
    // The counter-check: the same scene with antialiasing must give in-between colours, otherwise
    // the two-colour result above would prove nothing.
    EXPECT_GT(colours.size(), 2u);
}

}  // namespace
