// Zoom and pan arithmetic of a navigable cell: the command steps and their refusals, the zoom at
// a point and by a pinch ratio keeping the point under the pointer, the drags, the history of
// five, the drag directions and the preview that stands in for a view while it is painted.
#include "display/viewnavigator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "display/dragaction.h"

namespace {

// The renderer maps into this area less 2 pixels around and 4 more right and below: 396 x 396.
constexpr tagPIXRECT kArea{0, 0, 404, 404};
constexpr tagDRECT kExtents{0, 0, 100, 100};

double Width(const tagDRECT& rc)
{
    return rc.x2 - rc.x1;
}

double Height(const tagDRECT& rc)
{
    return rc.y2 - rc.y1;
}

CViewNavigator MakeNavigator(const tagDRECT& view = kExtents)
{
    CViewNavigator navigator;
    navigator.SetArea(kArea);
    navigator.Reset(kExtents, view);
    return navigator;
}

void ExpectRect(const tagDRECT& actual, const tagDRECT& expected)
{
    EXPECT_NEAR(actual.x1, expected.x1, 1e-9);
    EXPECT_NEAR(actual.y1, expected.y1, 1e-9);
    EXPECT_NEAR(actual.x2, expected.x2, 1e-9);
    EXPECT_NEAR(actual.y2, expected.y2, 1e-9);
}

TEST(ViewNavigator, ZoomCommandsAndTheirLimits)
{
    const struct {
        double width;  // of a square view at the origin, extents 100 x 100 (limit 500)
        bool in;
        bool done;
        double expected;
    } kCases[] = {
        {6, true, true, 4},
        {1.2, true, false, 1.2},  // 0.8 would be below one unit
        {1.5, true, true, 1},     // exactly one unit is allowed
        {6, false, true, 8},
        {500, false, true, 500 + 2 * 500.0 / 6},  // at the limit it still zooms out once more
        {501, false, false, 501},                 // beyond it, never
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.width << (test.in ? " in" : " out"));
        CViewNavigator navigator = MakeNavigator({0, 0, test.width, test.width});
        EXPECT_EQ(test.in ? navigator.ZoomUp() : navigator.ZoomDown(), test.done);
        EXPECT_NEAR(Width(navigator.GetView()), test.expected, 1e-9);
        EXPECT_NEAR(Height(navigator.GetView()), test.expected, 1e-9);
        EXPECT_NEAR((navigator.GetView().x1 + navigator.GetView().x2) / 2, test.width / 2, 1e-9);
        EXPECT_EQ(navigator.GetHistory().GetCount(), test.done ? 2 : 1);
    }
}

TEST(ViewNavigator, MovesByAThirdAndViewAll)
{
    const struct {
        EPanDirection direction;
        tagDRECT expected;
    } kCases[] = {
        {EPanDirection::Up, {0, 20, 30, 80}},
        {EPanDirection::Down, {0, -20, 30, 40}},
        {EPanDirection::Left, {-10, 0, 20, 60}},
        {EPanDirection::Right, {10, 0, 40, 60}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(static_cast<int>(test.direction));
        CViewNavigator navigator = MakeNavigator({0, 0, 30, 60});
        navigator.Move(test.direction);
        ExpectRect(navigator.GetView(), test.expected);
        EXPECT_EQ(navigator.GetHistory().GetCount(), 2);
        navigator.ViewAll();
        ExpectRect(navigator.GetView(), kExtents);
        EXPECT_EQ(navigator.GetHistory().GetCount(), 3);
    }
}

// The drawing point under the pointer before a zoom is under it after; the zoom moves the
// visible rectangle's sides by a sixth of the view.
TEST(ViewNavigator, ZoomAtAPointKeepsThePointUnderIt)
{
    const tagPIXPOINT kPoints[] = {{200, 200}, {2, 2}, {399, 399}, {50, 300}, {0, 403}};
    for (const tagPIXPOINT p : kPoints) {
        for (const bool in : {true, false}) {
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y << (in ? " in" : " out"));
            // A view wider than the area's proportions: the visible rectangle is taller than it.
            CViewNavigator navigator = MakeNavigator({10, 10, 70, 40});
            const CDrawRenderer before = MapView(navigator.GetView(), kArea);
            const double visible = Width(before.GetClip());
            ASSERT_TRUE(navigator.ZoomAt(p, in));
            const CDrawRenderer after = MapView(navigator.GetView(), kArea);
            EXPECT_NEAR(after.ToDrawingX(p.x), before.ToDrawingX(p.x), 1e-9);
            EXPECT_NEAR(after.ToDrawingY(p.y), before.ToDrawingY(p.y), 1e-9);
            EXPECT_NEAR(Width(navigator.GetView()), visible + (in ? -20 : 20), 1e-9);
            EXPECT_EQ(navigator.GetHistory().GetCount(), 2);
        }
    }
}

TEST(ViewNavigator, ZoomAtRefusedBeyondTheLimits)
{
    const struct {
        tagDRECT view;
        bool in;
    } kCases[] = {
        {{0, 0, 1.1, 1.1}, true},    // the visible rectangle would be below one unit
        {{0, 0, 480, 480}, false},   // above 500
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(Width(test.view));
        CViewNavigator navigator = MakeNavigator(test.view);
        EXPECT_FALSE(navigator.ZoomAt({200, 200}, test.in));
        ExpectRect(navigator.GetView(), test.view);
        EXPECT_EQ(navigator.GetHistory().GetCount(), 1);
    }
}

TEST(ViewNavigator, PinchRatios)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const struct {
        double ratio;
        bool done;
    } kCases[] = {
        {2, true}, {0.5, true}, {1, true},
        {0.1, false},   // 1000 units: beyond five times the extents
        {1000, false},  // 0.1 units
        {0, false},     // a pinch to nothing
        {-1, false}, {kNaN, false}, {kInfinity, false},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.ratio);
        CViewNavigator navigator = MakeNavigator();
        const tagDRECT visible = navigator.GetVisible();
        const auto planned = navigator.PlanRatioZoom({120, 280}, test.ratio, Width(visible), Height(visible));
        ASSERT_EQ(planned.has_value(), test.done);
        EXPECT_EQ(navigator.ZoomByRatio({120, 280}, test.ratio, Width(visible), Height(visible)), test.done);
        if (!test.done) {
            ExpectRect(navigator.GetView(), kExtents);
            continue;
        }
        EXPECT_NEAR(Width(*planned), Width(visible) / test.ratio, 1e-9);
        EXPECT_NEAR(Width(navigator.GetView()), Width(visible) / test.ratio, 1e-9);
        const CDrawRenderer before = MapView(kExtents, kArea);
        const CDrawRenderer after = MapView(navigator.GetView(), kArea);
        EXPECT_NEAR(after.ToDrawingX(120), before.ToDrawingX(120), 1e-9);
        EXPECT_NEAR(after.ToDrawingY(280), before.ToDrawingY(280), 1e-9);
    }
}

TEST(ViewNavigator, DragsMoveTheView)
{
    CViewNavigator navigator = MakeNavigator();
    const double scale = navigator.GetScale();
    ASSERT_NEAR(scale, 3.96, 1e-9);

    // A right-button pan of the copy: offset = press - pointer, the drawing follows the pointer.
    navigator.Pan({40, -20});
    ExpectRect(navigator.GetView(), {40 / scale, 20 / scale, 100 + 40 / scale, 100 + 20 / scale});
    navigator.ShowExtents();
    ExpectRect(navigator.GetView(), kExtents);

    navigator.Follow({100, 100}, {200, 50});
    ExpectRect(navigator.GetView(), {-100 / scale, -50 / scale, 100 - 100 / scale, 100 - 50 / scale});
    navigator.ShowExtents();

    const CDrawRenderer map = MapView(kExtents, kArea);
    navigator.CentreAt({300, 100});
    EXPECT_NEAR((navigator.GetView().x1 + navigator.GetView().x2) / 2, map.ToDrawingX(300), 1e-9);
    EXPECT_NEAR((navigator.GetView().y1 + navigator.GetView().y2) / 2, map.ToDrawingY(100), 1e-9);
    EXPECT_NEAR(Width(navigator.GetView()), 100, 1e-9);
    // None of these is a step of the history.
    EXPECT_EQ(navigator.GetHistory().GetCount(), 1);
}

TEST(ViewNavigator, ZoomWindow)
{
    CViewNavigator navigator = MakeNavigator();
    const CDrawRenderer map = MapView(kExtents, kArea);
    ASSERT_TRUE(navigator.ZoomWindow({100, 100}, {300, 250}));
    ExpectRect(navigator.GetView(), {map.ToDrawingX(100), map.ToDrawingY(250), map.ToDrawingX(300), map.ToDrawingY(100)});
    EXPECT_EQ(navigator.GetHistory().GetCount(), 2);

    // Three pixels are less than a unit at 3.96 pixels a unit: the view stays.
    CViewNavigator small = MakeNavigator();
    EXPECT_FALSE(small.ZoomWindow({100, 100}, {103, 300}));
    EXPECT_FALSE(small.ZoomWindow({100, 100}, {300, 103}));
    ExpectRect(small.GetView(), kExtents);
    EXPECT_EQ(small.GetHistory().GetCount(), 1);
}

TEST(ViewNavigator, HistoryKeepsTheLastFive)
{
    CViewNavigator navigator = MakeNavigator();
    double widths[7] = {100};
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(navigator.ZoomUp());
        widths[i] = Width(navigator.GetView());
    }
    EXPECT_EQ(navigator.GetHistory().GetCount(), 5);
    for (int i = 5; i >= 2; --i) {
        ASSERT_TRUE(navigator.GoBack());
        EXPECT_NEAR(Width(navigator.GetView()), widths[i], 1e-9);
    }
    EXPECT_FALSE(navigator.GoBack());
    EXPECT_NEAR(Width(navigator.GetView()), widths[2], 1e-9);
    ASSERT_TRUE(navigator.GoForward());
    EXPECT_NEAR(Width(navigator.GetView()), widths[3], 1e-9);
    EXPECT_EQ(navigator.GetHistory().GetCount(), 5);

    // Zooming after going back drops the entries ahead.
    ASSERT_TRUE(navigator.ZoomDown());
    EXPECT_FALSE(navigator.GetHistory().CanGoForward());
    EXPECT_FALSE(navigator.GoForward());
    EXPECT_EQ(navigator.GetHistory().GetCount(), 3);
    EXPECT_EQ(navigator.GetHistory().GetCurrent(), 2);

    navigator.Reset(kExtents, kExtents);
    EXPECT_EQ(navigator.GetHistory().GetCount(), 1);
    EXPECT_FALSE(navigator.GetHistory().CanGoBack());
}

TEST(ViewNavigator, AnAreaWithoutPixelsRefusesPixelSteps)
{
    CViewNavigator navigator;
    navigator.SetArea({0, 0, 4, 4});  // nothing left once the renderer's margins are taken
    navigator.Reset(kExtents, kExtents);
    EXPECT_FALSE(navigator.ZoomAt({1, 1}, true));
    EXPECT_FALSE(navigator.ZoomWindow({0, 0}, {100, 100}));
    EXPECT_FALSE(navigator.PlanRatioZoom({1, 1}, 2, 100, 100).has_value());
    navigator.Pan({10, 10});
    navigator.Follow({0, 0}, {50, 50});
    ExpectRect(navigator.GetView(), kExtents);
    EXPECT_TRUE(navigator.ZoomUp());  // the commands need no pixels
    EXPECT_FALSE(PlanPreview(kExtents, {0, 0, 4, 4}, kExtents, kArea).has_value());
}

// Extents a damaged file could leave: nothing zooms out of them and nothing gives a crash.
TEST(ViewNavigator, DegenerateExtentsRefuseZoomingOut)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const tagDRECT kCases[] = {{5, 5, 5, 5}, {0, 0, kNaN, 10}, {0, 0, 1e300, 1e300}, {-1e308, -1e308, 1e308, 1e308}};
    for (const tagDRECT& extents : kCases) {
        SCOPED_TRACE(extents.x2);
        CViewNavigator navigator;
        navigator.SetArea(kArea);
        navigator.Reset(extents, extents);
        for (int i = 0; i < 10; ++i) {
            navigator.ZoomDown();
            navigator.ZoomAt({100, 100}, false);
        }
        if (std::isfinite(Width(extents))) {
            EXPECT_LE(Width(navigator.GetView()), 5 * Width(extents) * 4 / 3);
        } else {
            // Nothing that maps can be made of it: the view stays as the document gave it.
            EXPECT_FALSE(navigator.ZoomUp());
            EXPECT_FALSE(navigator.ZoomDown());
            navigator.Move(EPanDirection::Left);
            navigator.Pan({10, 10});
            EXPECT_EQ(navigator.GetView().x1, extents.x1);
            EXPECT_EQ(navigator.GetHistory().GetCount(), 1);
        }
    }
}

TEST(DragAction, NineDirections)
{
    const struct {
        int dx;
        int dy;
        bool canBack;
        bool canForward;
        EDragAction expected;
    } kCases[] = {
        {0, 0, true, true, EDragAction::None},
        {20, -20, true, true, EDragAction::None},
        {-20, 20, true, true, EDragAction::None},
        {0, 21, true, true, EDragAction::PanDown},
        {20, -21, true, true, EDragAction::PanUp},
        {-21, 0, true, true, EDragAction::PanLeft},
        {21, 20, true, true, EDragAction::PanRight},
        {-100, -100, true, true, EDragAction::Forward},
        {-100, -100, true, false, EDragAction::None},
        {-100, 100, true, true, EDragAction::Back},
        {-100, 100, false, true, EDragAction::None},
        {100, -100, false, false, EDragAction::WholeDrawing},
        {100, 100, false, false, EDragAction::ZoomWindow},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.dx << "," << test.dy);
        EXPECT_EQ(ClassifyDrag({500, 400}, {500 + test.dx, 400 + test.dy}, test.canBack, test.canForward), test.expected);
    }
    // Far-apart points do not overflow.
    EXPECT_EQ(ClassifyDrag({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, false, false), EDragAction::ZoomWindow);
}

// A drawing point lies on the preview where the new view's paint will put it.
TEST(PreviewMap, PutsDrawingPointsWhereTheNewViewDrawsThem)
{
    const tagDRECT kViews[] = {{10, 10, 70, 40}, {0, 0, 100, 100}, {-50, 20, -40, 80}, {30, 30, 31, 31}};
    const tagPIXRECT kNewArea{0, 0, 604, 304};
    for (const tagDRECT& to : kViews) {
        SCOPED_TRACE(to.x1);
        const auto preview = PlanPreview(kExtents, kArea, to, kNewArea);
        ASSERT_TRUE(preview.has_value());
        const CDrawRenderer from = MapView(kExtents, kArea);
        const CDrawRenderer next = MapView(to, kNewArea);
        EXPECT_NEAR(preview->scale, next.GetScale() / from.GetScale(), 1e-12);
        for (const tagBPOINT q : {tagBPOINT{0, 0}, tagBPOINT{35, 20}, tagBPOINT{100, 100}}) {
            const double oldX = (q.x - from.ToDrawingX(0)) * from.GetScale();
            const double oldY = (from.ToDrawingY(0) - q.y) * from.GetScale();
            EXPECT_NEAR(preview->scale * oldX + preview->dx, (q.x - next.ToDrawingX(0)) * next.GetScale(), 1e-6);
            EXPECT_NEAR(preview->scale * oldY + preview->dy, (next.ToDrawingY(0) - q.y) * next.GetScale(), 1e-6);
        }
    }
    const auto same = PlanPreview(kExtents, kArea, kExtents, kArea);
    ASSERT_TRUE(same.has_value());
    EXPECT_DOUBLE_EQ(same->scale, 1);
    EXPECT_NEAR(same->dx, 0, 1e-9);
    EXPECT_NEAR(same->dy, 0, 1e-9);
}

}  // namespace
