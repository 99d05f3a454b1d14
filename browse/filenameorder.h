// The order of file names in the drawing list: a word order in which case matters only on a tie.
#pragma once

#include <string_view>

// Negative, 0 or positive as a sorts before, with or after b. ASCII letters compare without case
// first; on a tie the first letter that differs only in case decides, lower case first; every
// other byte compares by its unsigned value, and a name sorts before the longer names it begins.
// So "a.jww" < "A.jww" < "b.jww", and 0 only for equal bytes.
int CompareFileNames(std::string_view a, std::string_view b);
