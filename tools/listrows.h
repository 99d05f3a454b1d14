// What a list print reads: the rows of a drawing list with their information columns, and the
// folders a print with sub-folders walks.
#pragma once

#include <string>
#include <vector>

#include "browse/drawinglist.h"
#include "tools/listtext.h"

// The rows in the list's order. Reads every file for its information: run it on a worker.
std::vector<tagLISTROW> ReadListRows(const CDrawingList& list, const std::vector<std::string>& textExtensions);

// folder (ending in "/") first, then each sub-folder whose name does not start with "." depth
// first, by name. Links to folders are not followed, so that a loop never makes the walk endless.
std::vector<std::string> ListPrintFolders(const std::string& folder);
