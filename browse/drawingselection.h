// The selection of the drawing list as the drawing window changes it: one entry alone, a toggle,
// a range from the anchor, everything; with the counts and the current file it leads to.
#pragma once

#include <string>
#include <vector>

#include "browse/drawinglist.h"

// What an operation changed: the entries whose selection byte flipped, in ascending order (their
// cells get SetFrame or KillFrame), and for SelectOnly whether the entry was newly selected.
struct tagSELECTIONCHANGE {
    std::vector<int> changed;
    bool newlySelected = false;
};

class CDrawingSelection {
public:
    explicit CDrawingSelection(CDrawingList& list);

    // Deselects every other entry and selects i, which becomes the anchor and the current index.
    // With one cell per page, when i is already the only selected entry, nothing happens.
    tagSELECTIONCHANGE SelectOnly(int i, int cellsPerPage);
    // Inverts entry i; it becomes the anchor.
    tagSELECTIONCHANGE ToggleSelect(int i);
    // Selects the anchor to i inclusive and deselects every other entry; without an anchor in the
    // list, i alone. The anchor stays.
    tagSELECTIONCHANGE SelectRange(int i);
    // Selects every entry; the anchor and the current index stay.
    tagSELECTIONCHANGE SelectAll();
    // After the list was built or cleared: no anchor, current index 0, the counts of the list.
    void Reset();
    // Counts again from the selection bytes (after the list was changed from outside).
    void Recount();
    // After the list was built again for a change on disk: the entries whose paths are in paths
    // are selected again, so the files still there keep their selection; the anchor stays with
    // its file when that is still there. Then recount.
    void RestoreSelection(const std::vector<std::string>& paths, const std::string& anchorPath);

    int GetAnchor() const;        // -1 when none
    int GetCurrentIndex() const;  // the entry last selected alone
    void SetCurrentIndex(int index);
    int GetSelectedCount() const;
    double GetSelectedBytes() const;  // the sum of the whole sizes of the selected entries
    // The path of the single selected entry; "" when none or more than one is selected.
    const std::string& GetCurrentFile() const;

    // For a drag or a command on entry i: when i < 0 or i is selected, every selected path in list
    // order, each followed by "|", and one more "|" when any; otherwise "". A Linux name may hold
    // "|", which this form cannot carry: such a path is left out rather than split into two
    // paths of other files (GetSelectedPathList keeps it).
    std::string SelectedPaths(int i) const;
    // The same choice as a list, every selected path included.
    std::vector<std::string> GetSelectedPathList(int i) const;

private:
    bool IsValid(int i) const;
    // Sets entry i's byte, noting it in change when it flipped.
    void SetEntry(int i, bool selected, tagSELECTIONCHANGE& change);

    CDrawingList& m_list;
    int m_nAnchor = -1;
    int m_nCurrent = 0;
    int m_nSelectedCount = 0;
    double m_dSelectedBytes = 0;
    std::string m_strCurrentFile;
};
