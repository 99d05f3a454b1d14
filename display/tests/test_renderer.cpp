// Renderer mapping: R(v), Fit's shrink, scale and centring, the clip rectangle, the dash
// patterns prepared for a scale with their carry-over, the dash plans, pens and the sink stack.
#include "display/drawrenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display/tests/renderfixture.h"
#include "tests/casename.h"

namespace {

// The half is added to negative values too, so they move towards zero: -2.6 + 0.5 = -2.1 becomes
// -2, and -0.7 becomes 0. The edges and gaps expected further down depend on this asymmetry.
TEST(RendererRound, AddsAHalfAndTruncatesTowardZeroAndSaturates)
{
    // Saturation is symmetric, at -kMax rather than the lowest int32_t, so a saturated result can
    // still be negated. NaN becomes 0.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        double v;
        int32_t r;
    } kCases[] = {
        {2.5, 3}, {2.49, 2}, {-0.7, 0}, {-1.2, 0}, {-1.5, -1}, {-2.6, -2}, {0, 0},
        {1e300, kMax}, {-1e300, -kMax}, {std::nan(""), 0}, {INFINITY, kMax},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(RoundPixel(c.v), c.r) << c.v;
}

struct tabFITCASE {
    const char* name;
    tagPIXRECT target;  // as given to SetTarget
    tagDRECT source;
    double scale;
    tagPIXRECT mapped;  // ToDeviceX(x1), ToDeviceY(y2), ToDeviceX(x2), ToDeviceY(y1)
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const tabFITCASE& c, std::ostream* out)
{
    *out << c.name;
}

class RendererFit : public testing::TestWithParam<tabFITCASE> {};

// Fit moves the target in by 2 at the left and top and by 6 at the right and bottom, then takes
// the smaller ratio. The wide source gets 392 / 100 = 3.92 about the centre 198: its right edge is
// 198 + R(196) = 394, its left edge 198 + R(-196) = 198 - 195 = 3.
TEST_P(RendererFit, ShrinksTheTargetAndCentresTheSource)
{
    const tabFITCASE& c = GetParam();
    CDrawRenderer r;
    r.SetSource(c.source);
    r.SetTarget(c.target.left, c.target.top, c.target.right, c.target.bottom);
    // Setting source and target only stores them; nothing is mapped before Fit.
    EXPECT_FALSE(r.IsMapped());
    r.Fit();
    EXPECT_TRUE(r.IsMapped());
    EXPECT_EQ(r.GetTarget(), (tagPIXRECT{c.target.left + 2, c.target.top + 2, c.target.right - 6,
                                         c.target.bottom - 6}));
    EXPECT_NEAR(r.GetScale(), c.scale, 1e-12);
    // Device y runs down while drawing y runs up, so the source's y2 gives the top edge and y1 the
    // bottom.
    const tagPIXRECT mapped{r.ToDeviceX(c.source.x1), r.ToDeviceY(c.source.y2), r.ToDeviceX(c.source.x2),
                            r.ToDeviceY(c.source.y1)};
    EXPECT_EQ(mapped, c.mapped);
    // Back to drawing units within one pixel.
    EXPECT_NEAR(r.ToDrawingX(mapped.left), c.source.x1, 1.001 / c.scale);
    // R can be off by up to a whole pixel for negative products, and a pixel is 1 / scale drawing
    // units; the extra 0.001 allows for floating point.
    EXPECT_NEAR(r.ToDrawingY(mapped.bottom), c.source.y1, 1.001 / c.scale);
    // A second Fit maps the same way.
    r.Fit();
    // Fit has to start from the target as it was set. If it shrank its own result, the right edge
    // would move in by another 6.
    EXPECT_EQ(r.ToDeviceX(c.source.x2), c.mapped.right);
    EXPECT_EQ(r.GetTarget().right, c.target.right - 6);
}

// R rounds negative products up, so the left and lower edges land one pixel inside.
INSTANTIATE_TEST_SUITE_P(Cases, RendererFit,
                         testing::Values(tabFITCASE{"WideSourceSquareTarget", {0, 0, 400, 400}, {0, 0, 100, 50},
                                                    3.92, {3, 100, 394, 295}},
                                         tabFITCASE{"SquareSourceWideTarget", {0, 0, 806, 406}, {0, 0, 100, 100},
                                                    3.98, {203, 2, 600, 399}},
                                         tabFITCASE{"OffsetCell", {100, 50, 306, 256}, {-10, -10, 10, 10}, 9.9,
                                                    {103, 52, 300, 249}}),
                         FCaseName());

// The shrunk target runs from 2 to 394, so the clip runs from 1 to 395. The y axis is turned over:
// the lower limit y1 comes from the bottom pixel, 395.
TEST(RendererClip, IsTheTargetWidenedByOnePixelInDrawingUnits)
{
    CDrawRenderer r;
    r.SetSource({0, 0, 100, 50});
    r.SetTarget(0, 0, 400, 400);
    r.Fit();
    const tagDRECT& clip = r.GetClip();
    EXPECT_DOUBLE_EQ(clip.x1, r.ToDrawingX(1));
    EXPECT_DOUBLE_EQ(clip.x2, r.ToDrawingX(395));
    EXPECT_DOUBLE_EQ(clip.y1, r.ToDrawingY(395));
    EXPECT_DOUBLE_EQ(clip.y2, r.ToDrawingY(1));
    // From the centre 198 to pixel 1 are 197 pixels, divided by the scale and counted from the
    // source's centre at 50, and from 25 for y.
    EXPECT_NEAR(clip.x1, -197.0 / 3.92 + 50, 1e-12);
    EXPECT_NEAR(clip.y2, 197.0 / 3.92 + 25, 1e-12);

    // A limit can only narrow the clip. Its x1 of 10 lies inside the clip, which began at about
    // -0.26, and its y2 of 20 lies below the former 75.26, so both take effect.
    const tagDRECT limit{10, -1000, 1000, 20};
    r.Fit(&limit);
    EXPECT_DOUBLE_EQ(r.GetClip().x1, 10);
    EXPECT_DOUBLE_EQ(r.GetClip().y1, clip.y1);
    EXPECT_DOUBLE_EQ(r.GetClip().x2, clip.x2);
    EXPECT_DOUBLE_EQ(r.GetClip().y2, 20);
}

TEST(RendererClip, ATargetNarrowerThanOnePixelClipsToZero)
{
    CDrawRenderer r;
    r.SetSource({0, 0, 100, 100});
    r.SetTarget(0, 0, 8, 300);  // no width left after the shrink
    r.Fit();
    // With a width of 0 the scale is 0 and the clip cannot be found by dividing by it, so both x
    // limits are set to 0.
    EXPECT_EQ(r.GetClip().x1, 0);
    EXPECT_EQ(r.GetClip().x2, 0);
    EXPECT_EQ(r.GetScale(), 0);
    r.Line(0, 0, 100, 100);  // no sink, and nothing to divide by zero either
    // The built-in lengths are still there: preparing the dashes would divide the device lengths
    // by the scale, which is skipped at 0.
    EXPECT_EQ(r.GetDrawingDash(3).elements, (std::vector<double>{6, -1}));
}

// Sets up an exact scale for the dash tests. The target is enlarged by what Fit takes off, so 0 to
// 100 * scale remains; 100 * scale must be a whole number, or the cast makes the scale differ.
void FitScale(CDrawRenderer& r, double scale)
{
    r.SetSource({0, 0, 100, 100});
    r.SetTarget(-2, -2, static_cast<int32_t>(100 * scale) + 6, static_cast<int32_t>(100 * scale) + 6);
    r.Fit();
    // A fatal failure in a helper only leaves the helper; the calling test goes on.
    ASSERT_DOUBLE_EQ(r.GetScale(), scale);
}

struct tabDASHCASE {
    const char* name;
    unsigned style;
    double scale;
    std::vector<int32_t> device;
};

void PrintTo(const tabDASHCASE& c, std::ostream* out)
{
    *out << c.name;
}

class RendererDashes : public testing::TestWithParam<tabDASHCASE> {};

// Positive elements are dashes and negative ones gaps. Each is scaled, rounded with R and raised
// to a magnitude of at least 3 with its sign kept, even when R gives 0: style 3 at scale 1 turns
// its gap of -1 into R(-1) = 0 and then -3.
TEST_P(RendererDashes, AreRaisedToThreePixels)
{
    const tabDASHCASE& c = GetParam();
    CDrawRenderer r;
    FitScale(r, c.scale);
    const tagDEVICEDASH& dash = r.GetDeviceDash(c.style);
    EXPECT_EQ(dash.elements, c.device);
    // The total is the length of one repetition, so gaps count with their absolute value.
    int32_t total = 0;
    for (int32_t e : c.device)
        total += std::abs(e);
    EXPECT_EQ(dash.total, total);
    // The drawing-unit pattern now holds the device lengths divided by the scale.
    const tagDASHPATTERN& drawing = r.GetDrawingDash(c.style);
    // Fit overwrites the drawing-unit pattern as well: after style 1 at scale 0.5 it holds 3 / 0.5
    // = 6 and -6 instead of 1 and -1.
    ASSERT_EQ(drawing.elements.size(), c.device.size());
    for (size_t i = 0; i < c.device.size(); ++i)
        EXPECT_DOUBLE_EQ(drawing.elements[i], c.device[i] / c.scale);
    EXPECT_DOUBLE_EQ(drawing.total, total / c.scale);
}

// A gap of -1 at scale 1 gives R(-1) = 0, a gap at scale 4 gives R(-4) = -3.
INSTANTIATE_TEST_SUITE_P(Cases, RendererDashes,
                         testing::Values(tabDASHCASE{"Style1HalfScale", 1, 0.5, {3, -3}},
                                         tabDASHCASE{"Style3Scale1", 3, 1, {6, -3}},
                                         tabDASHCASE{"Style5Scale4", 5, 4, {240, -3, 4, -3}},
                                         tabDASHCASE{"Style14Scale2", 14, 2, {40, -3, 40, -3, 3, -3, 3, -3, 3, -3}}),
                         FCaseName());

// Each Fit starts from the pattern the one before it left behind, so the order of the scales
// matters. Only Init brings back the built-in lengths.
TEST(RendererDashes, RaisedLengthsCarryOverToTheNextFitUntilInit)
{
    CDrawRenderer r;
    FitScale(r, 0.5);
    FitScale(r, 2);
    // 1 and -1 became 6 and -6 units at scale 0.5: 12 and R(-12) = -11 pixels at scale 2.
    EXPECT_EQ(r.GetDeviceDash(1).elements, (std::vector<int32_t>{12, -11}));
    r.Init();
    FitScale(r, 2);
    EXPECT_EQ(r.GetDeviceDash(1).elements, (std::vector<int32_t>{3, -3}));
}

// The shrink leaves 2 to -2, a size of -4 and a scale of -0.04. Dividing by that would turn dashes
// into gaps and keep them so for later fits, so the patterns are prepared only for a positive
// scale.
TEST(RendererDashes, ATargetTooSmallToMapLeavesTheCarriedLengthsAlone)
{
    CDrawRenderer r;
    r.SetSource({0, 0, 100, 100});
    r.SetTarget(0, 0, 4, 4);  // negative size after the shrink: negative scale
    r.Fit();
    ASSERT_LT(r.GetScale(), 0);
    EXPECT_EQ(r.GetDrawingDash(3).elements, (std::vector<double>{6, -1}));
    FitScale(r, 1);
    EXPECT_EQ(r.GetDeviceDash(3).elements, (std::vector<int32_t>{6, -3}));
}

// The factor applies to dashes and gaps alike, so {2, -1} becomes {10, -5}.
TEST(RendererDashes, InitMultipliesTheBuiltInLengths)
{
    CDrawRenderer r;
    r.Init(5);
    EXPECT_EQ(r.GetDrawingDash(2).elements, (std::vector<double>{10, -5}));
    EXPECT_DOUBLE_EQ(r.GetDrawingDash(2).total, 15);
    // Styles without elements are solid lines; their pattern stays empty whatever the factor.
    EXPECT_TRUE(r.GetDrawingDash(0).elements.empty());
    EXPECT_TRUE(r.GetDrawingDash(15).elements.empty());
}

struct tabPLANCASE {
    double length, total, first;
    double planFirst, repeats;
};

// A plan is the length of the first and last dash and the number of repetitions, and 2 * first
// dash + repeats * total - first gives the line's length again. For 31: the remainder is 1, the
// end dashes are (1 + 10) / 2 = 5.5, and 11 + 2 * 15 - 10 = 31. A length of 12 would have no
// repetition, but two dashes of 3.5 about the gap of 5 fit, so it gets one.
TEST(RendererDashPlan, BothEndsGetTheSameDash)
{
    const tabPLANCASE kCases[] = {
        {100, 15, 10, 10, 6},   // m = 10: (10 + 10) / 2
        {12, 15, 10, 3.5, 1},   // shorter than the pattern: (12 - 5) / 2
        {13, 15, 10, 4, 1},
        {4, 15, 10, 7, 0},      // shorter than total - first: solid
        {15, 15, 10, 5, 1},
        {31, 15, 10, 5.5, 2},
        {50, 0, 0, 0, 0},       // no pattern
    };
    for (const tabPLANCASE& c : kCases) {
        const tagDASHPLAN<double> plan = PlanDashes(c.length, c.total, c.first);
        EXPECT_DOUBLE_EQ(plan.first, c.planFirst) << c.length;
        EXPECT_DOUBLE_EQ(plan.repeats, c.repeats) << c.length;
    }
}

// In whole pixels an odd sum loses its half: for 12 the ends are 3 each, and 3 + 5 + 3 = 11 covers
// one pixel less than the line. A length of 0 has no repetition.
TEST(RendererDashPlan, PixelPlansHalveByShifting)
{
    const struct {
        int64_t length, total, first, planFirst, repeats;
    } kCases[] = {
        {12, 15, 10, 3, 1},  // 7 >> 1
        {100, 15, 10, 10, 6},
        {101, 15, 10, 10, 6},  // 21 >> 1
        {4, 15, 10, 7, 0},
        {0, 15, 10, 5, 0},
    };
    for (const auto& c : kCases) {
        const tagDASHPLAN<int64_t> plan = PlanDashes<int64_t>(c.length, c.total, c.first);
        EXPECT_EQ(plan.first, c.planFirst) << c.length;
        EXPECT_EQ(plan.repeats, c.repeats) << c.length;
    }
}

// Without the short case a length of 12 keeps (12 + 10) / 2 = 11 and no repetition. For a leading
// gap the magnitude is used and the sign put back: (5 + 5) / 2 = 5 becomes -5. A negative length
// gives no repetitions and leaves the first element as it is.
TEST(RendererDashPlan, ArcsHaveNoShortCaseAndKeepTheFirstElementsSign)
{
    const tabPLANCASE kCases[] = {
        {100, 15, 10, 10, 6},
        {12, 15, 10, 11, 0},  // shorter than the pattern: one dash over the whole arc
        {20, 15, -5, -5, 1},  // a pattern that starts with a gap
        {-3, 15, 10, 10, 0},
    };
    for (const tabPLANCASE& c : kCases) {
        const tagDASHPLAN<double> plan = PlanArcDashes(c.length, c.total, c.first);
        EXPECT_DOUBLE_EQ(plan.repeats, c.repeats) << c.length;
        EXPECT_DOUBLE_EQ(plan.first, c.planFirst) << c.length;
    }
}

// The renderer remembers the pen and calls the sink only for a difference, so the seven calls here
// give five pens. Without a width table, pen number 5 has width 1 like any other and selects
// nothing new.
TEST(RendererPen, IsSelectedAgainOnlyWhenColourWidthOrStyleChange)
{
    CDrawRenderer r;
    CRecordingSink sink;
    r.PushDC(&sink);
    r.ResetDC();
    r.SetPen(0x000000, 0);     // the reset pen already
    r.SetPen(0x0000ff, 0);
    r.SetPenNumber(0x0000ff, 0, 5);
    r.SetPen(0x0000ff, 2);
    r.SetPen(0x00ff00, 2);
    r.SetPen(0x00ff00, 99);    // no such style: solid
    EXPECT_EQ(sink.Calls(), (std::vector<std::string>{"pen c=000000 w=1 s=0", "pen c=0000ff w=1 s=0",
                                                      "pen c=0000ff w=1 s=2", "pen c=00ff00 w=1 s=2",
                                                      "pen c=00ff00 w=1 s=0"}));
}

TEST(RendererPen, TheWidthTableGivesEachPenNumberItsWidth)
{
    CDrawRenderer r;
    CRecordingSink sink;
    r.PushDC(&sink);
    r.ResetDC();
    std::array<int32_t, kPenNumbers> widths{};
    // Widths differ from their numbers, so a mix-up of the two shows: number 3 is 5 wide and
    // number 0 is 2 wide.
    for (int i = 0; i < kPenNumbers; ++i)
        widths[i] = i + 2;
    r.SetPenWidths(widths);
    r.SetPenNumber(0x112233, 0, 3);
    r.SetPenNumber(0x112233, 0, 3);
    r.SetPenNumber(0x112233, 0, 0);
    // SetPen has no pen number to look up, so the 2 from number 0 stays.
    r.SetPen(0x445566, 0);  // keeps the current width
    r.ClearPenWidths();
    r.SetPenNumber(0x445566, 0, 3);
    EXPECT_EQ(sink.Calls(), (std::vector<std::string>{"pen c=000000 w=1 s=0", "pen c=112233 w=5 s=0",
                                                      "pen c=112233 w=2 s=0", "pen c=445566 w=2 s=0",
                                                      "pen c=445566 w=1 s=0"}));
}

// Sinks form a stack. A pushed sink has not seen the current pen, so SetPen sends it even though
// colour and style are unchanged; after the pop the lower sink goes on without a new pen call.
TEST(RendererSinks, DrawingGoesToTheTopSinkAndNowhereWithoutOne)
{
    CDrawRenderer r;
    CRecordingSink lower;
    CRecordingSink upper;
    MapUnit(r, lower);
    r.PushDC(&upper);
    EXPECT_EQ(r.GetSink(), &upper);
    r.SetPen(0, 0);  // a new sink gets its pen
    r.Line(0, 0, 10, 0);
    r.PopDC();
    r.Line(0, 0, 0, 10);
    r.PopDC();
    EXPECT_EQ(r.GetSink(), nullptr);
    r.Line(0, 0, 10, 10);
    r.Arc(0, 0, 10, 0, 360);
    r.Mark(0, 0);
    // The stack is already empty here; one pop too many has to be harmless.
    r.PopDC();
    EXPECT_EQ(upper.Calls(), (std::vector<std::string>{"pen c=000000 w=1 s=0", "move 100 100", "line 110 100"}));
    EXPECT_EQ(lower.Calls(), (std::vector<std::string>{"move 100 100", "line 100 90"}));
}

}  // namespace

namespace {

// Coordinates no sane file holds: every call returns, and what reaches the sink stays bounded.
TEST(RendererHostile, NonFiniteAndHugeValuesDrawABoundedAmount)
{
    const double kValues[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -1e300, 1e15, -1e15, 0};
    // Solid, the shortest pattern and a long one: a line of 1e15 units cut into dashes of a few
    // pixels would take over 1e14 of them, so it has to be clipped before it is divided.
    for (unsigned style : {0u, 1u, 5u}) {
        CDrawRenderer r;
        CRecordingSink sink;
        MapUnit(r, sink);
        r.SetPen(0, style);
        for (double v : kValues) {
            r.Line(v, 0, 50, 50);
            r.Line(0, v, v, 0);
            const tagBPOINT points[] = {{v, 0}, {0, v}, {50, 50}, {v, v}};
            r.Polyline(points);
            r.Arc(v, 0, 10, 0, 90);
            r.Arc(0, 0, v, 0, 360);
            r.Arc(0, -v, v, 0, 360);
            r.Arc(0, 0, 10, v, v);
            r.Arc(0, 0, 50, 10, v);
            r.Mark(v, v);
        }
        // The sink is not cleared between the values, so the limit holds for all eight together.
        EXPECT_LT(sink.Calls().size(), 100000u) << "style " << style;
    }
}

}  // namespace

namespace {

// FitPrint takes nothing off the rectangle. The scale is the smaller of 1000 / 200 and 1000 / 100,
// and the source is centred at (600, -600).
TEST(RendererPrint, MapsTheSourceWithYUpIntoTheWholeRectangle)
{
    CDrawRenderer r;
    r.SetSource({0, 0, 200, 100});
    r.SetTarget(0, 0, 100, 100);
    r.Fit();
    // A cell of 1000 x 1000 units whose top lies at -100 (y up on paper).
    r.FitPrint(100, -100, 1100, -1100);
    EXPECT_TRUE(r.IsPrinting());
    // The printing state excludes the mapped one, so code that asks IsMapped must not take a print
    // mapping for the screen's.
    EXPECT_FALSE(r.IsMapped());
    EXPECT_DOUBLE_EQ(r.GetScale(), 5);
    EXPECT_EQ(r.ToDeviceX(0), 101);  // R(-500) = -499, as on screen
    EXPECT_EQ(r.ToDeviceX(200), 1100);
    // The drawing's top is nearer the paper's top: the larger y stays the larger y.
    EXPECT_EQ(r.ToDeviceY(100), -350);
    // Here y is added to the centre instead of subtracted: -600 + R(-250) = -600 - 249 = -849.
    EXPECT_EQ(r.ToDeviceY(0), -849);
    EXPECT_DOUBLE_EQ(r.ToDrawingY(-350), 100);
    // The clip is the rectangle itself, not widened by a pixel: 1000 units of height are 200
    // drawing units about the centre 50, hence -50 to 150.
    const tagDRECT& clip = r.GetClip();
    EXPECT_DOUBLE_EQ(clip.x1, 0);
    EXPECT_DOUBLE_EQ(clip.x2, 200);
    EXPECT_DOUBLE_EQ(clip.y1, -50);
    EXPECT_DOUBLE_EQ(clip.y2, 150);
    // Dashes are prepared for 0.1 mm: at least 3 units each.
    for (int32_t e : r.GetDeviceDash(2).elements)
        EXPECT_GE(std::abs(e), 3);
    // The screen mapping of the target set before comes back with the next Fit.
    r.Fit();
    EXPECT_FALSE(r.IsPrinting());
    EXPECT_EQ(r.GetTarget(), (tagPIXRECT{2, 2, 94, 94}));
    // The screen's turned y is back: the scale is 92 / 200 = 0.46, so y = 100 maps to 48 - R(23) =
    // 25.
    EXPECT_EQ(r.ToDeviceY(100), 25);
}

// A width of 0 suppresses lines, polylines and arcs in a print, while the same pen still draws on
// the screen.
TEST(RendererPrint, PensOfWidthZeroDrawNothingOnlyInPrinting)
{
    std::array<int32_t, kPenNumbers> widths{};
    widths.fill(1);
    widths[3] = 0;
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing);
        CDrawRenderer r;
        CRecordingSink sink;
        r.SetSource({0, 0, 100, 100});
        r.SetTarget(0, 0, 1000, 1000);
        if (printing)
            r.FitPrint(0, 0, 1000, -1000);
        else
            r.Fit();
        r.PushDC(&sink);
        r.SetPenWidths(widths);
        r.SetPenNumber(0, 0, 3);
        // Selecting the pen may itself reach the sink, so the record is cleared to leave only what
        // the drawing calls send.
        sink.Clear();
        r.Line(10, 10, 90, 90);
        const tagBPOINT points[] = {{10, 10}, {50, 90}, {90, 10}};
        r.Polyline(points);
        r.Arc(50, 50, 20, 0, 90);
        EXPECT_EQ(sink.Calls().empty(), printing);
        // Pen 0 has width 1: suppression belongs to the current pen and must end as soon as
        // another one is selected.
        r.SetPenNumber(0, 0, 0);
        sink.Clear();
        r.Line(10, 10, 90, 90);
        EXPECT_FALSE(sink.Calls().empty());
    }
}

}  // namespace
