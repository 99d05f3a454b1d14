/*
 * Checks the helpers that split a bar-separated selection into paths, join paths into clipboard
 * text and take one path apart.
 */
#include <gtest/gtest.h>

#include "tools/selectionpaths.h"

using FPaths = std::vector<std::string>;

TEST(SelectionPaths, SplitsTheSelectionString)
{
    // The string may end in two bars, one or none, and no ending yields an empty path.
    struct {
        const char* selection;
        FPaths paths;
    } const cases[] = {
        {"", {}},
        {"/a/b.jww||", {"/a/b.jww"}},
        {"/a/b c.jww|/a/図面.dxf||", {"/a/b c.jww", "/a/図面.dxf"}},
        {"/a/x|", {"/a/x"}},
        {"/a/x", {"/a/x"}},
        {"||", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathsFromSelection(c.selection), c.paths) << c.selection;
}

TEST(SelectionPaths, ClipboardTextHasOnePathALine)
{
    EXPECT_EQ(JoinPathsForClipboard({}), "");
    EXPECT_EQ(JoinPathsForClipboard({"/a/b c.jww"}), "/a/b c.jww");
    EXPECT_EQ(JoinPathsForClipboard({"/a/b c.jww", "/d/e.jww"}), "/a/b c.jww\n/d/e.jww");
}

TEST(SelectionPaths, PathParts)
{
    // The folder keeps its slash, so folder and name together give the path again. Only a dot in
    // the file name counts for the extension: "/a.d/readme" has none.
    struct {
        const char* path;
        const char* name;
        const char* folder;
        const char* extension;
    } const cases[] = {
        {"/a/b.JWW", "b.JWW", "/a/", "JWW"},
        {"/a/.hidden", ".hidden", "/a/", ""},
        {"/a.d/readme", "readme", "/a.d/", ""},
        {"name.tar.gz", "name.tar.gz", "", "gz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(ExtensionOf(c.path), c.extension) << c.path;
    }
}
