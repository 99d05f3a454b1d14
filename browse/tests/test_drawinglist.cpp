// Building the drawing list from a real folder: the sorts, the passes of the kind patterns,
// hidden files, folders, links, FIFOs, raw names, cancel and missing folders.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "browse/drawinglist.h"
#include "browse/drawingsort.h"
#include "tempfolder.h"

namespace {

// Runs CDrawingList against real files in a temporary folder and compares the names it lists, in
// order. A test fills the folder first, then builds the list, mostly through the Build helper,
// which checks the result and collects the names with this function. Entry details, paths and
// selection flags are then read from the same list, which holds what its latest build found. The
// cancel tests call the list's own Build, because they need a callback and its return value.
std::vector<std::string> ListedNames(const CDrawingList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetEntry(i).m_strName);
    return names;
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so do not compile in a
// function that returns one. After a failed build the names are still collected, and the caller's
// comparison runs as well.
std::vector<std::string> Build(CDrawingList& list, const CBrowseTestFolder& folder, const std::vector<std::string>& patterns,
                               bool showHidden = false, int sort = kSortNameAscending)
{
    EXPECT_TRUE(list.Build(folder.GetPath(), patterns, showHidden, sort, nullptr));
    return ListedNames(list);
}

// GoogleTest creates a new fixture object for each test, so every test starts with its own empty
// folder and an unbuilt list.
class DrawingListTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_folder.IsValid()); }

    CBrowseTestFolder m_folder;
    CDrawingList m_list;
};

TEST_F(DrawingListTest, SixOrdersOfARealFolder)
{
    // name, size, time: "b" and "C" share a size, "b" and "d" a time.
    ASSERT_TRUE(m_folder.AddFile("b.jww", 10, 3000));
    ASSERT_TRUE(m_folder.AddFile("a.jww", 20, 1000));
    ASSERT_TRUE(m_folder.AddFile("C.jww", 10, 2000));
    ASSERT_TRUE(m_folder.AddFile("d.jww", 20, 3000));
    // Ascending by size puts b and C (10 bytes) before a and d (20 bytes), each pair in
    // enumeration order. Each descending order is the exact mirror of its ascending one, so the
    // tied pairs turn round as well.
    struct tabCASE {
        int sort;
        std::vector<std::string> names;
    };
    // Enumeration order is name order: a, b, C, d.
    const tabCASE cases[] = {
        {kSortNameDescending, {"d.jww", "C.jww", "b.jww", "a.jww"}},
        {kSortNameAscending, {"a.jww", "b.jww", "C.jww", "d.jww"}},
        {kSortSizeDescending, {"d.jww", "a.jww", "C.jww", "b.jww"}},
        {kSortSizeAscending, {"b.jww", "C.jww", "a.jww", "d.jww"}},
        {kSortTimeDescending, {"d.jww", "b.jww", "C.jww", "a.jww"}},
        {kSortTimeAscending, {"a.jww", "C.jww", "b.jww", "d.jww"}},
    };
    for (const tabCASE& row : cases)
        EXPECT_EQ(Build(m_list, m_folder, {".jww"}, false, row.sort), row.names) << "sort " << row.sort;
}

TEST_F(DrawingListTest, EntryKeepsSizeTimeAndPath)
{
    // A sparse file of 5 GiB: the list keeps its low 32 bits, the selection its whole size.
    const uint64_t size = 5ull << 30;
    ASSERT_TRUE(m_folder.AddFile("big.jww", size, 1234567890));
    ASSERT_EQ(Build(m_list, m_folder, {".jww"}), std::vector<std::string>{"big.jww"});
    EXPECT_EQ(m_list.GetEntry(0).m_nFullSize, size);
    // 5 GiB is 5368709120 bytes; the cast keeps the remainder after 4 GiB, 1073741824.
    EXPECT_EQ(m_list.GetEntry(0).m_nSize, static_cast<uint32_t>(size));
    EXPECT_EQ(m_list.GetEntry(0).m_timeModified, 1234567890);
    EXPECT_EQ(m_list.GetPath(0), m_folder.GetPath() + "big.jww");
    EXPECT_EQ(m_list.GetPaths(), std::vector<std::string>{m_folder.GetPath() + "big.jww"});
    EXPECT_FALSE(m_list.IsSelected(0));
}

TEST_F(DrawingListTest, FolderGetsOneTrailingSlash)
{
    ASSERT_TRUE(m_folder.AddFile("a.jww"));
    std::string bare = m_folder.GetPath();
    // GetPath ends in one slash; without it the loop can try none, one and two.
    bare.pop_back();
    for (const std::string& folder : {bare, bare + "/", bare + "//"}) {
        ASSERT_TRUE(m_list.Build(folder, {".jww"}, false, kSortNameAscending, nullptr));
        EXPECT_EQ(m_list.GetFolder(), bare + "/");
        EXPECT_EQ(m_list.GetPath(0), bare + "/a.jww");
    }
}

TEST_F(DrawingListTest, PassesFollowEachOtherAndNoEntryTwice)
{
    for (const char* name : {"b.dxf", "z.jww", "a.JWW", "c.txt"})
        ASSERT_TRUE(m_folder.AddFile(name));
    // The enumeration order shows the passes; the sort by size (all 0, ascending) keeps it.
    EXPECT_EQ(Build(m_list, m_folder, {".jww", ".dxf"}, false, kSortSizeAscending),
              (std::vector<std::string>{"a.JWW", "z.jww", "b.dxf"}));
    // The second pattern matches all four files, but the two drawings were already taken by the
    // first pass, so it adds just b.dxf and c.txt.
    EXPECT_EQ(Build(m_list, m_folder, {".jww", ".*"}, false, kSortSizeAscending),
              (std::vector<std::string>{"a.JWW", "z.jww", "b.dxf", "c.txt"}));
    // Without the check for entries already taken this would be 2 + 4 = 6.
    EXPECT_EQ(m_list.GetEnumeratedEntries().size(), 4u);
}

TEST_F(DrawingListTest, EqualSizesKeepOrderAscendingAndTurnDescending)
{
    ASSERT_TRUE(m_folder.AddFile("a.jww", 5));
    ASSERT_TRUE(m_folder.AddFile("b.jww", 5));
    EXPECT_EQ(Build(m_list, m_folder, {".jww"}, false, kSortSizeAscending),
              (std::vector<std::string>{"a.jww", "b.jww"}));
    // Ties turn round here, unlike in SortListRows, where equal rows keep their order in both
    // directions.
    EXPECT_EQ(Build(m_list, m_folder, {".jww"}, false, kSortSizeDescending),
              (std::vector<std::string>{"b.jww", "a.jww"}));
}

TEST_F(DrawingListTest, HiddenFilesOnlyWhenAsked)
{
    ASSERT_TRUE(m_folder.AddFile(".hidden.jww"));
    ASSERT_TRUE(m_folder.AddFile("shown.jww"));
    EXPECT_EQ(Build(m_list, m_folder, {".jww"}, false), std::vector<std::string>{"shown.jww"});
    EXPECT_EQ(Build(m_list, m_folder, {".jww"}, true), (std::vector<std::string>{".hidden.jww", "shown.jww"}));
    // The pattern for all files does not override the hidden rule, and the folder's own "." and
    // ".." stay out of the result.
    EXPECT_EQ(Build(m_list, m_folder, {".*"}, true), (std::vector<std::string>{".hidden.jww", "shown.jww"}));
}

TEST_F(DrawingListTest, FoldersAndLinksToFoldersNeverListed)
{
    ASSERT_TRUE(m_folder.AddFolder("folder.jww"));
    ASSERT_TRUE(m_folder.AddFolder(".hiddenfolder"));
    ASSERT_TRUE(m_folder.AddLink("tofolder.jww", m_folder.GetPath() + "folder.jww"));
    ASSERT_TRUE(m_folder.AddFile("target.jww", 42));
    // A relative target is resolved from the folder that holds the link, so this one reaches the
    // file made above.
    ASSERT_TRUE(m_folder.AddLink("tofile.jww", "target.jww"));
    ASSERT_TRUE(m_folder.AddLink("dangling.jww", "gone.jww"));
    // Hidden names are shown and the pattern takes every name, so what is missing here was left
    // out for its type: the folders, the link to a folder and the link without a target.
    EXPECT_EQ(Build(m_list, m_folder, {".*"}, true), (std::vector<std::string>{"target.jww", "tofile.jww"}));
    // A link to a file is listed with the file's size.
    EXPECT_EQ(m_list.GetEntry(1).m_nSize, 42u);
}

TEST_F(DrawingListTest, FifoIsListedWithoutBlocking)
{
    // Opening a FIFO for reading normally waits for a writer. There is none here, so a build that
    // opened its entries that way would hang the test.
    ASSERT_TRUE(m_folder.AddFifo("pipe.jww"));
    EXPECT_EQ(Build(m_list, m_folder, {".jww"}), std::vector<std::string>{"pipe.jww"});
    EXPECT_EQ(m_list.GetEntry(0).m_nSize, 0u);
}

TEST_F(DrawingListTest, NameThatIsNotUtf8IsListedAndOpens)
{
    // 0x90 cannot begin a UTF-8 character, so a conversion to Unicode and back could change these
    // bytes.
    const std::string name = "\x90\x7d\x96\xca.jww";  // "図面" in code page 932
    ASSERT_TRUE(m_folder.AddFile(name, 3));
    ASSERT_EQ(Build(m_list, m_folder, {".jww"}), std::vector<std::string>{name});
    // Opening the file by the listed path shows that the name came through byte for byte.
    const int fd = open(m_list.GetPath(0).c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    if (fd >= 0)
        close(fd);
}

TEST_F(DrawingListTest, CancelEmptiesTheList)
{
    for (const char* name : {"a.jww", "b.jww", "c.jww", "d.jww"})
        ASSERT_TRUE(m_folder.AddFile(name));
    ASSERT_EQ(Build(m_list, m_folder, {".jww"}).size(), 4u);
    int polls = 0;
    // The callback answers true on its third call. The list still holds four entries from the
    // build before, so the checks below also show that a cancelled build leaves none of the old
    // ones.
    EXPECT_FALSE(m_list.Build(m_folder.GetPath(), {".jww"}, false, kSortNameAscending, [&] { return ++polls > 2; }));
    // No further poll follows the one that cancels.
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_TRUE(m_list.GetPaths().empty());
    EXPECT_TRUE(m_list.GetEnumeratedEntries().empty());
    EXPECT_FALSE(m_list.IsSelected(0));
}

TEST_F(DrawingListTest, PollsBeforeEachEntry)
{
    for (const char* name : {"a.jww", "b.txt", "c.jww"})
        ASSERT_TRUE(m_folder.AddFile(name));
    int polls = 0;
    // The count is never below 0, so this callback counts the polls without cancelling. Three
    // files, the two dot entries and the end of the folder make six.
    EXPECT_TRUE(m_list.Build(m_folder.GetPath(), {".jww"}, false, kSortNameAscending, [&] { return ++polls < 0; }));
    // Every entry, ".", ".." and the skipped ones included, then the end of the folder.
    EXPECT_EQ(polls, 6);
}

TEST_F(DrawingListTest, FolderThatCannotBeReadGivesAnEmptyList)
{
    ASSERT_TRUE(m_folder.AddFile("file.jww"));
    // A missing folder, a file in place of a folder and an empty path. Build returns true for them
    // with an empty list; a false result means cancelled, as in CancelEmptiesTheList.
    for (const std::string& folder : {m_folder.GetPath() + "missing/", m_folder.GetPath() + "file.jww", std::string()}) {
        EXPECT_TRUE(m_list.Build(folder, {".jww"}, false, kSortNameAscending, nullptr)) << folder;
        EXPECT_EQ(m_list.GetCount(), 0) << folder;
    }
}

TEST_F(DrawingListTest, FindPathAndClear)
{
    for (const char* name : {"a.jww", "b.jww", "c.jww"})
        ASSERT_TRUE(m_folder.AddFile(name));
    Build(m_list, m_folder, {".jww"});
    EXPECT_EQ(m_list.FindPath(m_folder.GetPath() + "b.jww"), 1);
    EXPECT_EQ(m_list.FindPath(m_folder.GetPath() + "B.jww"), -1);  // exact compare
    // A bare name is not found, since the comparison takes the whole path.
    EXPECT_EQ(m_list.FindPath("b.jww"), -1);
    EXPECT_EQ(m_list.FindPath(""), -1);
    m_list.SetSelected(2, true);
    EXPECT_TRUE(m_list.IsSelected(2));
    m_list.Clear();
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_EQ(m_list.FindPath(m_folder.GetPath() + "b.jww"), -1);
    // After Clear index 0 is out of range; the getters then answer with an empty path and an empty
    // entry.
    EXPECT_EQ(m_list.GetPath(0), "");
    EXPECT_EQ(m_list.GetEntry(0).m_strName, "");
}

TEST_F(DrawingListTest, NoPatternsListNothing)
{
    ASSERT_TRUE(m_folder.AddFile("a.jww"));
    // An empty pattern list means no pass over the folder, not a listing without a filter.
    EXPECT_TRUE(Build(m_list, m_folder, {}).empty());
}

}  // namespace
