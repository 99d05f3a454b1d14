// The walk runs on the calling thread and hands each file of a chosen extension to the parallel
// queue; a file is read only when the name filter let it through and a text filter asks for it.
#include "browse/filesearch.h"

#include <mutex>

#include "browse/drawingtexts.h"
#include "browse/findrules.h"
#include "browse/folderwalk.h"
#include "browse/paralleleach.h"
#include "browse/textfold.h"

namespace {

// Only the last path component goes to the name filter, so a word in a folder's name never lets a
// file through: "/plans/a.jww" gives "a.jww".
std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The results go out one at a time, whichever thread found them.
class CSerialSink {
public:
    // Keeps a reference to the caller's function, so that function must outlive the sink and the
    // workers that use it.
    explicit CSerialSink(const FFoundFile& found) : m_found(found) {}
    void Hand(tagFINDRESULT&& result)
    {
        // The lock is held for the whole callback. A slow callback holds up the other threads with
        // a result to hand over, and one that came back into Hand on the same thread would block
        // on the plain mutex.
        const std::lock_guard lock(m_mutex);
        m_found(std::move(result));
    }

private:
    const FFoundFile& m_found;
    std::mutex m_mutex;
};

}  // namespace

// Expects a filter already folded, since only the file's text is folded here. Information texts
// count as unplaced at 0, 0.
std::vector<tagTEXTMATCH> FindTextMatches(const std::string& path, const tagFILEINFORMATION& info,
                                          const tagFINDQUERY& query)
{
    std::vector<tagTEXTMATCH> matches;
    const auto check = [&](const std::string& text, double x, double y, bool placed) {
        if (!text.empty() && ContainsFolded(FoldText(text), query.textFilter))
            matches.push_back({text, x, y, placed});
    };
    check(info.info1, 0, 0, false);
    // The same text in both fields gives one match, not two.
    if (info.info2 != info.info1)
        check(info.info2, 0, 0, false);
    if (!query.bDrawingTexts)
        return matches;
    // The drawing itself is read only past the early return above. Texts equal to an information
    // text were already checked and would appear twice. That comparison is on the unfolded text,
    // so a variant in another case stays a match of its own.
    for (const tagDRAWINGTEXT& text : ReadDrawingTexts(path))
        if (text.text != info.info1 && text.text != info.info2)
            check(text.text, text.x, text.y, text.bPlaced);
    return matches;
}

std::optional<tagFINDRESULT> EvaluateFile(const std::string& path, uint64_t size, int64_t modified,
                                          const tagFINDQUERY& query)
{
    // Tested before GetFileInformation, so a file refused by its name costs no read of its
    // contents.
    if (!query.nameFilter.empty() && !ContainsFolded(FoldText(FileNameOf(path)), query.nameFilter))
        return std::nullopt;
    tagFINDRESULT result;
    result.path = path;
    result.size = size;
    result.modified = modified;
    // Must be filled before FindTextMatches, which takes info1 and info2 from it. Without a text
    // filter the file passes with an empty match list.
    result.info = GetFileInformation(path, query.textExtensions);
    if (!query.textFilter.empty()) {
        result.matches = FindTextMatches(path, result.info, query);
        if (result.matches.empty())
            return std::nullopt;
    }
    return result;
}

bool EvaluateFiles(const std::vector<tagFINDRESULT>& files, const tagFINDQUERY& query, const std::atomic<bool>& cancel,
                   const FFoundFile& found, QThreadPool& pool)
{
    CSerialSink sink(found);
    // The queue carries pointers into files, so the vector must stay alive and unchanged until
    // Finish has run.
    CParallelEach<const tagFINDRESULT*> each(pool, [&](const tagFINDRESULT*& file) {
        // Stopping the loop below leaves entries already queued, so each worker call tests the
        // flag as well. Relaxed order is enough for a plain stop flag through which no other data
        // is passed.
        if (cancel.load(std::memory_order_relaxed))
            return;
        if (auto result = EvaluateFile(file->path, file->size, file->modified, query))
            sink.Hand(std::move(*result));
    });
    for (const tagFINDRESULT& file : files) {
        if (cancel.load(std::memory_order_relaxed))
            break;
        each.Push(&file);
    }
    each.Finish();
    // Reads the flag afresh, so a cancel that comes after the last file also gives false.
    return !cancel.load();
}

bool SearchFiles(const tagFINDQUERY& query, const std::atomic<bool>& cancel, const FFoundFile& found,
                 const FLookingIn& lookingIn, QThreadPool& pool)
{
    // Owns its path, because the file list passed to the walk's callback is only borrowed there,
    // while the candidate is evaluated on another thread.
    struct tagCANDIDATE {
        std::string path;
        uint64_t size = 0;
        int64_t modified = 0;
    };
    CSerialSink sink(found);
    CParallelEach<tagCANDIDATE> each(pool, [&](tagCANDIDATE& file) {
        if (cancel.load(std::memory_order_relaxed))
            return;
        if (auto result = EvaluateFile(file.path, file.size, file.modified, query))
            sink.Hand(std::move(*result));
    });
    WalkFolders(query.folder, query.bSubFolders, query.bShowHidden, cancel,
                [&](const std::string& folder, const std::vector<tagWALKFILE>& files) {
                    if (lookingIn)
                        lookingIn(folder);
                    // The extension is tested here and not in EvaluateFile, so files of other
                    // kinds never enter the queue.
                    for (const tagWALKFILE& file : files)
                        if (MatchesExtension(file.name, query.extensions))
                            each.Push({JoinPath(folder, file.name), file.size, file.modified});
                });
    each.Finish();
    return !cancel.load();
}

bool SearchFolders(const std::string& root, const std::string& extension, bool showHidden,
                   const std::atomic<bool>& cancel, const std::function<void(const std::string&)>& found,
                   const FLookingIn& lookingIn)
{
    // "*" must bypass ExpandDrawingExtension, which would narrow it to the drawing kinds; kept as
    // it is, it makes MatchesExtension accept every name.
    const std::vector<std::string> extensions =
        extension == "*" ? std::vector<std::string>{"*"} : ExpandDrawingExtension(extension);
    return WalkFolders(root, true, showHidden, cancel, [&](const std::string& folder, const std::vector<tagWALKFILE>& files) {
        if (lookingIn)
            lookingIn(folder);
        for (const tagWALKFILE& file : files) {
            if (MatchesExtension(file.name, extensions)) {
                found(folder);
                // Leaves only this folder's callback, not the walk: one matching file is enough to
                // report the folder, and the rest of its files need no test.
                return;
            }
        }
    });
}
