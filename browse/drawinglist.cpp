// Building the drawing list from one folder, and access to its entries, paths and selection.
#include "browse/drawinglist.h"

#include "browse/drawingsort.h"

namespace {

// One trailing "/" whatever the caller passed; "/" itself stays the root.
std::string NormaliseFolder(const std::string& folder)
{
    std::string normal = folder;
    // Stopping at one character keeps "/" whole. "/a//" shrinks to "/a" and gets its single slash
    // back below; an empty folder stays empty.
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    if (!normal.empty() && normal.back() != '/')
        normal += '/';
    return normal;
}

// The sign is tested before the cast, since -1 as size_t would be a huge number.
bool IsInRange(int i, size_t count)
{
    return i >= 0 && static_cast<size_t>(i) < count;
}

}  // namespace

bool CDrawingList::Build(const std::string& folder, const std::vector<std::string>& patterns, bool showHidden,
                         int sort, const FCancelTest& isCancelled)
{
    Clear();
    m_strFolder = NormaliseFolder(folder);
    if (!ScanFolder(m_strFolder, patterns, showHidden, isCancelled, m_vecEnumerated)) {
        // Drops what the scan had gathered before the cancel. The folder set above stays the new
        // one.
        Clear();
        return false;
    }
    // These are indices into the enumerated entries: {2, 0, 1} puts the third enumerated file
    // first. The loop fills the sorted entries and the paths in step, and the selection bytes get
    // the same length, so one index i serves all three.
    const std::vector<uint32_t> order = SortDrawingEntries(m_vecEnumerated, sort);
    m_vecSorted.reserve(order.size());
    m_vecPaths.reserve(order.size());
    for (uint32_t index : order) {
        m_vecSorted.push_back(m_vecEnumerated[index]);
        m_vecPaths.push_back(m_strFolder + m_vecSorted.back().m_strName);
    }
    m_vecSelected.assign(m_vecSorted.size(), 0);
    return true;
}

void CDrawingList::Clear()
{
    m_vecEnumerated.clear();
    m_vecSorted.clear();
    m_vecPaths.clear();
    m_vecSelected.clear();
}

int CDrawingList::GetCount() const
{
    return static_cast<int>(m_vecSorted.size());
}

const std::string& CDrawingList::GetFolder() const
{
    return m_strFolder;
}

const CFileInfo& CDrawingList::GetEntry(int i) const
{
    // Static, because the caller gets a reference that must outlive the call.
    static const CFileInfo kNoEntry;
    return IsInRange(i, m_vecSorted.size()) ? m_vecSorted[i] : kNoEntry;
}

const std::vector<CFileInfo>& CDrawingList::GetEnumeratedEntries() const
{
    return m_vecEnumerated;
}

const std::string& CDrawingList::GetPath(int i) const
{
    static const std::string kNoPath;
    return IsInRange(i, m_vecPaths.size()) ? m_vecPaths[i] : kNoPath;
}

const std::vector<std::string>& CDrawingList::GetPaths() const
{
    return m_vecPaths;
}

int CDrawingList::FindPath(const std::string& path) const
{
    // Going backwards means that the last of several equal paths would win. The search is linear,
    // so a call per entry would be quadratic in the list's size.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (m_vecPaths[i] == path)
            return i;
    return -1;
}

bool CDrawingList::IsSelected(int i) const
{
    return IsInRange(i, m_vecSelected.size()) && m_vecSelected[i] != 0;
}

void CDrawingList::SetSelected(int i, bool selected)
{
    if (IsInRange(i, m_vecSelected.size()))
        m_vecSelected[i] = selected ? 1 : 0;
}
