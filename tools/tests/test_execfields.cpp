/*
 * Checks how a desktop entry's Exec line becomes argument lists: splitting it into words, filling
 * in the field codes, and writing a path as a file URI. The first two run through tables whose
 * rows hold an input and its full expected result, so a new case is one more row. No program is
 * started; only the lists are compared.
 */
#include <gtest/gtest.h>

#include "tools/execfields.h"

using FArgs = std::vector<std::string>;
using FStarts = std::vector<FArgs>;

// An empty pair of quotes counts as a word of its own, while an unclosed quote gives no words at
// all, not even those before it.
TEST(ExecFields, SplitsWithTheQuotingRules)
{
    struct {
        const char* exec;
        FArgs words;
    } const cases[] = {
        {"gimp %U", {"gimp", "%U"}},
        {"  a   b\tc ", {"a", "b", "c"}},
        {R"("/opt/My App/run" --x %f)", {"/opt/My App/run", "--x", "%f"}},
        {R"(sh "a \"q\" \$HOME \\ \`")", {"sh", R"(a "q" $HOME \ `)"}},
        {R"(a "")", {"a", ""}},
        {R"(a "unclosed)", {}},
        {"", {}},
    };
    // The Exec line is added to the message because all rows share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(SplitExecLine(c.exec), c.words) << c.exec;
}

// The outer list holds the starts, the inner one the arguments of one start. Two files therefore
// give two starts with %f and one with %F.
TEST(ExecFields, FieldCodes)
{
    // The values stand in the order %c, %i, %k, as the row with all three codes shows.
    const tagDESKTOPFIELDS fields{"図面ビューア", "viewer-icon", "/apps/v.desktop"};
    const FArgs two{"/d/a b.jww", "/d/図.jww"};
    struct {
        const char* exec;
        FArgs files;
        FStarts starts;
    } const cases[] = {
        {"v %F", two, {{"v", "/d/a b.jww", "/d/図.jww"}}},
        {"v %f", two, {{"v", "/d/a b.jww"}, {"v", "/d/図.jww"}}},  // one start per file
        {"v %U", {"/d/a b.jww"}, {{"v", "file:///d/a%20b.jww"}}},
        {"v --file=%f", {"/d/x"}, {{"v", "--file=/d/x"}}},
        {"v %F", {}, {{"v"}}},              // no file: the code's word goes away
        {"v", two, {{"v"}}},                 // no file code: started without the files
        {"v %i %c %k", {}, {{"v", "--icon", "viewer-icon", "図面ビューア", "/apps/v.desktop"}}},
        {"v 100%% %d %m %F", {"/x"}, {{"v", "100%", "/x"}}},  // deprecated codes dropped
        {"v \"%f\"", {"/a;rm -rf ~"}, {{"v", "/a;rm -rf ~"}}},  // a name is one argument, nothing more
        {"v \"open", two, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandExecLine(c.exec, c.files, fields), c.starts) << c.exec;
    // Without an icon the whole %i goes away; no lone "--icon" is left behind.
    EXPECT_EQ(ExpandExecLine("v %i", {}, tagDESKTOPFIELDS{}), FStarts{{"v"}});
}

TEST(ExecFields, FileUriKeepsTheBytes)
{
    EXPECT_EQ(FileUri("/a/b c#?.jww"), "file:///a/b%20c%23%3F.jww");
    EXPECT_EQ(FileUri("/図"), "file:///%E5%9B%B3");
    // The byte 0xff is not valid UTF-8, yet it comes through as %FF, so a file name in another
    // encoding still leads to its file.
    EXPECT_EQ(FileUri("/a/\xff"), "file:///a/%FF");
}
