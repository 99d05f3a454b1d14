/*
 * Checks which file names are acceptable and how a typed name gets its extension back when a file
 * is renamed. ListRenameName works from the whole old name and adds its extension in lower case.
 * For the dialog, SplitNameForEdit first takes the extension off and DialogRenameName later puts
 * it back unchanged. In both, a typed extension wins over the old one.
 */
#include <gtest/gtest.h>

#include "tools/namerules.h"

TEST(NameRules, AcceptableNames)
{
    struct {
        const char* name;
        bool ok;
    } const cases[] = {
        {"site.jww", true},     {"図面 1.jww", true}, {"-x", true},       {".hidden", true},
        {"", false},            {".", false},        {"..", false},      {"a\tb", false},
        {"a\nb", false},        {"a\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptableName(c.name), c.ok) << c.name;
    for (const char forbidden : kForbiddenNameChars)
        EXPECT_FALSE(IsAcceptableName(std::string("a") + forbidden + "b")) << forbidden;
    // The loop above tests only the characters that are in the set, so the count is what fails
    // when one is dropped.
    EXPECT_EQ(kForbiddenNameChars.size(), 11u);
}

TEST(NameRules, ListRenameAppendsTheOldExtensionInLowerCase)
{
    struct {
        const char* oldName;
        const char* typed;
        const char* result;
    } const cases[] = {
        {"plan.JWW", "site", "site.jww"},
        {"plan.JWW", "site.DXF", "site.DXF"},  // a typed extension stays as typed
        {"plan.tar.GZ", "x", "x.gz"},
        {"README", "notes", "notes"},
        {".bashrc", "x", "x"},                 // a leading dot is no extension
        {"plan.jww", "site.", "site."},
        {"図面.JWW", "現場", "現場.jww"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListRenameName(c.oldName, c.typed), c.result) << c.oldName << " " << c.typed;
}

TEST(NameRules, DialogRenameKeepsTheExtensionsCase)
{
    // The split is at the last dot, and stem and extension together give the whole name again:
    // "x." becomes "x" and ".".
    struct {
        const char* name;
        const char* stem;
        const char* extension;
    } const splits[] = {
        {"plan.JWW", "plan", ".JWW"}, {"a.b.c", "a.b", ".c"}, {"noext", "noext", ""},
        {".hidden", ".hidden", ""},  {"x.", "x", "."},
    };
    for (const auto& c : splits) {
        const tagNAMESPLIT split = SplitNameForEdit(c.name);
        EXPECT_EQ(split.stem, c.stem) << c.name;
        EXPECT_EQ(split.extension, c.extension) << c.name;
    }
    EXPECT_EQ(DialogRenameName("site", ".JWW"), "site.JWW");
    EXPECT_EQ(DialogRenameName("site.dxf", ".JWW"), "site.dxf");
    EXPECT_EQ(DialogRenameName("site", ""), "site");
}
