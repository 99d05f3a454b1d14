// The document's load dispatch: the reader kind by extension, one way of loading per kind, and
// the extents every load ends with.
#include "display/drawdoc.h"

#include <QMimeDatabase>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <utility>

#include "app/viewersettings.h"
#include "base/filea.h"
#include "info/fileinformation.h"
#include "info/imagesize.h"
#include "info/sizetext.h"
#include "model/paper.h"
#include "plugins/cadlibrary.h"
#include "plugins/plugindecode.h"
#include "readers/dwg/dwgpreview.h"
#include "readers/dxf/dxfreader.h"
#include "readers/jwc/jwcreader.h"
#include "readers/jww/jwwreader.h"
#include "readers/raster/dib.h"
#include "readers/raster/tiffbitmap.h"
#include "readers/raster/tiffpicture.h"
#include "readers/sxf/sxfreader.h"

namespace {

struct tabREADERKIND {
    std::string_view ext;
    int kind;
};

constexpr tabREADERKIND kReaderKinds[] = {
    {"jww", kKindJww}, {"jws", kKindJws}, {"jwc", kKindJwc}, {"jwk", kKindJwk},   {"dxf", kKindDxf},
    {"dwg", kKindDwg}, {"dwf", kKindDwf}, {"sfc", kKindSfc}, {"p21", kKindP21},   {"bmp", kKindBmp},
    {"jpg", kKindJpg}, {"jpeg", kKindJpeg}, {"gif", kKindGif}, {"tif", kKindTif}, {"emf", kKindEmf},
    {"wmf", kKindWmf}, {"png", kKindPng}, {"txt", kKindTxt},
};

constexpr int kMinThumbSize = 32;
constexpr int kMaxThumbSize = 512;     // above it a single large cell loads a JPEG whole
constexpr int kFirstPreviewVersion = 1012;  // DWG R13: the first with a stored preview
constexpr int kViewerDwgLibrary = 1;
constexpr double kDocumentMargin = 0.05;
constexpr double kDxfMargin = 0.01;
constexpr double kPointHalfWidth = 148.5;  // a lone point sits on an A4 landscape sheet
constexpr double kPointHalfHeight = 105;
constexpr double kLineHalfHeight = 0.35;   // a straight line gets 0.7 of its length across
constexpr double kLineHalfWidth = 0.7;
constexpr tagDRECT kOtherExtents{0, 0, 100, 100};

tagSTOREOPTIONS StoreOptions(const tagDOCCONTEXT& context)
{
    return {context.bShowAllLayers, context.bFitToContent, context.clrBackground};
}

bool HasArea(const tagDRECT& rc)
{
    return rc.x2 > rc.x1 && rc.y2 > rc.y1;
}

std::string FormatPixelSize(int32_t width, int32_t height)
{
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", static_cast<int>(width), static_cast<int>(height));
    return text;
}

std::string FormatModifiedTime(int64_t modified)
{
    const std::time_t t = static_cast<std::time_t>(modified);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return {};
    char text[32];
    if (std::strftime(text, sizeof text, "%y/%m/%d %H:%M", &tm) == 0)
        return {};
    return text;
}

// 0 when the time cannot be read; missing tells whether the file is gone.
int64_t ReadModifiedTime(const std::string& path, bool& missing)
{
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    missing = ec == std::errc::no_such_file_or_directory;
    if (ec)
        return 0;
    const auto system = std::chrono::file_clock::to_sys(time);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// A pipe, a socket, a device or a folder; a missing file is none of these (its load fails as usual).
bool IsNonRegularFile(const std::string& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

}  // namespace

int GetReaderKind(const std::string& extension)
{
    // The table names TIFF by its three letters; files named with four are as common.
    if (extension == "tiff")
        return kKindTif;
    for (const tabREADERKIND& row : kReaderKinds)
        if (row.ext == extension)
            return row.kind;
    return kKindOther;
}

bool IsVectorKind(int kind)
{
    return (kind >= kKindJww && kind <= kKindDxf) || kind == kKindSfc || kind == kKindP21;
}

void FitDxfExtents(CDrawStore& store, bool binary, bool paperSkipped)
{
    store.CalcExtents();
    tagDRECT& rc = store.m_rcExtents;
    const double w = rc.x2 - rc.x1;
    const double h = rc.y2 - rc.y1;
    if (w == 0 || h == 0) {
        double dx = 0;
        double dy = 0;
        if (w == 0 && h == 0) {
            dx = kPointHalfWidth;
            dy = kPointHalfHeight;
        } else if (h == 0) {
            dy = kLineHalfHeight * w;
        } else {
            dx = kLineHalfWidth * h;
        }
        rc.x1 -= dx;
        rc.x2 += dx;
        rc.y1 -= dy;
        rc.y2 += dy;
    }
    if (HasArea(rc))
        InflateRect(rc, kDxfMargin);
    else
        rc = PaperRect(kPaperA4Landscape);
    if (binary || paperSkipped) {
        std::string suffix(1, '/');
        if (binary)
            suffix.push_back('B');
        if (paperSkipped)
            suffix.push_back('P');
        store.m_strVersionSuffix = std::move(suffix);
    }
}

std::string GetFileIconType(const std::string& path)
{
    // QMimeDatabase is safe on any thread; it stats a path before sniffing it, so a FIFO is
    // typed inode/fifo rather than read.
    return QMimeDatabase().mimeTypeForFile(QString::fromStdString(path)).name().toStdString();
}

CDrawDoc::CDrawDoc(tagDOCCONTEXT context) : m_context(std::move(context))
{
    m_store.m_options = StoreOptions(m_context);
}

void CDrawDoc::Load(const std::string& path)
{
    m_strPathName = path;
    const size_t slash = path.rfind('/');
    m_strFileName = slash == std::string::npos ? path : path.substr(slash + 1);
    if (m_context.onLoading)
        m_context.onLoading(m_strFileName);
    Reset();
    m_strExtension = GetFileExtension(path);
    m_nKind = GetReaderKind(m_strExtension);
    // Opening a pipe for reading waits for a writer, and a device may never end: what is not a
    // regular file is never opened and shows its icon.
    if (IsNonRegularFile(path)) {
        FailLoad(ELoadStatus::OpenFailed);
        Complete();
        return;
    }

    switch (m_nKind) {
    case kKindJww:
    case kKindJws:
    case kKindJwc:
    case kKindJwk:
        LoadVector();
        break;
    case kKindDxf:
        LoadDxf();
        break;
    case kKindSfc:
    case kKindP21:
        LoadSxf();
        break;
    case kKindTif:
        LoadTiff();
        break;
    case kKindJpg:
    case kKindJpeg:
        LoadJpeg();
        break;
    case kKindBmp:
    case kKindGif:
    case kKindEmf:
    case kKindWmf:
        LoadPicture();
        break;
    case kKindTxt:
        if (IsTextExtension(m_context.textExtensions, m_strExtension))
            ReadText();
        else
            SetIcon();
        break;
    default:
        LoadOther();
        break;
    }
    Complete();
}

void CDrawDoc::Reset()
{
    m_store = CDrawStore();  // A4 landscape, scale 1, no palette
    m_store.m_options = StoreOptions(m_context);
    m_strText.clear();
    m_picture = {};
    m_icon = {};
    m_strIconType.clear();
    m_nViewerMode = 0;
    m_pCadDrawing.reset();
    m_timeModified = 0;
    m_bFileMissing = false;
    m_bLoadFailed = false;
    m_eLoadStatus = ELoadStatus::Ok;
    m_notes = {};
}

void CDrawDoc::LoadVector()
{
    CFileA file;
    if (!file.Open(m_strPathName))
        m_eLoadStatus = ELoadStatus::OpenFailed;
    else if (m_nKind == kKindJww || m_nKind == kKindJws)
        m_eLoadStatus = ReadJww(file, m_store, &m_notes);
    else
        m_eLoadStatus = ReadJwc(file, m_store, &m_notes);
    if (m_eLoadStatus != ELoadStatus::Ok) {
        FailLoad(m_eLoadStatus);
        return;
    }
    m_store.FitExtents(false);
    m_store.FixBackgroundColours();
}

void CDrawDoc::LoadDxf()
{
    CFileA file;
    tagDXFRESULT result;
    m_eLoadStatus = file.Open(m_strPathName) ? ReadDxf(file, m_store, result, &m_notes) : ELoadStatus::OpenFailed;
    if (m_eLoadStatus != ELoadStatus::Ok) {
        FailLoad(m_eLoadStatus);
        return;
    }
    FitDxfExtents(m_store, result.bBinary, result.bPaperSkipped);
}

void CDrawDoc::LoadSxf()
{
    CFileA file;
    const ESxfMode mode = m_nKind == kKindP21 ? ESxfMode::P21 : ESxfMode::Sfc;
    m_eLoadStatus = file.Open(m_strPathName) ? ReadSxf(file, mode, m_store, &m_notes) : ELoadStatus::OpenFailed;
    if (m_eLoadStatus != ELoadStatus::Ok) {
        FailLoad(m_eLoadStatus);
        return;
    }
    m_store.FitExtents(false);
}

void CDrawDoc::FailLoad(ELoadStatus status)
{
    m_eLoadStatus = status;
    m_bLoadFailed = true;
    m_store.ClearDrawing();
    SetIcon();
}

void CDrawDoc::LoadTiff()
{
    tagTIFFSIZE size;
    ReadTiffBitmap(m_strPathName, m_picture, size);
    if (size.width != 0 || size.height != 0)
        m_store.m_strTitle = FormatPixelSize(size.width, size.height);
    if (!m_picture.IsEmpty())
        return;
    // Colour and grey pictures (and scans the bilevel rules refuse) through libtiff, reduced to
    // the cell as a thumbnail would be, so they need no desktop TIFF decoder.
    if (ReadTiffPicture(m_strPathName, std::max(kMinThumbSize, m_context.thumbSize), m_picture, size))
        return;
    // A folder filtered to one kind shows what it cannot read as an icon; a mixed folder gives
    // the desktop's decoders a try.
    if (m_context.bSingleKind) {
        SetIcon();
        return;
    }
    LoadJpeg();
}

void CDrawDoc::LoadJpeg()
{
    const bool tiff = m_nKind == kKindTif;
    if (m_context.thumbSize <= kMaxThumbSize || tiff) {
        ReadThumbnail(std::max(kMinThumbSize, m_context.thumbSize));
        if (tiff)
            return;
        if (!m_picture.IsEmpty())
            m_store.m_strTitle = ImageSizeText(EImageFormat::Jpeg, m_strPathName, "");
    }
    if (m_picture.IsEmpty())
        LoadPicture();
}

void CDrawDoc::LoadPicture()
{
    // A whole picture shows its size in the caption, as the picture paint reports it.
    if (m_context.pictures && m_context.pictures->ReadPicture(m_strPathName, m_picture)) {
        m_store.m_strTitle = FormatPixelSize(m_picture.width, m_picture.height);
        return;
    }
    m_picture = {};
    LoadPlugInPicture();
}

void CDrawDoc::LoadPlugInPicture()
{
    if (m_context.pluginSet) {
        // Plug-ins that can decode at a size are asked for the cell's, in device pixels.
        const int size = static_cast<int>(std::ceil(std::max(kMinThumbSize, m_context.thumbSize) * m_context.paintRatio));
        const EPluginDecode result = DecodePluginPicture(*m_context.pluginSet, m_strPathName, size, m_picture);
        if (result == EPluginDecode::Decoded) {
            m_store.m_strTitle = FormatPixelSize(m_picture.width, m_picture.height);
            return;
        }
        if (const char* note = PluginDecodeNote(result); *note != '\0')
            m_notes.Add(note);
    }
    SetIcon();
}

void CDrawDoc::LoadOther()
{
    // A DWF file would need a viewer control, and this system has none: it takes the picture
    // route like any other file.
    if (m_nKind == kKindDwg)
        LoadDwg();
    if (m_nViewerMode == 0 && m_picture.IsEmpty()) {
        // A print decodes at the cell's size in printer dots, past the screen's cap.
        const int most = m_context.bPrinting ? std::max(kMaxThumbSize, m_context.thumbSize) : kMaxThumbSize;
        ReadThumbnail(std::clamp(m_context.thumbSize, kMinThumbSize, most));
        if (m_picture.IsEmpty()) {
            if (IsTextExtension(m_context.textExtensions, m_strExtension))
                ReadText();
            else
                LoadPlugInPicture();
        }
    }
    if (m_nKind == kKindPng)
        m_store.m_strTitle = ImageSizeText(EImageFormat::Png, m_strPathName, "");
    m_store.m_rcExtents = kOtherExtents;
}

void CDrawDoc::LoadDwg()
{
    const bool divided = m_context.cellsPerPage > 1;
    bool preview = false;
    CFileA file;
    tagDWGVERSION version;
    if (file.Open(m_strPathName) && ReadDwgVersion(file, version)) {
        m_store.m_strVersion = version.text;
        m_store.m_strComment = version.text;
        const bool wanted = divided ? m_context.dwgView < 2 : m_context.dwgCom == 0;
        if (version.number >= kFirstPreviewVersion && wanted)
            preview = ReadDwgPreviewPicture(file);
    }
    file.Close();
    // Of the viewers only the external DWG library can exist here; the controls never do.
    if (divided) {
        if (m_context.dwgView > 0 && !preview && m_context.bDwgLibrary)
            m_nViewerMode = kViewerDwgLibrary;
    } else if (m_context.dwgCom == kViewerDwgLibrary && m_context.bDwgLibrary) {
        m_nViewerMode = kViewerDwgLibrary;
    }
    // The library opens the file once per document; a failed open paints the white cell alone.
    if (m_nViewerMode == kViewerDwgLibrary && m_context.cadLibrary)
        m_pCadDrawing = m_context.cadLibrary->OpenDrawing(m_strPathName);
}

bool CDrawDoc::ReadDwgPreviewPicture(CFileA& file)
{
    tagDWGPREVIEW preview;
    if (!ReadDwgPreview(file, m_context.clrBackground == 0, preview))
        return false;
    const int size = std::max(kMinThumbSize, m_context.thumbSize);
    const bool read = preview.png.empty()
                          ? DibToPicture(preview.header, preview.colours, preview.pixels, m_picture)
                          : m_context.pictures && m_context.pictures->DecodePicture(preview.png, size, m_picture);
    if (!read)
        m_picture = {};
    return read;
}

void CDrawDoc::ReadThumbnail(int size)
{
    if (!m_context.pictures || !m_context.pictures->ReadThumbnail(m_strPathName, size, m_picture))
        m_picture = {};
}

void CDrawDoc::SetIcon()
{
    if (m_context.bDeferIcon)
        m_strIconType = GetFileIconType(m_strPathName);
    else if (m_context.pictures)
        m_icon = m_context.pictures->GetFileIcon(m_strPathName);
}

void CDrawDoc::Complete()
{
    m_timeModified = ReadModifiedTime(m_strPathName, m_bFileMissing);
    tagDRECT& rc = m_store.m_rcExtents;
    if (m_bLoadFailed)
        m_store.ClearDrawing();
    else if (HasArea(rc))
        InflateRect(rc, kDocumentMargin);
    else
        rc = PaperRect(kPaperA4Landscape);
    m_store.m_rcView = rc;
}

void CDrawDoc::SetCaptionInfo(int sort, uint64_t size, int64_t modified)
{
    switch (sort) {
    case 2:
    case 3:
        m_strCaptionInfo = FormatSizeText(size);
        break;
    case 4:
    case 5:
        m_strCaptionInfo = FormatModifiedTime(modified);
        break;
    default:
        break;
    }
}

bool CDrawDoc::IsSymbolFile() const
{
    return m_strExtension == "pt" || m_strExtension == "jwk" || m_strExtension == "jws";
}
