// Images for the painter tests: a white canvas and where ink (anything not white) landed on it;
// the fonts they select.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <set>
#include <utility>
#include <vector>

#include "display/drawsink.h"

inline QImage WhiteCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A pixel whose grey level is below threshold (255: anything not white).
inline bool IsInk(const QImage& image, int x, int y, int threshold = 255)
{
    return qGray(image.pixel(x, y)) < threshold;
}

inline std::set<std::pair<int, int>> InkPixels(const QImage& image, int threshold = 255)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image, x, y, threshold))
                pixels.insert({x, y});
    return pixels;
}

inline QRect InkBounds(const QImage& image, int threshold = 255)
{
    QRect bounds;
    for (const auto& [x, y] : InkPixels(image, threshold))
        bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Runs of consecutive rows (or columns) holding ink: first and last index of each.
inline std::vector<std::pair<int, int>> InkBands(const QImage& image, bool rows, int threshold = 255)
{
    std::vector<std::pair<int, int>> bands;
    const int count = rows ? image.height() : image.width();
    const int across = rows ? image.width() : image.height();
    bool inBand = false;
    for (int i = 0; i < count; ++i) {
        bool ink = false;
        for (int j = 0; j < across && !ink; ++j)
            ink = rows ? IsInk(image, j, i, threshold) : IsInk(image, i, j, threshold);
        if (ink && !inBand)
            bands.push_back({i, i});
        if (ink)
            bands.back().second = i;
        inBand = ink;
    }
    return bands;
}

inline tagSINKFONT Font(const char* face, int32_t height, int32_t width = 0, int32_t escapement = 0)
{
    tagSINKFONT font;
    font.face = face;
    font.height = height;
    font.width = width;
    font.escapement = escapement;
    return font;
}
