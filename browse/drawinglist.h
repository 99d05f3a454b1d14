// The drawing list: the files of the current folder that pass the kind selection, in enumeration
// order and in sorted order, their full paths and one selection byte per entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "browse/fileinfo.h"
#include "browse/folderscan.h"

class CDrawingList {
public:
    // Lists folder (a trailing "/" is added when missing) with the listing patterns and sorts by
    // sort (0 to 5, see drawingsort.h); every selection byte starts at 0. A folder that cannot be
    // read gives an empty list and true; a cancel gives an empty list and false.
    bool Build(const std::string& folder, const std::vector<std::string>& patterns, bool showHidden, int sort,
               const FCancelTest& isCancelled);
    // Empties the entries, the paths and the selection bytes; the folder stays.
    void Clear();

    int GetCount() const;
    const std::string& GetFolder() const;  // ends with "/" once built
    // Entry i in sorted order; an empty record outside 0 to count - 1.
    const CFileInfo& GetEntry(int i) const;
    const std::vector<CFileInfo>& GetEnumeratedEntries() const;
    // folder + name of sorted entry i; "" outside the list.
    const std::string& GetPath(int i) const;
    const std::vector<std::string>& GetPaths() const;
    // The index of path, searched from the last entry to the first with an exact compare; -1
    // when absent.
    int FindPath(const std::string& path) const;

    bool IsSelected(int i) const;  // false outside the list
    void SetSelected(int i, bool selected);  // ignored outside the list

private:
    std::string m_strFolder;
    std::vector<CFileInfo> m_vecEnumerated;
    std::vector<CFileInfo> m_vecSorted;
    std::vector<std::string> m_vecPaths;
    std::vector<uint8_t> m_vecSelected;
};
