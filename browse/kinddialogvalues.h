// The values of the file kind dialog: the kinds of the multiple-kinds selection, the custom
// extension with its list, and what OK stores of them.
#pragma once

#include <string>
#include <vector>

#include "app/kindtable.h"
#include "app/viewersettings.h"

struct tagKINDDLGVALUES {
    std::vector<bool> selection;          // one flag per kind row
    bool custom = false;                  // "任意(&O)": the custom extension instead of the kinds
    std::string extension;                // the extension box's text
    std::vector<std::string> extensions;  // the custom extension list, most recent first

    bool operator==(const tagKINDDLGVALUES&) const = default;
};

tagKINDDLGVALUES MakeKindDialogValues(const CKindTable& kinds, const tagVIEWERSETTINGS& settings);
// False while "任意(&O)" is checked with an empty extension box: the dialog stays open.
bool CanAcceptKindDialog(const tagKINDDLGVALUES& values);
// The kinds' "Ext" flags, the custom flag, and a typed extension (blanks and a leading dot
// dropped) first in the custom list, even when a kind has it: the user asked for that pattern.
void ApplyKindDialog(const tagKINDDLGVALUES& values, CKindTable& kinds, tagVIEWERSETTINGS& settings);
