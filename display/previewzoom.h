// How large the print preview shows a sheet: fitted whole into the window, fitted by its width,
// or at a scale of the user's choosing; and the resolution its page is painted at for that.
#pragma once

enum class EPreviewFit {
    Page,
    Width,
    Scale,
};

struct tagPREVIEWZOOM {
    EPreviewFit fit = EPreviewFit::Page;
    double scale = 0;  // pixels per millimetre, for EPreviewFit::Scale
};

inline constexpr int kPreviewMargin = 12;           // pixels of window around the paper
inline constexpr double kPreviewMinScale = 0.5;     // an A4 sheet 105 pixels wide
inline constexpr double kPreviewMaxScale = 16;      // about 400 dots per inch
inline constexpr double kPreviewMaxPixels = 32e6;   // of one painted page

// Pixels per millimetre of a paper of paperWidth x paperHeight mm in a window of viewWidth x
// viewHeight pixels, within the limits.
double GetPreviewScale(const tagPREVIEWZOOM& zoom, double paperWidth, double paperHeight, int viewWidth,
                       int viewHeight);

// The zoom steps (positive: larger) away from the scale shown, by a factor of 1.25 each.
tagPREVIEWZOOM StepPreviewZoom(double shown, int steps);

// Dots per inch at which a page of scale pixels per mm is painted on a screen of ratio device
// pixels per pixel; lower when the paper's image would pass kPreviewMaxPixels.
double GetPreviewDpi(double scale, double ratio, double paperWidth, double paperHeight);
