// Folding of texts for matching: compatibility normalisation (NFKC) and case folding, so that
// full-width and half-width letters, digits and katakana (with their voiced marks) and upper
// and lower case all compare equal.
#pragma once

#include <string>
#include <string_view>

// The folded UTF-8 form of a UTF-8 text; invalid bytes become U+FFFD first.
std::string FoldText(std::string_view text);
// True when the folded haystack holds the folded needle; an empty needle is found everywhere.
bool ContainsFolded(std::string_view foldedHaystack, std::string_view foldedNeedle);
