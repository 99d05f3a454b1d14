// The PDF picture plug-in: the first page through poppler, antialiased, on white paper. A
// document that needs a password, or that poppler cannot open, gives no picture; nothing ever
// asks for a password.
#include <poppler-qt6.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <memory>

#include "include/zumira6/pictureplugin.h"
#include "plugins/plugininfo.h"

namespace {

constexpr double kPointsPerInch = 72;
// This limit takes over from the 150 dpi only for pages longer than 4096 * 72 / 150, about 1966
// points.
constexpr int kWholePictureSize = 4096;  // the longer side of the whole page, in pixels
constexpr int kWholePictureDpi = 150;
constexpr size_t kSignatureWindow = 1024;  // readers accept the signature this far in

std::unique_ptr<Poppler::Document> OpenDocument(const char* path)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(QString::fromUtf8(path));
    // The page count is checked here so that page 0 exists for the caller.
    if (!document || document->isLocked() || document->numPages() < 1)
        return nullptr;
    document->setRenderBackend(Poppler::Document::SplashBackend);
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    document->setPaperColor(Qt::white);
    return document;
}

// The first page, its longer side size pixels (0: at the whole picture's resolution).
int RenderFirstPage(const char* path, long offset, int size, void** info, void** bits)
{
    // The document is opened by path and always from its start, so the host's second try at offset
    // 128 is turned down before poppler is called.
    if (offset != 0)
        return ZUM_PLUGIN_UNKNOWN_FORMAT;
    const std::unique_ptr<Poppler::Document> document = OpenDocument(path);
    if (!document)
        return ZUM_PLUGIN_BROKEN_DATA;
    // Declared after the document, so it is destroyed before it.
    const std::unique_ptr<Poppler::Page> page(document->page(0));
    if (!page)
        return ZUM_PLUGIN_BROKEN_DATA;
    const QSizeF points = page->pageSizeF();
    if (points.width() <= 0 || points.height() <= 0)
        return ZUM_PLUGIN_BROKEN_DATA;
    const double longer = std::max(points.width(), points.height());
    // A page is measured in points, 72 to the inch, so pixels = points * dpi / 72. For a page 842
    // points high, size 256 gives 256 * 72 / 842, about 21.9 dpi, and a height of about 256
    // pixels. With size 0 the same page gets 150 dpi, as 4096 pixels would need about 350; a page
    // 2880 points long is held to 102.4 dpi.
    const double dpi = size > 0 ? size * kPointsPerInch / longer
                                : std::min<double>(kWholePictureDpi, kWholePictureSize * kPointsPerInch / longer);
    const QImage image = page->renderToImage(dpi, dpi).convertToFormat(QImage::Format_RGB32);
    // Converting a null image gives a null image, so this one check covers both the rendering and
    // the conversion.
    if (image.isNull())
        return ZUM_PLUGIN_BROKEN_DATA;
    uint32_t* pixels = AllocatePluginBitmap(image.width(), image.height(), info, bits);
    if (!pixels)
        return ZUM_PLUGIN_NO_MEMORY;
    // RGB32 has the 4-byte pixel layout of the block, so rows are copied unchanged, top row first.
    // Each row is fetched by constScanLine, so nothing here depends on the image's own stride.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels + static_cast<size_t>(y) * image.width(), image.constScanLine(y),
                    static_cast<size_t>(image.width()) * 4);
    return ZUM_PLUGIN_OK;
}

}  // namespace

extern "C" {

// Text 1 is the name that DescribePlugin lists and by which ListPluginSet recognises duplicates.
// Numbers without a text return 0, the same as a buffer that cannot be used.
__attribute__((visibility("default"))) int GetPluginInfo(int number, char* buffer, int length)
{
    switch (number) {
    case 0: return CopyPluginText("00IN", buffer, length);
    case 1: return CopyPluginText("PDF (poppler)", buffer, length);
    case 2: return CopyPluginText("*.pdf", buffer, length);
    case 3: return CopyPluginText("PDF", buffer, length);
    default: return 0;
    }
}

__attribute__((visibility("default"))) int IsSupported(const char*, const void* header)
{
    const auto* bytes = static_cast<const char*>(header);
    // The window must stay within the header block the host passes, which is 2 KB and zero-filled
    // for shorter files; a larger window would read past it.
    const char* end = bytes + kSignatureWindow;
    return std::search(bytes, end, "%PDF-", "%PDF-" + 5) != end ? 1 : 0;
}

__attribute__((visibility("default"))) int GetPicture(const char* path, long offset, unsigned int, void** info,
                                                      void** bits, FPLUGINPROGRESS, intptr_t)
{
    return RenderFirstPage(path, offset, 0, info, bits);
}

__attribute__((visibility("default"))) int GetPreview(const char* path, long offset, unsigned int, int size,
                                                      void** info, void** bits, FPLUGINPROGRESS, intptr_t)
{
    // Raised to at least 1 because 0 means the whole picture to RenderFirstPage.
    return RenderFirstPage(path, offset, std::max(1, size), info, bits);
}

}  // extern "C"
