// Renderer arcs: the solid dispatch (full circles, device arcs, the quadrant rule, one-pixel
// and short arcs, the polyline approximation and the fallbacks when the device fails), clipped
// pieces, and dashed arcs with their symmetric pattern, quadrant joint and split at 360.
#include "display/drawrenderer.h"

#include <gtest/gtest.h>

#include "display/tests/renderfixture.h"

namespace {

// Scale 4 with the drawing origin at device (200, 200); the clip rectangle is +-50.25.
class RendererArc : public testing::Test {
protected:
    void SetUp() override { MapOnto(m_r, m_sink, {-50, -50, 50, 50}, 400); }

    std::string At(double cx, double cy, double radius, double angle) const
    {
        return PointText(Device(m_r, ArcPoint({{cx, cy}, radius, 0, 0}, angle)));
    }

    const std::vector<std::string>& Calls() const { return m_sink.Calls(); }

    CDrawRenderer m_r;
    CRecordingSink m_sink;
};

constexpr const char* kBox = "40 0 360 320";  // centre (0, 10), radius 40

TEST_F(RendererArc, AFullCircleIsOneEllipse)
{
    m_r.Arc(0, 10, 40, 0, 360);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ellipse 40 0 360 320"}));
}

TEST_F(RendererArc, AFailedEllipseBecomesAPolygonFromAndBackToTheStart)
{
    m_sink.SetEllipseFails(true);
    m_r.Arc(0, 10, 40, 0, 360);
    ASSERT_GT(Calls().size(), 100u);
    EXPECT_EQ(Calls()[0], "ellipse 40 0 360 320 failed");
    EXPECT_EQ(Calls()[1], "move 360 160");
    EXPECT_EQ(Calls().back(), "line 360 160");
    EXPECT_EQ(CountCalls(Calls(), "line"), Calls().size() - 2);
}

TEST_F(RendererArc, AQuarterIsOneDeviceArc)
{
    m_r.Arc(0, 10, 40, 0, 90);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"arc 40 0 360 320 360 160 200 0"}));
}

TEST_F(RendererArc, AnEndJustPastAQuadrantIsAnArcToItAndAStraightPiece)
{
    ASSERT_NE(At(0, 10, 40, 180), At(0, 10, 40, 180.5));
    m_r.Arc(0, 10, 40, 0, 180.5);
    EXPECT_EQ(Calls(), (std::vector<std::string>{std::string("arc ") + kBox + " 360 160 41 160", "move 41 160",
                                                 "line 41 161"}));
}

TEST_F(RendererArc, AFailedArcBecomesAPolylineFromStartToEnd)
{
    m_sink.SetArcFails(true);
    m_r.Arc(0, 10, 40, 0, 180.5);
    ASSERT_GT(Calls().size(), 3u);
    EXPECT_EQ(Calls()[0], std::string("arc ") + kBox + " 360 160 41 160 failed");
    EXPECT_EQ(Calls()[1], "move 360 160");
    EXPECT_EQ(Calls().back(), "line 41 161");
    EXPECT_EQ(CountCalls(Calls(), "arc"), 1u);
}

TEST_F(RendererArc, SweepsOfTwelveDegreesOrLessArePolylines)
{
    m_r.Arc(0, 10, 40, 0, 12);
    EXPECT_EQ(CountCalls(Calls(), "arc"), 0u);
    EXPECT_EQ(Calls().front(), "move 360 160");
    EXPECT_EQ(Calls().back(), "line " + At(0, 10, 40, 12));
    // 160 pixels * 0.209 radians / 3 = 11 pieces, less one.
    EXPECT_EQ(CountCalls(Calls(), "line"), 10u);
}

TEST_F(RendererArc, AnArcOnOnePixelIsAOnePixelLine)
{
    m_r.Arc(0, 10, 0.05, 0, 90);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"move 200 160", "line 201 160"}));
}

TEST(RendererShortArc, EndsOnOnePixelButShorterThanTwoPixelsIsALineToItsMiddle)
{
    CDrawRenderer r;
    CRecordingSink sink;
    MapUnit(r, sink);
    // Both ends map to (110, 90), the middle at angle 0 to (111, 90); 0.63 pixels long.
    r.Arc(10.3, 10, 0.3, 300, 120);
    EXPECT_EQ(sink.Calls(), (std::vector<std::string>{"move 110 90", "line 111 90"}));
}

TEST_F(RendererArc, ArcsTooLargeForTheDeviceArePolylines)
{
    m_r.Arc(0, -4990, 5000, 0, 360);  // 40000 pixels across, its top in view
    EXPECT_EQ(CountCalls(Calls(), "arc"), 0u);
    EXPECT_EQ(CountCalls(Calls(), "ellipse"), 0u);
    EXPECT_GT(CountCalls(Calls(), "line"), 20u);
    for (const tagPIXSEG& s : Segments(Calls())) {
        EXPECT_GE(s.x0, -1);
        EXPECT_LE(s.x0, 401);
    }
}

TEST_F(RendererArc, ClippedPiecesAreDrawnLastFirstWhenSolidAndFirstFirstWhenDashed)
{
    const tagARC circle{{0, 0}, 60, 0, 360};
    tagARC pieces[kMaxArcPieces];
    const int count = ClipArcToRect(1, circle, m_r.GetClip(), pieces);
    ASSERT_EQ(count, 4);
    std::vector<std::string> forward;
    for (int i = 0; i < count; ++i) {
        forward.push_back("arc -40 -40 440 440 " + At(0, 0, 60, pieces[i].start) + " " +
                          At(0, 0, 60, pieces[i].start + pieces[i].sweep));
    }
    m_r.Arc(0, 0, 60, 0, 360);
    EXPECT_EQ(Calls(), std::vector<std::string>(forward.rbegin(), forward.rend()));

    m_r.SetPen(0, 5);  // 60 units a dash: each piece is one dash
    m_sink.Clear();
    m_r.Arc(0, 0, 60, 0, 360);
    EXPECT_EQ(Calls(), forward);
}

TEST_F(RendererArc, ADashedCircleHasTheSameDashAtBothEnds)
{
    m_r.SetPen(0, 5);  // 60, -0.75, 1, -0.75 units: 4 repetitions around 251 units
    m_sink.Clear();
    m_r.Arc(0, 10, 40, 0, 360);
    std::vector<std::string> arcs;
    for (const std::string& call : Calls())
        if (call.starts_with("arc "))
            arcs.push_back(call);
    ASSERT_EQ(arcs.size(), 5u);
    // The first dash starts and the last one ends at angle 0, both (251.3 - 250 + 60) / 2 long.
    const double half = (40 * kFullTurn - 250 + 60) / 2 / 40 * kDegPerRad;
    EXPECT_EQ(arcs.front(), std::string("arc ") + kBox + " 360 160 " + At(0, 10, 40, half));
    EXPECT_EQ(arcs.back(), std::string("arc ") + kBox + " " + At(0, 10, 40, 360 - half) + " 360 160");
    // The dashes of one unit are too short for the device: polylines.
    EXPECT_EQ(CountCalls(Calls(), "move"), 4u);

    m_sink.Clear();
    m_sink.SetArcFails(true);
    m_r.Arc(0, 10, 40, 0, 360);
    EXPECT_EQ(CountCalls(Calls(), "arc"), 5u);
    EXPECT_EQ(CountCalls(Calls(), "move"), 9u);
}

TEST_F(RendererArc, ADashedArcJustPastAQuadrantEndsStraight)
{
    m_r.SetPen(0, 5);
    m_sink.Clear();
    m_r.Arc(-10, 10, 40, 0, 90.5);
    ASSERT_GE(Calls().size(), 2u);
    const std::string quadrant = At(-10, 10, 40, 90);
    const std::string end = At(-10, 10, 40, 90.5);
    ASSERT_NE(quadrant, end);
    EXPECT_EQ(Calls()[Calls().size() - 2], "move " + quadrant);
    EXPECT_EQ(Calls().back(), "line " + end);
    // The last dash ends at 90 degrees.
    const std::string& lastArc = Calls()[Calls().size() - 3];
    EXPECT_TRUE(lastArc.ends_with(" " + quadrant)) << lastArc;
}

TEST_F(RendererArc, ADashedArcThroughZeroIsSplitThere)
{
    m_r.SetPen(0, 5);
    m_sink.Clear();
    m_r.Arc(0, 10, 40, 300, 120);  // each half shorter than the pattern: one dash each
    EXPECT_EQ(Calls(), (std::vector<std::string>{std::string("arc ") + kBox + " " + At(0, 10, 40, 300) + " 360 160",
                                                 std::string("arc ") + kBox + " 360 160 " + At(0, 10, 40, 60)}));
}

}  // namespace
