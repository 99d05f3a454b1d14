// One cell's document: the drawing store of a vector drawing, or a picture, or the first lines
// of a text file, or the file's icon, chosen by the load dispatch from the file's extension.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "display/cellpainter.h"
#include "display/picturesource.h"
#include "model/drawstore.h"
#include "readers/raster/picture.h"

class CCadDrawing;
class CCadLibrary;
class CFileA;
struct tagPLUGINSET;

// Reader kinds: the document's own numbering by extension (not the rows of the kind table).
enum : int {
    kKindJww = 0,
    kKindJws = 1,
    kKindJwc = 2,
    kKindJwk = 3,
    kKindDxf = 4,
    kKindDwg = 5,
    kKindDwf = 6,
    kKindSfc = 7,
    kKindP21 = 8,
    kKindBmp = 9,
    kKindJpg = 10,
    kKindJpeg = 11,
    kKindGif = 12,
    kKindTif = 13,
    kKindEmf = 14,
    kKindWmf = 15,
    kKindPng = 16,
    kKindTxt = 21,
    kKindOther = 24,
};

// The reader kind of a lower-case extension.
int GetReaderKind(const std::string& extension);
// The kinds a vector reader fills the store for (JWW, JWS, JWC, JWK, DXF, SFC, P21).
bool IsVectorKind(int kind);

// The extents step after a DXF read that succeeded: the content's box, a point or a straight
// line widened to a sheet's proportions, the 1 % margin (A4 landscape when nothing is left),
// and the version suffix "/B", "/P" or "/BP" for a binary file and skipped paper-space entities.
void FitDxfExtents(CDrawStore& store, bool binary, bool paperSkipped);

// The MIME type whose theme icon stands for the file, by its name and, when the name tells
// nothing, its first bytes; a FIFO or a device is typed without being opened.
std::string GetFileIconType(const std::string& path);

// What a document needs from its window and the settings, given once at creation.
struct tagDOCCONTEXT {
    int thumbSize = 512;     // the smaller side of a cell in pixels
    int cellHeight = 512;    // a text file shows cellHeight / 14 + 1 lines at most
    int cellsPerPage = 1;
    bool bSingleKind = false;  // the file kind selection is one kind, not all or several
    bool bDwgLibrary = false;  // an external DWG library is loaded (viewer 1)
    uint32_t clrBackground = 0;  // "Back_Color", 0x00BBGGRR
    bool bShowAllLayers = true;  // "View_Layer"
    bool bFitToContent = false;  // "View_Area"
    int dwgView = 0;             // "DWG_View"
    int dwgCom = 0;              // "DWG_Com"
    int dwfCom = 0;              // "DWF_Com"
    std::vector<std::string> textExtensions;  // active, lower case, without the dot
    // Told the file name before the load starts; absent when nothing shows progress.
    std::function<void(const std::string&)> onLoading;
    // Absent: pictures and icons show nothing.
    const CPictureSource* pictures = nullptr;
    // The picture plug-ins asked when nothing else decodes a picture; absent: none.
    std::shared_ptr<const tagPLUGINSET> pluginSet;
    // The external DWG library that draws viewer mode 1; absent or unavailable: none.
    const CCadLibrary* cadLibrary = nullptr;
    // A document loaded off the user-interface thread records the MIME type of the icon it
    // needs (GetIconType) instead of asking pictures for it, since icons are UI-thread only.
    bool bDeferIcon = false;
    // Present: the loader paints the drawing area ahead at the request's size (not for a document
    // that waits for its icon), with these device pixels per pixel and antialiasing.
    const CCellPainter* painter = nullptr;
    double paintRatio = 1;
    bool bAntialias = true;
    // A print's document: pictures are decoded to thumbSize (the cell in printer dots) however
    // large, never capped at a screen cell's size.
    bool bPrinting = false;
};

class CDrawDoc {
public:
    explicit CDrawDoc(tagDOCCONTEXT context);

    // The load dispatch, run once. Never fails: a file that cannot be shown gives its icon
    // (a TIFF that nothing can read shows nothing).
    void Load(const std::string& path);
    // The caption's size or date text by the sort order ("Sort"): 2, 3 the size text, 4, 5 the
    // modification time "%y/%m/%d %H:%M" in local time, otherwise unchanged.
    void SetCaptionInfo(int sort, uint64_t size, int64_t modified);

    const CDrawStore& GetStore() const { return m_store; }
    CDrawStore& GetStore() { return m_store; }
    int GetKind() const { return m_nKind; }
    const std::string& GetPathName() const { return m_strPathName; }
    const std::string& GetFileName() const { return m_strFileName; }
    const std::string& GetCaptionInfo() const { return m_strCaptionInfo; }
    const std::string& GetText() const { return m_strText; }
    // The picture shown in place of a drawing (TIFF scan, decoded image, DWG preview) and the
    // icon shown when nothing else can be; both empty when unused.
    const tagPICTURE& GetPicture() const { return m_picture; }
    const tagPICTURE& GetIcon() const { return m_icon; }
    // The MIME type of the icon a document loaded with bDeferIcon needs; empty when it shows
    // something else. The icon stays empty until SupplyIcon gives it.
    const std::string& GetIconType() const { return m_strIconType; }
    // The drawing area painted ahead by the loader; its picture is empty when it was not.
    const tagPAINTEDCONTENT& GetPaintedContent() const { return m_painted; }
    void SetPaintedContent(tagPAINTEDCONTENT painted) { m_painted = std::move(painted); }
    void SupplyIcon(tagPICTURE icon) { m_icon = std::move(icon); }
    int GetViewerMode() const { return m_nViewerMode; }
    // The drawing the DWG library opened for viewer mode 1; null otherwise.
    const std::shared_ptr<CCadDrawing>& GetCadDrawing() const { return m_pCadDrawing; }
    int64_t GetTimeModified() const { return m_timeModified; }
    // The file was gone when its load ended (deleted since it was listed).
    bool IsFileMissing() const { return m_bFileMissing; }
    bool IsLoadFailed() const { return m_bLoadFailed; }
    ELoadStatus GetLoadStatus() const { return m_eLoadStatus; }
    const tagLOADNOTES& GetLoadNotes() const { return m_notes; }
    // The symbol files ("pt", "jwk", "jws") whose cells mark the drawing origin.
    bool IsSymbolFile() const;

private:
    void Reset();
    void LoadVector();
    void LoadDxf();
    void LoadSxf();
    void FailLoad(ELoadStatus status);
    void LoadTiff();
    void LoadJpeg();
    void LoadPicture();
    void LoadPlugInPicture();
    void LoadOther();
    void LoadDwg();
    bool ReadDwgPreviewPicture(CFileA& file);
    void ReadThumbnail(int size);
    void ReadText();  // doctext.cpp
    void SetIcon();
    void Complete();

    tagDOCCONTEXT m_context;
    CDrawStore m_store;
    int m_nKind = kKindOther;
    std::string m_strPathName;
    std::string m_strFileName;
    std::string m_strExtension;
    std::string m_strCaptionInfo;
    std::string m_strText;
    tagPICTURE m_picture;
    tagPICTURE m_icon;
    std::string m_strIconType;
    tagPAINTEDCONTENT m_painted;
    int m_nViewerMode = 0;
    std::shared_ptr<CCadDrawing> m_pCadDrawing;
    int64_t m_timeModified = 0;  // seconds since the epoch; 0 when it cannot be read
    bool m_bFileMissing = false;
    bool m_bLoadFailed = false;
    ELoadStatus m_eLoadStatus = ELoadStatus::Ok;
    tagLOADNOTES m_notes;
};
