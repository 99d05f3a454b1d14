// Comparing a painted image with a reviewed one: the share of pixels that differ by more than a
// channel tolerance, which antialiasing and font hinting of another Qt or FreeType build stay within.
#pragma once

#include <QImage>
#include <cstdlib>

constexpr int kGoldenChannelTolerance = 48;

// Both images in Format_RGB32 and of the same size.
inline double DifferingShare(const QImage& a, const QImage& b, int tolerance = kGoldenChannelTolerance)
{
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(qRed(pa[x]) - qRed(pb[x])) > tolerance || std::abs(qGreen(pa[x]) - qGreen(pb[x])) > tolerance
                || std::abs(qBlue(pa[x]) - qBlue(pb[x])) > tolerance)
                ++differing;
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}
