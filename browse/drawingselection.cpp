// The selection rules of the drawing window over the list's selection bytes.
#include "browse/drawingselection.h"

#include <unordered_set>

#include <algorithm>

// Holds the list by reference, so the list must outlive this object. The recount takes in entries
// that are already selected.
CDrawingSelection::CDrawingSelection(CDrawingList& list) : m_list(list)
{
    Recount();
}

tagSELECTIONCHANGE CDrawingSelection::SelectOnly(int i, int cellsPerPage)
{
    tagSELECTIONCHANGE change;
    if (!IsValid(i))
        return change;
    // Returns before the anchor and the current index are set, so both keep their old values here.
    if (cellsPerPage == 1 && m_nSelectedCount == 1 && m_list.IsSelected(i))
        return change;
    for (int k = 0; k < m_list.GetCount(); ++k)
        if (k != i)
            SetEntry(k, false, change);
    // Must be read before SetEntry sets the byte, or it would always be false.
    change.newlySelected = !m_list.IsSelected(i);
    SetEntry(i, true, change);
    // The clicked entry is the anchor even when it was selected already: a later Shift+click
    // then runs from the entry the user last clicked, not from an older one.
    m_nAnchor = i;
    m_nCurrent = i;
    // Entry i was noted last: selecting 2 while 5 was selected gives {5, 2}, which must become {2,
    // 5} to keep the ascending order promised to callers.
    std::sort(change.changed.begin(), change.changed.end());
    Recount();
    return change;
}

tagSELECTIONCHANGE CDrawingSelection::ToggleSelect(int i)
{
    tagSELECTIONCHANGE change;
    if (!IsValid(i))
        return change;
    SetEntry(i, !m_list.IsSelected(i), change);
    m_nAnchor = i;
    Recount();
    return change;
}

tagSELECTIONCHANGE CDrawingSelection::SelectRange(int i)
{
    tagSELECTIONCHANGE change;
    if (!IsValid(i))
        return change;
    // An anchor that is missing or past the end of the list is replaced by i for this call only;
    // the member is not written. With anchor 7, a call for 3 selects 3 to 7, and a following call
    // for 9 selects 7 to 9.
    const int anchor = IsValid(m_nAnchor) ? m_nAnchor : i;
    const int first = std::min(anchor, i);
    const int last = std::max(anchor, i);
    for (int k = 0; k < m_list.GetCount(); ++k)
        SetEntry(k, k >= first && k <= last, change);
    Recount();
    return change;
}

tagSELECTIONCHANGE CDrawingSelection::SelectAll()
{
    tagSELECTIONCHANGE change;
    for (int k = 0; k < m_list.GetCount(); ++k)
        SetEntry(k, true, change);
    Recount();
    return change;
}

void CDrawingSelection::Reset()
{
    // The selection bytes are left alone: the list resets them itself when it is built, and the
    // recount below only reads them.
    m_nAnchor = -1;
    m_nCurrent = 0;
    Recount();
}

void CDrawingSelection::RestoreSelection(const std::vector<std::string>& paths, const std::string& anchorPath)
{
    // A hash set keeps the loop below roughly linear, where searching the vector for each entry
    // would multiply the two sizes.
    const std::unordered_set<std::string> wanted(paths.begin(), paths.end());
    for (int k = 0; k < m_list.GetCount(); ++k)
        m_list.SetSelected(k, wanted.contains(m_list.GetPath(k)));
    // FindPath gives -1 for a file that is gone, which is also the value for no anchor.
    m_nAnchor = anchorPath.empty() ? -1 : m_list.FindPath(anchorPath);
    Recount();
}

void CDrawingSelection::Recount()
{
    m_nSelectedCount = 0;
    m_dSelectedBytes = 0;
    int single = -1;
    for (int k = 0; k < m_list.GetCount(); ++k) {
        if (!m_list.IsSelected(k))
            continue;
        ++m_nSelectedCount;
        m_dSelectedBytes += static_cast<double>(m_list.GetEntry(k).m_nFullSize);
        single = k;
    }
    // The variable single holds the last selected index, which identifies the file only when the
    // count is exactly 1.
    m_strCurrentFile = m_nSelectedCount == 1 ? m_list.GetPath(single) : std::string();
}

int CDrawingSelection::GetAnchor() const
{
    return m_nAnchor;
}

int CDrawingSelection::GetCurrentIndex() const
{
    return m_nCurrent;
}

void CDrawingSelection::SetCurrentIndex(int index)
{
    m_nCurrent = index;
}

int CDrawingSelection::GetSelectedCount() const
{
    return m_nSelectedCount;
}

double CDrawingSelection::GetSelectedBytes() const
{
    return m_dSelectedBytes;
}

const std::string& CDrawingSelection::GetCurrentFile() const
{
    return m_strCurrentFile;
}

std::string CDrawingSelection::SelectedPaths(int i) const
{
    std::string paths;
    for (const std::string& path : GetSelectedPathList(i)) {
        // The receivers cut the string at every "|": "/x/a|b.jww" would become "/x/a" and
        // "b.jww", and a delete would reach a file nobody chose.
        if (path.find('|') != std::string::npos)
            continue;
        paths += path;
        paths += '|';
    }
    // Two files give "/a/x.jww|/a/y.jww||". When every path was left out the string stays empty,
    // without a lone "|".
    if (!paths.empty())
        paths += '|';
    return paths;
}

std::vector<std::string> CDrawingSelection::GetSelectedPathList(int i) const
{
    // A negative i skips this test and takes the whole selection. An i past the end counts as not
    // selected and gives an empty list.
    if (i >= 0 && !m_list.IsSelected(i))
        return {};
    std::vector<std::string> paths;
    for (int k = 0; k < m_list.GetCount(); ++k)
        if (m_list.IsSelected(k))
            paths.push_back(m_list.GetPath(k));
    return paths;
}

bool CDrawingSelection::IsValid(int i) const
{
    return i >= 0 && i < m_list.GetCount();
}

void CDrawingSelection::SetEntry(int i, bool selected, tagSELECTIONCHANGE& change)
{
    // Entries that already have the wanted state are not noted, so change lists only real flips.
    if (m_list.IsSelected(i) == selected)
        return;
    m_list.SetSelected(i, selected);
    change.changed.push_back(i);
}
