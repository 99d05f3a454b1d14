// The extensions that the current file kind selection lets into the list, and the test of a file
// name against one of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/kindtable.h"
#include "app/viewersettings.h"

// The pattern of the all-files row: every name matches it, with or without a dot.
inline constexpr std::string_view kAllFilesPattern = ".*";

// One extension with its dot per pass of the listing, in pass order: the selected row's extension
// for a single kind or the all-files row; for the multiple-kinds row the custom extension when
// "Option" is on and one is known, otherwise every enabled kind in table order. Empty before the
// table is built.
std::vector<std::string> BuildKindPatterns(const CKindTable& kinds, const tagVIEWERSETTINGS& settings);

// True when name ends with the pattern (an extension with its dot, which may hold the wildcards
// "*" and "?"), ASCII letters compared without case; kAllFilesPattern matches every name.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The index of the first pattern that name matches, -1 when none does.
int FindMatchingPattern(std::string_view name, const std::vector<std::string>& patterns);
