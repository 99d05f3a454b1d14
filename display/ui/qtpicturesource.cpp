// Pictures through QImageReader, refused by their declared size before anything is decoded,
// and file icons from the icon theme by MIME type.
#include "display/ui/qtpicturesource.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QStandardPaths>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "base/filea.h"
#include "display/drawdoc.h"
#include "display/ui/pictureimage.h"

// Outside any namespace, as Qt's resource initialisation requires; the resources live in a
// static library, whose initialiser the linker would otherwise drop.
static void InitIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace {

constexpr int kIconSize = 32;
// A decoder may allocate the largest picture at 4 bytes per pixel, and no more.
constexpr int kAllocationLimitMb = static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024));
constexpr const char* kFallbackTheme = "Adwaita";
constexpr const char* kBaseTheme = "hicolor";

// The size that fits size x size, proportions kept, never larger than the picture.
QSize FitSize(QSize picture, int size)
{
    if (picture.width() <= size && picture.height() <= size)
        return picture;
    const double scale = std::min(static_cast<double>(size) / picture.width(), static_cast<double>(size) / picture.height());
    return {std::clamp(static_cast<int>(std::lround(picture.width() * scale)), 1, size),
            std::clamp(static_cast<int>(std::lround(picture.height() * scale)), 1, size)};
}

bool IsTooLarge(QSize size)
{
    return static_cast<int64_t>(size.width()) * size.height() > kMaxPicturePixels;
}

// The size the file declares, invalid when its format tells none before decoding. A top-down
// BMP declares a negative height.
QSize DeclaredSize(QImageReader& reader)
{
    const QSize size = reader.size();
    if (size == QSize())
        return size;
    const auto magnitude = [](int v) { return static_cast<int>(std::min<int64_t>(std::llabs(v), INT_MAX)); };
    return {magnitude(size.width()), magnitude(size.height())};
}

// size 0 reads the picture at its own size.
bool ReadWith(QImageReader& reader, int size, tagPICTURE& picture)
{
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMb);
    const QSize declared = DeclaredSize(reader);
    if (declared.isValid() && (declared.isEmpty() || IsTooLarge(declared)))
        return false;
    if (size > 0 && declared.isValid())
        reader.setScaledSize(FitSize(declared, size));
    QImage image = reader.read();
    if (image.isNull() || IsTooLarge(image.size()))
        return false;
    // A format that tells no size before decoding is reduced afterwards.
    if (size > 0 && !declared.isValid() && image.size() != FitSize(image.size(), size))
        image = image.scaled(FitSize(image.size(), size), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture = PictureFromImage(image);
    return !picture.IsEmpty();
}

// Without a desktop session Qt knows no icon theme and searches only its resources: look in
// the XDG data folders and take the default GNOME theme, which inherits hicolor.
void SetUpIconTheme()
{
    InitIconResources();
    // A desktop names its theme; without one Qt reports none, or only the hicolor base theme.
    const QString current = QIcon::themeName();
    if (!current.isEmpty() && current != QLatin1String(kBaseTheme))
        return;
    QStringList paths = QIcon::themeSearchPaths();
    paths << QDir::homePath() + QStringLiteral("/.icons");
    paths << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory);
    QIcon::setThemeSearchPaths(paths);
    QString theme = QString::fromLatin1(kBaseTheme);
    for (const QString& path : paths)
        if (QFileInfo::exists(path + QLatin1Char('/') + QLatin1String(kFallbackTheme) + QStringLiteral("/index.theme")))
            theme = QString::fromLatin1(kFallbackTheme);
    QIcon::setThemeName(theme);
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(QString::fromLatin1(kBaseTheme));
}

QIcon BundledIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/document-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/document-64.png"), QSize(64, 64));
    return icon;
}

// The icon at 32 x 32 on a transparent ground, a smaller pixmap centred; empty when the icon
// has no pixmap to give.
tagPICTURE RenderIcon(const QIcon& icon)
{
    const QPixmap pixmap = icon.pixmap(QSize(kIconSize, kIconSize), 1.0);
    if (pixmap.isNull())
        return {};
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QSize size = pixmap.size().boundedTo(QSize(kIconSize, kIconSize));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint((kIconSize - size.width()) / 2, (kIconSize - size.height()) / 2), size), pixmap);
    painter.end();
    return PictureFromImage(image);
}

}  // namespace

bool CQtPictureSource::ReadThumbnail(const std::string& path, int size, tagPICTURE& picture) const
{
    // QImageReader opens a path blocking: a named pipe would hold the worker until a writer came.
    if (size < 1 || !IsRegularFile(path))
        return false;
    QImageReader reader(QString::fromStdString(path));
    return ReadWith(reader, size, picture);
}

bool CQtPictureSource::ReadPicture(const std::string& path, tagPICTURE& picture) const
{
    if (!IsRegularFile(path))
        return false;
    QImageReader reader(QString::fromStdString(path));
    return ReadWith(reader, 0, picture);
}

bool CQtPictureSource::DecodePicture(std::span<const uint8_t> bytes, int size, tagPICTURE& picture) const
{
    if (size < 1 || bytes.empty())
        return false;
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    return ReadWith(reader, size, picture);
}

void PrepareIconTheme()
{
    static std::once_flag themeReady;
    std::call_once(themeReady, SetUpIconTheme);
}

tagPICTURE RenderTypeIcon(const std::string& mimeType)
{
    PrepareIconTheme();
    const QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromStdString(mimeType));
    QIcon icon;
    if (type.isValid()) {
        icon = QIcon::fromTheme(type.iconName());
        if (icon.isNull())
            icon = QIcon::fromTheme(type.genericIconName());
    }
    tagPICTURE picture = RenderIcon(icon);
    if (picture.IsEmpty())
        picture = RenderIcon(BundledIcon());
    return picture;
}

tagPICTURE CQtPictureSource::GetFileIcon(const std::string& path) const
{
    return RenderTypeIcon(GetFileIconType(path));
}
