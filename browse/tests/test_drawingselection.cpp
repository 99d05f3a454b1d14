// The selection rules of the drawing window, the counts and current file, the selection string.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browse/drawingselection.h"
#include "browse/drawingsort.h"
#include "tempfolder.h"

namespace {

// Eight drawings f0 to f7 of 100, 200, ... bytes, listed by name.
class DrawingSelectionTest : public testing::Test {
protected:
    // The list is built before Reset, so that the selection starts from the entries the test will
    // use. File k has 100 * (k + 1) bytes, which lets a byte sum show which files were counted.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.IsValid());
        for (int k = 0; k < 8; ++k) {
            // Built step by step: GCC 12 warns falsely (-Wrestrict) on "f" + a temporary string.
            std::string name = "f";
            name += std::to_string(k);
            name += ".jww";
            ASSERT_TRUE(m_folder.AddFile(name, 100 * (k + 1)));
        }
        ASSERT_TRUE(m_list.Build(m_folder.GetPath(), {".jww"}, false, kSortNameAscending, nullptr));
        ASSERT_EQ(m_list.GetCount(), 8);
        m_selection.Reset();
    }

    // Reads the flags in the list itself, so the tests can compare them with the count and sum
    // that the selection reports.
    std::vector<int> Selected() const
    {
        std::vector<int> selected;
        for (int k = 0; k < m_list.GetCount(); ++k)
            if (m_list.IsSelected(k))
                selected.push_back(k);
        return selected;
    }
    std::string Path(int k) const { return m_list.GetPath(k); }

    CBrowseTestFolder m_folder;
    CDrawingList m_list;
    // Declared after m_list because members are initialised in that order and the selection is
    // constructed from the list.
    CDrawingSelection m_selection{m_list};
};

TEST_F(DrawingSelectionTest, ClickShiftClickCtrlClick)
{
    tagSELECTIONCHANGE change = m_selection.SelectOnly(3, 4);
    EXPECT_TRUE(change.newlySelected);
    // changed holds the entries whose state flipped, not the whole selection.
    EXPECT_EQ(change.changed, std::vector<int>{3});
    EXPECT_EQ(m_selection.GetAnchor(), 3);
    EXPECT_EQ(m_selection.GetCurrentIndex(), 3);
    EXPECT_EQ(m_selection.GetCurrentFile(), Path(3));

    change = m_selection.SelectRange(6);
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4, 5, 6}));
    // Entry 3 is missing because it was selected before the range was drawn.
    EXPECT_EQ(change.changed, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(m_selection.GetAnchor(), 3);
    EXPECT_EQ(m_selection.GetSelectedCount(), 4);
    EXPECT_DOUBLE_EQ(m_selection.GetSelectedBytes(), 400 + 500 + 600 + 700);
    // The current file is empty as soon as more than one entry is selected, while the current
    // index stays.
    EXPECT_EQ(m_selection.GetCurrentFile(), "");

    change = m_selection.ToggleSelect(4);
    EXPECT_EQ(Selected(), (std::vector<int>{3, 5, 6}));
    EXPECT_EQ(change.changed, std::vector<int>{4});
    // A toggle moves the anchor even when it deselects the entry; the current index stays at 3.
    EXPECT_EQ(m_selection.GetAnchor(), 4);
    EXPECT_EQ(m_selection.GetCurrentIndex(), 3);
    EXPECT_EQ(m_selection.GetSelectedCount(), 3);
}

TEST_F(DrawingSelectionTest, RangeRunsBackwardsAndDropsTheRest)
{
    m_selection.SelectOnly(5, 4);
    m_selection.ToggleSelect(0);
    // This drops 0 and 5 and puts the anchor on 6, so the range below runs from 6 back to 2. Its
    // changed entries are still reported in rising order.
    m_selection.SelectOnly(6, 4);
    const tagSELECTIONCHANGE change = m_selection.SelectRange(2);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(change.changed, (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(DrawingSelectionTest, RangeWithoutAnchorSelectsTheEntryAlone)
{
    const tagSELECTIONCHANGE change = m_selection.SelectRange(4);
    EXPECT_EQ(Selected(), std::vector<int>{4});
    EXPECT_EQ(change.changed, std::vector<int>{4});
    // The range does not set an anchor itself, so a second one would again select a single entry.
    EXPECT_EQ(m_selection.GetAnchor(), -1);
}

TEST_F(DrawingSelectionTest, SelectOnlyWithOneCellLeavesTheOnlySelectedEntry)
{
    m_selection.SelectOnly(2, 1);
    m_selection.ToggleSelect(5);
    // The second toggle takes 5 out again but leaves the anchor there, which makes it visible
    // whether the next click moves it.
    m_selection.ToggleSelect(5);  // anchor 5, only 2 selected
    tagSELECTIONCHANGE change = m_selection.SelectOnly(2, 1);
    EXPECT_FALSE(change.newlySelected);
    EXPECT_TRUE(change.changed.empty());
    EXPECT_EQ(m_selection.GetAnchor(), 5);
    // With more cells the same click makes it the anchor again.
    change = m_selection.SelectOnly(2, 4);
    EXPECT_FALSE(change.newlySelected);
    EXPECT_TRUE(change.changed.empty());
    EXPECT_EQ(m_selection.GetAnchor(), 2);
}

TEST_F(DrawingSelectionTest, SelectOnlyOfASelectedEntryDeselectsTheOthers)
{
    m_selection.SelectAll();
    const tagSELECTIONCHANGE change = m_selection.SelectOnly(4, 1);
    EXPECT_FALSE(change.newlySelected);
    // Entry 4 was already selected, so it is neither newly selected nor among the changed ones.
    EXPECT_EQ(change.changed, (std::vector<int>{0, 1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(Selected(), std::vector<int>{4});
    EXPECT_EQ(m_selection.GetCurrentFile(), Path(4));
}

TEST_F(DrawingSelectionTest, SelectAllKeepsAnchorAndCurrentIndex)
{
    m_selection.SelectOnly(1, 4);
    m_selection.ToggleSelect(6);
    const tagSELECTIONCHANGE change = m_selection.SelectAll();
    // Two of the eight were selected before, which leaves six to change.
    EXPECT_EQ(change.changed.size(), 6u);
    EXPECT_EQ(m_selection.GetSelectedCount(), 8);
    // 100 + 200 + ... + 800 = 3600.
    EXPECT_DOUBLE_EQ(m_selection.GetSelectedBytes(), 3600);
    EXPECT_EQ(m_selection.GetAnchor(), 6);
    // SelectOnly set the index to 1; neither the toggle of 6 nor SelectAll moves it.
    EXPECT_EQ(m_selection.GetCurrentIndex(), 1);
    EXPECT_EQ(m_selection.GetCurrentFile(), "");
}

TEST_F(DrawingSelectionTest, IndicesOutsideTheListChangeNothing)
{
    m_selection.SelectOnly(1, 4);
    // One below the first index, one past the last of eight, and one far outside.
    for (int i : {-1, 8, 100}) {
        EXPECT_TRUE(m_selection.SelectOnly(i, 4).changed.empty());
        EXPECT_TRUE(m_selection.ToggleSelect(i).changed.empty());
        EXPECT_TRUE(m_selection.SelectRange(i).changed.empty());
    }
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(m_selection.GetAnchor(), 1);
}

TEST_F(DrawingSelectionTest, ToggleTheOnlyEntryOffEmptiesTheCurrentFile)
{
    m_selection.SelectOnly(2, 4);
    m_selection.ToggleSelect(2);
    EXPECT_EQ(m_selection.GetSelectedCount(), 0);
    EXPECT_DOUBLE_EQ(m_selection.GetSelectedBytes(), 0);
    EXPECT_EQ(m_selection.GetCurrentFile(), "");
}

TEST_F(DrawingSelectionTest, SelectedPaths)
{
    EXPECT_EQ(m_selection.SelectedPaths(-1), "");
    m_selection.SelectOnly(1, 4);
    m_selection.ToggleSelect(3);
    // One bar separates the paths and two end the string.
    const std::string both = Path(1) + "|" + Path(3) + "||";
    EXPECT_EQ(m_selection.SelectedPaths(-1), both);
    // A selected entry stands for the whole selection, just as -1 does; an entry that is not
    // selected gives nothing.
    EXPECT_EQ(m_selection.SelectedPaths(3), both);
    EXPECT_EQ(m_selection.SelectedPaths(2), "");   // an entry that is not selected
    EXPECT_EQ(m_selection.SelectedPaths(99), "");
    EXPECT_EQ(m_selection.GetSelectedPathList(1), (std::vector<std::string>{Path(1), Path(3)}));
    EXPECT_TRUE(m_selection.GetSelectedPathList(2).empty());
}

TEST_F(DrawingSelectionTest, PathWithABarStaysOutOfTheString)
{
    ASSERT_TRUE(m_folder.AddFile("a|b.jww"));
    // "a|b.jww" sorts before f0, so it becomes index 0 and f0 moves to 1. The indices change with
    // the build, hence the Reset after it.
    ASSERT_TRUE(m_list.Build(m_folder.GetPath(), {".jww"}, false, kSortNameAscending, nullptr));
    m_selection.Reset();
    ASSERT_EQ(m_list.GetEntry(0).m_strName, "a|b.jww");
    m_selection.SelectOnly(0, 4);
    // The bar is the separator, so a path that contains one cannot be told apart in the string.
    // With no other path left the result is empty, without even the closing bars.
    EXPECT_EQ(m_selection.SelectedPaths(-1), "");
    m_selection.ToggleSelect(1);
    EXPECT_EQ(m_selection.SelectedPaths(-1), Path(1) + "||");
    // The path list needs no separator and therefore keeps both.
    EXPECT_EQ(m_selection.GetSelectedPathList(-1), (std::vector<std::string>{Path(0), Path(1)}));
}

TEST_F(DrawingSelectionTest, FilesStillThereKeepTheirSelectionAfterARebuild)
{
    m_selection.SelectOnly(2, 4);
    m_selection.SelectRange(4);
    // Saved as paths and before the rebuild, because indices do not survive it: f4 moves from 4 to
    // 3 once f3 is gone.
    const std::vector<std::string> before = m_selection.GetSelectedPathList(-1);
    const std::string anchor = Path(2);
    ASSERT_EQ(before.size(), 3u);
    std::remove(Path(3).c_str());  // f3 goes, f2 and f4 stay
    ASSERT_TRUE(m_list.Build(m_folder.GetPath(), {".jww"}, false, kSortNameAscending, nullptr));
    m_selection.RestoreSelection(before, anchor);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));  // f2 and f4 in the new list
    EXPECT_EQ(m_selection.GetSelectedCount(), 2);
    // f2 has 300 bytes and f4 has 500.
    EXPECT_EQ(m_selection.GetSelectedBytes(), 300.0 + 500.0);
    EXPECT_EQ(m_selection.GetAnchor(), 2);
    // Path(5) is f6 in the shorter list. The restore replaces the earlier selection, and an anchor
    // path that is not listed leaves no anchor.
    m_selection.RestoreSelection({Path(5)}, Path(0) + "-gone");
    EXPECT_EQ(m_selection.GetCurrentFile(), Path(5));
    EXPECT_EQ(m_selection.GetAnchor(), -1);
}

TEST_F(DrawingSelectionTest, ResetAfterARebuild)
{
    m_selection.SelectAll();
    ASSERT_TRUE(m_list.Build(m_folder.GetPath(), {".jww"}, false, kSortNameDescending, nullptr));
    // Reset comes after the build, so that count and anchor of the old order do not carry over to
    // the new one.
    m_selection.Reset();
    EXPECT_EQ(m_selection.GetSelectedCount(), 0);
    EXPECT_EQ(m_selection.GetAnchor(), -1);
    // The current index goes back to 0, whereas the anchor goes to -1 for none.
    EXPECT_EQ(m_selection.GetCurrentIndex(), 0);
}

}  // namespace
