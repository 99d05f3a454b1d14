/*
 * Checks the rules behind the find dialog's inputs on plain string lists, without any window. The
 * two remembered lists are changed in place by each call, so every expectation builds on the calls
 * before it in the same test. The look-in text and the extension matching are checked by tables of
 * input and expected result.
 */
#include <gtest/gtest.h>

#include "browse/findrules.h"

namespace {

using Strings = std::vector<std::string>;

std::string Numbered(const char* prefix, int number, const char* suffix = "")
{
    std::string text = prefix;
    text += std::to_string(number);
    text += suffix;
    return text;
}

// The twelve texts t0 to t11 push out the three older entries as well as t0 and t1, which leaves
// t11 down to t2.
TEST(FindRules, HistoryPutsTheTextFirstOnceAndKeepsTen)
{
    Strings history = {"plan", "Detail", "site"};
    PushFindHistory(history, "DETAIL");  // equal ignoring case: the old entry goes
    EXPECT_EQ(history, (Strings{"DETAIL", "plan", "site"}));
    PushFindHistory(history, "");
    EXPECT_EQ(history.size(), 3u);
    for (int i = 0; i < 12; ++i)
        PushFindHistory(history, Numbered("t", i));
    ASSERT_EQ(history.size(), static_cast<size_t>(kMaxFindHistory));
    EXPECT_EQ(history.front(), "t11");
    EXPECT_EQ(history.back(), "t2");
}

// Extensions that already have a kind are not remembered, whatever their case, and neither is "*".
// A repeated one moves to the front in its new spelling instead of being added again.
TEST(FindRules, CustomExtensionsSkipKindsAndRepeat)
{
    const Strings kinds = {"jww", "dxf"};
    Strings custom = {"bak", "txt"};
    RememberCustomExtension(custom, kinds, "DXF");
    RememberCustomExtension(custom, kinds, "*");
    EXPECT_EQ(custom, (Strings{"bak", "txt"}));
    RememberCustomExtension(custom, kinds, "TXT");
    EXPECT_EQ(custom, (Strings{"txt", "bak"}));
    for (int i = 0; i < 12; ++i)
        RememberCustomExtension(custom, kinds, Numbered("e", i));
    EXPECT_EQ(custom.size(), 10u);
    EXPECT_EQ(custom.front(), "e11");
}

// Outer blanks and trailing slashes go, but a path made only of slashes keeps one, as it would
// otherwise become empty instead of the root.
TEST(FindRules, LookInText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  /home/u/drawings/  ", "/home/u/drawings"}, {"/", "/"}, {"//", "/"}, {" \t ", ""}, {"a b", "a b"}};
    for (const auto& [text, folder] : cases)
        EXPECT_EQ(NormaliseLookIn(text), folder) << text;
}

TEST(FindRules, ExtensionsIgnoreCaseAndOnlyTheLastDotCounts)
{
    struct tabCASE {
        const char* name;
        Strings extensions;
        bool matches;
    };
    // ".jwc" has nothing before its dot, so it counts as a name without an extension. "*" accepts
    // any name as it stands, but once expanded it stands for the drawing extensions only, which
    // leaves out dwg.
    const tabCASE cases[] = {
        {"a.JWC", {"jwc"}, true},
        {"a.jwc.bak", {"jwc"}, false},
        {".jwc", {"jwc"}, false},
        {"plan", {"jww"}, false},
        {"plan", {"*"}, true},
        {"x.dxf", ExpandDrawingExtension("*"), true},
        {"x.p21", ExpandDrawingExtension("*"), true},
        {"x.dwg", ExpandDrawingExtension("*"), false},
        {"x.JWW", ExpandDrawingExtension("JWW"), true},
    };
    for (const tabCASE& c : cases)
        EXPECT_EQ(MatchesExtension(c.name, c.extensions), c.matches) << c.name;
}

}  // namespace
