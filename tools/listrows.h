// What a list print reads: the rows of a drawing list with their information columns, and the
// folders a print with sub-folders walks.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "browse/drawinglist.h"
#include "tools/listtext.h"

// The rows of the entries of list named by order (entries outside the list left out), in that
// order, into rows. Reads every file for its information: run it on a worker. False when cancel
// became true before a row.
bool ReadListRows(const CDrawingList& list, const std::vector<int>& order, const std::vector<std::string>& textExtensions,
                  const std::atomic<bool>& cancel, std::vector<tagLISTROW>& rows);

// folder (ending in "/") first, then each sub-folder whose name does not start with "." depth
// first, by name. Links to folders are not followed, so that a loop never makes the walk endless.
std::vector<std::string> ListPrintFolders(const std::string& folder);
