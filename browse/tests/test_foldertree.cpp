// The folder tree's rules: item paths, ExpandFolder's split, visible sub-folders with hidden ones
// and link loops, the refresh difference on a folder the test changes, AutoType and the drops.
#include "browse/foldertree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/memorysettingsstore.h"
#include "browse/tests/tempfolder.h"

namespace {

std::vector<std::string> Names(const std::vector<tagSUBFOLDER>& subs)
{
    std::vector<std::string> names;
    for (const tagSUBFOLDER& sub : subs)
        names.push_back(sub.name);
    return names;
}

// Returns a pointer into the given vector, or null when the name is missing. It must not be used
// after the vector is assigned anew.
const tagSUBFOLDER* Find(const std::vector<tagSUBFOLDER>& subs, const std::string& name)
{
    for (const tagSUBFOLDER& sub : subs)
        if (sub.name == name)
            return &sub;
    return nullptr;
}

// A slash is added only after a piece that does not end in one, so roots with and without further
// pieces give a path with exactly one slash at the end.
TEST(JoinItemPath, PiecesFromTheRoot)
{
    EXPECT_EQ(JoinItemPath({"/"}), "/");
    EXPECT_EQ(JoinItemPath({"/", "usr", "share"}), "/usr/share/");
    EXPECT_EQ(JoinItemPath({"/home/u/", "図面", "2026"}), "/home/u/図面/2026/");
    EXPECT_EQ(JoinItemPath({"/media/u/USB/", "a"}), "/media/u/USB/a/");
}

// The expected root is an index into the list of roots, or -1 when none of them holds the folder.
struct tabSPLITCASE {
    const char* folder;
    int root;
    std::vector<std::string> parts;
};

// The longest fitting root wins wherever it stands in the list: "/home/user2/a" fits "/" and
// "/home/" and takes the latter. A root also fits when the folder lacks its final slash, and empty
// and "." parts are dropped.
TEST(SplitFolderPath, LongestRootAtASlash)
{
    const std::vector<std::string> roots = {"/home/u/", "/", "/media/u/USB/", "/home/"};
    const tabSPLITCASE cases[] = {
        {"/home/u/図面/2026/", 0, {"図面", "2026"}},
        {"/home/u", 0, {}},
        {"/home/user2/a", 3, {"user2", "a"}},  // "/home/u" is no prefix at a slash
        {"/media/u/USB/x//y/./z", 2, {"x", "y", "z"}},
        {"/media/u/USB2/x", 1, {"media", "u", "USB2", "x"}},
        {"/", 1, {}},
        {"relative/path", -1, {}},
        {"", -1, {}},
    };
    for (const tabSPLITCASE& c : cases) {
        const tagFOLDERSPLIT split = SplitFolderPath(roots, c.folder);
        EXPECT_EQ(split.root, c.root) << c.folder;
        EXPECT_EQ(split.parts, c.parts) << c.folder;
    }
}

// Only folders and links to folders are listed; the file, the FIFO and the dangling link are left
// out. The name that is not UTF-8 must come back with its bytes unchanged, or the folder could not
// be opened later.
TEST(ListSubFolders, VisibleSortedWithChildrenMarked)
{
    CBrowseTestFolder dir;
    ASSERT_TRUE(dir.AddFolder("b"));
    ASSERT_TRUE(dir.AddFolder("B"));
    ASSERT_TRUE(dir.AddFolder("a"));
    ASSERT_TRUE(dir.AddFolder("a/child"));
    ASSERT_TRUE(dir.AddFolder(".hidden"));
    ASSERT_TRUE(dir.AddFolder(".hidden/x"));
    ASSERT_TRUE(dir.AddFolder("c"));
    ASSERT_TRUE(dir.AddFolder("c/.only-hidden"));
    ASSERT_TRUE(dir.AddFile("file.jww"));
    ASSERT_TRUE(dir.AddFifo("pipe"));
    ASSERT_TRUE(dir.AddLink("link", "a"));
    ASSERT_TRUE(dir.AddLink("dangling", "nowhere"));
    ASSERT_TRUE(dir.AddFolder("bad\xff\xfe"));
    // Starts as false, so the true checked below can only come from the call.
    bool readable = false;
    auto subs = ListSubFolders(dir.GetPath(), false, &readable);
    EXPECT_TRUE(readable);
    EXPECT_EQ(Names(subs), (std::vector<std::string>{"a", "b", "B", "bad\xff\xfe", "c", "link"}));
    EXPECT_TRUE(Find(subs, "a")->hasChildren);
    EXPECT_FALSE(Find(subs, "b")->hasChildren);
    // The only child of c is hidden, so c has children or not depending on whether hidden folders
    // are shown.
    EXPECT_FALSE(Find(subs, "c")->hasChildren);
    EXPECT_TRUE(Find(subs, "link")->hasChildren);
    // The link leads to a sibling, not to a folder above, so it can be opened like any other.
    EXPECT_FALSE(Find(subs, "link")->loop);
    subs = ListSubFolders(dir.GetPath(), true);
    EXPECT_EQ(subs.front().name, ".hidden");
    EXPECT_TRUE(Find(subs, "c")->hasChildren);
    EXPECT_TRUE(HasVisibleSubFolder(dir.GetPath() + "c", true));
    EXPECT_FALSE(HasVisibleSubFolder(dir.GetPath() + "c", false));
}

// The four links lead to a, to b itself, to the test folder and to "/", each of them the listed
// folder or one above it. Opening them would lead back here without end, so they show no children.
TEST(ListSubFolders, LinkLoopsAreListedButMarked)
{
    CBrowseTestFolder dir;
    ASSERT_TRUE(dir.AddFolder("a"));
    ASSERT_TRUE(dir.AddFolder("a/b"));
    ASSERT_TRUE(dir.AddLink("a/b/up", ".."));
    ASSERT_TRUE(dir.AddLink("a/b/self", "."));
    ASSERT_TRUE(dir.AddLink("a/b/top", dir.GetPath()));
    ASSERT_TRUE(dir.AddLink("a/b/side", "/"));
    const auto subs = ListSubFolders(dir.GetPath() + "a/b/", false);
    ASSERT_EQ(subs.size(), 4u);
    for (const tagSUBFOLDER& sub : subs) {
        EXPECT_TRUE(sub.loop) << sub.name;
        EXPECT_FALSE(sub.hasChildren) << sub.name;
    }
}

// An empty result alone could also mean an empty folder; the readable flag tells the two apart.
TEST(ListSubFolders, UnreadableAndMissing)
{
    bool readable = true;
    EXPECT_TRUE(ListSubFolders("/nonexistent/folder/", false, &readable).empty());
    EXPECT_FALSE(readable);
    CBrowseTestFolder dir;
    ASSERT_TRUE(dir.AddFolder("locked"));
    ASSERT_TRUE(dir.AddFolder("locked/x"));
    std::filesystem::permissions(dir.GetPath() + "locked", std::filesystem::perms::none);
    // Root reads a folder whatever its permissions, so these checks would fail for it.
    if (geteuid() != 0) {
        EXPECT_TRUE(ListSubFolders(dir.GetPath() + "locked", false, &readable).empty());
        EXPECT_FALSE(readable);
        EXPECT_FALSE(ListSubFolders(dir.GetPath(), false).front().hasChildren);
    }
    // Restored so that the folder can be removed at the end of the test.
    std::filesystem::permissions(dir.GetPath() + "locked", std::filesystem::perms::owner_all);
}

// With a limit of two, a and b are looked into and found empty. The folders after them are not,
// and are marked as having children although they have none, since a wrong "none" would leave them
// without a way to be opened.
TEST(ListSubFolders, BeyondTheProbeLimitEveryFolderGetsADummy)
{
    CBrowseTestFolder dir;
    for (const char* name : {"a", "b", "c", "d"})
        ASSERT_TRUE(dir.AddFolder(name));
    const auto subs = ListSubFolders(dir.GetPath(), false, nullptr, 2);
    ASSERT_EQ(subs.size(), 4u);
    EXPECT_FALSE(subs[0].hasChildren);
    EXPECT_FALSE(subs[1].hasChildren);
    EXPECT_TRUE(subs[2].hasChildren);
    EXPECT_TRUE(subs[3].hasChildren);
}

// The names go from gone, keep, Zeta to alpha, keep, new, Zeta. Both sides come from
// ListSubFolders, so they are in the same order.
TEST(DiffChildren, AgainstAFolderChangedOnDisk)
{
    CBrowseTestFolder dir;
    for (const char* name : {"keep", "gone", "Zeta"})
        ASSERT_TRUE(dir.AddFolder(name));
    const std::vector<std::string> before = Names(ListSubFolders(dir.GetPath(), false));
    std::filesystem::remove(dir.GetPath() + "gone");
    ASSERT_TRUE(dir.AddFolder("new"));
    ASSERT_TRUE(dir.AddFolder("alpha"));
    const tagCHILDDIFF diff = DiffChildren(before, Names(ListSubFolders(dir.GetPath(), false)));
    EXPECT_EQ(diff.removed, std::vector<std::string>{"gone"});
    EXPECT_EQ(diff.inserted, (std::vector<std::string>{"alpha", "new"}));
    // The same names in another order are no insertion.
    EXPECT_TRUE(DiffChildren({"a", "b"}, {"b", "a"}).inserted.empty());
}

struct tabAUTOTYPECASE {
    const char* folder;
    const char* current;  // the selected kind's extension
    const char* expected;  // the kind's extension that AutoType chooses, "" for none
};

// The kind is chosen when the folder's name begins with its extension, ignoring case; "data_jww"
// has it at the end and "jw" is too short. Nothing is chosen when that kind is already selected or
// when the selected one is ".*".
TEST(FindAutoTypeKind, FolderNamePrefix)
{
    CMemorySettingsStore settings;
    CKindTable kinds;
    kinds.Build(settings, [](std::string_view) { return false; });
    const auto rowOf = [&](std::string_view extension) {
        for (int row = 0; row < static_cast<int>(kinds.GetRows().size()); ++row)
            if (extension == kinds.GetRows()[row].extension)
                return row;
        return -1;
    };
    const tabAUTOTYPECASE cases[] = {
        {"JWW_data", ".dxf", ".jww"}, {"jwwfiles", ".dxf", ".jww"}, {"JWW_data", ".jww", ""},
        {"dxf", ".jww", ".dxf"},      {"data_jww", ".dxf", ""},     {"JWW_data", ".*", ""},
        {"jw", ".dxf", ""},           {"図面", ".dxf", ""},
    };
    for (const tabAUTOTYPECASE& c : cases) {
        // rowOf gives -1 for an extension without a row, which must not reach SelectKind.
        ASSERT_GE(rowOf(c.current), 0) << c.current;
        kinds.SelectKind(rowOf(c.current));
        EXPECT_EQ(FindAutoTypeKind(c.folder, kinds), *c.expected ? rowOf(c.expected) : -1)
            << c.folder << " " << c.current;
    }
}

// Without keys a drop moves on the same device and copies to another one. Ctrl asks for a copy and
// Shift for a move in both cases.
TEST(DropRules, EffectByDeviceAndKeys)
{
    struct {
        bool same, ctrl, shift;
        EDropEffect effect;
    } const cases[] = {
        {true, false, false, EDropEffect::Move},  {true, true, false, EDropEffect::Copy},
        {true, false, true, EDropEffect::Move},   {false, false, false, EDropEffect::Copy},
        {false, false, true, EDropEffect::Move},  {false, true, false, EDropEffect::Copy},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideDropEffect(c.same, c.ctrl, c.shift), c.effect) << c.same << c.ctrl << c.shift;
}

// One source that already lies in the target folder is enough to refuse the whole drop, and so is
// an empty list. The source's parent folder is compared, with final slashes ignored on both sides:
// "/home/u/sub/" lies in "/home/u".
TEST(DropRules, RefusedOntoTheSourceFolder)
{
    EXPECT_TRUE(IsDropRefused({}, "/home/u/"));
    EXPECT_TRUE(IsDropRefused({"/home/u/a.jww"}, "/home/u/"));
    EXPECT_TRUE(IsDropRefused({"/home/u/a.jww"}, "/home/u"));
    EXPECT_TRUE(IsDropRefused({"/tmp/x", "/home/u/sub/"}, "/home/u"));
    EXPECT_FALSE(IsDropRefused({"/home/u/a.jww"}, "/home/U/"));  // case matters
    EXPECT_FALSE(IsDropRefused({"/home/u/a.jww", "/tmp/b"}, "/home/u/sub/"));
}

// Percent codes become raw bytes, so a name that is not UTF-8 survives, and a malformed code such
// as "%zz" stays as written. Other hosts, other schemes, relative paths and names with a NUL byte
// are dropped without stopping the lines after them. A line may end in a bare line feed.
TEST(ParseFileUriList, LocalFilesAsBytes)
{
    const std::string list =
        "# a comment\r\n"
        "file:///home/u/%E5%9B%B3%E9%9D%A2/a%20b.jww\r\n"
        "file:///tmp/%FF%FE.dxf\r\n"
        "file://localhost/x/100%25.sfc\n"
        "file://otherhost/x.jww\r\n"
        "http://example.com/x.jww\r\n"
        "file:/short/form\r\n"
        "file:///nul%00byte\r\n"
        "file:///bad%zz%4\r\n"
        "file:relative\r\n";
    EXPECT_EQ(ParseFileUriList(list), (std::vector<std::string>{"/home/u/図面/a b.jww", "/tmp/\xff\xfe.dxf",
                                                                 "/x/100%.sfc", "/short/form", "/bad%zz%4"}));
    EXPECT_TRUE(ParseFileUriList("").empty());
}

}  // namespace
