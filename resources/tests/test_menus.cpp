// The menu resources: every submenu reference is sound, the main menu is the five menus in their
// order, popups are found by resource, items keep their texts (typos and doubled "&" included)
// and agree with the command table.
#include "resources/menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "resources/commandids.h"
#include "resources/commandtexts.h"

namespace {

std::vector<int> CommandsOf(const tabMENU& menu)
{
    std::vector<int> ids;
    for (const tabMENUITEM& item : menu.items)
        ids.push_back(item.kind == EMenuItem::Command ? item.id : item.kind == EMenuItem::Separator ? 0 : -1);
    return ids;
}

std::string_view BeforeTab(const char* text)
{
    const std::string_view view(text);
    return view.substr(0, view.find('\t'));
}

TEST(MenusTest, EveryItemIsWellFormed)
{
    const auto menus = GetMenus();
    for (const tabMENU& menu : menus) {
        SCOPED_TRACE(std::to_string(menu.resource) + " " + menu.title);
        ASSERT_FALSE(menu.items.empty());
        for (const tabMENUITEM& item : menu.items) {
            switch (item.kind) {
            case EMenuItem::Separator:
                EXPECT_EQ(item.id, 0);
                EXPECT_STREQ(item.text, "");
                break;
            case EMenuItem::Command:
                EXPECT_NE(item.id, 0);
                EXPECT_STRNE(item.text, "");
                EXPECT_EQ(item.submenu, -1);
                break;
            case EMenuItem::Submenu:
                ASSERT_GE(item.submenu, 0);
                ASSERT_LT(static_cast<size_t>(item.submenu), menus.size());
                EXPECT_STREQ(item.text, menus[static_cast<size_t>(item.submenu)].title);
                // Submenus are leaves: a reference can never loop.
                for (const tabMENUITEM& inner : menus[static_cast<size_t>(item.submenu)].items)
                    EXPECT_NE(inner.kind, EMenuItem::Submenu);
                break;
            }
        }
        // Only the history menu opens with a separator: its entries are inserted above it.
        if (menu.resource != 193) {
            EXPECT_NE(menu.items.front().kind, EMenuItem::Separator);
        }
        EXPECT_NE(menu.items.back().kind, EMenuItem::Separator);
    }
}

TEST(MenusTest, MainMenuIsTheFiveMenusInOrder)
{
    const char* const titles[] = {"ファイル(&F)", "ツール(&T)", "ウィンドウ(&W)", "お気に入り(&A)", "ヘルプ(&H)"};
    const auto menus = GetMenus();
    const auto main = GetMainMenu();
    ASSERT_EQ(main.size(), std::size(titles));
    for (size_t i = 0; i < main.size(); ++i) {
        ASSERT_LT(static_cast<size_t>(main[i]), menus.size());
        EXPECT_EQ(menus[static_cast<size_t>(main[i])].resource, 128);
        EXPECT_STREQ(menus[static_cast<size_t>(main[i])].title, titles[i]);
    }
}

struct tabPOPUPCASE {
    int resource;
    std::vector<int> items;  // commands, 0 for a separator, -1 for a submenu
};

TEST(MenusTest, PopupsHoldTheirItems)
{
    const tabPOPUPCASE cases[] = {
        {161, {32775, 32776, 32777, 32778, 32779, 32780, 0, 32879, 0, -1}},
        {163, {32771, 32815, 0, 32773, 32774, 57634, 0, 57607, 0, -1, 0, 32807, 57612, 0, 32772}},
        {183, {-1, 0, 32782, 32783}},
        {134, {32771, 32815, 0, 32773, 32774, 57634, 0, 57607, 0, 32807, 57612, 0, 32772}},
        {185, {32805, 32806, 32881, 32809, 32874}},
        {186, {kIdFindResultOpen, kIdFindResultShow}},
        {189, {32859, 32858, 0, 32861, 32860, 0, 32863, 32862}},
        {192, {32818, 32819}},
        {193, {0, 32854}},
        {195, {32866, 32867, 32868, 32869, 32870, 32871, 32872, 32873}},
    };
    for (const tabPOPUPCASE& c : cases) {
        SCOPED_TRACE(c.resource);
        const tabMENU* menu = FindPopupMenu(c.resource);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->resource, c.resource);
        EXPECT_EQ(CommandsOf(*menu), c.items);
    }
    EXPECT_EQ(FindPopupMenu(0), nullptr);
    EXPECT_EQ(FindPopupMenu(136), nullptr);  // "Dummy" only names commands; it is never shown
}

struct tabTEXTCASE {
    int resource;
    int id;
    const char* text;
};

// Texts whose exact spelling matters: typos, doubled ampersands, keys after a tab.
TEST(MenusTest, ItemsKeepTheResourceTexts)
{
    const tabTEXTCASE cases[] = {
        {128, kCmdStartApp, "プリケーションを起動(&X)"},
        {128, kCmdRename, "名前の変更(&R)...\tCtrl+R"},
        {128, kCmdDelete, "削除(&D)\tDelete"},
        {128, kCmdProperties, "プロパティ(&O)...\tAlt+Enter"},
        {128, kCmdDivide16, "16分割表示(&6)"},
        {128, kCmdDivideCustom, "任意分割表示(&6)"},
        {128, kCmdMakerSite, "Tessaly サイト(&W)"},
        {163, kCmdPrint, "印刷(&P)..."},
        {163, kCmdMail, "メール送信(&&M)..."},
        {185, kCmdFolderExplorer, "エクスプローラ(&E)"},
        {186, kIdFindResultShow, "図面表示(&V)"},
        {193, kCmdHistoryClear, "履歴のクリア(&C)"},
        {195, 32869, "JW_CAD図面(&W)"},
    };
    for (const tabTEXTCASE& c : cases) {
        SCOPED_TRACE(c.text);
        bool found = false;
        for (const tabMENU& menu : GetMenus())
            for (const tabMENUITEM& item : menu.items)
                if (menu.resource == c.resource && item.kind == EMenuItem::Command && item.id == c.id) {
                    EXPECT_STREQ(item.text, c.text);
                    found = true;
                }
        EXPECT_TRUE(found);
    }
}

// Main menu items carry the command's menu text; popups too, except the file list's spellings.
TEST(MenusTest, ItemTextsAgreeWithTheCommandTable)
{
    for (const tabMENU& menu : GetMenus()) {
        if (menu.resource == 186)
            continue;  // the search dialog's own buttons, not main frame commands
        for (const tabMENUITEM& item : menu.items) {
            if (item.kind != EMenuItem::Command)
                continue;
            SCOPED_TRACE(item.text);
            const tabCOMMANDTEXT* row = FindCommandText(item.id);
            ASSERT_NE(row, nullptr);
            const bool fileListSpelling = (menu.resource == 163 || menu.resource == 134)
                                          && (item.id == kCmdStartApp || item.id == kCmdMail);
            if (!fileListSpelling) {
                EXPECT_EQ(BeforeTab(item.text), std::string_view(row->menuText));
            }
        }
    }
}

}  // namespace

// A mnemonic that two items of a menu share only moves between them; the key never runs either.
// The resource texts double two ("16分割表示(&6)" and "任意分割表示(&6)"; the sort submenu and
// "分割数の設定(&S)..." in the drawing popup): kept as they are, no other may.
TEST(MenusTest, NoMenuHasAMnemonicTwiceButTheResourcesOwn)
{
    const std::vector<std::string> kept = {"任意分割表示(&6)", "分割数の設定(&S)...", "表示順序(&S)"};
    for (const tabMENU& menu : GetMenus()) {
        SCOPED_TRACE(std::to_string(menu.resource) + " " + menu.title);
        std::vector<char> keys;
        for (const tabMENUITEM& item : menu.items) {
            const std::string_view text = BeforeTab(item.text);
            size_t at = text.find('&');
            while (at != std::string_view::npos && at + 1 < text.size() && text[at + 1] == '&')
                at = text.find('&', at + 2);
            if (at == std::string_view::npos || at + 1 >= text.size())
                continue;
            const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at + 1])));
            if (std::find(kept.begin(), kept.end(), std::string(text)) == kept.end()) {
                EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << text;
            }
            keys.push_back(key);
        }
    }
}
