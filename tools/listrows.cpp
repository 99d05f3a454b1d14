// Rows and folders of a list print.
#include "tools/listrows.h"

#include <algorithm>
#include <filesystem>

#include "base/textcodec.h"
#include "browse/infoprober.h"
#include "browse/listcolumns.h"

namespace {

namespace fs = std::filesystem;

// A folder at this depth is still listed, but its children are not read.
constexpr int kMaxDepth = 64;

// Adds the folder before its children, so a parent stands ahead of its sub-folders in out. A
// folder that cannot be read keeps its own line and adds no children; the error code overloads
// keep this from throwing.
void WalkFolders(const fs::path& folder, int depth, std::vector<std::string>& out)
{
    std::string text = folder.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    out.push_back(text);
    if (depth == kMaxDepth)
        return;
    std::error_code error;
    std::vector<fs::path> children;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        // The link test has to come first, because is_directory follows links and would take a
        // link to a folder for a folder.
        if (path.filename().string().starts_with('.') || it->is_symlink(error))
            continue;
        if (it->is_directory(error))
            children.push_back(path);
    }
    // Directory iteration has no defined order. The children share one parent, so sorting their
    // paths sorts them by name.
    std::sort(children.begin(), children.end());
    for (const fs::path& child : children)
        WalkFolders(child, depth + 1, out);
}

}  // namespace

bool ReadListRows(const CDrawingList& list, const std::vector<int>& order, const std::vector<std::string>& textExtensions,
                  const std::atomic<bool>& cancel, std::vector<tagLISTROW>& rows)
{
    rows.reserve(rows.size() + order.size());
    for (const int entry : order) {
        // Rows finished before the cancel stay in rows, so a caller that gets false holds a
        // partial list.
        if (cancel.load())
            return false;
        if (entry < 0 || entry >= list.GetCount())
            continue;
        // The file is probed once and the result serves all columns of the row.
        const tagROWINFO info = ProbeRowInfo(list.GetPath(entry), textExtensions);
        tagLISTROW& row = rows.emplace_back();
        // columns has seven places and [] checks no bounds, so kFileListColumns must not exceed 7.
        for (int column = 0; column < kFileListColumns; ++column)
            row.columns[static_cast<size_t>(column)] = RepairUtf8(GetColumnText(list.GetEntry(entry), &info, column));
    }
    return true;
}

std::vector<std::string> ListPrintFolders(const std::string& folder)
{
    std::vector<std::string> folders;
    WalkFolders(fs::path(folder), 0, folders);
    return folders;
}
