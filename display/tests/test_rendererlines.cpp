// Renderer lines, polylines and marks: clipping in drawing units, solid and dashed lines in
// pixels with the integer path for horizontal and vertical lines, the pattern running on
// along a polyline, and marks inside and outside the clip rectangle.
#include "display/drawrenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/tests/renderfixture.h"
#include "tests/casename.h"

namespace {

// One Line call and what it must give: p and q in drawing units, segments in pixels, in the order
// and direction in which the sink receives them. An empty list stands for a line that draws
// nothing.
struct tabLINECASE {
    const char* name;
    tagBPOINT p;
    tagBPOINT q;
    std::vector<tagPIXSEG> segments;
};

void PrintTo(const tabLINECASE& c, std::ostream* out)
{
    *out << c.name;
}

class RendererSolidLine : public testing::TestWithParam<tabLINECASE> {};

TEST_P(RendererSolidLine, IsClippedBeforeMapping)
{
    const tabLINECASE& c = GetParam();
    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink);
    // The mapping adds 100 and turns y over, so (50, 20) lands on pixel (150, 80). R(-50) is -49,
    // which is why FromBelow ends at pixel 149 and not at 150.
    r.Line(c.p.x, c.p.y, c.q.x, c.q.y);
    EXPECT_EQ(Segments(sink.Calls()), c.segments);
    // A segment is one move and one line, so the count also rules out stray calls, above all for a
    // line wholly outside.
    EXPECT_EQ(sink.Calls().size(), 2 * c.segments.size());
}

// The clip rectangle is (-101, -101)-(101, 101); R(-101) = -100 maps x = -101 to pixel 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererSolidLine,
    testing::Values(tabLINECASE{"Inside", {0, 0}, {50, 20}, {{100, 100, 150, 80}}},
                    tabLINECASE{"EntirelyLeft", {-150, 0}, {-120, 50}, {}},
                    tabLINECASE{"CrossingLeftEdge", {-150, 0}, {50, 0}, {{0, 100, 150, 100}}},
                    tabLINECASE{"ThroughBothEdges", {-150, 0}, {150, 0}, {{201, 100, 0, 100}}},
                    tabLINECASE{"PastTheCornerOutside", {-150, 90}, {-90, 150}, {}},
                    tabLINECASE{"OutThroughTheCorner", {50, 50}, {150, 150}, {{201, -1, 150, 50}}},
                    tabLINECASE{"FromBelow", {10, -150}, {10, -50}, {{110, 200, 110, 149}}}),
    FCaseName());

class RendererDashedLine : public testing::TestWithParam<tabLINECASE> {};

// Style 2 times 5 at scale 1: 10 and R(-5) = -4 pixels, a pattern of 14.
TEST_P(RendererDashedLine, PutsTheSameDashAtBothEnds)
{
    const tabLINECASE& c = GetParam();
    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink, 5);
    ASSERT_EQ(r.GetDeviceDash(2).elements, (std::vector<int32_t>{10, -4}));
    r.SetPen(0, 2);
    r.Line(c.p.x, c.p.y, c.q.x, c.q.y);
    EXPECT_EQ(Segments(sink.Calls()), c.segments);
}

// The remainder m is shared with one dash between both ends. 100 pixels give 6 on, then six times
// 4 off and 10 on, then 4 off and 6 on. The integer path starts at the lower pixel coordinate, so
// Horizontal12Backwards equals Horizontal12, and Vertical12 begins at its upper end, pixel 88. An
// odd pixel goes to the last dash: 13 pixels are 4 on, 4 off, 5 on.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererDashedLine,
    testing::Values(
        // 100 pixels: 7 repetitions, m = 2, both end dashes (10 + 2) / 2.
        tabLINECASE{"Horizontal100",
                    {0, 0},
                    {100, 0},
                    {{100, 100, 106, 100},
                     {110, 100, 120, 100},
                     {124, 100, 134, 100},
                     {138, 100, 148, 100},
                     {152, 100, 162, 100},
                     {166, 100, 176, 100},
                     {180, 100, 190, 100},
                     {194, 100, 200, 100}}},
        // 12 pixels, shorter than the pattern: d = (12 - 4) >> 1, 4 off, the 4 left.
        tabLINECASE{"Horizontal12", {0, 0}, {12, 0}, {{100, 100, 104, 100}, {108, 100, 112, 100}}},
        tabLINECASE{"Horizontal12Backwards", {12, 0}, {0, 0}, {{100, 100, 104, 100}, {108, 100, 112, 100}}},
        tabLINECASE{"Vertical12", {0, 0}, {0, 12}, {{100, 88, 100, 92}, {100, 96, 100, 100}}},
        tabLINECASE{"Horizontal13", {0, 0}, {13, 0}, {{100, 100, 104, 100}, {108, 100, 113, 100}}},
        // 13 pixels in doubles: 4.5 on, 4 off, 4.5 on.
        tabLINECASE{"Diagonal13", {0, 0}, {5, 12}, {{100, 100, 102, 96}, {103, 92, 105, 88}}},
        tabLINECASE{"Diagonal100",
                    {0, 0},
                    {60, 80},
                    {{100, 100, 104, 95},
                     {106, 92, 112, 84},
                     {114, 81, 120, 73},
                     {123, 70, 129, 62},
                     {131, 58, 137, 50},
                     {140, 47, 146, 39},
                     {148, 36, 154, 28},
                     {156, 25, 160, 20}}},
        tabLINECASE{"ShorterThanTheGapIsSolid", {0, 0}, {2, 2}, {{100, 100, 102, 98}}},
        // Clipped first: 51 pixels from the clip edge, d = (10 + 9) >> 1.
        tabLINECASE{"PatternStartsAtTheClipEdge",
                    {-150, 0},
                    {-50, 0},
                    {{0, 100, 9, 100}, {13, 100, 23, 100}, {27, 100, 37, 100}, {41, 100, 51, 100}}}),
    FCaseName());

TEST(RendererPolyline, SolidDrawsEverySegmentAsALine)
{
    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink);
    const tagBPOINT points[] = {{0, 0}, {50, 0}, {50, 50}};
    r.Polyline(points);
    // A single point has no segment and must add nothing.
    r.Polyline(std::span<const tagBPOINT>(points, 1));
    EXPECT_EQ(Segments(sink.Calls()), (std::vector<tagPIXSEG>{{100, 100, 150, 100}, {150, 100, 150, 50}}));
}

TEST(RendererPolyline, ThePatternRunsOnAroundCorners)
{
    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink, 5);
    r.SetPen(0x0000ff, 2);
    // Leaves only what Polyline itself sends for the pen count below.
    sink.Clear();
    // The corner lies at 55, so the dash from 52 to 62 splits into 3 units along x and 7 along y.
    // The next dash starts at 66, which is 11 past the corner: pixel 89.
    const tagBPOINT points[] = {{0, 0}, {55, 0}, {55, 45}};
    r.Polyline(points);
    // 10 on, 4 off over 100 units: d = 6; the dash from 52 to 62 turns the corner.
    EXPECT_EQ(Segments(sink.Calls()), (std::vector<tagPIXSEG>{{100, 100, 106, 100},
                                                              {110, 100, 120, 100},
                                                              {124, 100, 134, 100},
                                                              {138, 100, 148, 100},
                                                              {152, 100, 155, 100},
                                                              {155, 100, 155, 93},
                                                              {155, 89, 155, 79},
                                                              {155, 75, 155, 65},
                                                              {155, 61, 155, 55}}));
    // The pieces keep the dashed pen.
    EXPECT_EQ(CountCalls(sink.Calls(), "pen"), 0u);
    // 12 units give two dashes, 9 + 2 = 11. A pen left solid by Polyline would give one, and a sum
    // of 10.
    r.Line(0, 0, 0, 12);
    EXPECT_EQ(Segments(sink.Calls()).size(), 11u) << "the dash style is restored";
}

TEST(RendererPolyline, ShorterThanTheGapIsSolid)
{
    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink, 5);
    r.SetPen(0, 2);
    sink.Clear();
    // The path is 2 units long and the gap 4.
    const tagBPOINT points[] = {{0, 0}, {1, 0}, {1, 1}};
    r.Polyline(points);
    EXPECT_EQ(Segments(sink.Calls()), (std::vector<tagPIXSEG>{{100, 100, 101, 100}, {101, 100, 101, 99}}));
}

// The walk as written out: every segment from its start, the running element carried over.
void WalkEveryDash(CDrawRenderer& r, std::span<const tagBPOINT> points, const tagDASHPATTERN& dash)
{
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += Distance(points[i - 1], points[i]);
    // Planned over the whole path, not over one segment, so that the pattern does not start again
    // at a corner.
    const tagDASHPLAN<double> plan = PlanDashes(total, dash.total, dash.elements[0]);
    bool final = plan.repeats < 1;
    // Infinity stands for a dash that never runs out: it draws solid to the end of the path,
    // whatever rounding has done to the lengths before it.
    double remaining = final ? std::numeric_limits<double>::infinity() : plan.first;
    bool inDash = true;
    size_t index = 0;
    double rep = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const tagBPOINT a = points[i - 1];
        const tagBPOINT b = points[i];
        const double length = Distance(a, b);
        // A repeated point would make at() divide by zero. Skipping it leaves the running element
        // as it is.
        if (length <= 0)
            continue;
        auto at = [&](double t) {
            const double f = t / length;
            return tagBPOINT{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        };
        double pos = 0;
        while (pos < length) {
            // Ends at the element's end or at the corner, whichever comes first, so no piece spans
            // two segments.
            const double step = std::min(remaining, length - pos);
            if (inDash) {
                const tagBPOINT p = at(pos);
                const tagBPOINT q = at(pos + step);
                r.Line(p.x, p.y, q.x, q.y);
            }
            pos += step;
            remaining -= step;
            // The corner came first: the rest of the element carries over into the next segment.
            if (remaining > 0 || final)
                continue;
            // A repetition counts when its last element ends. For 10 on, 4 off over 100 units the
            // first ends at 6 + 4 = 10 and the seventh at 94, and the final dash takes the 6 that
            // are left.
            if (++index == dash.elements.size()) {
                index = 0;
                final = ++rep >= plan.repeats;
            }
            remaining = final ? std::numeric_limits<double>::infinity() : std::abs(dash.elements[index]);
            // The sign tells a dash from a gap; a gap only moves the position on.
            inDash = final || dash.elements[index] > 0;
        }
    }
}

// Drops segments whose ends fall on one pixel, so that a sliver of a dash made by only one of the
// two walks does not fail the comparison.
std::vector<tagPIXSEG> WithoutPoints(std::vector<tagPIXSEG> segments)
{
    std::erase_if(segments, [](const tagPIXSEG& s) { return s.x0 == s.x1 && s.y0 == s.y1; });
    return segments;
}

TEST(RendererPolyline, SkippingWhatLiesOutsideDrawsWhatTheWholeWalkDraws)
{
    // The paths start outside, repeat points, cross the view at a slant or pass through it twice.
    // The skipped parts must still use up their share of the pattern.
    const std::vector<std::vector<tagBPOINT>> kPolylines = {
        {{-300, 0}, {0, 0}, {40, 30}, {40, -60}},
        {{0, 0}, {0, 0}, {30, 40}, {30, 40}, {-90, -120}},
        {{-500, -500}, {-500, 500}, {100, -300}, {110, -300}},
        {{-400, 20}, {400, 20}, {400, -20}, {-400, -20}},
    };
    for (unsigned style : {1u, 2u, 5u, 14u}) {
        for (const std::vector<tagBPOINT>& points : kPolylines) {
            CDrawRenderer r;
            CRecordingSink sink;
            MapUnit(r, sink, 5);
            r.SetPen(0, style);
            sink.Clear();
            r.Polyline(points);

            CDrawRenderer whole;
            CRecordingSink wholeSink;
            MapUnit(whole, wholeSink, 5);
            // No style is set on whole, so its pen is solid and each dash goes out as one plain
            // line. With the dashed pen the dashes would be cut up again.
            WalkEveryDash(whole, points, r.GetDrawingDash(style));
            EXPECT_EQ(WithoutPoints(Segments(sink.Calls())), WithoutPoints(Segments(wholeSink.Calls())))
                << "style " << style << " from " << points[0].x << "," << points[0].y;
        }
    }
}

TEST(RendererPolyline, AHugeDashedSegmentDrawsOnlyItsVisibleDashes)
{
    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink);
    r.SetPen(0, 1);
    sink.Clear();
    // 2e15 units at 6 a repetition are some 3e14 repetitions, too many to walk one by one. The
    // visible 202 units hold about 34.
    const tagBPOINT points[] = {{-1e15, 0}, {1e15, 0}};
    r.Polyline(points);
    const size_t segments = Segments(sink.Calls()).size();
    EXPECT_GT(segments, 20u);
    EXPECT_LT(segments, 60u);  // 202 pixels of a 3 on, 3 off pattern

    sink.Clear();
    // Squares of such lengths overflow a double. The test leaves open what is drawn and asks only
    // for a bounded number of segments.
    const tagBPOINT wild[] = {{0, 0}, {1e300, 1e300}, {-1e300, 0}, {0, 0}};
    r.Polyline(wild);
    EXPECT_LT(Segments(sink.Calls()).size(), 1000u);
}

TEST(RendererMark, IsACircleOfFourPixelsInsideTheClipRectangleOnly)
{
    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink);
    r.Mark(10, 20);
    r.Mark(150, 0);
    // The centre decides: half a unit below the clip rectangle draws nothing, although the circle
    // would reach in.
    r.Mark(0, -101.5);
    EXPECT_EQ(sink.Calls(), (std::vector<std::string>{"ellipse 106 76 114 84"}));
}

}  // namespace
