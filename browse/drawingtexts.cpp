// Reads with the same readers as the cells, without the extents, palette and painting a cell
// needs, so that a text search costs what the reader costs.
#include "browse/drawingtexts.h"

#include <new>
#include <unordered_set>

#include "base/filea.h"
#include "display/drawdoc.h"
#include "info/fileinformation.h"
#include "model/drawstore.h"
#include "readers/dxf/dxfreader.h"
#include "readers/jwc/jwcreader.h"
#include "readers/jww/jwwreader.h"
#include "readers/sxf/sxfreader.h"

namespace {

// Picks the reader by kind and fills the caller's store. The file is opened first, so one that
// cannot be opened never reaches a reader.
ELoadStatus ReadStore(const std::string& path, int kind, CDrawStore& store)
{
    CFileA file;
    if (!file.Open(path))
        return ELoadStatus::OpenFailed;
    switch (kind) {
    case kKindJww:
    case kKindJws:
        return ReadJww(file, store, nullptr);
    case kKindJwc:
    case kKindJwk:
        return ReadJwc(file, store, nullptr);
    case kKindDxf: {
        // ReadDxf needs somewhere to put its result; the text search has no use for it, so it ends
        // with this block.
        tagDXFRESULT result;
        return ReadDxf(file, store, result, nullptr);
    }
    case kKindSfc:
        return ReadSxf(file, ESxfMode::Sfc, store, nullptr);
    case kKindP21:
        return ReadSxf(file, ESxfMode::P21, store, nullptr);
    default:
        // A kind without a case here shares the status of a failed open; the caller treats every
        // status but Ok alike.
        return ELoadStatus::OpenFailed;
    }
}

}  // namespace

std::vector<tagDRAWINGTEXT> ReadDrawingTexts(const std::string& path)
{
    const int kind = GetReaderKind(GetFileExtension(path));
    if (!IsVectorKind(kind))
        return {};
    std::vector<tagDRAWINGTEXT> texts;
    // Covers both the reading and the growth of the list. Running out of memory gives an empty
    // list, not a partial one.
    try {
        CDrawStore store;
        if (ReadStore(path, kind, store) != ELoadStatus::Ok)
            return {};
        // insert().second is true only the first time a text is seen, which drops repeats while
        // texts keeps the drawing order.
        std::unordered_set<std::string> seen;
        const auto add = [&](const std::string& text, double x, double y, bool placed) {
            if (!text.empty() && seen.insert(text).second)
                texts.push_back({text, x, y, placed});
        };
        // The header texts go in first, so a sheet text equal to the title is dropped and the
        // title's unplaced record remains.
        add(store.m_strTitle, 0, 0, false);
        add(store.m_strComment, 0, 0, false);
        for (const tagDRAWTEXT& text : store.Texts())
            add(text.text, text.x, text.y, true);
    } catch (const std::bad_alloc&) {
        return {};
    }
    return texts;
}
