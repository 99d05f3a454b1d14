#include <gtest/gtest.h>

#include "browse/textfold.h"

namespace {

struct tabFOLDCASE {
    const char* text;
    const char* needle;
    bool found;
};

// Full-width and half-width forms, case, and the half-width voiced marks that NFKC joins to
// their katakana.
constexpr tabFOLDCASE kFoldCases[] = {
    {"abc1", "ＡＢＣ１", true},
    {"ＡＢＣ１", "abc1", true},
    {"リビング", "ﾘﾋﾞﾝｸﾞ", true},
    {"ﾘﾋﾞﾝｸﾞ ﾀﾞｲﾆﾝｸﾞ", "ダイニング", true},
    {"ｸﾛｰｾﾞｯﾄ", "クローゼット", true},
    {"パントリー", "ﾊﾟﾝﾄﾘｰ", true},
    {"Ｆ－２４０３５", "f-24035", true},
    {"Site-PLAN", "plan", true},
    {"ﾘﾋﾞﾝｸﾞ", "ﾋ", false},  // the voiced mark belongs to its katakana: "ビ" is not "ヒ"
    {"ガ", "カ", false},
    {"事務室", "", true},
    {"", "a", false},
};

TEST(TextFold, MatchesAcrossWidthAndCase)
{
    for (const tabFOLDCASE& c : kFoldCases)
        EXPECT_EQ(ContainsFolded(FoldText(c.text), FoldText(c.needle)), c.found) << c.text << " / " << c.needle;
}

TEST(TextFold, KeepsWhatItCannotFoldAndMarksBadBytes)
{
    EXPECT_EQ(FoldText("廊　下"), "廊 下");  // the ideographic space is a space
    EXPECT_EQ(FoldText("MiXeD 123"), "mixed 123");
    EXPECT_EQ(FoldText("a\xff" "b"), "a\xEF\xBF\xBD" "b");  // invalid UTF-8 becomes U+FFFD
}

}  // namespace
