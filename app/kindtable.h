// The file kind table: the kinds the browser knows by extension, the all-files and multiple-kinds
// rows, the current selection "FileType" and the kind groups of the kind dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "app/settingsstore.h"

struct tabEXTKIND {
    const char* extension;    // with its dot, lower case; "" for the multiple-kinds row
    int32_t associated;       // 1 when an application opens files of this kind
    int32_t enabled;          // 1 when the kind is part of the multiple-kinds selection ("Ext")
    const char* displayName;
};

// A group command of the kind dialog: the kind rows it selects, every other row being deselected.
struct tabKINDGROUP {
    int command;  // 32866 to 32873
    const char* menuText;
    int32_t rows[18];  // one flag per kind row 0 to 17
};

constexpr int kFirstKindGroupCommand = 32866;

std::span<const tabKINDGROUP> GetKindGroups();
// Sets the selection of the kind dialog's rows to the group of command: its rows on, every other
// row off (row 18 and later included). False, with the selection unchanged, for another command.
bool ApplyKindGroup(int command, std::vector<bool>& selection);

// Answers whether an application opens files of an extension (with its dot).
using FAssociationTest = std::function<bool(std::string_view extension)>;

class CKindTable {
public:
    // Steps of the settings load: the rows (PDF and SketchUp when hasApp says so), "FileType"
    // brought into range, the "Ext" flags.
    void Build(const CSettingsStore& settings, const FAssociationTest& hasApp);
    // Later in the load: the association flags of every row and of the current selection.
    void FillAssociations(const FAssociationTest& hasApp);
    // "FileType" and the "Ext" flag of every kind row.
    void Save(CSettingsStore& settings) const;

    int GetKindCount() const;  // n: the rows before the all-files and multiple-kinds rows
    const std::vector<tabEXTKIND>& GetRows() const;
    int GetSelection() const;  // "FileType", 0 to n + 1
    const char* GetCurrentExtension() const;  // "" before Build
    // Makes row the current selection; true when it changed (the folder is listed again). A row
    // outside the table changes nothing.
    bool SelectKind(int row);
    bool IsCurrentAssociated() const;
    // The "Ext" flag of a kind row (the kind dialog); a row outside the kinds changes nothing.
    void SetEnabled(int row, bool enabled);

private:
    std::vector<tabEXTKIND> m_vecRows;
    int m_nKinds = 0;
    int m_nSelection = 0;
    bool m_bCurrentAssociated = false;
};
