// The listing patterns of each kind selection, and names matched against patterns.
#include <gtest/gtest.h>

#include "app/memorysettingsstore.h"
#include "browse/kindpatterns.h"

namespace {

// Tests both halves of listing by kind: BuildKindPatterns turns the kind table and the settings
// into extension patterns, and MatchesPattern and FindMatchingPattern test names against such
// patterns. Fixed tables hold most of the cases. MakeKinds prepares a table for a given selection
// by writing an in-memory settings store and building from it.
struct tabMATCHCASE {
    const char* name;
    const char* pattern;
    bool matches;
};

// A pattern is matched as if "*" stood before it, without regard to case, and must reach the end
// of the name. In ".d*x" the star takes the second "d" of "plan.ddx", while "plan.dwg" fails on
// its last letter. ".*" takes names without a dot too, even the empty one.
constexpr tabMATCHCASE kMatchCases[] = {
    {"a.jww", ".jww", true},
    {"A.JWW", ".jww", true},
    {"plan.JwW", ".jww", true},
    {"図面.jww", ".jww", true},
    {"\xff\xfe.jww", ".jww", true},  // not UTF-8
    {".jww", ".jww", true},          // "*" takes nothing
    {"a.jww.bak", ".jww", false},
    {"a.jwwx", ".jww", false},
    {"ajww", ".jww", false},
    {"a.jw", ".jww", false},
    {"", ".jww", false},
    {"noext", ".*", true},
    {"a.b.c", ".*", true},
    {"", ".*", true},
    {"a.jwc", ".jw?", true},
    {"a.jw", ".jw?", false},
    {"a.\xc3\xa9", ".?", true},  // "?" is one character, here two bytes
    {"a.\xc3\xa9x", ".?", false},
    {"plan.dxf", ".d*", true},
    {"plan.dxf.old", ".d*", true},
    {"plan.ddx", ".d*x", true},
    {"plan.dwg", ".d*x", false},
    {"a.b.c.d.e.f", ".*.*.f", true},
    {"scan.tif", ".tif", true},
    {"scan.tiff", ".tif", true},  // the TIFF kind takes both names
    {"SCAN.TIFF", ".TIF", true},
    {"scan.tiffx", ".tif", false},
    {"scan.tiff.bak", ".tif", false},
    {"scan.tif", ".tiff", false},
    {"a.jwwx", ".jw", false},     // only the TIFF kind gets a fourth letter
    {"a.tiff", ".ti?", false},
};

TEST(KindPatterns, MatchesPattern)
{
    for (const tabMATCHCASE& row : kMatchCases)
        EXPECT_EQ(MatchesPattern(row.name, row.pattern), row.matches) << row.name << " ~ " << row.pattern;
}

TEST(KindPatterns, FindMatchingPatternTakesTheFirst)
{
    // "a.JWW" fits both the first and the last pattern, and the lower index wins; without a fit,
    // or with no patterns, the result is -1.
    const std::vector<std::string> patterns = {".jww", ".dxf", ".*"};
    EXPECT_EQ(FindMatchingPattern("a.JWW", patterns), 0);
    EXPECT_EQ(FindMatchingPattern("a.dxf", patterns), 1);
    EXPECT_EQ(FindMatchingPattern("a.txt", patterns), 2);
    EXPECT_EQ(FindMatchingPattern("a.txt", {".jww"}), -1);
    EXPECT_EQ(FindMatchingPattern("a.txt", {}), -1);
}

// The kind table with "FileType" = selection and only the listed kinds enabled ("Ext").
CKindTable MakeKinds(int selection, const std::vector<const char*>& enabled)
{
    CMemorySettingsStore settings;
    settings.SetInt("Files", "FileType", selection);
    // A first table is built just to learn the extensions, so that every kind can be stored as off
    // before the listed ones are stored as on. The second table then owes nothing to the defaults
    // of unlisted kinds.
    CKindTable probe;
    probe.Build(settings, [](std::string_view) { return false; });
    for (int row = 0; row < probe.GetKindCount(); ++row)
        settings.SetInt("Ext", probe.GetRows()[row].extension, 0);
    for (const char* extension : enabled)
        settings.SetInt("Ext", extension, 1);
    CKindTable kinds;
    kinds.Build(settings, [](std::string_view) { return false; });
    return kinds;
}

struct tabPATTERNCASE {
    int selection;  // 19 all files, 20 multiple kinds
    int optionExt;
    const char* customExtension;
    std::vector<std::string> expected;
};

TEST(KindPatterns, BuildKindPatterns)
{
    const tabPATTERNCASE cases[] = {
        {0, 0, "", {".sfc"}},
        {4, 1, "abc", {".jww"}},  // a single kind ignores the custom extension
        {18, 0, "", {".txt"}},
        {19, 0, "", {".*"}},
        {20, 0, "abc", {".dxf", ".jww", ".png"}},  // enabled kinds, in table order
        {20, 1, "abc", {".abc"}},
        {20, 1, ".Abc", {".Abc"}},
        {20, 1, "*", {".*"}},
        {20, 1, "", {".dxf", ".jww", ".png"}},  // "Option" without a custom extension
    };
    for (const tabPATTERNCASE& row : cases) {
        // The kinds are passed as png, jww, dxf, so the expected dxf, jww, png shows that the
        // table decides the order.
        const CKindTable kinds = MakeKinds(row.selection, {".png", ".jww", ".dxf"});
        tagVIEWERSETTINGS settings;
        settings.optionExt = row.optionExt;
        settings.currentCustomExtension = row.customExtension;
        EXPECT_EQ(BuildKindPatterns(kinds, settings), row.expected)
            << "FileType " << row.selection << " Option " << row.optionExt << " " << row.customExtension;
    }
}

TEST(KindPatterns, NoEnabledKindListsNothing)
{
    // Multiple kinds with none enabled gives an empty list, not the all-files pattern.
    EXPECT_TRUE(BuildKindPatterns(MakeKinds(20, {}), tagVIEWERSETTINGS{}).empty());
}

TEST(KindPatterns, TableNotBuiltListsNothing)
{
    EXPECT_TRUE(BuildKindPatterns(CKindTable{}, tagVIEWERSETTINGS{}).empty());
}

}  // namespace
