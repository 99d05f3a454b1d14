// The name order of the drawing list: case-insensitive letters first, lower case first on a tie.
#include <gtest/gtest.h>

#include "browse/filenameorder.h"

namespace {

struct tabORDERCASE {
    const char* a;
    const char* b;
    int sign;
};

constexpr tabORDERCASE kOrderCases[] = {
    {"a.jww", "A.jww", -1},
    {"A.jww", "b.jww", -1},
    {"a.jww", "b.jww", -1},
    {"B.jww", "a.jww", 1},
    {"abc", "abc", 0},
    {"ab", "abc", -1},
    {"AB", "abc", -1},  // the shorter name first, before case is looked at
    {"ABC", "abc", 1},
    {"aBc", "abC", 1},  // the first letter in another case decides
    {"_a", "a", -1},    // punctuation before letters, whatever their case
    {"_a", "A", -1},
    {"1.jww", "a.jww", -1},
    {"10.jww", "9.jww", -1},  // digits by byte, no numeric order
    {"z", "\xe5\x9b\xb3", -1},  // bytes above 0x7F after ASCII
    {"\xff", "\xfe", 1},
    {"", "a", -1},
    {"", "", 0},
};

TEST(FileNameOrder, CompareFileNames)
{
    auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const tabORDERCASE& row : kOrderCases) {
        EXPECT_EQ(sign(CompareFileNames(row.a, row.b)), row.sign) << row.a << " vs " << row.b;
        EXPECT_EQ(sign(CompareFileNames(row.b, row.a)), -row.sign) << row.b << " vs " << row.a;
    }
}

TEST(FileNameOrder, SortsAChainOfNames)
{
    const char* chain[] = {"_x", "a", "A", "a.jww", "A.jww", "aa", "b.jww", "B.jww", "Ba.jww", "c"};
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        EXPECT_LT(CompareFileNames(chain[i], chain[i + 1]), 0) << chain[i] << " < " << chain[i + 1];
}

}  // namespace
