// Loads one file as a cell of the thumbnail's size, paints it on white into a PNG in memory and
// writes it at the end, all under a time limit.
#include "cli/thumbnailcommand.h"

#include <png.h>
#include <signal.h>
#include <unistd.h>

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "cli/celldocument.h"
#include "cli/exitcodes.h"
#include "cli/inputpath.h"
#include "cli/outputfile.h"
#include "display/cellpaint.h"
#include "display/ui/cellimage.h"
#include "plugins/cadlibrary.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kPictureMargin = 2;  // the cell keeps 2 pixels free around a picture, on each side
// The renderer maps a drawing into the cell less 2 pixels on every side and 4 more at the right
// and the bottom: 8 pixels across and 8 down.
constexpr int kDrawingInset = 8;
// A file manager's session may name a display platform; a thumbnail needs none. The minimal
// platform with the system's fonts paints as the offscreen one does and starts much faster.
constexpr const char* kThumbnailPlatform = "minimal:enable_fonts";

void EndOnTimeout(int)
{
    static const char message[] = "zumira6-cli thumbnail: timed out\n";
    const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    _exit(kExitLoadFailed);
}

// Ends the process when the time runs out before Disarm; a file manager must not wait on a file
// that hangs the reader or the disk.
class CTimeLimit {
public:
    explicit CTimeLimit(int seconds)
    {
        struct sigaction action = {};
        action.sa_handler = EndOnTimeout;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, &m_previous);
        alarm(static_cast<unsigned>(seconds));
    }
    ~CTimeLimit() { Disarm(); }
    CTimeLimit(const CTimeLimit&) = delete;
    CTimeLimit& operator=(const CTimeLimit&) = delete;

    void Disarm()
    {
        if (!m_bArmed)
            return;
        alarm(0);
        sigaction(SIGALRM, &m_previous, nullptr);
        m_bArmed = false;
    }

private:
    struct sigaction m_previous = {};
    bool m_bArmed = true;
};

// The image for content of width x height drawn inset pixels inside its edges (across both
// sides together): the longer side size, the content's proportions kept inside the inset, at
// least one pixel across.
QSize FitLongerSide(double width, double height, int size, int inset)
{
    if (!(width > 0 && height > 0))
        return {size, size};
    const double ratio = std::min(width, height) / std::max(width, height);
    const int inside = size > inset ? size - inset : size;
    const int border = size > inset ? inset : 0;
    const int shorter = std::clamp(border + static_cast<int>(std::lround(inside * ratio)), 1, size);
    return width >= height ? QSize(size, shorter) : QSize(shorter, size);
}

// libpng's fast mode (no row filters, light compression) takes a third of the time of Qt's PNG
// writer on these mostly white images and gives files no larger.
bool EncodePng(const QImage& image, QByteArray& png)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    png_image header = {};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(rgb.width());
    header.height = static_cast<png_uint_32>(rgb.height());
    header.format = PNG_FORMAT_RGB;
    header.flags = PNG_IMAGE_FLAG_FAST;
    png.resize(static_cast<qsizetype>(PNG_IMAGE_PNG_SIZE_MAX(header)));
    png_alloc_size_t bytes = static_cast<png_alloc_size_t>(png.size());
    const bool encoded = png_image_write_to_memory(&header, png.data(), &bytes, 0, rgb.constBits(),
                                                   static_cast<png_int_32>(rgb.bytesPerLine()), nullptr) != 0;
    png_image_free(&header);
    png.resize(encoded ? static_cast<qsizetype>(bytes) : 0);
    return encoded;
}

}  // namespace

bool IsThumbnailShown(const CDrawDoc& doc)
{
    if (doc.IsLoadFailed())
        return false;
    switch (GetCellContent(doc)) {
    case ECellContent::Icon:
        return false;
    case ECellContent::Vectors:
        return IsVectorKind(doc.GetKind());  // other kinds leave such a cell empty
    case ECellContent::CadDrawing:
        return doc.GetCadDrawing() && !doc.GetCadDrawing()->IsEmpty();
    case ECellContent::Picture:
    case ECellContent::Text:
        break;
    }
    return true;
}

QSize GetThumbnailSize(const CDrawDoc& doc, int size)
{
    switch (GetCellContent(doc)) {
    case ECellContent::Picture: {
        const tagPICTURE& picture = doc.GetPicture();
        const QSize framed(picture.width + 2 * kPictureMargin, picture.height + 2 * kPictureMargin);
        if (framed.width() <= size && framed.height() <= size)
            return framed;
        return FitLongerSide(picture.width, picture.height, size, 2 * kPictureMargin);
    }
    case ECellContent::Vectors: {
        const tagDRECT& view = doc.GetStore().m_rcView;
        return FitLongerSide(view.x2 - view.x1, view.y2 - view.y1, size, kDrawingInset);
    }
    case ECellContent::CadDrawing:
    case ECellContent::Icon:
    case ECellContent::Text:
        break;
    }
    return {size, size};
}

int RunThumbnailCommand(int argc, char** argv, std::FILE* err)
{
    tagTHUMBNAILOPTIONS options;
    std::string error;
    if (!ParseThumbnailOptions(argc, argv, options, error)) {
        std::fprintf(err, "zumira6-cli thumbnail: %s\n", error.c_str());
        std::fputs(kThumbnailUsage, err);
        return kExitUsage;
    }
    CTimeLimit limit(options.timeoutSeconds);
    std::string path;
    if (!GetInputPath(options.input, path)) {
        std::fprintf(err, "zumira6-cli thumbnail: not a local file: %s\n", options.input.c_str());
        return kExitLoadFailed;
    }
    if (const std::string openError = GetOpenError(path); !openError.empty()) {
        std::fprintf(err, "zumira6-cli thumbnail: %s\n", openError.c_str());
        return kExitLoadFailed;
    }
    StartGuiApplication(kThumbnailPlatform);
    tagCELLOVERRIDES overrides;
    overrides.clrBackground = kWhite;
    // A small drawing on a large sheet would be a white square with a speck: a thumbnail shows
    // the drawing itself, whatever "View_Area" asks of the cells.
    overrides.bFitToContent = true;
    CCellDocument cell(overrides);
    const CDrawDoc& doc = cell.Load(path, options.size, options.size);
    if (!IsThumbnailShown(doc)) {
        std::fprintf(err, "zumira6-cli thumbnail: cannot show %s\n", path.c_str());
        return kExitLoadFailed;
    }
    const QSize size = GetThumbnailSize(doc, options.size);
    QByteArray png;
    if (!EncodePng(PaintCellImage(doc, size.width(), size.height(), kWhite, true), png)) {
        std::fprintf(err, "zumira6-cli thumbnail: cannot encode the thumbnail of %s\n", path.c_str());
        return kExitWriteFailed;
    }
    // Everything before this point may hang; the write of a small buffer is left to finish.
    limit.Disarm();
    return WriteOutputFile("thumbnail", options.output,
                           [&](QIODevice& file) { return file.write(png) == png.size(); }, err);
}
