// The list print's document: its text as the text file writes it, and the read of a folder tree
// with the shown folder in the file list's order, sub-folders depth first, dot folders and empty
// folders left out, and a cancel.
#include "tools/fileeditdoc.h"

#include <gtest/gtest.h>

#include "browse/tests/tempfolder.h"

namespace {

// A header is the title, two blanks and the date, then an empty line and the section's text; one
// more empty line parts two sections. The second section has no date, so its header ends with the
// title and no blanks follow it.
TEST(FileEditDoc, PlainTextPutsEachSectionUnderItsHeader)
{
    CFileEditDoc doc;
    EXPECT_STREQ(doc.GetTitle(), "ファイル一覧");
    EXPECT_EQ(doc.GetPlainText(), "");
    doc.AddSection({"/図面", "2026/12/18", "  1 一.jww\n  2 二.jww\n"});
    doc.AddSection({"/図面/下", "", "  1 三.jww\n"});
    EXPECT_EQ(doc.GetPlainText(), "/図面  2026/12/18\n\n  1 一.jww\n  2 二.jww\n\n/図面/下\n\n  1 三.jww\n");
}

class ListRead : public testing::Test {
protected:
    // Builds the tree that each test reads: two .txt files at the top and one each in 下位, 下位/深い
    // and 別. 空 holds only a .dxf, which the pattern doesn't match, so it counts as a folder
    // without files.
    void SetUp() override
    {
        ASSERT_TRUE(m_tree.IsValid());
        for (const char* folder : {"下位", "下位/深い", "別", "空", ".隠し"})
            ASSERT_TRUE(m_tree.AddFolder(folder));
        for (const char* file : {"図面一覧.txt", "b.txt", "下位/c.txt", "下位/深い/d.txt", "別/e.txt", ".隠し/x.txt",
                                 "空/無視.dxf"})
            ASSERT_TRUE(m_tree.AddFile(file, 10));
        m_read.patterns = {".txt"};
        m_read.list.Build(m_tree.GetPath(), m_read.patterns, false, 0, [] { return false; });
        // The tests use 0 and 1 as row indexes, so the list must hold exactly two rows before they
        // run.
        ASSERT_EQ(m_read.list.GetCount(), 2);
        m_read.date = "2026/12/18";
        m_read.items = tagVIEWERSETTINGS{}.printListItems;
    }

    std::vector<std::string> Titles(const CFileEditDoc& doc) const
    {
        std::vector<std::string> titles;
        for (const tagLISTSECTION& section : doc.GetSections())
            titles.push_back(section.title);
        return titles;
    }

    CBrowseTestFolder m_tree;
    tagLISTREAD m_read;
    const std::atomic<bool> m_never{false};
};

TEST_F(ListRead, TheShownFolderInTheListsOrderThenSubFoldersDepthFirst)
{
    // The row is looked up by its path, so the test doesn't depend on how the list sorts; 1 -
    // first is then the other of the two rows.
    const int first = m_read.list.FindPath(m_tree.GetPath() + "図面一覧.txt");
    m_read.order = {first, 99, 1 - first};  // an entry the list lacks is left out
    m_read.bSubFolders = true;
    CFileEditDoc doc;
    ASSERT_TRUE(ReadListSections(m_read, doc, m_never));
    // GetPath ends in a slash, which the section titles don't have.
    const std::string root = m_tree.GetPath().substr(0, m_tree.GetPath().size() - 1);
    EXPECT_EQ(Titles(doc), (std::vector<std::string>{root, root + "/下位", root + "/下位/深い", root + "/別"}));
    const std::string& text = doc.GetSections()[0].text;
    EXPECT_TRUE(text.starts_with("  1 図面一覧.txt ")) << text;
    // The serial goes from 1 to 2 although entry 99 stood between the two rows.
    EXPECT_NE(text.find("\n  2 b.txt "), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // Section 2 is 下位/深い, whose serials start again at 1.
    EXPECT_TRUE(doc.GetSections()[2].text.starts_with("  1 d.txt ")) << doc.GetSections()[2].text;
    for (const tagLISTSECTION& section : doc.GetSections())
        EXPECT_EQ(section.date, "2026/12/18");
}

TEST_F(ListRead, NothingShownOrNoSubFoldersGivesOnlyWhatIsAsked)
{
    m_read.bSubFolders = true;
    CFileEditDoc subOnly;
    ASSERT_TRUE(ReadListSections(m_read, subOnly, m_never));
    EXPECT_EQ(subOnly.GetSections().size(), 3u);  // the shown folder listed nothing
    m_read.bSubFolders = false;
    m_read.order = {0, 1};
    CFileEditDoc shownOnly;
    ASSERT_TRUE(ReadListSections(m_read, shownOnly, m_never));
    EXPECT_EQ(shownOnly.GetSections().size(), 1u);
}

TEST_F(ListRead, ACancelStopsTheRead)
{
    m_read.order = {0, 1};
    m_read.bSubFolders = true;
    const std::atomic<bool> cancelled{true};
    CFileEditDoc doc;
    EXPECT_FALSE(ReadListSections(m_read, doc, cancelled));
    EXPECT_TRUE(doc.IsEmpty());
    // With no rows for the shown folder, the cancel has to be noticed on the way through the
    // sub-folders.
    m_read.order.clear();
    EXPECT_FALSE(ReadListSections(m_read, doc, cancelled));  // between two folders as well
    EXPECT_TRUE(doc.IsEmpty());
}

}  // namespace
