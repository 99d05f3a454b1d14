// The preview's zoom: the fits of an A4 sheet into windows of both shapes, the limits of the
// user's scale and of a damaged paper size, the steps, and the resolution capped for big paper.
#include "display/previewzoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kA4Width = 210;
constexpr double kA4Height = 297;

TEST(PreviewZoom, FitsThePaperToTheWindowWithinTheLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct tagCASE {
        tagPREVIEWZOOM zoom;
        double width, height;
        int viewWidth, viewHeight;
        double scale;
    } cases[] = {
        // A tall window: the width decides; a wide one: the height.
        {{EPreviewFit::Page}, kA4Width, kA4Height, 234, 2000, 1.0},
        {{EPreviewFit::Page}, kA4Width, kA4Height, 2000, 321, 1.0},
        {{EPreviewFit::Width}, kA4Width, kA4Height, 444, 100, 2.0},
        // Too small a window, a window of no size, damaged paper: the smallest scale.
        {{EPreviewFit::Page}, kA4Width, kA4Height, 50, 50, kPreviewMinScale},
        {{EPreviewFit::Page}, kA4Width, kA4Height, 0, -5, kPreviewMinScale},
        {{EPreviewFit::Page}, 0, kA4Height, 800, 800, kPreviewMinScale},
        {{EPreviewFit::Width}, nan, kA4Height, 800, 800, kPreviewMinScale},
        // A tiny paper in a huge window, and the user's own scales: the limits hold.
        {{EPreviewFit::Page}, 10, 10, 5000, 5000, kPreviewMaxScale},
        {{EPreviewFit::Scale, 3}, kA4Width, kA4Height, 10, 10, 3},
        {{EPreviewFit::Scale, 100}, kA4Width, kA4Height, 10, 10, kPreviewMaxScale},
        {{EPreviewFit::Scale, nan}, kA4Width, kA4Height, 10, 10, kPreviewMinScale},
    };
    for (const tagCASE& c : cases)
        EXPECT_DOUBLE_EQ(GetPreviewScale(c.zoom, c.width, c.height, c.viewWidth, c.viewHeight), c.scale)
            << c.viewWidth << " x " << c.viewHeight;
}

TEST(PreviewZoom, StepsByAQuarterAndStopsAtTheLimits)
{
    EXPECT_DOUBLE_EQ(StepPreviewZoom(2, 1).scale, 2.5);
    EXPECT_DOUBLE_EQ(StepPreviewZoom(2.5, -1).scale, 2);
    EXPECT_EQ(StepPreviewZoom(2, 1).fit, EPreviewFit::Scale);
    EXPECT_DOUBLE_EQ(StepPreviewZoom(kPreviewMaxScale, 1).scale, kPreviewMaxScale);
    EXPECT_DOUBLE_EQ(StepPreviewZoom(kPreviewMinScale, -3).scale, kPreviewMinScale);
}

TEST(PreviewZoom, PaintsAtTheScreensResolutionUnlessThePaperGetsTooBig)
{
    EXPECT_DOUBLE_EQ(GetPreviewDpi(4, 1, kA4Width, kA4Height), 4 * 25.4);
    EXPECT_DOUBLE_EQ(GetPreviewDpi(4, 2, kA4Width, kA4Height), 8 * 25.4);
    EXPECT_DOUBLE_EQ(GetPreviewDpi(4, 0, kA4Width, kA4Height), 4 * 25.4);
    // A0 at the largest scale on a double-density screen: held to the pixel budget.
    const double dpi = GetPreviewDpi(kPreviewMaxScale, 2, 841, 1189);
    const double pixels = 841 * 1189 * (dpi / 25.4) * (dpi / 25.4);
    EXPECT_NEAR(pixels, kPreviewMaxPixels, kPreviewMaxPixels * 1e-9);
}

}  // namespace
