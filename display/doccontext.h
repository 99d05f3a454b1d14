// The context a cell's document gets from the settings and the cell's size.
#pragma once

#include "app/kindtable.h"
#include "app/viewersettings.h"
#include "display/drawdoc.h"

// cellWidth and cellHeight in pixels; the thumbnail size is the smaller of the two.
tagDOCCONTEXT BuildDocContext(const tagVIEWERSETTINGS& values, const CKindTable& kinds, bool dwgLibrary,
                              int cellWidth, int cellHeight);
