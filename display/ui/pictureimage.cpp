// Pictures as QImages and their scaled drawing; large mono scans go through the grey reduction.
#include "display/ui/pictureimage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "display/monoreduce.h"

namespace {

// Turns pictures into images and back, and draws them scaled. A picture's bits are wrapped or
// drawn only after the size check here, since QImage takes the pointer, dimensions and stride it
// is given on trust. WrapPicture borrows the bits, PictureFromImage copies them into a new
// picture, and DrawPictureInto measures the destination in device pixels to choose between
// averaging down first and letting the painter stretch. A picture that fails the check gives a
// null image or no drawing, not an error.
bool HasValidBits(const tagPICTURE& picture)
{
    if (picture.IsEmpty() || picture.stride <= 0)
        return false;
    // Mono rows round up to whole bytes: a width of 9 needs (9 + 7) / 8 = 2 bytes, against 36 at
    // 32 bits per pixel. The width is widened first so that the sum and product cannot overflow an
    // int.
    const int64_t rowBytes = picture.format == EPixelFormat::Mono ? (static_cast<int64_t>(picture.width) + 7) / 8
                                                                   : static_cast<int64_t>(picture.width) * 4;
    return picture.stride >= rowBytes &&
           picture.bits.size() >= static_cast<uint64_t>(picture.stride) * static_cast<uint64_t>(picture.height);
}

// The device pixels dest covers, at least one each way.
QSize DeviceSize(const QPainter& painter, const QRectF& dest)
{
    const QRectF device = painter.combinedTransform().mapRect(dest);
    // Rounds up, so 10.1 becomes 11 and 0.2 becomes 1; the upper bound keeps the cast within int.
    const auto pixels = [](double v) { return static_cast<int>(std::clamp(std::ceil(v), 1.0, 1.0e9)); };
    return {pixels(device.width()), pixels(device.height())};
}

}  // namespace

QImage WrapPicture(const tagPICTURE& picture)
{
    if (!HasValidBits(picture))
        return {};
    if (picture.format == EPixelFormat::Mono) {
        // Over read-only bits, QImage would copy them all to take the colour table; the image
        // is never written through.
        QImage image(const_cast<uint8_t*>(picture.bits.data()), picture.width, picture.height, picture.stride,
                     QImage::Format_Mono);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        return image;
    }
    // Through a const pointer QImage treats the bits as read-only, so a write to the image would
    // detach a copy and leave the picture as it was.
    return QImage(picture.bits.data(), picture.width, picture.height, picture.stride,
                  QImage::Format_ARGB32_Premultiplied);
}

tagPICTURE PictureFromImage(const QImage& image)
{
    tagPICTURE picture;
    if (image.isNull())
        return picture;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.width = argb.width();
    picture.height = argb.height();
    picture.format = EPixelFormat::Argb32;
    picture.stride = picture.width * 4;
    picture.bits.resize(static_cast<size_t>(picture.stride) * static_cast<size_t>(picture.height));
    // Copied row by row because an image already in this format comes back unconverted, and its
    // rows may lie further apart than width * 4.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.bits.data() + static_cast<size_t>(y) * picture.stride, argb.constScanLine(y),
                    static_cast<size_t>(picture.stride));
    return picture;
}

void DrawPictureInto(QPainter& painter, const tagPICTURE& picture, const QRectF& dest, bool smooth)
{
    if (!HasValidBits(picture) || dest.width() <= 0 || dest.height() <= 0)
        return;
    const QSize device = DeviceSize(painter, dest);
    const bool reduce = device.width() < picture.width || device.height() < picture.height;
    painter.save();
    if (reduce && picture.format == EPixelFormat::Mono) {
        const tagGREYPICTURE grey = ReduceMonoToGrey(picture, device.width(), device.height());
        const QImage image(grey.bits.data(), grey.width, grey.height, grey.stride, QImage::Format_Grayscale8);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(dest, image);
    } else if (reduce) {
        // An axis that grows keeps its own size here: 1000 x 500 shown on 400 x 800 is averaged to
        // 400 x 500, and the painter stretches the height.
        const QSize size(std::min(device.width(), picture.width), std::min(device.height(), picture.height));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(dest, WrapPicture(picture).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawImage(dest, WrapPicture(picture));
    }
    painter.restore();
}
