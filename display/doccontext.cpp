// Settings and cell size into the document's context.
#include "display/doccontext.h"

#include <algorithm>

// Gathers the settings, the kind selection and the cell size that a document consults while
// loading into one context. Numeric switches become flags by comparison with 0, and fields not
// assigned here, such as pictures and bPrinting, keep their defaults for the caller to set.
tagDOCCONTEXT BuildDocContext(const tagVIEWERSETTINGS& values, const CKindTable& kinds, bool dwgLibrary,
                              int cellWidth, int cellHeight)
{
    tagDOCCONTEXT context;
    context.thumbSize = std::min(cellWidth, cellHeight);
    context.cellHeight = cellHeight;
    context.cellsPerPage = values.cellsPerPage;
    context.bSingleKind = kinds.GetSelection() < kinds.GetKindCount();
    context.bDwgLibrary = dwgLibrary;
    context.clrBackground = values.clrBack;
    context.bShowAllLayers = values.viewLayer != 0;
    context.bFitToContent = values.viewArea != 0;
    context.dwgView = values.dwgView;
    context.dwgCom = values.dwgCom;
    context.dwfCom = values.dwfCom;
    context.textExtensions = values.activeTextExtensions;
    return context;
}
