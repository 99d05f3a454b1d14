// The file list model over a drawing list built from a temporary folder.
#include <gtest/gtest.h>

#include "browse/filelistmodel.h"
#include "browse/tests/tempfolder.h"

namespace {

// The ascending orders by name (a, b, c), size (c, a, b) and time (c, b, a) all differ, so a sort
// by the wrong column shows in the rows.
class FileListModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.AddFile("b.jww", 1000, 2000));
        ASSERT_TRUE(m_folder.AddFile("a.jww", 999, 3000));
        ASSERT_TRUE(m_folder.AddFile("c.dxf", 5, 1000));
        ASSERT_TRUE(m_list.Build(m_folder.GetPath(), {"*"}, false, 1, {}));
        // The model was constructed while the list was still empty, so Reload comes after Build to
        // take up the three entries.
        m_model.Reload();
    }
    std::string Text(int row, int column) const
    {
        return m_model.data(m_model.index(row, column)).toString().toStdString();
    }

    CBrowseTestFolder m_folder;
    CDrawingList m_list;
    // Declared after m_list because members are constructed in declaration order and this one is
    // built from the list.
    CFileListModel m_model{m_list};
};

}  // namespace

TEST_F(FileListModelTest, RowsFollowTheList)
{
    ASSERT_EQ(m_model.rowCount(), 3);
    EXPECT_EQ(m_model.columnCount(), 7);
    EXPECT_EQ(Text(0, 0), "a.jww");
    EXPECT_EQ(Text(1, 0), "b.jww");
    EXPECT_EQ(Text(1, 1), "1,000");
    EXPECT_EQ(m_model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("サイズ"));
    EXPECT_TRUE(m_model.data(m_model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // Row 3 is one past the end and -1 is no entry; both mappings answer -1.
    EXPECT_EQ(m_model.GetEntry(3), -1);
    EXPECT_EQ(m_model.GetRow(-1), -1);
}

// Sizes compare as numbers, 5, 999, 1000; compared as shown text, "1,000" would come first. After
// a sort, GetEntry and GetRow must still undo each other.
TEST_F(FileListModelTest, SortBySizeKeepsEntryMapping)
{
    m_model.Sort(1, true, true);
    EXPECT_EQ(Text(0, 0), "c.dxf");
    EXPECT_EQ(Text(1, 0), "a.jww");  // 999 before 1,000
    EXPECT_EQ(Text(2, 0), "b.jww");
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(m_model.GetRow(m_model.GetEntry(r)), r);
    m_model.Sort(2, false, true);  // newest first
    EXPECT_EQ(Text(0, 0), "a.jww");
    EXPECT_EQ(Text(2, 0), "c.dxf");
}

TEST_F(FileListModelTest, InfoArrivesAndIsRequestedOnce)
{
    std::vector<int> requested;
    m_model.SetInfoRequester([&](int entry) { requested.push_back(entry); });
    EXPECT_EQ(Text(0, 4), "");
    EXPECT_EQ(Text(0, 5), "");  // asked once only
    // Columns 4 and 5 are filled by the same row info, so reading the second cell adds no further
    // request.
    ASSERT_EQ(requested, std::vector<int>{0});
    int changes = 0;
    QObject::connect(&m_model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
    // Infos are keyed by entry. Entry 9 does not exist in a list of three and is passed over, and
    // the whole batch raises a single dataChanged.
    m_model.SetRowInfos({{0, tagROWINFO{"", "Ver.8.00", "t", "A3"}}, {2, tagROWINFO{"R", "", "", ""}}, {9, {}}});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Text(0, 4), "Ver.8.00");
    EXPECT_EQ(Text(2, 3), "R");
    EXPECT_TRUE(m_model.HasRowInfo(0));
    EXPECT_FALSE(m_model.HasRowInfo(1));
    m_model.Sort(4, false, true);  // the information columns sort too
    EXPECT_EQ(Text(0, 0), "a.jww");
}

// U+FFFD in the shown text cannot be turned back into the lost bytes, so the path has to come from
// the list, which keeps the name byte for byte.
TEST(FileListModel, NameThatIsNotUtf8)
{
    CBrowseTestFolder folder;
    const std::string name = "zu\xff\xfe.jww";
    ASSERT_TRUE(folder.AddFile(name, 10));
    CDrawingList list;
    ASSERT_TRUE(list.Build(folder.GetPath(), {"*"}, false, 1, {}));
    CFileListModel model(list);
    model.Reload();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.data(model.index(0, 0)).toString().contains(QChar(0xFFFD)));
    EXPECT_EQ(list.GetPath(model.GetEntry(0)), folder.GetPath() + name);
    // QTemporaryDir cannot remove a name that is not UTF-8.
    unlink((folder.GetPath() + name).c_str());
}
