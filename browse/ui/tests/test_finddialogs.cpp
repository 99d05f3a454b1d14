// The find dialogs offscreen over a temporary tree of corpus drawings: a search and its results,
// the information list, stop in the middle, narrowing; the folder search; the favorites dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "browse/ui/favoritedlg.h"
#include "browse/ui/findfiledlg.h"
#include "browse/ui/findfolderdlg.h"
#include "tests/corpusfiles.h"

namespace fs = std::filesystem;

namespace {

// Finds a widget at any depth by its object name, so these names are part of what the dialogs must
// keep. A missing one is reported with its name; EXPECT is used because ASSERT cannot stand in a
// function that returns a value.
template <typename T>
T* Child(const QObject& parent, const char* name)
{
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Reads the top-level rows only, in the order shown, so a comparison checks the sorting as well.
QStringList Column(const QTreeWidget* tree, int column)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.push_back(tree->topLevelItem(i)->text(column));
    return texts;
}

class FindDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A skip in SetUp leaves out the test body too, so the tests do not run without the
        // corpus.
        if (!fs::exists(CorpusDir() / "jww"))
            GTEST_SKIP() << CorpusMissing(CorpusDir() / "jww");
        // The searched tree is a sub-folder of the temporary folder, so that the index, written
        // beside it, is not among the files searched.
        m_root = m_dir.path().toStdString() + "/tree";
        fs::create_directories(m_root + "/a/b");
        // One drawing at each depth: a DXF at the root, a JWW in a and another in a/b. Searches
        // without sub-folders would see only the DXF.
        fs::copy_file(CorpusDir() / "jww/ezjww_A_mansion_heimen.jww", m_root + "/a/mansion.jww");
        fs::copy_file(CorpusDir() / "jww/ezjww_sample_jp.jww", m_root + "/a/b/office.jww");
        fs::copy_file(CorpusDir() / "dxf/jwcadrepo_E022-118_fumiita_F-24035.dxf", m_root + "/fumiita.dxf");
    }

    void Search(CFindFileDlg& dlg, const QString& text, bool drawingTexts)
    {
        Child<QComboBox>(dlg, "text")->setEditText(text);
        Child<QCheckBox>(dlg, "drawingTexts")->setChecked(drawingTexts);
        // The spy exists before the start, since a signal sent within StartSearch would otherwise
        // be missed. wait() sees only later signals, so the count is looked at first.
        QSignalSpy finished(&dlg, &CFindFileDlg::searchFinished);
        dlg.StartSearch();
        // A narrowing with empty filters ends within StartSearch.
        ASSERT_TRUE(finished.count() > 0 || finished.wait(20000));
    }

    QTemporaryDir m_dir;
    std::string m_root;
};

TEST_F(FindDialogs, DrawingSearchListsResultsAndTheirInformation)
{
    CFindFileDlg dlg;
    dlg.SetIndexPath({});
    // The folder is given with a trailing slash and the extension in small letters; the boxes show
    // it without the slash and in capitals.
    dlg.Fill(m_root + "/", "jww");
    EXPECT_EQ(Child<QComboBox>(dlg, "lookIn")->currentText().toStdString(), m_root);
    EXPECT_EQ(Child<QComboBox>(dlg, "extension")->currentText(), "JWW");
    // The drawing lies in a and not in the root itself, so it is found only with this box checked.
    Child<QCheckBox>(dlg, "subFolders")->setChecked(true);
    Search(dlg, QStringLiteral("ｸﾛｰｾﾞｯﾄ"), true);
    EXPECT_EQ(Column(dlg.GetResultList(), 0), QStringList{"mansion.jww"});
    EXPECT_EQ(Child<QLabel>(dlg, "status")->text(), " 1 個のﾌｧｲﾙが見つかりました。");

    // Choosing a result is what fills the information list and enables the button.
    dlg.GetResultList()->setCurrentItem(dlg.GetResultList()->topLevelItem(0));
    EXPECT_EQ(Column(dlg.GetInfoList(), 0), (QStringList{"名前", "保存場所", "更新日時", "メモ1", "メモ2", "文字"}));
    EXPECT_EQ(Column(dlg.GetInfoList(), 1).front(), "mansion.jww /6.00");
    // The last row is the text in the drawing that matched the search.
    EXPECT_EQ(Column(dlg.GetInfoList(), 1).back(), "ｸﾛｰｾﾞｯﾄ");
    EXPECT_TRUE(Child<QPushButton>(dlg, "show")->isEnabled());
    // For review: the dialog as the user sees it (QT_SCALE_FACTOR=2 for the double scale).
    dlg.grab().save(QStringLiteral("/tmp/zum_find_file.png"));
    QSignalSpy shown(&dlg, &CFindFileDlg::showDrawing);
    QTest::mouseClick(Child<QPushButton>(dlg, "show"), Qt::LeftButton);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.front().front().value<std::string>(), m_root + "/a/mansion.jww");

    // Without the drawing texts only the memos count.
    Search(dlg, QStringLiteral("ｸﾛｰｾﾞｯﾄ"), false);
    // The same word now finds nothing, so the earlier hit came from the drawing's texts and the
    // old results were cleared.
    EXPECT_EQ(dlg.GetResultList()->topLevelItemCount(), 0);
    EXPECT_EQ(Child<QLabel>(dlg, "status")->text(), " ﾌｧｲﾙは見つかりません。");
    // With no results there is nothing to narrow.
    EXPECT_FALSE(Child<QRadioButton>(dlg, "narrow")->isEnabled());
}

TEST_F(FindDialogs, TextSearchWithTheIndexFindsTheSameAndKeepsItUpToDate)
{
    // The test does not create the cache folder; the existence check after the first search shows
    // that the dialog made both folder and index.
    const std::string index = m_dir.path().toStdString() + "/cache/textindex.db";
    CFindFileDlg dlg;
    dlg.SetIndexPath(index);
    dlg.Fill(m_root, "*");
    Child<QCheckBox>(dlg, "subFolders")->setChecked(true);
    Search(dlg, QStringLiteral("事務所基準階"), true);
    EXPECT_EQ(Column(dlg.GetResultList(), 0), QStringList{"office.jww"});
    EXPECT_TRUE(fs::exists(index));
    // Added after the index was written. The next search must notice the file and give two hits,
    // office.jww and its copy, instead of answering from the old index.
    fs::copy_file(CorpusDir() / "jww/ezjww_sample_jp.jww", m_root + "/second.jww");
    Search(dlg, QStringLiteral("事務所基準階"), true);
    EXPECT_EQ(dlg.GetResults().size(), 2u);
}

TEST_F(FindDialogs, NarrowingFiltersTheLastResult)
{
    CFindFileDlg dlg;
    dlg.SetIndexPath({});
    dlg.Fill(m_root, "*");
    Child<QCheckBox>(dlg, "subFolders")->setChecked(true);
    // An empty text with the extension * lets through all three files, which gives the narrowing
    // its starting set.
    Search(dlg, QString(), false);
    EXPECT_EQ(dlg.GetResults().size(), 3u);
    Child<QRadioButton>(dlg, "narrow")->setChecked(true);
    // Narrowing works on the results already listed, so the folder box has no effect and is
    // disabled.
    EXPECT_FALSE(Child<QComboBox>(dlg, "lookIn")->isEnabled());
    Search(dlg, QString(), false);  // empty filters keep everything
    EXPECT_EQ(dlg.GetResults().size(), 3u);
    // Each narrowing starts from what the last one left: three files, then office.jww alone, then
    // none.
    Search(dlg, QStringLiteral("事務所"), true);
    EXPECT_EQ(Column(dlg.GetResultList(), 0), QStringList{"office.jww"});
    Search(dlg, QStringLiteral("存在しない"), true);  // nothing left: back to a new search
    EXPECT_TRUE(Child<QRadioButton>(dlg, "new")->isChecked());
    EXPECT_TRUE(Child<QComboBox>(dlg, "lookIn")->isEnabled());
}

TEST_F(FindDialogs, StopEndsAtOnceAndKeepsWhatWasFound)
{
    // 300 more drawings keep the search busy long enough to be stopped midway. Counting from 1000
    // gives all the copies names of equal length, copy1000 to copy1299.
    for (int i = 0; i < 300; ++i)
        fs::copy_file(CorpusDir() / "jww/ezjww_A_mansion_heimen.jww", m_root + "/a/copy" + std::to_string(1000 + i) + ".jww");
    CFindFileDlg dlg;
    dlg.SetIndexPath({});
    dlg.Fill(m_root, "JWW");
    Child<QCheckBox>(dlg, "subFolders")->setChecked(true);
    // Typed in full-width kana, while the first test types the word in half-width kana; both must
    // find the same drawing.
    Child<QComboBox>(dlg, "text")->setEditText(QStringLiteral("クローゼット"));
    Child<QCheckBox>(dlg, "drawingTexts")->setChecked(true);
    dlg.StartSearch();
    // StartSearch returns while the run goes on, and no events have been processed since, so the
    // dialog must still report a search.
    EXPECT_TRUE(dlg.IsSearching());
    EXPECT_FALSE(Child<QPushButton>(dlg, "start")->isEnabled());
    // Waits for the first hit, so that there is something to keep when the search is stopped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.GetResults().empty(); }, 20000));
    QTest::mouseClick(Child<QPushButton>(dlg, "stop"), Qt::LeftButton);
    // Checked with no events run after the click: the button's handler itself must end the search,
    // not a later message from the worker.
    EXPECT_FALSE(dlg.IsSearching());
    const size_t kept = dlg.GetResults().size();
    QTest::qWait(500);  // what the stopped run still posts is dropped
    EXPECT_EQ(dlg.GetResults().size(), kept);
    // The list on the screen and the stored results have to agree, since the rows are looked up
    // among these results.
    EXPECT_EQ(static_cast<size_t>(dlg.GetResultList()->topLevelItemCount()), kept);
    EXPECT_TRUE(Child<QPushButton>(dlg, "start")->isEnabled());
}

TEST_F(FindDialogs, FolderSearchListsFoldersAndGoesToOne)
{
    CFindFolderDlg dlg;
    dlg.Fill(m_root, "jww", {"jww", "dxf"}, {"bak"});
    QComboBox* extension = Child<QComboBox>(dlg, "extension");
    // Both lists of extensions go into the box: jww and dxf from the first, bak from the second.
    EXPECT_EQ(extension->count(), 3);
    EXPECT_EQ(extension->currentText(), "JWW");
    QSignalSpy finished(&dlg, &CFindFolderDlg::searchFinished);
    dlg.StartSearch();
    // Unlike in Search, the signal is expected only after StartSearch has returned, so wait()
    // alone is enough.
    ASSERT_TRUE(finished.wait(10000));
    QStringList folders;
    for (int i = 0; i < dlg.GetResultList()->count(); ++i)
        folders.push_back(dlg.GetResultList()->item(i)->text());
    // Only folders that hold a JWW file themselves are listed. The root has just the DXF, so it is
    // missing although its sub-folders match.
    EXPECT_EQ(folders, (QStringList{QString::fromStdString(m_root + "/a"), QString::fromStdString(m_root + "/a/b")}));
    EXPECT_EQ(Child<QLabel>(dlg, "status")->text(), " 2 個のﾌｫﾙﾀﾞが見つかりました。");
    dlg.grab().save(QStringLiteral("/tmp/zum_find_folder.png"));
    QSignalSpy go(&dlg, &CFindFolderDlg::goToFolder);
    // No row is chosen before the click, so the button must go to the first result.
    QTest::mouseClick(Child<QPushButton>(dlg, "folder"), Qt::LeftButton);
    ASSERT_EQ(go.count(), 1);
    EXPECT_EQ(go.front().at(0).value<std::string>(), m_root + "/a");
    // The extension is handed on in small letters, though the box shows JWW.
    EXPECT_EQ(go.front().at(1).value<std::string>(), "jww");
}

TEST(FavoriteDlg, ButtonsFollowTheSelection)
{
    // Three favorites, with a title for /c only; the list shows the title C in place of that path.
    CFavoriteDlg dlg({"/c", "/a", "/b"}, {{"/c", "C"}});
    QListWidget* list = dlg.GetList();
    EXPECT_EQ(list->item(0)->text(), "C");
    EXPECT_EQ(list->currentRow(), 0);
    // Finds a button by its full text, with the & of its shortcut. The cast is needed because both
    // returns of the lambda must have the same type.
    const auto button = [&](const char* text) {
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text))
                return b;
        return static_cast<QPushButton*>(nullptr);
    };
    // The first row is current at the start and cannot move up; below, the last row cannot move
    // down.
    EXPECT_FALSE(button("上へ移動(&U)")->isEnabled());
    dlg.grab().save(QStringLiteral("/tmp/zum_favorites.png"));
    QTest::mouseClick(button("名前順(&S)"), Qt::LeftButton);
    EXPECT_EQ(dlg.GetFavorites(), (std::vector<std::string>{"/a", "/b", "/c"}));
    list->setCurrentRow(2);
    EXPECT_FALSE(button("下へ移動(&D)")->isEnabled());
    // Removes /c at row 2. The current row would then lie past the end, so it moves to row 1, the
    // new last one.
    QTest::mouseClick(button("削除(&R)"), Qt::LeftButton);
    EXPECT_EQ(dlg.GetFavorites(), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(list->currentRow(), 1);
    // Sorting and removing do not choose a favorite, so -1 still stands for none.
    EXPECT_EQ(dlg.GetChosen(), -1);
}

}  // namespace
