// The arithmetic of the preview's zoom.
#include "display/previewzoom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kStep = 1.25;

// A NaN or infinite scale becomes the minimum; std::clamp alone would let a NaN through, since its
// comparisons are then false.
double Clamp(double scale)
{
    return std::isfinite(scale) ? std::clamp(scale, kPreviewMinScale, kPreviewMaxScale) : kPreviewMinScale;
}

}  // namespace

double GetPreviewScale(const tagPREVIEWZOOM& zoom, double paperWidth, double paperHeight, int viewWidth,
                       int viewHeight)
{
    if (zoom.fit == EPreviewFit::Scale)
        return Clamp(zoom.scale);
    // Negated so that a NaN size is caught as well as zero and negative ones before the divisions
    // below.
    if (!(paperWidth > 0) || !(paperHeight > 0))
        return kPreviewMinScale;
    // A window narrower than its two margins counts as one pixel, which keeps the scale positive.
    const double across = std::max(1, viewWidth - 2 * kPreviewMargin) / paperWidth;
    if (zoom.fit == EPreviewFit::Width)
        return Clamp(across);
    const double down = std::max(1, viewHeight - 2 * kPreviewMargin) / paperHeight;
    return Clamp(std::min(across, down));
}

tagPREVIEWZOOM StepPreviewZoom(double shown, int steps)
{
    // From 4 pixels per mm, two steps down give 4 / 1.5625 = 2.56.
    return {EPreviewFit::Scale, Clamp(shown * std::pow(kStep, steps))};
}

double GetPreviewDpi(double scale, double ratio, double paperWidth, double paperHeight)
{
    double dpi = Clamp(scale) * kMmPerInch * (ratio > 0 && std::isfinite(ratio) ? ratio : 1);
    // Pixels grow with the square of the resolution, hence the root below. A4 at scale 16 and
    // ratio 2 is 812.8 dpi and about 63.9 million pixels, which comes down to about 575 dpi.
    const double pixels = paperWidth * paperHeight * (dpi / kMmPerInch) * (dpi / kMmPerInch);
    if (pixels > kPreviewMaxPixels)
        dpi *= std::sqrt(kPreviewMaxPixels / pixels);
    return dpi;
}
