/*
 * Checks the favorites and the folder history, both plain lists of paths that the functions change
 * in place, and the texts by which menus show them. Paths are stored without a trailing slash, so
 * two spellings of one folder meet as one entry. The tests run as sequences: each expectation
 * depends on the list left by the calls before it.
 */
#include <gtest/gtest.h>

#include "browse/folderlists.h"

namespace {

using Strings = std::vector<std::string>;

std::string Numbered(const char* prefix, int number, const char* suffix = "")
{
    std::string text = prefix;
    text += std::to_string(number);
    text += suffix;
    return text;
}

TEST(FolderLists, FavoritesKeepOneFormOnceAndSixteenAtMost)
{
    Strings favorites;
    EXPECT_EQ(AddFavorite(favorites, "/"), EAddFavorite::Added);
    EXPECT_EQ(AddFavorite(favorites, "/home/u/plans/"), EAddFavorite::Added);
    EXPECT_EQ(AddFavorite(favorites, "/home/u/plans"), EAddFavorite::AlreadyThere);
    EXPECT_EQ(AddFavorite(favorites, "/home/u/Plans"), EAddFavorite::Added);  // names are case-sensitive
    EXPECT_EQ(AddFavorite(favorites, "//server"), EAddFavorite::Refused);
    EXPECT_EQ(AddFavorite(favorites, ""), EAddFavorite::Refused);
    EXPECT_EQ(favorites, (Strings{"/", "/home/u/plans", "/home/u/Plans"}));
    // Each turn adds a path not yet in the list, so it grows by one until it is full; the next new
    // folder is then turned away instead of pushing out an old one.
    for (int i = 0; favorites.size() < static_cast<size_t>(kMaxFolderList); ++i)
        AddFavorite(favorites, Numbered("/f", i));
    EXPECT_EQ(AddFavorite(favorites, "/one-more"), EAddFavorite::Full);
}

// Unlike the favorites, a full history drops its oldest entry: seventeen visits from /f0 to /f16
// leave /f1 last.
TEST(FolderLists, HistoryMovesAVisitedFolderUpAndKeepsSixteen)
{
    Strings history;
    for (int i = 0; i < 17; ++i)
        AddHistory(history, Numbered("/f", i, "/"));
    ASSERT_EQ(history.size(), 16u);
    EXPECT_EQ(history.front(), "/f16");
    EXPECT_EQ(history.back(), "/f1");
    AddHistory(history, "/f5");
    EXPECT_EQ(history.front(), "/f5");
    EXPECT_EQ(std::count(history.begin(), history.end(), "/f5"), 1);
    // A refused path returns false and leaves the order as it was.
    EXPECT_FALSE(AddHistory(history, "//server/"));
    EXPECT_EQ(history.front(), "/f5");
    // Clearing keeps the front entry, the folder visited last.
    ClearHistory(history);
    EXPECT_EQ(history, (Strings{"/f5"}));
}

// Moving, removing and sorting return the index to select afterwards. A move that would leave the
// list returns the index unchanged.
TEST(FolderLists, OrganizeActionsAndTheirButtons)
{
    Strings list = {"/c", "/a", "/b"};
    EXPECT_EQ(MoveFolderEntry(list, 0, -1), 0);  // the first cannot go up
    EXPECT_EQ(MoveFolderEntry(list, 0, +1), 1);
    EXPECT_EQ(list, (Strings{"/a", "/c", "/b"}));
    EXPECT_EQ(RemoveFolderEntry(list, 2), 1);  // the last removed: the new last is selected
    EXPECT_EQ(list, (Strings{"/a", "/c"}));
    list.push_back("/b");
    EXPECT_EQ(SortFolderEntries(list), 0);
    EXPECT_EQ(list, (Strings{"/a", "/b", "/c"}));

    struct tabCASE {
        int count, selected;
        tagFAVORITEBUTTONS buttons;
    };
    // In these rows the first flag needs a selection, the second an entry above it, the third an
    // entry below it, and the fourth at least two entries.
    const tabCASE cases[] = {
        {0, -1, {false, false, false, false}},
        {1, 0, {true, false, false, false}},
        {3, 0, {true, false, true, true}},
        {3, 1, {true, true, true, true}},
        {3, 2, {true, true, false, true}},
    };
    for (const tabCASE& c : cases)
        EXPECT_EQ(GetFavoriteButtons(c.count, c.selected), c.buttons) << c.count << " " << c.selected;
}

// The first pair that fits wins, so a folder inside the home must stand before the home; with
// "/home/u" first, the documents would show as "u/ドキュメント/plans".
TEST(FolderLists, DisplayPathTriesThePairsInOrderAtFolderBoundaries)
{
    const tagDISPLAYPAIRS pairs = {{"/home/u/ドキュメント", "ドキュメント"}, {"/home/u/Desktop", "Desktop"}, {"/home/u", "u"}};
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/ドキュメント/plans", "ドキュメント/plans"},  // documents before the home that holds it
        {"/home/u/Desktop", "Desktop"},
        {"/home/u/work", "u/work"},
        {"/home/user2/work", "/home/user2/work"},  // not a folder of the home "/home/u"
        {"/srv/drawings", "/srv/drawings"},
    };
    for (const auto& [path, shown] : cases)
        EXPECT_EQ(DisplayPath(path, pairs), shown) << path;
}

// The key is the last digit of the position counted from one: index 9 gives 0 and index 10 gives 1
// again. An "&" in a path is doubled so that it shows as itself and marks no key, and an index
// past the end gives an empty text.
TEST(FolderLists, MenuTextsNumberFromOneAndWrapAtTen)
{
    Strings list;
    for (int i = 0; i < 12; ++i)
        list.push_back(Numbered("/f", i));
    list[1] = "/R&D";
    const tagDISPLAYPAIRS none;
    EXPECT_EQ(MenuText(list, 0, none), "&1 /f0");
    EXPECT_EQ(MenuText(list, 1, none), "&2 /R&&D");
    EXPECT_EQ(MenuText(list, 9, none), "&0 /f9");
    EXPECT_EQ(MenuText(list, 10, none), "&1 /f10");
    EXPECT_EQ(MenuText(list, 12, none), "");
}

}  // namespace
