// Reading one folder for the drawing list: the files (never the folders) whose names match the
// listing patterns, with their sizes and modification times.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "browse/fileinfo.h"

// Asked before each directory entry; true stops the scan.
using FCancelTest = std::function<bool()>;

// Appends to entries the files of folder (ending with "/") that match one of patterns, one pass
// per pattern: a pass's files follow those of the earlier passes, a file matched by several
// patterns belongs to the first, and within a pass the files come in CompareFileNames order.
// Directories, links to directories and entries that cannot be stat'ed are skipped, and so are
// names starting with "." unless showHidden. No file is opened, so a FIFO or a device is listed
// without blocking. A folder that cannot be opened adds nothing. On cancel entries is emptied and
// the result is false.
bool ScanFolder(const std::string& folder, const std::vector<std::string>& patterns, bool showHidden,
                const FCancelTest& isCancelled, std::vector<CFileInfo>& entries);
