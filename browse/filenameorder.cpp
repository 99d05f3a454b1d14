// Name comparison for the sort of the drawing list. It stands in for the Windows locale's word
// sort of the system's names: users expect "a.jww", "B.jww", "c.jww" in that order, not the
// byte order that puts every upper-case name first.
#include "browse/filenameorder.h"

#include <algorithm>

namespace {

// Letters fold to lower case, so that "_" (0x5F) and the other punctuation between "Z" and "a"
// still sort before the letters, as they do in the word sort.
unsigned char FoldCase(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool IsLowerAscii(char c)
{
    return c >= 'a' && c <= 'z';
}

}  // namespace

int CompareFileNames(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char x = FoldCase(a[i]);
        const unsigned char y = FoldCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Equal without case: the first letter in another case decides.
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return IsLowerAscii(a[i]) ? -1 : 1;
    return 0;
}
